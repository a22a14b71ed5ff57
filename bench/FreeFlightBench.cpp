// A spacecraft flown by hand, in the assembled program with the real catalogue: one step of
// free flight with the engine burning (the integrator, the sphere-of-influence search, the
// orbit fit and the new orbit line: the dearest step; goal under 5 µs), one coasting step
// (the Kepler solution and the line's moved point), and a coasting orbit at the highest time
// scale, 100,000,000 times real time, where a frame covers 19 days of a 5.6-hour orbit.

#include "SimulatorWorld.h"

#include "Globals.h"
#include "SpaceObjects/FreeFlightDirection.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"

#include <benchmark/benchmark.h>

namespace {

struct FlightWorld : SimulatorWorld {
    Spaceship* craft = nullptr;

    FlightWorld() : SimulatorWorld("free flight bench") {
        if (scene && Universe::spaceshipList)
            craft = Universe::spaceshipList->launchFreeFlightSpaceship(SpaceshipModelType::STS);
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
