// The exact Kepler solution: what one position query with calculatePositionAndUpdate pays for
// the eccentric anomaly, across eccentricities from a near circle to a comet-like orbit.
#include "Utils.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_EccentricAnomaly(benchmark::State& state) {
    const double e = static_cast<double>(state.range(0)) / 100.0;
    // A sweep of mean anomalies so that the branch predictor sees a real mix of inputs.
    constexpr int steps = 1024;
    constexpr double step = 6.283185307179586 / steps;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::calculateEccentricAnomaly(i * step, e));
        i = (i + 1) % steps;
    }
}
BENCHMARK(BM_EccentricAnomaly)->Arg(0)->Arg(2)->Arg(20)->Arg(60)->Arg(90);

}  // namespace
