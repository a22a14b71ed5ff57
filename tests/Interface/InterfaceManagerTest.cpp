/*
 * Drives the interface manager through whole frames, the way the platform would. A test writes a
 * touch, a mouse state or the back key into a hand-filled input snapshot, calls frame(), and then
 * checks the globals, the panels and the sliders. The clock value runs both ways: a drag on the
 * time band writes Globals::timeScale, and without a drag the bar takes its position from it.
 * Panels, clock and design-screen values are static, so SetUp and TearDown, and in one test an
 * explicit reset, keep one test from leaking into the next.
 */
#include "Interface/InterfaceManager.h"

#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "UniverseManager.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScreenLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A canvas with its eleven panels, the main view shown, and an application manager outside
// the scene for the back key to call. 1280×720: the time slider spans y 670 … 720 with
// 150 pixels a decade from x = 40.
class InterfaceManagerTest : public ::testing::Test {
protected:
    // Input goes into the scene and the panels under the canvas before the manager is added,
    // because it finds its panels by their place among the children. The closing frame leaves the
    // panels found and the sliders built, so tests can use them at once.
    void SetUp() override {
        Globals::resetForTests();
        Services services;
        services.input = &input;
        scene.setServices(services);
        GameObject& canvas = scene.createObject("Canvas");
        for (int i = 0; i < InterfaceManager::PanelCount; ++i)
            canvas.createChild("Panel " + std::to_string(i)).setActive(i == 0);
        ui = &canvas.addComponent<InterfaceManager>();
        manager = &managerObject.addComponent<UniverseManager>();
        Universe::universeManager = manager;
        Globals::mainScreenView = true;
        frame();
    }
    // The panel pointers are static and aim at objects of this test's scene, so they are cleared
    // before the scene goes.
    void TearDown() override {
        Universe::clear();
        InterfaceManager::clearPanels();
    }

    // The snapshot is advanced after the update. Done first, beginFrame would work on the input
    // the test has just set, before the manager had seen it.
    void frame() {
        scene.update();
        input.beginFrame();
    }
    // One entry per finger: a touch with a known finger id replaces the earlier one, another id is
    // appended. The default y of 700 lies inside the time band.
    void touch(TouchPhase phase, float x, float y = 700, int finger = 0) {
        Touch t;
        t.fingerId = finger;
        t.phase = phase;
        t.position = {x, y};
        for (Touch& held : input.touches)
            if (held.fingerId == finger) {
                held = t;
                return;
            }
        input.touches.push_back(t);
    }
    // The screen x of a value on the 1280-pixel band: 1 is at 40, 10 at 190, 25 at about 249.7.
    // After a turn of the screen it no longer matches the bar.
    static float xOf(double value) { return float(40 + 150 * std::log10(value)); }

    InputSnapshot input;
    Scene scene;
    GameObject managerObject{"Universe"};
    InterfaceManager* ui = nullptr;
    UniverseManager* manager = nullptr;
};

TEST_F(InterfaceManagerTest, FindsThePanelsByChildIndexAndSizesTheFont) {
    // Integer division: 1280 / 50 gives 25.
    EXPECT_EQ(Globals::FONT_SIZE, 1280 / 50);
    ASSERT_NE(InterfaceManager::canvas, nullptr);
    // Index 9 has no row, so a mistake in that panel would not show here.
    const struct {
        GameObject* panel;
        int index;
    } cases[] = {{InterfaceManager::mainScreen, 0},
                 {InterfaceManager::spaceshipDesignScreen, 1},
                 {InterfaceManager::spaceshipDetailsScreen, 2},
                 {InterfaceManager::objectInfoScreen, 3},
                 {InterfaceManager::sizeComparisonScreen, 4},
                 {InterfaceManager::mainMenuScreen, 5},
                 {InterfaceManager::creditsScreen, 6},
                 {InterfaceManager::tutorialsScreen, 7},
                 {InterfaceManager::configScreen, 8},
                 {InterfaceManager::modeSelectionScreen, 10}};
    for (const auto& c : cases) {
        ASSERT_NE(c.panel, nullptr) << c.index;
        EXPECT_EQ(c.panel->name, "Panel " + std::to_string(c.index));
    }
    EXPECT_EQ(ui->timeSliderParent->transform().parent(),
              &InterfaceManager::mainScreen->transform());
    EXPECT_EQ(ui->deltaVSliderParent->name, "Delta-v Slider");
    EXPECT_EQ(ui->warpSliderParent->name, "Warp Slider");
}

