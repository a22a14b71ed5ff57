// The text formatters run for every label and panel line each frame; these are their costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Utils.h"
#include "platform/runtime/CompositeFormat.h"

namespace {

// One value per distance band, from metres to billions of light years.
const std::vector<double>& distances() {
    static const std::vector<double> values = {512.0,  4.2e4,  3.8e5,  3.84e8, 4.2e10,
                                               7.5e12, 4.0e16, 2.4e22, 4.4e26};
    return values;
}

void BM_DistanceToString(benchmark::State& state) {
    const auto& values = distances();
    size_t i = 0;
    for (auto _ : state) {
        std::string text = Utils::distanceToString(values[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_DistanceToString);

void BM_TimeToString(benchmark::State& state) {
    const int64_t values[] = {42, 4000, 200000, 40000000, 9000000000};
    size_t i = 0;
    for (auto _ : state) {
        std::string text = Utils::timeToString(values[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % std::size(values);
    }
}
BENCHMARK(BM_TimeToString);

void BM_CompositeFormatFixed(benchmark::State& state) {
    double value = 1.2345678;
    for (auto _ : state) {
        std::string text = compositeFormat("{0:f2} M<size={1:d}>Earth</size>", {value, 11});
        benchmark::DoNotOptimize(text);
        value += 0.001;
    }
}
BENCHMARK(BM_CompositeFormatFixed);

// Tiny values have the longest exact decimal expansions; the rounding must not pay for them.
void BM_CompositeFormatTinyValue(benchmark::State& state) {
    double value = 1.2345678e-200;
    for (auto _ : state) {
        std::string text = compositeFormat("{0:f9}", {value});
        benchmark::DoNotOptimize(text);
        value *= 1.0000001;
    }
}
BENCHMARK(BM_CompositeFormatTinyValue);

void BM_CompositeFormatPadded(benchmark::State& state) {
    int64_t minutes = 0;
    for (auto _ : state) {
        std::string text = compositeFormat("{0:00} min, {1:00} s", {minutes % 60, minutes % 7});
        benchmark::DoNotOptimize(text);
        ++minutes;
    }
}
BENCHMARK(BM_CompositeFormatPadded);

}  // namespace
