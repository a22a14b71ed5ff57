// The desktop keys that stand in for the main view's buttons, on the assembled simulator
// with the real catalogue: time steps, reverse, real time and back, next planet, home.

#include "Interface/KeyboardShortcuts.h"

#include "Interface/HelpOverlay.h"
#include "Interface/SearchBox.h"
#include "UniverseManager.h"

#include "AssembledSimulator.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/KeyEventQueue.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a complete simulator by feeding named keys into its input snapshot and running frames,
// then reads the outcome from Globals, the camera's target and the overlay or search components. A
// key has no effect until a frame runs, so input is filled first and frame() comes after. Time
// scale, direction and view state are globals that carry over from one press to the next, which is
// why the looping tests put them back before each case. Set-up leaves the simulation in its main
// view with Earth as the target, and the expected planets count from there.
class KeyboardShortcutsTest : public ::testing::Test, protected AssembledSimulator {
protected:
    void SetUp() override {
        std::string error;
        // Its first frame loads the universe, aims at Earth and opens the main menu.
        ASSERT_TRUE(assemble(&error)) << error;
        ASSERT_NE(scene->find("Keyboard Shortcuts"), nullptr);
        InterfaceBuilder::enterSimulation();
        // The camera is looked up only after this frame has run on the entered simulation.
        frame();
        ASSERT_NE(Universe::spaceCameraComponent, nullptr);
        camera = Universe::spaceCameraComponent;
        // Later expectations lean on this start: the first "n" must give Mars, and ignored keys
        // must leave "Earth". A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(camera->targetComponent, Universe::earth);
    }
    // GoogleTest calls this even when SetUp stopped at a failed ASSERT, so dismantle() can meet a
    // half-assembled simulator.
    void TearDown() override { dismantle(); }
    // Press and release both land before the one frame, so the key is already up when the frame
    // runs and the press itself has to be noticed, not a held key.
    void press(const std::string& key) {
        input.pressKey(key);
        input.releaseKey(key);
        frame();
    }
    // With no target this gives an empty string, so a comparison fails with a readable message
    // instead of dereferencing null.
    std::string targetName() const { return camera->target ? camera->target->name : ""; }

    SpaceCamera* camera = nullptr;
};

// Each period adds 1 to the scale: nine presses take 1 to 10. Space drops to 1 and a second space
// restores what was there: 1, 4 after three periods, 1, then 4 again. In the last case the scale
// goes 2, 1, 2, 1; had the step not ended real time, the final space would have restored 2.
TEST_F(KeyboardShortcutsTest, TimeKeysStepTheScaleReverseAndDropToRealTime) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        int64_t timeScale;
        int timeDirection;
    } cases[] = {
        {"one step faster", {"period"}, 2, 1},
        {"to ten",
         {"period", "period", "period", "period", "period", "period", "period", "period", "period"},
         10,
         1},
        {"faster then slower", {"period", "period", "comma"}, 2, 1},
        {"never below 1", {"comma"}, 1, 1},
        {"reverse", {"r"}, 1, -1},
        {"reverse twice", {"r", "r"}, 1, 1},
        {"real time", {"period", "period", "period", "space"}, 1, 1},
        {"real time and back", {"period", "period", "period", "space", "space"}, 4, 1},
        {"a step during real time ends it: space pauses anew",
         {"period", "space", "period", "space"},
         1,
         1},
    };
    for (const auto& c : cases) {
        Globals::timeScale = 1;
        Globals::timeDirection = 1;
        press("space");  // leave any real time of the previous case
        // Set again because the space above may have brought back an earlier scale, such as the 4
        // saved by the "real time" case.
        Globals::timeScale = 1;
        for (const std::string& key : c.keys) press(key);
        EXPECT_EQ(Globals::timeScale, c.timeScale) << c.what;
        EXPECT_EQ(Globals::timeDirection, c.timeDirection) << c.what;
    }
}

TEST_F(KeyboardShortcutsTest, EveryPressOfASlowFrameCounts) {
    // Quick presses that all land in one frame, as in a slow frame of the window.
    const struct {
        const char* what;
        std::vector<std::string> keys;
        int64_t timeScale;
        int timeDirection;
    } cases[] = {
        {"five steps faster", {"period", "period", "period", "period", "period"}, 6, 1},
        {"three up, one down", {"period", "period", "period", "comma"}, 3, 1},
        {"reverse twice is forwards", {"r", "r"}, 1, 1},
        {"reverse three times is backwards", {"r", "r", "r"}, 1, -1},
    };
    for (const auto& c : cases) {
        press("space");  // leave any real time of the previous case
        Globals::timeScale = 1;
        Globals::timeDirection = 1;
        // No frame runs inside this loop, so the presses pile up. Handling a key once per frame
        // would give 2 for five periods instead of 6, and -1 for a double reverse instead of 1.
        for (const std::string& key : c.keys) {
            input.pressKey(key);
            input.releaseKey(key);
        }
        frame();
        EXPECT_EQ(Globals::timeScale, c.timeScale) << c.what;
        EXPECT_EQ(Globals::timeDirection, c.timeDirection) << c.what;
    }
}

