// Frames per second of the standard Earth view (2.5 radii, 45° above the plane, day side) at
// 1280×720, drawn offscreen: the whole frame, scene update and rendering, with glFinish so
// the figure counts the GPU's (or llvmpipe's) work too.
#ifdef ASTROLABE_HAS_WINDOW
#include "Globals.h"
#include "app/SimulatorView.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

void runView(benchmark::State& state, const char* target, double radii) {
    Globals::resetForTests();
    SimulatorView::Options o;
    o.width = 1280;
    o.height = 720;
    o.target = target;
    o.distanceRadii = radii;
    o.date = *DateTime::parseIso8601("2025-03-20T12:00:00Z");
    o.faceTheLight = true;
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view) {
        state.SkipWithError(("no view: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        view->frame();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderEarthView(benchmark::State& state) {
    runView(state, "Earth", 2.5);
}
void BM_RenderSaturnView(benchmark::State& state) {
    runView(state, "Saturn", 6.0);
}

}  // namespace

BENCHMARK(BM_RenderEarthView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderSaturnView)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
