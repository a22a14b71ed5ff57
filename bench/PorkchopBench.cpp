// The launch-date chart: one transfer solution (goal under 2 µs, so a chart of 40,000 cells
// stays within a frame budget's reach), and the whole 200 × 200 Earth–Mars chart on every core
// (goal under 100 ms, so the design screen redraws it without a visible wait).

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/LambertSolver.h"
#include "SpaceshipDesign/PorkchopChart.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <cstdio>

namespace {

constexpr double MuSun = 1.32712440018e20;

void BM_LambertOneSolution(benchmark::State& state) {
    // An Earth–Mars pair 140° apart and 250 days: a typical cell of the chart.
    const glm::dvec3 r1(1.496e11, 0, 0);
    const double angle = 140 * 3.141592653589793 / 180;
    const glm::dvec3 r2 = 2.28e11 * glm::dvec3(std::cos(angle), std::sin(angle), 0.02);
    const glm::dvec3 up(0, 0, 1);
    double tof = 250 * 86400.0;
    for (auto _ : state) {
        auto s = LambertSolver::solve(r1, r2, tof, MuSun, up);
        benchmark::DoNotOptimize(s);
        tof += 1;  // a new problem every time, as across a chart
    }
}

struct ChartWorld {
    Scene scene;
    const SpaceObject* earth = nullptr;
    const SpaceObject* mars = nullptr;
    ChartWorld() {
        UniverseBuilder::Built built;
        std::string error;
        if (!UniverseBuilder::build(scene, Resources::defaultRoots(), &built, &error)) {
            std::fprintf(stderr, "porkchop bench: %s\n", error.c_str());
            return;
        }
        Globals::Scale = 1;
        if (!Universe::LoadUniverse(*built.root) || !Universe::earth) return;
        earth = Universe::earth;
        for (const Planet& p : Universe::solarSystems[0].stars[0].planets)
            if (p.planetObjectComponent && p.planetObjectComponent->gameObject().name == "Mars")
                mars = p.planetObjectComponent;
    }
};

void BM_PorkchopChart200x200(benchmark::State& state) {
    static ChartWorld world;
    if (!world.earth || !world.mars) {
        state.SkipWithError("the universe catalogue could not be loaded");
        return;
    }
    PorkchopRequest request;
    request.origin = world.earth;
    request.destination = world.mars;
    request.departFrom = *DateTime::fromCivil(2026, 8, 1, 0, 0, 0, 0, DateTime::Kind::Utc);
    request.departTo = *DateTime::fromCivil(2027, 2, 1, 0, 0, 0, 0, DateTime::Kind::Utc);
    request.minFlightDays = 100;
    request.maxFlightDays = 450;
    request.departures = request.arrivals = 200;
    request.parkingRadius = 6.47e6;
    request.captureRadius = 3.57e6;
    request.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto chart = PorkchopChart::compute(request, nullptr);
        benchmark::DoNotOptimize(chart);
    }
}

}  // namespace

BENCHMARK(BM_LambertOneSolution)->Unit(benchmark::kNanosecond);
// 0: one thread per core; 1: a single thread, for the speed-up.
BENCHMARK(BM_PorkchopChart200x200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
