// The design screen's summary and trajectory details written from a published plan: the
// refusal rules at their boundaries (trajectory propellant, an arrival past the last date,
// the warp ship at home), the launch-date forms, and the phase names of the details.

#include "Globals.h"
#include "SpaceshipDesign/SpaceshipDesignDetails.h"
#include "SpaceshipDesign/SpaceshipDesignManager.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Screen = SpaceshipDesignScreen;

// Builds by hand the object tree the manager writes into and sets a plan that may be launched, so
// that each test has to spoil only what it is about. The plan and the clock are static state of
// Screen and Globals, which is why both SetUp and TearDown reset them.
class DesignTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::resetForTests();
        Screen::reset();
        Globals::date = *DateTime::fromCivil(2026, 6, 1);
        GameObject& design = scene.createObject("Design");
        design.createChild("Background");
        design.createChild("Title");
        GameObject& texts = design.createChild("Texts");
        // The ten labels are created before the two groups, so child i of Texts is Text i and
        // shown(i) can address them by position.
        for (int i = 0; i < 10; ++i) texts.createChild("Text " + std::to_string(i)).addComponent<UiTextLabel>();
        for (const char* group : {"Inclination", "Altitude"}) {
            GameObject& g = texts.createChild(group);
            g.addComponent<UiTextLabel>();
            g.createChild("Track").addComponent<Slider>();
        }
        design.createChild("Buttons");
        // Added last, when the children it works on already stand under Design.
        manager = &design.addComponent<SpaceshipDesignManager>();
        // A plan that can be flown: a day's wait, a year's flight, little propellant.
        Screen::liftOffDate = Globals::date.addSeconds(86400);
        // In seconds: 3.2e7 / 86400 is 370.4 days, which the summary writes as 1 years, 5 days,
        // counting 365 days to a year.
        Screen::travelTime = 3.2e7;
        Screen::transitFuelMass = 1e5;
    }
    void TearDown() override {
        Globals::resetForTests();
        Screen::reset();
    }
    // Runs one update before reading, so a change made to Screen just before the call is already
    // in the text. The same update refreshes Globals::launchDisabled, so that flag is meaningful
    // only after this has been called.
    std::string shown(int i) {
        scene.update();
        return manager->spaceshipDesignTexts->child(static_cast<std::size_t>(i))
            ->getComponent<UiTextLabel>()
            ->text;
    }

    Services services;
    // Must stay declared after services: members are built in order of declaration, and the scene
    // is constructed from it.
    Scene scene{services};
    SpaceshipDesignManager* manager = nullptr;
};

// The limit is inclusive: a total of 1,010,000,000 may still launch, and one more is refused.
TEST_F(DesignTexts, TrajectoryPropellantAboveTheLimitIsRedAndRefused) {
    const struct {
        double fuel;
        bool refused;
    } cases[] = {{1'010'000'000.0, false}, {1'010'000'001.0, true}};
    for (const auto& c : cases) {
        // A half and two quarters are exact in a double even for the odd total (505,000,000.5 + 2
        // × 252,500,000.25), so rounding cannot push the sum across the limit.
        Screen::transitFuelMass = c.fuel / 2;
        Screen::captureFuelMass = c.fuel / 4;
        Screen::landingFuelMass = c.fuel / 4;
        const std::string text = shown(5);
        EXPECT_EQ(Globals::launchDisabled, c.refused) << c.fuel;
        EXPECT_EQ(text.find("<color=red>Fuel required: ") != std::string::npos, c.refused) << text;
        // Only the part at fault turns red. Searching with rfind from position 0 also requires the
        // plain travel time to open the text, with no colour tag before it.
        EXPECT_EQ(text.find("<color=red>Travel time"), std::string::npos) << text;
        EXPECT_EQ(text.rfind("Travel time: 1 years, 5 days, ", 0), 0u) << text;
    }
}

TEST_F(DesignTexts, AnArrivalPastTheLastDateIsRedAndRefused) {
    // Leaves 365 days of calendar for a flight of almost ten years, so the arrival cannot be
    // represented as a date.
    Screen::liftOffDate = DateTime::maxValue().addSeconds(-86400.0 * 365);
    Screen::travelTime = 3.15e8;  // ten years
    // 3.15e8 s is 3645.8 days, or 9 × 365 + 360.8, so the text says 9 years although the flight is
    // nearly ten.
    EXPECT_EQ(shown(5).rfind("<color=red>Travel time: 9 years", 0), 0u) << shown(5);
    EXPECT_TRUE(Globals::launchDisabled);
    // Both faults: the separator turns red too.
    Screen::transitFuelMass = 2e9;
    EXPECT_NE(shown(5).find("</color><color=red>, </color><color=red>Fuel required: "),
              std::string::npos)
        << shown(5);
}

