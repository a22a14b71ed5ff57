// The spacecraft's share of a frame and of the fly command: the per-frame step of a full
// fleet of 100 missions in flight (goal: under 50 µs beside the universe update), and
// `astrolabe fly` with 1,000 samples of an Earth → Mars landing, catalogue load included
// (goal: under 50 ms).

#include "Globals.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "app/cli/FlyCommand.h"
#include "platform/runtime/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

PlanCommand::Options ferryToMars() {
    PlanCommand::Options o;
    o.from = "Earth";
    o.to = "Mars";
    o.ship = "Nuclear Ferry";
    o.mission = "landing";
    o.date = "2026-06-01T00:00:00Z";
    return o;
}

void BM_FleetUpdateOf100Missions(benchmark::State& state) {
    int status = 0;
    std::string error;
    auto flight = FlyCommand::Flight::launch(Resources::defaultRoots(), ferryToMars(), &status,
                                             &error);
    if (!flight) {
        state.SkipWithError(error.c_str());
        return;
    }
    SpaceshipList& fleet = *Universe::spaceshipList;
    while (fleet.nSpaceships < SpaceshipList::MAX_SPACESHIPS) fleet.launchSpaceship();
    const Spaceship& craft = flight->craft();
    // Mid-transfer, where every spacecraft moves along its arc and draws its lines.
    DateTime date(craft.transitDate.ticks() + (craft.captureDate - craft.transitDate) / 2,
                  DateTime::Kind::Utc);
    flight->step(date);
    for (auto _ : state) {
        date = DateTime(date.ticks() + DateTime::TicksPerSecond * 60, DateTime::Kind::Utc);
        Globals::date = date;
        fleet.updateSpaceships();
        benchmark::ClobberMemory();
    }
    state.counters["spacecraft"] = fleet.nSpaceships;
}
BENCHMARK(BM_FleetUpdateOf100Missions)->Unit(benchmark::kMicrosecond);

void BM_FlyEarthToMarsLanding1000Samples(benchmark::State& state) {
    FlyCommand::Options o;
    o.plan = ferryToMars();
    o.samples = "1000";
    for (auto _ : state) {
        int status = 0;
        std::string error;
        auto report = FlyCommand::compute(Resources::defaultRoots(), o, &status, &error);
        if (!report) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_FlyEarthToMarsLanding1000Samples)->Unit(benchmark::kMillisecond);

}  // namespace
