#pragma once
// The assembled program with the real catalogue on a stepped clock (1 June 2026, 60 frames a
// second), entered from its menu into the main view: where the benchmarks of whole features
// start. Without a scene when the catalogue cannot be assembled (the reason on stderr).

#include "Globals.h"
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

#include <cstdio>
#include <memory>
#include <string>

struct SimulatorWorld {
    SteppedClock clock{DateTime::fromCivil(2026, 6, 1)->ticks(), DateTime::TicksPerSecond / 60};
    InputSnapshot input;
    PreferenceStore preferences;
    Resources resources = Resources::defaultRoots();
    Random random{42};
    Services services;
    std::unique_ptr<Scene> scene;

    /// `bench` names the benchmark in the message of a failed assembly.
    explicit SimulatorWorld(const char* bench) {
        Globals::resetForTests();
        services.clock = &clock;
        services.input = &input;
        services.preferences = &preferences;
        services.resources = &resources;
        services.random = &random;
        scene = std::make_unique<Scene>(services);
        std::string error;
        if (!SceneAssembler::assembleSimulator(*scene, &error)) {
            std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
            scene.reset();
            return;
        }
        scene->update();
        InterfaceBuilder::enterSimulation();
        scene->update();
    }
    ~SimulatorWorld() {
        scene.reset();
        Universe::clear();
        Globals::resetForTests();
    }
    SimulatorWorld(const SimulatorWorld&) = delete;
    SimulatorWorld& operator=(const SimulatorWorld&) = delete;
};