// Ticks are 100 ns, so 9,999,999 is one tick short of a second. Either side of the current date
// counts as now; from a full second on, the two largest fitting units are written, with hours,
// minutes and seconds padded to two digits.
TEST_F(DesignTexts, TheLaunchDateSaysNowWithinASecondAndOtherwiseHowLongUntil) {
    const struct {
        int64_t ticks;
        const char* ending;
    } cases[] = {{0, " (NOW)"},
                 {9'999'999, " (NOW)"},
                 {-9'999'999, " (NOW)"},
                 {10'000'000, " (in 00 min, 01 s)"},
                 {DateTime::TicksPerDay * 3 + DateTime::TicksPerHour * 5, " (in 3 days, 05 h)"}};
    for (const auto& c : cases) {
        Screen::liftOffDate = DateTime(Globals::date.ticks() + c.ticks);
        const std::string text = shown(6);
        EXPECT_EQ(text.rfind("Launch date: " + Screen::liftOffDate.format("R"), 0), 0u) << text;
        // Compares the last characters only, because the part before them changes with the date.
        EXPECT_EQ(text.substr(text.size() - std::string(c.ending).size()), c.ending) << text;
    }
    EXPECT_NE(shown(6).find(" GMT"), std::string::npos);
}

TEST_F(DesignTexts, TheWarpShipAtHomeBlanksTheFiguresAndIsRefused) {
    Screen::spaceshipModelType = SpaceshipModelType::WarpShip;
    // A budget well above zero, so the blank label 4 below comes from the destination and not from
    // an empty figure.
    Screen::deltaV = 1e9;
    EXPECT_EQ(shown(6), "This spaceship is only intended for interstellar travel");
    EXPECT_EQ(shown(5), "");
    EXPECT_EQ(shown(4), "");
    EXPECT_TRUE(Globals::launchDisabled);
    // Another system: the figures come back, the budget as a top speed.
    Screen::destinationSolarSystemIndex = 1;
    Screen::destinationPlanetIndex = -1;
    // 1e9 m/s divided by 299,792,448 m/s is 3.336, shown with two decimals.
    EXPECT_EQ(shown(4), "Max Speed: 3.34 c");
    EXPECT_FALSE(Globals::launchDisabled);
    EXPECT_NE(shown(6), "This spaceship is only intended for interstellar travel");
}

TEST_F(DesignTexts, TheOrbitGroupsShowOnlyWhereTheyApply) {
    Screen::orbitInclination = 12.5;
    scene.update();
    EXPECT_TRUE(manager->inclinationGroup->activeSelf());
    EXPECT_EQ(manager->textInclination->text, "Inclination:\n 12.50°");
    // The same update cycle has to hide a group that was active a moment ago, not just leave it
    // hidden from the start.
    Screen::destinationPlanetIndex = 3;  // another planet: no inclination to choose
    Screen::mission = MissionType::Landing;
    scene.update();
    EXPECT_FALSE(manager->inclinationGroup->activeSelf());
    EXPECT_FALSE(manager->altitudeGroup->activeSelf());
}

// Runs without the fixture, on the static Screen state alone, so it resets that state itself at
// both ends. The names are set once; the destination indices and the mission then decide which of
// them appear as headings.
TEST(DesignDetails, PhaseNamesFollowWhereTheMissionGoes) {
    Screen::reset();
    Screen::originName = "Earth";
    Screen::destinationPlanetName = "Mars";
    Screen::destinationSatelliteName = "Moon";
    // An orbit of Earth itself: two entries and the column padded to its full height.
    std::string left = SpaceshipDesignDetails::leftColumn();
    EXPECT_NE(left.find("\nEnter Earth orbit :\n"), std::string::npos) << left;
    // The short plan still ends in twelve line breaks, which keep the column at its full height.
    EXPECT_EQ(left.substr(left.size() - 12), std::string(12, '\n'));
    EXPECT_EQ(left.find("Transit"), std::string::npos);

    // Earth to its Moon: out to the first Lagrange point.
    Screen::destinationSatelliteIndex = 0;
    // An hour and a whole number of metres per second, to pin the formats: two digits for hours
    // and minutes, one decimal for delta-v.
    Screen::captureTime = 3600;
    Screen::finalCaptureDeltaV = 800;
    left = SpaceshipDesignDetails::leftColumn();
    EXPECT_NE(left.find("\nEnter Earth orbit :\n"), std::string::npos) << left;
    EXPECT_NE(left.find("\nTransit to L1 :\n"), std::string::npos) << left;
    EXPECT_NE(left.find("\nMoon Capture orbit:\n  Delta-v: 800.0 m/s\n  Time: 01 h, 00 min\n"),
              std::string::npos)
        << left;

    // A landing elsewhere: the escape orbit and the landing entry.
    Screen::destinationSatelliteIndex = -1;
    // With no satellite chosen the landing is named after the planet, Mars, even though a
    // satellite name is still set.
    Screen::destinationPlanetIndex = 3;
    Screen::mission = MissionType::Landing;
    left = SpaceshipDesignDetails::leftColumn();
    EXPECT_NE(left.find("\nEarth escape orbit :\n"), std::string::npos) << left;
    EXPECT_NE(left.find("\nLanding at Mars:\n  Delta-v: "), std::string::npos) << left;

    const std::string right = SpaceshipDesignDetails::rightColumn();
    // No mass is assigned in this test, so these figures have to come from the state that the
    // reset leaves.
    EXPECT_NE(right.find("\n  Rocket mass: 205000 kg\n  Spacecraft mass: 78000 kg\n  Payload: "
                         "25000 kg\n"),
              std::string::npos)
        << right;
    Screen::reset();
}

}  // namespace
