#pragma once
// The simulator scene as the program assembles it, on a stepped clock and an input snapshot
// the test fills: what the interface scenario tests share. Set the screen in `input` before
// assemble(); frame() runs one update and readies the next frame's input.

#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/SceneAssembler.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>

class AssembledSimulator {
protected:
    /// Builds the scene from the shipped content and runs its first frame.
    bool assemble(std::string* error) {
        Globals::resetForTests();
        Services services;
        services.clock = &clock;
        services.input = &input;
        services.resources = &resources;
        scene = std::make_unique<Scene>(services);
        if (!SceneAssembler::assembleSimulator(*scene, error)) return false;
        frame();
        return true;
    }
    /// Leaves no universe or shared state behind for the next test.
    void dismantle() {
        scene.reset();
        Universe::clear();
        Globals::resetForTests();
    }
    void frame() {
        scene->update();
        input.beginFrame();
        clock.step();
    }

    SteppedClock clock{638'000'000'000'000'000, 166'667};
    InputSnapshot input;
    Resources resources = Resources::defaultRoots();
    std::unique_ptr<Scene> scene;
};
