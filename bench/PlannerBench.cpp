// The mission calculation the design screen reruns on every slider move: a planetary transfer
// with its launch-window wait, an interstellar plan and a local transfer, on the real
// catalogue. The goal is well under a millisecond each, so a drag recomputes every frame.

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The catalogue loaded once for every benchmark, at a fixed date, with the camera on Earth.
struct PlannerWorld {
    Scene scene;
    SpaceCamera* camera = nullptr;
    // Set only at the end of the constructor, so an early return leaves it false and plan() skips
    // with an error.
    bool ready = false;

    PlannerWorld() {
        UniverseBuilder::Built built;
        std::string error;
        if (!UniverseBuilder::build(scene, Resources::defaultRoots(), &built, &error)) {
            std::fprintf(stderr, "planner bench: %s\n", error.c_str());
            return;
        }
        Globals::Scale = 1;
        if (!Universe::LoadUniverse(*built.root) || !Universe::earth) return;
        // The date and its millisecond form must name the same instant, and both are set before
        // the positions are updated.
        Globals::date = *DateTime::fromCivil(2026, 6, 1, 0, 0, 0, 0, DateTime::Kind::Utc);
        Globals::timeMs = Globals::date.ticks() / DateTime::TicksPerMillisecond;
        for (SolarSystem& system : Universe::solarSystems)
            for (Star& star : system.stars) {
                // Star, then planets, then moons: each body is updated after the one it circles.
                star.starComponent->updatePosition(Universe::view());
                for (Planet& p : star.planets) {
                    p.planetObjectComponent->updatePosition(Universe::view());
                    for (Satellite& m : p.satellites) m.satelliteObjectComponent->updatePosition(Universe::view());
                }
            }
        camera = &built.root->addComponent<SpaceCamera>();
        camera->target = &Universe::earth->gameObject();
        camera->targetComponent = Universe::earth;
        Universe::spaceCameraComponent = camera;
        ready = true;
    }
};

// Built on the first call and kept for the whole run, so the load is paid once; a failed load is
// not tried again.
PlannerWorld& world() {
    static PlannerWorld w;
    return w;
}

// Times one plan from Earth. The indexes count from 0, and a satellite of -1 means the planet
// itself is the destination.
void plan(benchmark::State& state, SpaceshipModelType type, short system, short planet,
          short satellite) {
    if (!world().ready) {
        state.SkipWithError("the universe catalogue could not be loaded");
        return;
    }
    // The design's choices are static and outlive each benchmark, so they are cleared before a new
    // plan.
    SpaceshipDesign::reset();
    SpaceshipDesignScreen::reset();
    // The spacecraft is reached by stepping through the types, so `type` must be one that the
    // stepping arrives at, or the loop never ends.
    SpaceshipDesign design;
    while (SpaceshipDesign::spaceshipType != type) design.changeSpacecraftType();
    design.init();
    // Chosen after init(), so nothing init() sets can replace the destination.
    SpaceshipDesign::destinationSolarSystemIndex = system;
    SpaceshipDesign::destinationPlanetIndex = planet;
    SpaceshipDesign::destinationSatelliteIndex = satellite;
    const double budget = SpaceshipDesignScreen::defaultDeltaV;
    for (auto _ : state) {
        // Restored on every pass, so each calculation starts from the same budget even if the one
        // before changed it.
        SpaceshipDesignScreen::deltaV = budget;
        design.calculateTravelParameters();
        benchmark::DoNotOptimize(SpaceshipDesignScreen::arrivalDate);
    }
}

void BM_PlanEarthToMars(benchmark::State& state) {
    plan(state, SpaceshipModelType::NuclearFerry, 0, 3, -1);
}
void BM_PlanEarthToProximaB(benchmark::State& state) {
    plan(state, SpaceshipModelType::ProjectDaedalus, 1, 1, -1);
}
// Planet 2 is Earth, one before Mars at 3, and satellite 0 is its first moon, which makes this the
// local transfer.
void BM_PlanEarthToMoon(benchmark::State& state) {
    plan(state, SpaceshipModelType::NuclearFerry, 0, 2, 0);
}

}  // namespace

BENCHMARK(BM_PlanEarthToMars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanEarthToProximaB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanEarthToMoon)->Unit(benchmark::kMicrosecond);
