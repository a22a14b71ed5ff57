#pragma once
// The assembled program on a stepped clock, driven frame by frame by scripted input the way a
// person uses it (named widget presses, drags, keys), kept alive so a test can look at the
// scene between steps. Shared by the mission design and launch scenarios.

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/ScriptedInput.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class MissionDesignFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::resetForTests();
        SpaceshipDesign::reset();
        SpaceshipDesignScreen::reset();
        services.clock = &clock;
        services.input = &input;
        services.preferences = &preferences;
        services.resources = &resources;
        services.random = &random;
        ui.setGestureFlags(InterfaceManager::gestureFlags());
        scene = std::make_unique<Scene>(services);
        std::string error;
        ASSERT_TRUE(SceneAssembler::assembleSimulator(*scene, &error)) << error;
        step();  // the first frame: universe, camera on Earth, main menu
        InterfaceBuilder::enterSimulation();
        step();
    }
    void TearDown() override {
        scene.reset();
        Universe::clear();
        InterfaceManager::clearPanels();
        Globals::resetForTests();
        SpaceshipDesign::reset();
        SpaceshipDesignScreen::reset();
    }

    /// One frame: the input of this frame, the interface's presses, the components.
    void step() {
        if (frame > 0) clock.step();
        input.beginFrame();
        if (script) script->fill(frame - scriptStart, input);
        ui.process(*scene, input);
        if (script)
            for (const std::string& name : script->widgetPresses(frame - scriptStart)) {
                std::string why;
                if (!ui.pressWidget(*scene, name, {float(input.screenWidth), float(input.screenHeight)},
                                    &why))
                    widgetErrors.push_back(why);
            }
        scene->update();
        ++frame;
    }
    /// Runs a script (frames counted from now) until its last event is over, and a few more.
    void play(const std::string& text, int extraFrames = 3) {
        std::string error;
        auto parsed = ScriptedInput::parse(text, &error);
        ASSERT_TRUE(parsed) << error;
        script = std::move(parsed);
        scriptStart = frame;
        const int last = script->lastFrame();
        for (int i = 0; i <= last + extraFrames; ++i) step();
        script.reset();
    }

    GameObject* object(const std::string& name) const { return scene->find(name); }
    /// The text of the label on the named object (or on its "Text" child, for a button).
    std::string textOf(const std::string& name) const {
        GameObject* o = object(name);
        if (!o) return "<no " + name + ">";
        const UiTextLabel* l = o->getComponent<UiTextLabel>();
        if (!l) l = o->getComponentInChildren<UiTextLabel>();
        return l ? l->plainText() : "<no label on " + name + ">";
    }
    std::string richTextOf(const std::string& name) const {
        GameObject* o = object(name);
        const UiTextLabel* l = o ? o->getComponent<UiTextLabel>() : nullptr;
        return l ? l->text : "";
    }
    bool shown(const std::string& name) const {
        GameObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    bool designOpen() const {
        return InterfaceManager::spaceshipDesignScreen &&
               InterfaceManager::spaceshipDesignScreen->activeSelf();
    }

    SteppedClock clock{DateTime::fromCivil(2026, 6, 1)->ticks(), DateTime::TicksPerSecond / 60};
    InputSnapshot input;
    PreferenceStore preferences;
    Resources resources = Resources::defaultRoots();
    Random random{42};
    Services services;
    std::unique_ptr<Scene> scene;
    UiInput ui;
    std::optional<ScriptedInput> script;
    std::vector<std::string> widgetErrors;
    int frame = 0;
    int scriptStart = 0;
};
