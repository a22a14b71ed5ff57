// Frames per second of the four standard views at 1280×720, drawn offscreen, and the CPU
// time of a frame without its GPU work.
//
// The view benchmarks time the whole frame — scene update, draw-call submission and the
// rendering itself — with glFinish, so the figure counts the GPU's (or llvmpipe's) work too.
//
// BM_CpuFrame times what the program's own thread does for the Earth view: the scene update
// plus the renderer's whole pass over the scene (collecting, culling, level of detail,
// uniform and buffer uploads, state changes) with the draw calls and the clear left out, so
// no vertex or fragment work is queued. It is the frame's CPU cost on any GPU.
#ifdef ASTROLABE_HAS_WINDOW
#include "Globals.h"
#include "StandardViews.h"
#include "app/runners/SimulatorView.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

std::unique_ptr<SimulatorView> openView(benchmark::State& state, const StandardViews::View& v) {
    Globals::resetForTests();
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(StandardViews::options(v), &failure, &error);
    if (!view) state.SkipWithError(("no view: " + error).c_str());
    return view;
}

void addDrawCounters(benchmark::State& state, const Renderer& renderer) {
    const Renderer::FrameStats& s = renderer.stats();
    state.counters["meshes"] = s.meshes;
    state.counters["effects"] = s.effects;
    state.counters["triangles"] = double(s.triangles);
    state.counters["stars"] = double(s.stars);
}

void runView(benchmark::State& state, const StandardViews::View& v) {
    auto view = openView(state, v);
    if (!view) return;
    // The first frames build shaders' variants and bake surfaces; they are load, not frames.
    for (int i = 0; i < 3; ++i) view->frame();
    glFinish();
    for (auto _ : state) {
        view->frame();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    addDrawCounters(state, view->renderer());
}

void BM_RenderEarthView(benchmark::State& state) {
    runView(state, StandardViews::Earth);
}
void BM_RenderSaturnView(benchmark::State& state) {
    runView(state, StandardViews::Saturn);
}
void BM_RenderInnerSolarSystemView(benchmark::State& state) {
    runView(state, StandardViews::InnerSolarSystem);
}
// Shows little more than the Sun's glow until the galaxy and sky layers are in the scene.
void BM_RenderMilkyWayView(benchmark::State& state) {
    runView(state, StandardViews::MilkyWay);
}

void BM_CpuFrame(benchmark::State& state) {
    auto view = openView(state, StandardViews::Earth);
    if (!view) return;
    for (int i = 0; i < 3; ++i) view->frame();
    glFinish();
    view->renderer().setDrawCalls(false);
    for (auto _ : state) view->frame();
    view->renderer().setDrawCalls(true);
    addDrawCounters(state, view->renderer());
}

}  // namespace

BENCHMARK(BM_RenderEarthView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderSaturnView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderInnerSolarSystemView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderMilkyWayView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpuFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
#endif
