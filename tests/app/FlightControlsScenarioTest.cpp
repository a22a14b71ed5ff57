// The flight controls through the interface, pressed as a person presses them: the
// free-flight launcher and its models, steering, throttle and warp, the cockpit toggle, the
// Lagrange selector and the cinematic button, each shown only where it applies; and their keys.

#include "FreeFlightFixture.h"

#include "Buttons/WarpSlider.h"
#include "Interface/FlightShortcuts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

namespace {

// Plays short scripts of widget presses and keys against the interface, then checks which widgets
// are shown, what they say, and the state behind them in Globals and the Spaceship. The number
// after @ is the frame of the press, so presses that depend on a widget appearing are put in a
// later frame or a later script. Most flight tests start from Earth through the launcher and reach
// the new craft through the camera's target. State carries over from one script to the next within
// a test, so the order of the scripts matters.
class FlightControls : public FreeFlightFixture {
protected:
    /// Free flight of a model from Earth through the launcher; the new spacecraft.
    Spaceship* flyFromEarth(const std::string& modelButton) {
        // The model is pressed one frame after the launcher, because the model buttons are not
        // shown until the launcher has opened.
        play("@0 widget freeFlightMode\n@1 widget " + modelButton + "\n");
        // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(widgetErrors.empty()) << (widgetErrors.empty() ? "" : widgetErrors.front());
        // A launch moves the camera's target to the new craft, so the craft is found there. With
        // no target, or a target that is not a spacecraft, the result is null, and tests that use
        // the pointer assert it first.
        const SpaceObject* t = Universe::spaceCameraComponent->targetComponent;
        return t ? t->spaceshipObject : nullptr;
    }
};

TEST_F(FlightControls, TheLauncherOpensTheModelsAndAModelStartsAFreeFlightWithItsControls) {
    EXPECT_TRUE(shown("freeFlightMode"));
    EXPECT_FALSE(shown("freeFlightShuttle")) << "the models wait for the launcher";
    EXPECT_FALSE(shown("engineButton"));
    play("@0 widget freeFlightMode\n");
    for (const char* m : {"freeFlightShuttle", "freeFlightFalcon", "freeFlightFerry",
                          "freeFlightLewis", "freeFlightOrion", "freeFlightDaedalus",
                          "freeFlightAntimatter", "freeFlightRamjet", "freeFlightWarpship"})
        EXPECT_TRUE(shown(m)) << m;
    // The launcher is still open from the script before, so the model can be pressed directly.
    play("@0 widget freeFlightFerry\n");
    const SpaceObject* t = Universe::spaceCameraComponent->targetComponent;
    // Fatal, because the reference below would otherwise dereference a null pointer.
    ASSERT_TRUE(t && t->spaceshipObject);
    const Spaceship& s = *t->spaceshipObject;
    EXPECT_TRUE(s.freeFlightMode && s.spaceshipFlying);
    EXPECT_EQ(s.spaceshipModelType, SpaceshipModelType::NuclearFerry);
    EXPECT_EQ(s.MaxDeltaV, 18000);
    EXPECT_FALSE(shown("freeFlightMode")) << "a spacecraft is not a body to start from";
    EXPECT_FALSE(shown("PlanMission"));
    EXPECT_TRUE(shown("engineButton"));
    EXPECT_TRUE(shown("engineSlider"));
    EXPECT_TRUE(shown("currDir_CounterClockwise")) << "a fresh flight circles counter-clockwise";
    EXPECT_TRUE(shown("selectTarget"));
    EXPECT_TRUE(shown("buttonSpaceshipCockpit"));
    EXPECT_FALSE(shown("warpStart")) << "only the warp ship has a warp drive";
    EXPECT_NE(textOf("SelectedObjectInfo").find("In orbit around Earth"), std::string::npos);
}

TEST_F(FlightControls, SteeringThrottleAndTheEngineSwitchAct) {
    Spaceship* s = flyFromEarth("freeFlightShuttle");
    ASSERT_NE(s, nullptr);
    // The button that shows the current direction also opens the choices; while they are open it
    // is hidden along with its group.
    play("@0 widget currDir_CounterClockwise\n");
    EXPECT_TRUE(shown("directionSelection"));
    EXPECT_FALSE(shown("currentDirection"));
    EXPECT_TRUE(shown("dirSel_CounterClockwise")) << "around a planet: the plain pictures";
    EXPECT_FALSE(shown("dirSel_CounterClockwise_Star"));
    EXPECT_TRUE(shown("dirSel_Inward")) << "the target is Earth, not a star";
    EXPECT_FALSE(shown("dirSel_Inward_Star"));
    // Choosing a direction locks it, closes the choices and brings back the current-direction
    // button with the new picture.
    play("@0 widget dirSel_Forward\n");
    EXPECT_EQ(s->freeFlightLockedDirection, FreeFlightDirection::Forward);
    EXPECT_TRUE(shown("currDir_Forward"));
    EXPECT_FALSE(shown("directionSelection"));

    // The slider's value is the acceleration in g, and the delta-v used must already have grown by
    // the time the script ends.
    play("@0 widget engineSlider=2.5\n", 1);
    EXPECT_FLOAT_EQ(Globals::engineAcceleration, 2.5f);
    EXPECT_EQ(textOf("engineSlider"), "2.5 g");
    EXPECT_GT(s->usedDeltaV, 0);
    // The switch does not remember the throttle: it goes from 2.5 to 0, and the next press gives 1
    // g, not 2.5.
    play("@0 widget engineButton\n", 0);
    EXPECT_EQ(Globals::engineAcceleration, 0) << "the switch turns a running engine off";
    play("@0 widget engineButton\n", 0);
    EXPECT_EQ(Globals::engineAcceleration, 1) << "and on again at 1 g";
}

TEST_F(FlightControls, AnEmptyTankTakesTheEngineControlsAway) {
    Spaceship* s = flyFromEarth("freeFlightShuttle");
    ASSERT_NE(s, nullptr);
    // The tank counts as empty once the delta-v used reaches the maximum. The throttle is left at
    // 3 so that the step has something to cut.
    s->usedDeltaV = s->MaxDeltaV;
    Globals::engineAcceleration = 3;
    step();
    EXPECT_FALSE(shown("engineButton"));
    EXPECT_EQ(Globals::engineAcceleration, 0);
    EXPECT_NE(textOf("SelectedObjectInfo").find("Out of fuel"), std::string::npos);
}

TEST_F(FlightControls, TheWarpShipWarpsAndTakingTheCameraAwayWindsItDown) {
    Spaceship* s = flyFromEarth("freeFlightWarpship");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shown("warpStart"));
    EXPECT_TRUE(shown("warpSlider"));
    EXPECT_EQ(textOf("warpSlider"), "10 c");
    // The slider holds a power of ten, not a speed: 1 gives 10 c, and 2 gives 100 times 299792448,
    // about 2.998e10.
    play("@0 widget warpSlider=2\n");
    EXPECT_EQ(textOf("warpSlider"), "100 c");
    EXPECT_FLOAT_EQ(Globals::selectedWarpSpeed, 2.9979244e10f);
    play("@0 widget warpStart\n");
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Starting);
    EXPECT_TRUE(shown("warpStop"));
    EXPECT_FALSE(shown("warpStart"));
    EXPECT_FALSE(shown("warpSlider"));
    EXPECT_FALSE(shown("engineButton")) << "no engine during warp";
    // Pressing the current-direction button, which opened the choices in ordinary flight, must do
    // nothing here.
    play("@0 widget currDir_Locked\n");
    EXPECT_FALSE(shown("directionSelection")) << "no steering during warp";
    // Looking at Earth again while the drive runs.
    Universe::spaceCameraComponent->setNewTarget(&body("Earth")->gameObject());
    // One step after the target changes the drive is in its stopping state, not yet off.
    step();
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Stopping);
}

