// What the real stars cost a frame: the sky from 190,000 km beyond Earth with Orion behind it,
// drawn offscreen at 1280×720 and timed to glFinish, without the real stars (argument 0), with
// them (1), and with them, their figures and the names of the stars and constellations (2).
// The three runs go back to back, so on a busy machine their differences still tell the cost.
#ifdef ASTROLABE_HAS_WINDOW
#include "Globals.h"
#include "app/runners/SimulatorView.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

constexpr float DegToRad = 0.017453292519943295f;

void BM_RenderSkyFromEarthOrbit(benchmark::State& state) {
    Globals::resetForTests();
    SimulatorView::Options o;
    o.width = 1280;
    o.height = 720;
    o.target = "Earth";
    o.distanceRadii = 30000;
    o.date = *DateTime::parseIso8601("2026-12-25T00:00:00Z");
    o.azimuth = -97.0f * DegToRad;
    o.altitude = 0.0f;
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view) {
        state.SkipWithError(("no view: " + error).c_str());
        return;
    }
    Globals::config_stars = state.range(0) >= 1;
    Globals::config_constellations = state.range(0) >= 2;
    for (int i = 0; i < 3; ++i) view->frame();
    glFinish();
    for (auto _ : state) {
        view->frame();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["stars"] = double(view->renderer().stats().stars);
}

}  // namespace

BENCHMARK(BM_RenderSkyFromEarthOrbit)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
