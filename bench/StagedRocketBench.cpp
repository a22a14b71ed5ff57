// The Earth view with a staged rocket on its pad: the Shuttle's stack, its launch pad, its
// flames and the booster plumes a second after lift-off, seen from 2.8 of its radii with
// Earth's surface filling the lower half of the picture, at 1280×720 drawn offscreen.
//
// BM_RenderRocketOnPad times the whole frame (scene update, submission and the rendering,
// with glFinish); BM_CpuFrameRocketOnPad the frame's CPU side without its draw calls, as
// RenderBench's BM_CpuFrame does for the plain Earth view.
#ifdef ASTROLABE_HAS_WINDOW
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "app/cli/PlanCommand.h"
#include "app/runners/SimulatorView.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include <memory>

namespace {

std::unique_ptr<SimulatorView> rocketOnPad(benchmark::State& state) {
    Globals::resetForTests();
    SimulatorView::Options o;
    o.width = 1280;
    o.height = 720;
    o.target = "Earth";
    o.date = *DateTime::parseIso8601("2026-06-01T12:00:00Z");
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view) {
        state.SkipWithError(("no view: " + error).c_str());
        return nullptr;
    }
    PlanCommand::Options plan;
    plan.from = "Earth";
    plan.to = "Earth";
    plan.ship = "Space Shuttle";
    plan.date = "2026-06-01T12:00:00Z";
    int status = 0;
    if (!PlanCommand::designInLoadedUniverse(plan, Universe::spaceCameraComponent, &status, &error)) {
        state.SkipWithError(("no plan: " + error).c_str());
        return nullptr;
    }
    const SpaceshipManager::LaunchResult launched = SpaceshipManager::launchSpaceship();
    if (!launched) {
        state.SkipWithError(("no launch: " + launched.refusal).c_str());
        return nullptr;
    }
    Spaceship& craft = *launched.spaceship;
    Globals::date = craft.liftOffDate.addSeconds(1);
    Globals::timeMs = Globals::date.ticks() / DateTime::TicksPerMillisecond;
    view->frame();
    SpaceCamera* camera = Universe::spaceCameraComponent;
    camera->setOrientation(-0.3f, 0.5f);
    camera->init(craft.spaceshipModelObject,
                 float(craft.spaceshipObject->radius * 2.8) * Globals::Scale);
    if (const SpaceObject* ground = craft.getParent()) {
        const glm::vec3 up = craft.spaceshipModelObject->transform().position() -
                             ground->transform().position();
        if (glm::length(up) > 0) view->holdUp(glm::normalize(up));
    }
    // Stopped clock: every frame shows the rocket on its pad.
    Globals::timeScale = 1;
    for (int i = 0; i < 3; ++i) view->frame();
    glFinish();
    return view;
}

void counters(benchmark::State& state, const Renderer& renderer) {
    const Renderer::FrameStats& s = renderer.stats();
    state.counters["meshes"] = s.meshes;
    state.counters["triangles"] = double(s.triangles);
}

void BM_RenderRocketOnPad(benchmark::State& state) {
    auto view = rocketOnPad(state);
    if (!view) return;
    for (auto _ : state) {
        view->frame();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    counters(state, view->renderer());
}

void BM_CpuFrameRocketOnPad(benchmark::State& state) {
    auto view = rocketOnPad(state);
    if (!view) return;
    view->renderer().setDrawCalls(false);
    for (auto _ : state) view->frame();
    view->renderer().setDrawCalls(true);
    counters(state, view->renderer());
}

}  // namespace

BENCHMARK(BM_RenderRocketOnPad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpuFrameRocketOnPad)->Unit(benchmark::kMicrosecond)->UseRealTime();
#endif