TEST_F(FlightControls, TheWarpTextReadsCAloneAtFactorZero) {
    // Ten to the power 0 is 1, and the text drops that number. The other two cases multiply the
    // speed of light by 10 and by 10000.
    EXPECT_EQ(WarpSlider::warpSpeedText(0, 299792448.0f), "c");
    EXPECT_EQ(WarpSlider::warpSpeedText(1, 2.9979244e9f), "10 c");
    EXPECT_EQ(WarpSlider::warpSpeedText(4, 2.9979244e12f), "10000 c");
}

TEST_F(FlightControls, TheSteeringChoicesBetweenTheStarsLoseTheOrbitRelativeModes) {
    Spaceship* s = flyFromEarth("freeFlightRamjet");
    ASSERT_NE(s, nullptr);
    // The Sun's parent is the barycentre of its system. Flying around that, and not around a
    // planet, makes the star system the target and brings up the star versions of the pictures.
    SpaceObject& barycentre = *body("Sun")->parentSpaceObject;
    struct Case {
        float distance;
        bool orbitModes;
    };
    // The two distances bracket the point where the orbit-relative choices disappear: they are
    // still offered at 1.4959999e14 and gone at 1.5e14.
    for (const Case c : {Case{1.4959999e14f, true}, Case{1.5e14f, false}}) {
        place(*s, barycentre, glm::dvec3(c.distance, 0, 0), glm::dvec3(0, 0, 1000));
        Globals::directionSelection = true;
        step();
        s->distanceFromParent = c.distance;  // as this frame's step left it, exactly
        step();
        // The flag is raised again before the last step, so the choices are open when the buttons
        // are read, whatever the earlier steps did to it.
        Globals::directionSelection = true;
        step();
        // The same comparison checks presence in the near case and absence in the far one. Forward
        // and inward, checked after it, must be there in both.
        for (const char* name : {"dirSel_Clockwise_Star", "dirSel_CounterClockwise_Star",
                                 "dirSel_Normal", "dirSel_Antinormal"})
            EXPECT_EQ(shown(name), c.orbitModes) << name << " at " << c.distance;
        EXPECT_TRUE(shown("dirSel_Forward"));
        EXPECT_TRUE(shown("dirSel_Inward_Star")) << "the target is the star system";
    }
}