// The value under the finger is cut down to its leading digit: 3.7 gives 3 and 4.2e5 gives 400000.
// Left of the scale, x = 10 gives the lowest value, 1; x = 1279 lies 8.26 decades along, about
// 1.8e8, and gives 1e8.
TEST_F(InterfaceManagerTest, ATouchOnTheTimeSliderSetsTheLadderValue) {
    const struct {
        float x;
        int64_t expected;
    } cases[] = {{xOf(25), 20}, {xOf(3.7), 3},        {xOf(1.2), 1},
                 {10, 1},       {xOf(4.2e5), 400000}, {1279, 100000000}};
    for (const auto& c : cases) {
        touch(TouchPhase::Began, c.x);
        frame();
        EXPECT_EQ(Globals::timeScale, c.expected) << c.x;
        EXPECT_TRUE(Globals::movingSlider);
        // Lifting the finger ends the drag, so the next row starts with a fresh touch.
        touch(TouchPhase::Ended, c.x);
        frame();
        EXPECT_FALSE(Globals::movingSlider);
    }
}

TEST_F(InterfaceManagerTest, ATurnedScreenPutsTheTimeBandAlongItsNewTopAndKeepsTheValue) {
    Globals::timeScale = 1000;
    frame();
    // Turned to 720 × 1280, the platform's font for it 14 pixels: the band runs along the new
    // top, 720 pixels wide and 28 high, its decades (720 - 2 × 22) / 8 wide.
    input.screenWidth = 720;
    input.screenHeight = 1280;
    // The band is twice the font size high, 28 pixels here and 50 at the font of 25 before the
    // turn.
    Globals::FONT_SIZE = 14;
    frame();
    const LogarithmicSlider& band = ui->timeSlider;
    EXPECT_EQ(band.y, 1280);
    EXPECT_EQ(band.width, 720);
    EXPECT_EQ(band.height, 28);
    EXPECT_DOUBLE_EQ(band.getSliderValue(), 1000.0) << "the clock's value stays on the bar";
    // Eight decades between margins of 22 pixels: 676 / 8 = 84.5 pixels each.
    const float decade = float(720 - 2 * 22) / 8.0f;
    EXPECT_NEAR(band.stepPositionX[1] - band.stepPositionX[0], decade, 1.0f);
    EXPECT_NEAR(band.horizontalLine->points[1].x, 720 - 22, 0.5f);
    EXPECT_NEAR(band.horizontalLine->points[0].y, 1280 - 28, 0.5f);
    // A touch at the old top is off the band now; one at the new top between 20 and 30 is 20.
    touch(TouchPhase::Began, xOf(25), 700);
    frame();
    EXPECT_EQ(Globals::timeScale, 1000);
    touch(TouchPhase::Ended, xOf(25), 700);
    frame();
    // stepPositionX[1] is the mark for 10; log10(2.5) of a decade further, about 34 pixels, is 25,
    // which is cut to 20. The y of 1270 lies between the band's lower edge at 1252 and its top at
    // 1280.
    touch(TouchPhase::Began, band.stepPositionX[1] + decade * std::log10(2.5f), 1270);
    frame();
    EXPECT_EQ(Globals::timeScale, 20);
}

TEST_F(InterfaceManagerTest, ALockedClockIgnoresTheSliderAndTheBarFollowsTheClock) {
    Globals::timeScale = 5000;
    Globals::timeLock = true;
    touch(TouchPhase::Began, xOf(25));
    frame();
    // Without the lock this touch would have set 20.
    EXPECT_EQ(Globals::timeScale, 5000);
    EXPECT_DOUBLE_EQ(ui->timeSlider.getSliderValue(), 5000);
}

TEST_F(InterfaceManagerTest, ATouchOffTheBandLeavesTheClockAndTheCameraAlone) {
    Globals::timeScale = 7;
    // 600 is below the band, which starts at 670; 720 is the top edge itself and no longer counts
    // as inside.
    for (float y : {600.0f, 720.0f}) {
        touch(TouchPhase::Began, xOf(25), y);
        frame();
        EXPECT_EQ(Globals::timeScale, 7) << y;
        EXPECT_FALSE(Globals::movingSlider) << y;
    }
}

TEST_F(InterfaceManagerTest, ADragFollowsTheFingerEvenBelowTheBandAndWithASecondFinger) {
    touch(TouchPhase::Began, xOf(2));
    frame();
    touch(TouchPhase::Moved, xOf(250), 300);  // far below the band: x alone counts
    frame();
    EXPECT_EQ(Globals::timeScale, 200);
    // 6e4 lies right on a mark, so the rounding of x to float must not drop the result to 50000.
    touch(TouchPhase::Moved, xOf(6e4), 300);
    touch(TouchPhase::Began, 900, 100, 1);  // a second finger does not end the drag
    frame();
    EXPECT_EQ(Globals::timeScale, 60000);
    EXPECT_TRUE(Globals::movingSlider);
}

