// Reading and playing a long scripted input: a script of many taps must parse in time
// proportional to its length, and each frame must cost only the events acting on it.
#include "platform/runtime/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string taps(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "@" + std::to_string(i * 2) + " tap " + std::to_string(i % 1280) + " 100\n";
    return text;
}

}  // namespace

static void BM_ParseTaps(benchmark::State& state) {
    const std::string text = taps(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ScriptedInput::parse(text, nullptr));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseTaps)->RangeMultiplier(4)->Range(10000, 160000)->Complexity()->Unit(benchmark::kMillisecond);

static void BM_PlayTapsFrame(benchmark::State& state) {
    const auto script = ScriptedInput::parse(taps(static_cast<int>(state.range(0))), nullptr);
    InputSnapshot snapshot;
    int frame = 0;
    const int last = script->lastFrame();
    for (auto _ : state) {
        snapshot.beginFrame();
        script->fill(frame, snapshot);
        frame = frame < last ? frame + 1 : 0;
    }
    benchmark::DoNotOptimize(snapshot);
}
BENCHMARK(BM_PlayTapsFrame)->Arg(10000)->Arg(160000);
