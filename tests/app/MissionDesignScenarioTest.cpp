// The mission design screen as a person uses it: opened from the main view's button for the
// body in view, a destination and a mission picked with the screen's buttons, the budget
// dragged along its scale, and the texts, pictures and launch button judged as shown.

#include "MissionDesignFixture.h"

#include "Constants.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceCamera.h"
#include "Utils.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

namespace {

using Screen = SpaceshipDesignScreen;

// Adds to the shared fixture what these tests need beyond scripted presses: a look at the launch
// button itself and a way to change the body in view. Each test starts from the reset state and
// the open main view that SetUp leaves.
class MissionDesignScenario : public MissionDesignFixture {
protected:
    // Dereferences both lookups unchecked, so the object must exist in the scene and carry a
    // Button.
    Button& launchButton() const {
        return *object("SpaceshipDesignLaunch")->getComponent<Button>();
    }
    // Turns the camera to a body by writing its two target fields directly. Both are set together
    // so that they name the same body, and the step at the end gives the interface a frame to
    // react before anything is judged.
    void target(const std::string& name) {
        GameObject* o = object(name);
        ASSERT_NE(o, nullptr) << name;
        Universe::spaceCameraComponent->target = o;
        Universe::spaceCameraComponent->targetComponent = o->getComponent<SpaceObject>();
        step();
    }
};

// The delta-v scale lies just below the middle of the screen; x picks a value on its
// logarithmic decades.
std::string dragBudget(int fromX, int toX) {
    // On a screen 720 high this gives y = 340, and the whole drag stays at that height.
    const int y = 720 / 2 - 20;
    // Press, half way, end and release fall on four successive frames, so the slider sees a drag
    // rather than a jump. From 600 to 760 the pointer passes through 680 and is released at 760.
    return "@0 mouse down left " + std::to_string(fromX) + " " + std::to_string(y) + "\n" +
           "@1 mouse move " + std::to_string((fromX + toX) / 2) + " " + std::to_string(y) + "\n" +
           "@2 mouse move " + std::to_string(toX) + " " + std::to_string(y) + "\n" +
           "@3 mouse up left " + std::to_string(toX) + " " + std::to_string(y) + "\n";
}

// Follows one plan from the main view to the details page and back. The stages build on each
// other: the drag needs the Mars plan picked before it, and the details describe the plan the drag
// left behind.
TEST_F(MissionDesignScenario, EarthToAMarsLandingWithABiggerBudgetArrivesSooner) {
    ASSERT_TRUE(shown("PlanMission")) << "the main view offers no mission from Earth";
    play("@0 widget PlanMission\n");
    ASSERT_TRUE(designOpen());
    EXPECT_FALSE(InterfaceManager::mainScreen->activeSelf());
    EXPECT_FALSE(Globals::mainScreenView);
    EXPECT_EQ(textOf("SpaceshipDesignOrigin"), "Earth");
    EXPECT_EQ(textOf("SpaceshipDesignMission"), "Orbit");
    EXPECT_TRUE(shown("LaunchToOrbit"));
    // An orbit of Earth itself offers the inclination and the altitude.
    EXPECT_TRUE(shown("InclinationGroup"));
    EXPECT_TRUE(shown("AltitudeGroup"));

    // One press per frame, because each button steps on from the choice the previous press made.
    // From the reset state two presses reach the Nuclear Ferry, one reaches Mars and one turns
    // Orbit into Landing.
    play("@0 widget SpaceshipDesignSpacecraftButtons\n"   // Falcon Heavy
         "@1 widget SpaceshipDesignSpacecraftButtons\n"   // Nuclear Ferry
         "@2 widget SpaceshipDesignDestinationPlanetButton\n"
         "@3 widget SpaceshipDesignMissionButtons\n");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(widgetErrors.empty()) << widgetErrors.front();
    EXPECT_EQ(textOf("SpaceshipDesignSpacecraftType"), "Nuclear Ferry");
    EXPECT_TRUE(shown("Ferry"));
    EXPECT_FALSE(shown("Shuttle"));
    EXPECT_EQ(textOf("SpaceshipDesignDestinationPlanetButton"), "Mars");
    EXPECT_EQ(textOf("SpaceshipDesignMission"), "Landing");
    EXPECT_TRUE(shown("TransitToLanding"));
    EXPECT_FALSE(shown("InclinationGroup"));
    EXPECT_FALSE(shown("AltitudeGroup")) << "a landing has no orbit altitude";
    EXPECT_EQ(Screen::destinationPlanetIndex, 3);
    EXPECT_EQ(Screen::mission, MissionType::Landing);

    // The summary, as the plan publishes it.
    EXPECT_EQ(textOf("EmptyMass"), "Empty mass: 32500 kg");
    EXPECT_EQ(textOf("Propulsion"), "Propulsion: NTR Solid Core");
    EXPECT_EQ(textOf("SpecificImpulse"), "Specific Impulse: 925 s");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this prefix.
    EXPECT_EQ(textOf("TravelTime").rfind("Travel time: ", 0), 0u) << textOf("TravelTime");
    EXPECT_NE(textOf("TravelTime").find(", Fuel required: "), std::string::npos);
    EXPECT_EQ(textOf("LaunchDate").rfind("Launch date: ", 0), 0u) << textOf("LaunchDate");
    EXPECT_NE(textOf("LaunchDate").find(" GMT (in "), std::string::npos) << textOf("LaunchDate");
    EXPECT_TRUE(launchButton().interactable);
    EXPECT_EQ(textOf("SpaceshipDesignRefusal"), "");

    // Copied before the drag, because the screen keeps its plan in static fields that the drag
    // overwrites.
    const double budget = Screen::deltaV;
    const double transit = Screen::transitTime;
    ASSERT_GT(budget, 0);
    play(dragBudget(600, 760));
    EXPECT_GT(Screen::deltaV, budget * 1.5) << "the drag did not raise the budget";
    EXPECT_LT(Screen::transitTime, transit) << "a bigger budget must shorten the transfer";
    EXPECT_FALSE(Globals::movingSlider) << "the drag did not end";
    // Formatted by the same helper from the current value, so this checks that the label follows
    // the budget without fixing a number.
    EXPECT_EQ(textOf("DeltaV"), "Delta-v: " + Utils::speedToString(Screen::deltaV));

    // The phases on the details page.
    play("@0 widget SpaceshipDesignShowDetails\n");
    EXPECT_FALSE(designOpen());
    ASSERT_TRUE(shown("DetailsLeftColumn"));
    const std::string left = textOf("DetailsLeftColumn");
    // Lift Off must open the column. The headings below are searched with their line breaks, so
    // each has to stand on a line of its own, though their order is not checked.
    EXPECT_EQ(left.rfind("Lift Off:\n  Delta-v: ", 0), 0u) << left;
    EXPECT_NE(left.find("\nEarth escape orbit :\n"), std::string::npos) << left;
    EXPECT_NE(left.find("\nTransit to Mars :\n"), std::string::npos) << left;
    EXPECT_NE(left.find("\nMars Capture orbit:\n"), std::string::npos) << left;
    EXPECT_NE(left.find("\nLanding at Mars:\n"), std::string::npos) << left;
    EXPECT_EQ(textOf("DetailsTitle"), "***** Planned Trajectory *****");
    EXPECT_EQ(textOf("DetailsRightColumn").rfind("Total:\n  Delta-v: ", 0), 0u);
    play("@0 key escape\n");
    EXPECT_TRUE(designOpen()) << "escape on the details page goes back to the design";
    play("@0 key escape\n");
    EXPECT_FALSE(designOpen());
    EXPECT_TRUE(InterfaceManager::mainScreen->activeSelf());
    EXPECT_TRUE(Globals::mainScreenView);
}

// The same craft is refused for the default destination and accepted for another star, so the
// refusal depends on the destination and not on the craft alone.
TEST_F(MissionDesignScenario, TheWarpShipIsRefusedInsideTheSolarSystem) {
    play("@0 widget PlanMission\n");
    std::string presses;
    // Eight presses on frames 0 to 7 step from the first craft to the IXS Enterprise. The count
    // depends on the order of the spacecraft list.
    for (int i = 0; i < 8; ++i)
        presses += "@" + std::to_string(i) + " widget SpaceshipDesignSpacecraftButtons\n";
    play(presses);
    EXPECT_EQ(textOf("SpaceshipDesignSpacecraftType"), "IXS Enterprise");
    EXPECT_EQ(textOf("LaunchDate"), "This spaceship is only intended for interstellar travel");
    EXPECT_EQ(textOf("TravelTime"), "");
    EXPECT_EQ(textOf("TotalMass"), "");
    EXPECT_TRUE(Globals::launchDisabled);
    EXPECT_FALSE(launchButton().interactable);
    EXPECT_EQ(object("SpaceshipDesignLaunch")->getComponentInChildren<UiTextLabel>()->color,
              glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(textOf("SpaceshipDesignRefusal"),
              "This spaceship is only intended for interstellar travel");
    // A press on the red button reaches nothing.
    play("@0 widget SpaceshipDesignLaunch\n");
    // The fixture records a press that finds no usable widget as an error and keeps errors across
    // scripts. Exactly one therefore means that this press was turned away and all the earlier
    // ones went through.
    ASSERT_EQ(widgetErrors.size(), 1u);
    EXPECT_TRUE(designOpen());

    // Another star system makes it a warp mission: the warp scale replaces the delta-v one.
    play("@0 widget \"DestinationStarDropdown=Alpha Centauri\"\n");
    EXPECT_EQ(Screen::destinationSolarSystemIndex, 1);
    EXPECT_FALSE(Globals::launchDisabled) << textOf("SpaceshipDesignRefusal");
    EXPECT_EQ(textOf("DeltaV").rfind("Max Speed: ", 0), 0u) << textOf("DeltaV");
    EXPECT_TRUE(shown("DestinationStarElement Alpha Centauri"));
    const GameObject* entry = object("DestinationStarElement Alpha Centauri");
    ASSERT_NE(entry, nullptr);
    // The children are read by position, so this depends on the order in which a list entry is
    // built. The prefix fixes only the leading 4 of the distance.
    EXPECT_EQ(entry->child(3)->getComponent<UiTextLabel>()->text.rfind("Distance: 4.", 0), 0u)
        << entry->child(3)->getComponent<UiTextLabel>()->text;
    EXPECT_EQ(entry->child(4)->getComponent<UiTextLabel>()->text.rfind("Planets: ", 0), 0u);
}

// Opens the screen twice, from the Moon and then from Earth, to show that the star list is enabled
// again and does not stay grey.
TEST_F(MissionDesignScenario, AMoonOriginGreysOutTheStarList) {
    target("Moon");
    play("@0 widget PlanMission\n");
    ASSERT_TRUE(designOpen());
    EXPECT_EQ(textOf("SpaceshipDesignOrigin"), "Moon");
    EXPECT_FALSE(object("DestinationStarDropdown")->getComponent<Dropdown>()->interactable);
    // Back to the main view first, since the origin is taken from the body in view when
    // PlanMission is pressed.
    play("@0 widget SpaceshipDesignBack\n");
    target("Earth");
    play("@0 widget PlanMission\n");
    EXPECT_TRUE(widgetErrors.empty()) << widgetErrors.front();
    EXPECT_TRUE(object("DestinationStarDropdown")->getComponent<Dropdown>()->interactable);
}

TEST_F(MissionDesignScenario, ALandingHidesTheAltitudeAndTheNextOrbitStartsFromTheLowest) {
    play("@0 widget PlanMission\n@1 widget SpaceshipDesignDestinationSatelliteButton\n");
    ASSERT_EQ(textOf("SpaceshipDesignDestinationSatelliteButton"), "Moon");
    // Moves the altitude well off its minimum; otherwise the return to the lowest orbit further
    // down would prove nothing.
    play("@0 widget AltitudeGroupSlider=0.8\n");
    EXPECT_GT(Screen::orbitAltitude, Screen::minOrbitAltitude * 2);
    EXPECT_NE(textOf("AltitudeGroup"), "Altitude:\n " + Utils::distanceToString(Screen::minOrbitAltitude));
    play("@0 widget SpaceshipDesignMissionButtons\n");
    ASSERT_EQ(Screen::mission, MissionType::Landing);
    EXPECT_FALSE(shown("AltitudeGroup"));
    // The slider goes back to zero while it is hidden, which is why the next orbit starts from the
    // minimum altitude.
    EXPECT_EQ(object("AltitudeGroupSlider")->getComponent<Slider>()->value(), 0.0f);
    play("@0 widget SpaceshipDesignMissionButtons\n");
    EXPECT_TRUE(shown("AltitudeGroup"));
    EXPECT_DOUBLE_EQ(Screen::orbitAltitude, Screen::minOrbitAltitude);
    EXPECT_EQ(textOf("AltitudeGroup"), "Altitude:\n " + Utils::distanceToString(Screen::minOrbitAltitude));
}

TEST_F(MissionDesignScenario, ThePlanButtonIsOfferedForPlanetsAndMoonsOnly) {
    EXPECT_TRUE(shown("PlanMission"));
    target("Sun");
    EXPECT_FALSE(shown("PlanMission"));
    target("Moon");
    EXPECT_TRUE(shown("PlanMission"));
    // The Moon is still the target and offered the button just before, so only the cinematic mode
    // can have hidden it. The step lets the interface notice the changed global.
    Globals::cinematicModeStatus = CinematicModeStatus::Active;
    step();
    EXPECT_FALSE(shown("PlanMission"));
}

}  // namespace

namespace {

// A chemical rocket to another star: the refusal names a propellant mass of fourteen digits
// and the calendar's end, and it ran off the screen's left edge on one line.
TEST_F(MissionDesignScenario, TheReasonsForARefusalStayInsideTheirBox) {
    play("@0 widget PlanMission\n");
    play("@0 widget \"DestinationStarDropdown=Tau Ceti\"\n");
    // The two phrases required below make sure the long refusal is on screen; a short one would
    // fit its box without testing the wrapping.
    const std::string why = textOf("SpaceshipDesignRefusal");
    ASSERT_NE(why.find("more than 1,010,000,000 kg"), std::string::npos) << why;
    ASSERT_NE(why.find("latest representable date"), std::string::npos) << why;
    const glm::vec2 screen(1280, 720);
    for (const UiTree::Node& n : UiTree::collect(*scene, screen)) {
        const UiTextLabel* label = n.object->getComponent<UiTextLabel>();
        // Labels that are disabled or empty draw nothing, so their boxes may lie anywhere.
        if (!label || !label->enabled || label->plainText().empty()) continue;
        const bool refusal = n.object->name == "SpaceshipDesignRefusal";
        // The refusal within its own box; every other text of the screen on the screen.
        const UiRect bounds = refusal ? n.rect : UiRect{glm::vec2(0.0f), screen};
        // Lays the label out in its own box and checks every placed piece, so one overlong line is
        // caught even if the others fit. Half a pixel of tolerance absorbs rounding.
        for (const PlacedText& piece : label->place(n.rect, TextLayout::monospaceWidth)) {
            SCOPED_TRACE(n.object->name + " \"" + piece.text + "\"");
            EXPECT_GE(piece.topLeft.x, bounds.min.x - 0.5f);
            EXPECT_LE(piece.topLeft.x + piece.width, bounds.max.x + 0.5f);
            EXPECT_LE(piece.topLeft.y, bounds.max.y + 0.5f);
            // The y axis points up and a piece hangs down from its top left corner: one of size 20
            // placed at y = 30 reaches down to 10.
            EXPECT_GE(piece.topLeft.y - piece.size, bounds.min.y - 0.5f);
            if (refusal) {
                // Shrinking the text to fit is allowed only down to 70 percent, for example from
                // 20 to 14. Without this limit a tiny, unreadable refusal would pass the box
                // checks.
                EXPECT_GE(piece.size, 0.7f * label->effectiveFontSize()) << "still readable";
            }
        }
    }
}

}  // namespace
