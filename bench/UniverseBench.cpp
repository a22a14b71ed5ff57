// The per-frame universe update with the full catalogue: in the Earth view (one focus system,
// one planet's moons) and in a Jupiter-moons view (the largest moon family moving).
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the catalogue's universe, loads it and aims the camera at a body 2.5 radii away.
struct LoadedUniverse {
    explicit LoadedUniverse(const std::string& targetName) {
        const Resources resources = Resources::defaultRoots();
        std::string error;
        ok = UniverseBuilder::build(scene, resources, &built, &error) &&
             Universe::LoadUniverse(*built.root);
        if (!ok) return;
        camera = built.camera->getComponent<SpaceCamera>();
        Universe::mainCamera = built.camera;
        Universe::spaceCameraComponent = camera;
        GameObject* target = scene.find(targetName);
        ok = target != nullptr;
        if (!ok) return;
        Globals::Scale = 1;
        Globals::timeMs = 63'902'822'400'000;  // 2026-01-01
        const float radius = target->getComponent<SpaceObject>()->radius;
        camera->init(target, radius * Globals::Scale * SpaceCamera::MIN_DISTANCE_RADIUS);
    }
    ~LoadedUniverse() {
        Universe::clear();
        Universe::mainCamera = nullptr;
        Universe::spaceCameraComponent = nullptr;
    }

    Scene scene;
    UniverseBuilder::Built built;
    SpaceCamera* camera = nullptr;
    bool ok = false;
};

void runUpdates(benchmark::State& state, const char* target) {
    LoadedUniverse universe(target);
    if (!universe.ok) {
        state.SkipWithError("the catalogue could not be loaded");
        return;
    }
    for (auto _ : state) {
        Globals::timeMs += 16;  // one frame at 60 frames per second, real time
        Universe::UpdatePositions();
        benchmark::DoNotOptimize(Universe::earth->transform().localPosition());
    }
}

void BM_UniverseUpdateEarthView(benchmark::State& state) { runUpdates(state, "Earth"); }
void BM_UniverseUpdateJupiterMoonsView(benchmark::State& state) { runUpdates(state, "Io"); }

}  // namespace

BENCHMARK(BM_UniverseUpdateEarthView);
BENCHMARK(BM_UniverseUpdateJupiterMoonsView);