TEST_F(KeyboardShortcutsTest, NextPlanetAndHome) {
    const struct {
        const char* key;
        // The steps build on each other: "n" moves on from the current target, so the last one
        // gives Mars only because "home" went back to Earth.
        const char* target;
    } steps[] = {{"n", "Mars"}, {"n", "Jupiter"}, {"home", "Earth"}, {"n", "Mars"}};
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(targetName(), s.target) << s.key;
        EXPECT_TRUE(Globals::movingCamera) << s.key;  // glides there
        // The glide, then the approach a second tap would make: the body ends up close.
        for (int i = 0; i < 400 && (Globals::movingCamera || i < 5); ++i) frame();
        EXPECT_FALSE(Globals::movingCamera) << s.key;
        // Distance is measured in radii of the target, so one range, 2.4 to 2.6, fits planets of
        // very different size.
        EXPECT_NEAR(camera->getDistaceFromTarget() / camera->targetComponent->radius, 2.5, 0.1)
            << s.key;
    }
}

TEST_F(KeyboardShortcutsTest, NextPlanetWrapsAndStartsFromAStarOrAMoon) {
    SolarSystem& solar = Universe::solarSystems[0];
    const int total = solar.getTotalPlanets();
    // With at least four planets, total - 1 is a different planet from index 0, so going from last
    // to first is a real wrap.
    ASSERT_GT(total, 3);
    SpaceObject* first = solar.getPlanet(0)->planetObjectComponent;
    SpaceObject* last = solar.getPlanet(total - 1)->planetObjectComponent;
    SpaceObject* earth = Universe::earth;
    ASSERT_FALSE(earth->gameObject().name.empty());
    SpaceObject* mars = solar.getPlanet(earth->planetIndex() + 1)->planetObjectComponent;
    SpaceObject* moon = solar.getObject(0, earth->planetIndex(), 0);
    ASSERT_NE(moon, nullptr);
    // nextPlanet is asked directly, with no key or frame. The last planet wraps to the first, and
    // the sun and the barycenter, which have no place among the planets, also lead to the first.
    EXPECT_EQ(KeyboardShortcuts::nextPlanet(*last), first);
    EXPECT_EQ(KeyboardShortcuts::nextPlanet(*Universe::sun), first);
    EXPECT_EQ(KeyboardShortcuts::nextPlanet(*solar.barycenter), first);
    // A moon counts from the planet it belongs to, so Earth's moon leads to Mars and not back to
    // the first planet.
    EXPECT_EQ(KeyboardShortcuts::nextPlanet(*moon), mars);
}

TEST_F(KeyboardShortcutsTest, KeysAreIgnoredAwayFromTheMainView) {
    // In the main view these two presses would give a scale of 2 and Mars as the target.
    Globals::mainScreenView = false;
    press("period");
    press("n");
    EXPECT_EQ(Globals::timeScale, 1);
    EXPECT_EQ(targetName(), "Earth");
}

TEST_F(KeyboardShortcutsTest, NowCinematicModeAndScreenshot) {
    // Moves the date well away from the present, so the check below can pass only if the key sets
    // it.
    Globals::date = Globals::date.addDays(400.0);
    press("t");
    // The clock has moved on one step by the time press() returns, so the date matches the reading
    // before that step.
    EXPECT_EQ(Globals::date.ticks(), clock.nowTicks() - clock.stepTicks());

    const CinematicModeStatus cycle[] = {CinematicModeStatus::Active, CinematicModeStatus::Full,
                                         CinematicModeStatus::Inactive};
    for (CinematicModeStatus expected : cycle) {
        press("c");
        EXPECT_EQ(Globals::cinematicModeStatus, expected);
    }

    for (const char* key : {"p", "f12"}) {
        // Emptied for each key, so "f12" can't pass on the name that "p" left behind.
        UniverseManager::pendingScreenshot.clear();
        press(key);
        const std::string& shot = UniverseManager::pendingScreenshot;
        // rfind with position 0 can match only at the very start, so 0 means the name begins with
        // the prefix.
        EXPECT_EQ(shot.rfind("Screenshot_", 0), 0u) << key << ": " << shot;
        EXPECT_EQ(shot.substr(shot.size() - 4), ".png") << key;
    }
    // The name is static and would otherwise outlive this test.
    UniverseManager::pendingScreenshot.clear();
}