TEST_F(FlightControls, TheCockpitToggleCyclesAndTheFalconHasNoCockpit) {
    flyFromEarth("freeFlightFerry");
    // A craft with a cockpit goes through three stages: cockpit view, craft hidden from outside,
    // craft shown. The cockpit view hides the craft too, so the second press clears only the
    // cockpit flag.
    play("@0 widget buttonSpaceshipCockpit\n");
    EXPECT_TRUE(Globals::cockpitMode && Globals::hideSpaceships);
    EXPECT_TRUE(shown("buttonHideSpaceship"));
    play("@0 widget buttonHideSpaceship\n");
    EXPECT_FALSE(Globals::cockpitMode);
    EXPECT_TRUE(Globals::hideSpaceships);
    EXPECT_TRUE(shown("buttonShowSpaceship"));
    play("@0 widget buttonShowSpaceship\n");
    EXPECT_FALSE(Globals::hideSpaceships);
    EXPECT_TRUE(shown("buttonSpaceshipCockpit"));

    // The launcher is not offered while a spacecraft is the target, so the camera has to return to
    // Earth before the second flight.
    lookAt(*body("Earth"));
    step();
    flyFromEarth("freeFlightFalcon");
    // Without a cockpit the cycle has two stages, and it starts at the hide button where the ferry
    // started at the cockpit button.
    EXPECT_TRUE(shown("buttonHideSpaceship"));
    play("@0 widget buttonHideSpaceship\n");
    EXPECT_TRUE(Globals::hideSpaceships);
    EXPECT_FALSE(Globals::cockpitMode);
    play("@0 widget buttonShowSpaceship\n");
    EXPECT_FALSE(Globals::hideSpaceships);
}