TEST_F(InterfaceManagerTest, TheMouseDragsTheSliderToo) {
    input.mousePresent = true;
    input.mousePosition = {xOf(30.5), 690};
    // Down marks the frame of the press and held the time the button stays down, so the first
    // frame of a drag needs both.
    input.mouseDown[0] = input.mouseHeld[0] = true;
    frame();
    EXPECT_EQ(Globals::timeScale, 30);
    input.mousePosition = {xOf(7.2e3), 100};
    input.mouseHeld[0] = true;
    frame();
    EXPECT_EQ(Globals::timeScale, 7000);
    input.mouseUp[0] = true;
    input.mouseHeld[0] = false;
    // Raised by hand so that the check below proves the release clears it.
    Globals::pressingButton = true;
    frame();
    EXPECT_FALSE(Globals::movingSlider);
    EXPECT_FALSE(Globals::pressingButton);
}

// The finger moves to 500 in the same frame as the back key. That the clock stays at 5 shows that
// the key is handled before the drag and that the move is then dropped.
TEST_F(InterfaceManagerTest, TheBackKeyReachesTheMenuEvenDuringADrag) {
    touch(TouchPhase::Began, xOf(5));
    frame();
    ASSERT_TRUE(Globals::movingSlider);
    Globals::pressingButton = true;
    touch(TouchPhase::Moved, xOf(500));
    input.backPressed = true;
    frame();
    EXPECT_FALSE(Globals::movingSlider);
    EXPECT_FALSE(Globals::pressingButton);
    EXPECT_FALSE(Globals::mainScreenView);
    EXPECT_FALSE(InterfaceManager::mainScreen->activeSelf());
    EXPECT_TRUE(InterfaceManager::mainMenuScreen->activeSelf());
    EXPECT_FALSE(managerObject.activeSelf());  // the universe root sleeps under the menu
    EXPECT_EQ(Globals::timeScale, 5);          // the back key ended the frame's input
}

TEST_F(InterfaceManagerTest, TheBackKeyDoesNothingOutsideTheMainView) {
    Globals::mainScreenView = false;
    input.backPressed = true;
    frame();
    EXPECT_TRUE(InterfaceManager::mainScreen->activeSelf());
    EXPECT_FALSE(InterfaceManager::mainMenuScreen->activeSelf());
}

TEST_F(InterfaceManagerTest, SlidersShowOnlyWhereTheyApply) {
    const auto shown = [](const LogarithmicSlider& s) {
        // The lines' holder and the labels are what setActive switches.
        return s.horizontalLine->gameObject().transform().parent()->gameObject().activeSelf() &&
               s.mantissaObjects.front()->activeSelf();
    };
    EXPECT_TRUE(shown(ui->timeSlider));
    EXPECT_FALSE(shown(ui->deltaVSlider));
    EXPECT_FALSE(shown(ui->warpSlider));

    // Full cinematic mode hides the time slider; the Active mode after it brings the slider back.
    Globals::cinematicModeStatus = CinematicModeStatus::Full;
    frame();
    EXPECT_FALSE(shown(ui->timeSlider));
    Globals::cinematicModeStatus = CinematicModeStatus::Active;
    frame();
    EXPECT_TRUE(shown(ui->timeSlider));

    // The delta-v slider needs a delta-v above zero. The warp slider needs a warp ship and a
    // destination in another system than the origin, which is 0 in each row; a warp ship never
    // shows the delta-v slider here, even at 3e9.
    const struct {
        SpaceshipModelType model;
        double deltaV;
        short destinationSystem;
        bool deltaVShown, warpShown;
    } cases[] = {
        {SpaceshipModelType::STS, 9000, 0, true, false},
        {SpaceshipModelType::STS, 0, 0, false, false},
        {SpaceshipModelType::WarpShip, 3e9, 1, false, true},
        {SpaceshipModelType::WarpShip, 3e9, 0, false, false},  // warp within one system
    };
    // The design screen takes the place of the main view, because both remaining sliders belong to
    // it.
    InterfaceManager::mainScreen->setActive(false);
    InterfaceManager::spaceshipDesignScreen->setActive(true);
    for (const auto& c : cases) {
        SpaceshipDesignScreen::spaceshipModelType = c.model;
        SpaceshipDesignScreen::deltaV = c.deltaV;
        SpaceshipDesignScreen::originSolarSystemIndex = 0;
        SpaceshipDesignScreen::destinationSolarSystemIndex = c.destinationSystem;
        frame();
        EXPECT_EQ(shown(ui->deltaVSlider), c.deltaVShown) << int(c.model) << " " << c.deltaV;
        EXPECT_EQ(shown(ui->warpSlider), c.warpShown) << int(c.model) << " " << c.deltaV;
        if (c.deltaVShown) {
            EXPECT_DOUBLE_EQ(ui->deltaVSlider.getSliderValue(), c.deltaV);
        }
    }
    // The design values are static and the fixture's TearDown does not call this reset, so it is
    // done here.
    SpaceshipDesignScreen::reset();
}

}  // namespace