TEST_F(KeyboardShortcutsTest, HelpTogglesAndNamesEveryKey) {
    GameObject* overlay = scene->find("Help Overlay");
    ASSERT_NE(overlay, nullptr);
    auto* help = overlay->getComponent<HelpOverlay>();
    ASSERT_NE(help, nullptr);
    for (const char* key : {"h", "h", "f1", "f1"}) {
        // Compared with the state just before the press, so the check holds whether the overlay
        // starts shown or hidden.
        const bool before = help->isShown();
        press(key);
        EXPECT_NE(help->isShown(), before) << key;
    }
    const std::string text = HelpOverlay::helpText();
    // This list is kept by hand: a new shortcut is checked against the help text only once its key
    // is added here.
    for (const char* key : {"period", "comma", "space", "r", "t", "n", "home", "c", "p", "f12",
                            "slash", "g", "h", "f1", "escape"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(KeyboardShortcutsTest, SearchTakesTheKeysAndGlidesToThePick) {
    auto* search = scene->find("Search Box")->getComponent<SearchBox>();
    ASSERT_NE(search, nullptr);
    press("slash");
    ASSERT_TRUE(search->isOpen());
    // Letters that are shortcuts elsewhere are typing here; escape closes the field only.
    for (const char* letter : {"r", "c", "n"}) {
        // The frame gets both the typed text and the key press, as from a real keyboard. Outside
        // the field, "r" would reverse time, "c" start cinematic mode and "n" go to Mars, which
        // the checks below rule out.
        input.textTyped = letter;
        press(letter);
    }
    EXPECT_EQ(search->query, "rcn");
    EXPECT_EQ(Globals::timeDirection, 1);
    EXPECT_EQ(Globals::cinematicModeStatus, CinematicModeStatus::Inactive);
    EXPECT_EQ(targetName(), "Earth");
    press("escape");
    EXPECT_FALSE(search->isOpen());
    EXPECT_TRUE(Globals::mainScreenView);  // still the main view, not the main menu

    press("slash");
    // Part of a name in lower case is enough for enter to pick Jupiter.
    input.textTyped = "jup";
    frame();
    press("enter");
    EXPECT_EQ(targetName(), "Jupiter");
    EXPECT_TRUE(Globals::movingCamera);
    // The limit of 60 frames keeps a glide that never ends from hanging the test; the check after
    // it then fails.
    for (int i = 0; i < 60 && Globals::movingCamera; ++i) frame();
    EXPECT_FALSE(Globals::movingCamera);  // the glide ends
    EXPECT_EQ(targetName(), "Jupiter");
}

TEST_F(KeyboardShortcutsTest, KeysTypedRightAfterTheSlashGoIntoTheSearch) {
    // "/" and "Moon" typed at once arrive within one frame; the window hands them over a
    // pressed key a frame, so "M" finds the field open instead of opening the mission screen.
    auto* search = scene->find("Search Box")->getComponent<SearchBox>();
    ASSERT_NE(search, nullptr);
    KeyEventQueue keys;
    // The slash brings its own text "/", yet the query must end as "Moon": the key that opens the
    // field isn't typed into it.
    keys.press("slash");
    keys.type("/");
    keys.release("slash");
    keys.press("left shift");
    keys.press("m");
    keys.type("M");
    keys.release("m");
    keys.release("left shift");
    for (const char* letter : {"o", "o", "n"}) {
        keys.press(letter);
        keys.type(letter);
        keys.release(letter);
    }
    // Six keys are pressed in all, counting shift and both "o"s, so 20 rounds leave room to spare,
    // and the ASSERT below catches a queue that doesn't drain. Delivery comes before the frame so
    // that the frame sees it.
    for (int i = 0; i < 20 && !keys.empty(); ++i) {
        keys.deliver(input);
        frame();
    }
    ASSERT_TRUE(keys.empty());
    ASSERT_TRUE(search->isOpen());
    EXPECT_EQ(search->query, "Moon");
    EXPECT_TRUE(Globals::mainScreenView) << "the mission screen opened";
    press("enter");
    EXPECT_EQ(targetName(), "Moon");
}

}  // namespace