TEST_F(FlightControls, TheLagrangeSelectorCyclesFromL1ToL5AndAStarClearsIt) {
    // The sixth entry repeats L1 to prove that the selector wraps around.
    const char* expected[] = {"L1", "L2", "L3", "L4", "L5", "L1"};
    // Opening the selector already selects L1, so the first pass of the loop checks the state
    // before the selector itself is pressed.
    play("@0 widget buttonLagrangePoints\n");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(textOf("buttonLagrangeSelection"), expected[i]) << "press " << i + 1;
        // The points count from 1: i = 4 gives 5 for L5, and i = 5 gives 1 again.
        EXPECT_EQ(static_cast<int>(Globals::selectedLagrangePoint), i % 5 + 1);
        if (i < 5) play("@0 widget buttonLagrangeSelection\n");
    }
    EXPECT_FALSE(shown("buttonLagrangePoints"));
    // With a star as target the selection is dropped and neither button remains, so it cannot be
    // opened again from there.
    Universe::spaceCameraComponent->setNewTarget(&body("Sun")->gameObject());
    step();
    EXPECT_EQ(Globals::selectedLagrangePoint, LagrangePoint::None);
    EXPECT_FALSE(shown("buttonLagrangeSelection"));
    EXPECT_FALSE(shown("buttonLagrangePoints"));
}

TEST_F(FlightControls, TheCinematicButtonCyclesAndStaysForTouch) {
    // The buttons stand in the order of the status values, so button i is the one shown at status
    // i, and pressing it leads to (i + 1) % 3. The last one leads back to 0.
    const char* buttons[] = {"buttonCinematicInactive", "buttonCinematicActive",
                             "buttonCinematicFull"};
    for (int i = 0; i < 3; ++i) {
        // Exactly one of the three may be shown at each stage, the fullest included, or a touch
        // screen would have no way back.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(shown(buttons[j]), i == j) << i << j;
        play(std::string("@0 widget ") + buttons[i] + "\n");
        EXPECT_EQ(static_cast<int>(Globals::cinematicModeStatus), (i + 1) % 3);
    }
}

// The fullest stage shows nothing but the sky: no text, no shape of any opacity; the way
// back for a touch screen is a tap where the button was, on nothing drawn.
TEST_F(FlightControls, TheFullestCinematicStageDrawsNothingOfTheInterface) {
    // The second button appears only after the first press, so the presses are a frame apart.
    play("@0 widget buttonCinematicInactive\n@1 widget buttonCinematicActive\n");
    ASSERT_EQ(Globals::cinematicModeStatus, CinematicModeStatus::Full);
    int nodes = 0;
    for (const UiTree::Node& n : UiTree::collect(*scene, glm::vec2(1280, 720))) {
        ++nodes;
        // An enabled image passes if its opacity is below 0.01, which lets an invisible one keep
        // its place for taps. An enabled button with no enabled image fails, whatever its colour.
        const Image* image = n.object->getComponent<Image>();
        if (image && image->enabled) {
            EXPECT_LT(image->color.a, 0.01f) << n.object->name << " is drawn";
        } else if (const Button* button = n.object->getComponent<Button>(); button && button->enabled) {
            ADD_FAILURE() << n.object->name << ": a button without a picture is drawn framed";
        }
        if (const UiTextLabel* text = n.object->getComponent<UiTextLabel>(); text && text->enabled) {
            EXPECT_EQ(text->plainText(), "") << n.object->name;
        }
    }
    // An empty collection would pass the loop without checking a thing.
    EXPECT_GT(nodes, 0);
    play("@0 widget buttonCinematicFull\n");
    EXPECT_EQ(Globals::cinematicModeStatus, CinematicModeStatus::Inactive);
}

TEST_F(FlightControls, TheLauncherGoesWhenTheCameraLeavesTheHillSphere) {
    // The models are opened first, so the test shows that leaving closes them as well as the
    // launcher.
    play("@0 widget freeFlightMode\n");
    ASSERT_TRUE(shown("freeFlightShuttle"));
    // The camera stays where it is and the scale changes instead. Real distance is scene distance
    // divided by scale, so with 10 scene units and a radius of 100 the scale becomes 10 / 200 =
    // 0.05, and 10 / 0.05 = 200 is twice the radius.
    SpaceObject& earth = *body("Earth");
    // Far out: twice the Hill sphere.
    Globals::Scale = static_cast<float>(Universe::spaceCameraComponent->distanceFromTarget /
                                        (2 * earth.realHillSphereRadius));
    step();
    step();
    EXPECT_FALSE(shown("freeFlightMode"));
    EXPECT_FALSE(shown("freeFlightShuttle"));
}

