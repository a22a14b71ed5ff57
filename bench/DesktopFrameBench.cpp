// Frames per second of the whole desktop frame as a user gets it, for the four standard views:
// the scene drawn the way the desktop program draws it (DesktopFrame), the interface of the
// main view over it, presented to a visible 1280×720 window with a swap every frame.
//
// Under Xvfb the swap copies the picture to the X server, so the figure includes the
// presentation too. The `ms_*` counters are the frame's breakdown, taken in a second run
// where every pass waits for the GL to finish before the next starts (which serialises the
// rasterizer's work, so they add up to a little more than the frame's own time).
// The argument picks the way of drawing (below). bench/frame-rate.sh runs these with all cores and
// with two rasterizer threads.
#ifdef ASTROLABE_HAS_WINDOW
#include "Globals.h"
#include "StandardViews.h"
#include "app/runners/DesktopFrame.h"
#include "app/runners/SimulatorView.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace {

constexpr int BreakdownFrames = 30;

void runDesktopFrame(benchmark::State& state, const StandardViews::View& v) {
    Globals::resetForTests();
    SimulatorView::Options o = StandardViews::options(v);
    o.window = true;
    // Argument 0: the scene straight into a 4× multisampled window, as the program drew it
    // before the offscreen target; 1: as it draws now; 2: as now but with the sky layers
    // drawn every frame, as while the camera turns (with 1 the still camera keeps them).
    o.directWindowSamples = state.range(0) == 0 ? 4 : 0;
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view) {
        state.SkipWithError(("no view: " + error).c_str());
        return;
    }
    if (state.range(0) == 2) view->desktop()->setSkyCache(false);
    Globals::timeScale = v.timeScale;
    // The first frames bake the surfaces in view; they are start-up, not frames.
    for (int i = 0; i < 5; ++i) view->frame();
    glFinish();
    int copied = 0;
    for (auto _ : state) {
        view->frame();
        copied += view->desktop()->renderer().stats().skyCopied ? 1 : 0;
    }
    state.counters["sky_copied"] = double(copied) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);

    DesktopFrame& desktop = *view->desktop();
    desktop.setTiming(true);
    double passes[Renderer::PassCount] = {}, passesCpu[Renderer::PassCount] = {};
    double present = 0, interface = 0, swap = 0, presentCpu = 0, interfaceCpu = 0;
    for (int i = 0; i < BreakdownFrames; ++i) {
        view->frame();
        const Renderer::FrameStats& s = desktop.renderer().stats();
        for (int p = 0; p < Renderer::PassCount; ++p) {
            passes[p] += s.passMilliseconds[p];
            passesCpu[p] += s.passCpuMilliseconds[p];
        }
        present += desktop.timing().present;
        interface += desktop.timing().interface;
        presentCpu += desktop.timing().presentCpu;
        interfaceCpu += desktop.timing().interfaceCpu;
        swap += view->lastSwapMilliseconds();
    }
    desktop.setTiming(false);
    // ms_*: wall time of each pass; cpu_*: the process's CPU time in it, all threads.
    const auto counter = [&state](const char* prefix, std::string name, double total) {
        for (char& c : name)
            if (c == ' ') c = '_';
        state.counters[prefix + name] = total / BreakdownFrames;
    };
    for (int p = 0; p < Renderer::PassCount; ++p) {
        counter("ms_", Renderer::passName(Renderer::Pass(p)), passes[p]);
        counter("cpu_", Renderer::passName(Renderer::Pass(p)), passesCpu[p]);
    }
    counter("ms_", "copy to the window", present);
    counter("cpu_", "copy to the window", presentCpu);
    counter("ms_", "interface", interface);
    counter("cpu_", "interface", interfaceCpu);
    state.counters["ms_swap"] = swap / BreakdownFrames;
    state.counters["offscreen"] = desktop.offscreen() ? 1 : 0;
}

void BM_DesktopFrameEarth(benchmark::State& state) {
    runDesktopFrame(state, StandardViews::Earth);
}
void BM_DesktopFrameSaturn(benchmark::State& state) {
    runDesktopFrame(state, StandardViews::SaturnAfterSearch);
}
void BM_DesktopFrameInnerSolarSystem(benchmark::State& state) {
    runDesktopFrame(state, StandardViews::InnerSolarSystem);
}
void BM_DesktopFrameMilkyWay(benchmark::State& state) {
    runDesktopFrame(state, StandardViews::MilkyWay);
}

}  // namespace

// The CPU time is the whole process's (the rasterizer's threads too), as the frame-rate tool's
// CPU use per frame is.
#define DESKTOP_FRAME_BENCHMARK(name)                                                      \
    BENCHMARK(name)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()
DESKTOP_FRAME_BENCHMARK(BM_DesktopFrameEarth);
DESKTOP_FRAME_BENCHMARK(BM_DesktopFrameSaturn);
DESKTOP_FRAME_BENCHMARK(BM_DesktopFrameInnerSolarSystem);
DESKTOP_FRAME_BENCHMARK(BM_DesktopFrameMilkyWay);
#endif
