// A spacecraft flown by hand, in the assembled program with the real catalogue: one step of
// free flight with the engine burning (the integrator, the sphere-of-influence search, the
// orbit fit and the new orbit line: the dearest step; goal under 5 µs), one coasting step
// (the Kepler solution and the line's moved point), and a coasting orbit at the highest time
// scale, 100,000,000 times real time, where a frame covers 19 days of a 5.6-hour orbit.

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/FreeFlightDirection.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct FlightWorld {
    SteppedClock clock{DateTime::fromCivil(2026, 6, 1)->ticks(), DateTime::TicksPerSecond / 60};
    InputSnapshot input;
    PreferenceStore preferences;
    Resources resources = Resources::defaultRoots();
    Random random{42};
    Services services;
    std::unique_ptr<Scene> scene;
    Spaceship* craft = nullptr;

    FlightWorld() {
        Globals::resetForTests();
        services.clock = &clock;
        services.input = &input;
        services.preferences = &preferences;
        services.resources = &resources;
        services.random = &random;
        scene = std::make_unique<Scene>(services);
        std::string error;
        if (!SceneAssembler::assembleSimulator(*scene, &error)) {
            std::fprintf(stderr, "free flight bench: %s\n", error.c_str());
            scene.reset();
            return;
        }
        scene->update();
        InterfaceBuilder::enterSimulation();
        scene->update();
        if (Universe::spaceshipList)
            craft = Universe::spaceshipList->launchFreeFlightSpaceship(SpaceshipModelType::STS);
    }
    ~FlightWorld() {
        scene.reset();
        Universe::clear();
        Globals::resetForTests();
    }

    /// Moves the clock as a frame of the given length would.
    static void advance(double seconds) {
        const auto ticks = static_cast<int64_t>(seconds * 1e7);
        Globals::timeIncrement = ticks;
        Globals::date = DateTime(Globals::date.ticks() + ticks, DateTime::Kind::Utc);
        Globals::timeMs = Globals::date.ticks() / DateTime::TicksPerMillisecond;
    }
};

void BM_FreeFlightStepBurning(benchmark::State& state) {
    FlightWorld world;
    if (!world.craft) {
        state.SkipWithError("no free flight");
        return;
    }
    Spaceship& s = *world.craft;
    s.freeFlightLockedDirection = FreeFlightDirection::Forward;
    Globals::engineAcceleration = 0.01f;  // a gentle burn that keeps the orbit fitted
    for (auto _ : state) {
        FlightWorld::advance(1.0 / 60);
        s.updatePositionFreeFlight();
        benchmark::ClobberMemory();
    }
    state.counters["deltaV"] = s.usedDeltaV;
}
BENCHMARK(BM_FreeFlightStepBurning)->Unit(benchmark::kMicrosecond);

void BM_FreeFlightStepCoasting(benchmark::State& state) {
    FlightWorld world;
    if (!world.craft) {
        state.SkipWithError("no free flight");
        return;
    }
    Spaceship& s = *world.craft;
    FlightWorld::advance(1.0 / 60);
    s.updatePositionFreeFlight();
    for (auto _ : state) {
        FlightWorld::advance(1.0 / 60);
        s.updatePositionFreeFlight();
        benchmark::ClobberMemory();
    }
    state.counters["coasting"] = s.inStableTrajectory ? 1 : 0;
}
BENCHMARK(BM_FreeFlightStepCoasting)->Unit(benchmark::kMicrosecond);

// The whole universe update of the frame (bodies, fleet, camera), the craft followed.
void BM_FreeFlightFrameAtHighestTimeScale(benchmark::State& state) {
    FlightWorld world;
    if (!world.craft) {
        state.SkipWithError("no free flight");
        return;
    }
    Spaceship& s = *world.craft;
    Globals::timeScale = 100000000;
    const double frame = 1e8 / 60;
    FlightWorld::advance(1.0 / 60);
    Universe::UpdatePositions();
    for (auto _ : state) {
        FlightWorld::advance(frame);
        Universe::UpdatePositions();
        benchmark::ClobberMemory();
    }
    state.counters["coasting"] = s.inStableTrajectory ? 1 : 0;
    state.counters["eccentricity"] = s.spaceshipObject->eccentricity;
}
BENCHMARK(BM_FreeFlightFrameAtHighestTimeScale)->Unit(benchmark::kMicrosecond);

}  // namespace