TEST_F(FlightControls, TheKeysFlyTheSpacecraftToo) {
    // The first key opens the launcher, and 3 picks the third model, two frames later.
    play("@0 key f\n@2 key 3\n");
    const SpaceObject* t = Universe::spaceCameraComponent->targetComponent;
    ASSERT_TRUE(t && t->spaceshipObject);
    Spaceship& s = *t->spaceshipObject;
    EXPECT_EQ(s.spaceshipModelType, SpaceshipModelType::NuclearFerry);
    // Key 1 steers forward, e starts the engine at 1 g, and q adds one step of a half, giving 1.5.
    play("@0 key 1\n@1 key e\n@2 key q\n");
    EXPECT_EQ(s.freeFlightLockedDirection, FreeFlightDirection::Forward);
    EXPECT_FLOAT_EQ(Globals::engineAcceleration, 1.5f);
    // The step size changes at 1 g: 1.5 goes to 1.0, then 0.9, then 0.8.
    play("@0 key z\n@1 key z\n@2 key z\n");
    EXPECT_FLOAT_EQ(Globals::engineAcceleration, 0.8f) << "tenths of a g below 1 g";
    // Presses quicker than a frame each count.
    play("@0 key z\n@0 key z\n@0 key z\n");
    EXPECT_FLOAT_EQ(Globals::engineAcceleration, 0.5f) << "three presses in one frame";
    // Both presses have to count even within one frame; merged into one, they would leave the
    // engine off at 0.
    play("@0 key e\n@0 key e\n");
    EXPECT_FLOAT_EQ(Globals::engineAcceleration, 1.0f) << "the engine off, then on again at 1 g";
    play("@0 key o\n");
    EXPECT_TRUE(Globals::cockpitMode);
    play("@0 key j\n");
    EXPECT_TRUE(Globals::selectSpaceshipTarget);
    EXPECT_EQ(textOf("NextLaunchLine1"), "Select Target");
}

// Tenths of a g below 1 g, to hover over a moon; halves above; never past 0 or 10 g, and a
// throttle the slider left between the steps comes back onto them.
TEST(FlightShortcuts, TheThrottleStepsByTenthsBelowOneGAndHalvesAbove) {
    struct Case {
        float from;
        bool up;
        float to;
    };
    // At exactly 1 g the direction decides the step: up gives 1.5, down gives 0.9. A value between
    // steps is brought to a step first, so 0.37 up counts from 0.4 and ends at 0.5. At the ends 10
    // stays 10 and 0 stays 0.
    const Case cases[] = {{0, true, 0.1f},    {0.1f, true, 0.2f}, {0.9f, true, 1.0f},
                          {1.0f, true, 1.5f}, {9.8f, true, 10},   {10, true, 10},
                          {0.37f, true, 0.5f}, {1.5f, false, 1.0f}, {1.3f, false, 1.0f},
                          {1.0f, false, 0.9f}, {0.2f, false, 0.1f}, {0.1f, false, 0},
                          {0, false, 0},      {0.04f, false, 0}};
    // Tenths have no exact binary form, so the results are compared with a small tolerance.
    for (const Case& c : cases)
        EXPECT_NEAR(FlightShortcuts::throttleStep(c.from, c.up), c.to, 1e-5f)
            << c.from << (c.up ? " up" : " down");
}

TEST_F(FlightControls, ThePickedBodyBecomesTheTargetWithItsDistance) {
    Spaceship* s = flyFromEarth("freeFlightShuttle");
    ASSERT_NE(s, nullptr);
    play("@0 widget selectTarget\n");
    EXPECT_TRUE(Globals::selectSpaceshipTarget);
    // What a tap on the Moon does while a target is being picked.
    s->destinationObject = body("Moon");
    // Picking ends here by hand, as the body was assigned directly; the steps after it let the
    // labels catch up.
    Globals::selectSpaceshipTarget = false;
    step();
    step();
    EXPECT_EQ(textOf("NextLaunchLine1"), "Target: Moon");
    EXPECT_NE(textOf("NextLaunchLine2").find("Distance: "), std::string::npos);
    EXPECT_NE(textOf("MinDistance").find("Distance at Apoapsis:"), std::string::npos)
        << "the Moon is farther out than the orbit";
}

}  // namespace
