// Launching a designed mission through the interface: the Earth → Mars landing goes up from
// the design screen, the main view follows the new spacecraft and the status panel counts
// down to its lift-off; a plan the screen refuses says why and puts nothing in the fleet.

#include "MissionDesignFixture.h"

#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <utility>

namespace {

using Screen = SpaceshipDesignScreen;

class MissionLaunchScenario : public MissionDesignFixture {
protected:
    /// Earth → Mars, nuclear ferry, landing, the budget dragged up the scale.
    void designMarsLanding() {
        play("@0 widget PlanMission\n"
             "@1 widget SpaceshipDesignSpacecraftButtons\n"
             "@2 widget SpaceshipDesignSpacecraftButtons\n"
             "@3 widget SpaceshipDesignDestinationPlanetButton\n"
             "@4 widget SpaceshipDesignMissionButtons\n"
             "@6 mouse down left 600 340\n"
             "@7 mouse move 700 340\n"
             "@8 mouse up left 700 340\n");
        ASSERT_TRUE(widgetErrors.empty()) << widgetErrors.front();
        ASSERT_EQ(Screen::destinationPlanetIndex, 3);
        ASSERT_EQ(Screen::mission, MissionType::Landing);
    }
    int fleetSize() const {
        return Universe::spaceshipList ? Universe::spaceshipList->nSpaceships : -1;
    }
    /// The two numbers of "A<between>B<after>" in a text ("283 days, 05 h": " days, ", " h").
    static std::optional<std::pair<long, long>> numbersAround(const std::string& text,
                                                              const std::string& between,
                                                              const std::string& after) {
        const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
        for (std::size_t at = text.find(between); at != std::string::npos;
             at = text.find(between, at + 1)) {
            std::size_t first = at;
            while (first > 0 && digit(text[first - 1])) --first;
            std::size_t last = at + between.size();
            while (last < text.size() && digit(text[last])) ++last;
            const std::size_t secondStart = at + between.size();
            if (first == at || last == secondStart || text.compare(last, after.size(), after) != 0)
                continue;
            return std::pair{std::stol(text.substr(first, at - first)),
                             std::stol(text.substr(secondStart, last - secondStart))};
        }
        return std::nullopt;
    }
    /// Seconds in a "Next Launch in …" countdown ("1 years, 283 days", "12 days, 05 h", …).
    static long countdownSeconds(const std::string& text) {
        if (const auto n = numbersAround(text, " years, ", " days"))
            return n->first * 31536000L + n->second * 86400L;
        if (const auto n = numbersAround(text, " days, ", " h"))
            return n->first * 86400L + n->second * 3600L;
        if (const auto n = numbersAround(text, " h, ", " min"))
            return n->first * 3600L + n->second * 60L;
        if (const auto n = numbersAround(text, " min, ", " s"))
            return n->first * 60L + n->second;
        return -1;
    }
};

TEST_F(MissionLaunchScenario, TheLaunchedMissionIsFollowedAndCountsDownToLiftOff) {
    ASSERT_EQ(fleetSize(), 0);
    designMarsLanding();
    const DateTime liftOff = Screen::liftOffDate;
    ASSERT_GT(liftOff, Globals::date) << "Mars waits for its launch window";
    play("@0 widget SpaceshipDesignLaunch\n", 5);
    ASSERT_TRUE(widgetErrors.empty()) << widgetErrors.front();

    EXPECT_EQ(fleetSize(), 1);
    EXPECT_FALSE(designOpen());
    EXPECT_TRUE(InterfaceManager::mainScreen->activeSelf());
    EXPECT_TRUE(Globals::mainScreenView);
    const Spaceship* ship = Universe::spaceshipList->getSpaceship(0);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->liftOffDate, liftOff);
    // Until the lift-off the camera stays on the pad's planet.
    EXPECT_EQ(Universe::spaceCameraComponent->targetComponent, Universe::earth);

    // The status panel: the next lift-off and its places, and the followed craft's clock.
    const std::string line1 = textOf("NextLaunchLine1");
    EXPECT_EQ(line1.rfind("Next Launch in ", 0), 0u) << line1;
    EXPECT_EQ(textOf("NextLaunchLine2"), "from " + ship->originPlaceName + " to " +
                                             ship->destinationPlaceName);
    EXPECT_EQ(Globals::timeToNextLaunch, liftOff - Globals::date);

    // With the clock sped up the countdown falls.
    const long before = countdownSeconds(line1);
    ASSERT_GT(before, 0) << line1;
    Globals::timeScale = 1'000'000;  // 30 frames: about six days
    for (int i = 0; i < 30; ++i) step();
    const long after = countdownSeconds(textOf("NextLaunchLine1"));
    EXPECT_GT(after, 0) << textOf("NextLaunchLine1");
    EXPECT_LT(after, before - 4 * 86400) << textOf("NextLaunchLine1");

    // Fast-forward runs the clock to the lift-off, and from there the camera follows the
    // spacecraft: its clock and its phase are on the main view.
    Globals::timeScale = 1;
    play("@0 widget FastForward\n");
    ASSERT_TRUE(Globals::fastforward);
    for (int i = 0; i < 3000 && Globals::date < liftOff; ++i) step();
    ASSERT_GE(Globals::date, liftOff) << "fast-forward did not reach the lift-off";
    EXPECT_LT(Globals::date, liftOff.addSeconds(3600)) << "fast-forward ran far past the lift-off";
    for (int i = 0; i < 5; ++i) step();
    const SpaceObject* target = Universe::spaceCameraComponent->targetComponent;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->objectType, spaceObjectType::SPACESHIP) << target->gameObject().name;
    EXPECT_EQ(target->spaceshipObject, ship);
    EXPECT_TRUE(object("SpaceshipClockCaption")->getComponent<UiTextLabel>()->enabled);
    EXPECT_FALSE(textOf("SelectedSpaceshipDate").empty());
    for (int i = 0; i < 120; ++i) step();  // the glide to the spacecraft ends
    const std::string info = textOf("SelectedObjectInfo");
    EXPECT_NE(info.find("\nTaking off from "), std::string::npos) << info;
    // The rocket rising from its pad is seen with the ground below and the horizon level:
    // the screen's left-right lies in the pad's horizontal plane and its up has the pad's
    // vertical in it, not the sky's north (some 60° off at Kennedy).
    const glm::vec3 vertical = glm::normalize(target->transform().position() -
                                              ship->getParent()->transform().position());
    const Transform& view = Universe::spaceCameraComponent->transform();
    EXPECT_LT(std::abs(glm::dot(view.right(), vertical)), std::sin(glm::radians(1.0f)));
    EXPECT_GT(glm::dot(view.up(), vertical), 0.1f);
}

TEST_F(MissionLaunchScenario, ASecondLaunchAtTheSameDateIsRefusedAndLaunchesNothing) {
    designMarsLanding();
    play("@0 widget SpaceshipDesignLaunch\n");
    ASSERT_EQ(fleetSize(), 1);
    // The same plan again: its lift-off is taken.
    Universe::spaceCameraComponent->target = &Universe::earth->gameObject();
    Universe::spaceCameraComponent->targetComponent = Universe::earth;
    step();
    designMarsLanding();
    EXPECT_TRUE(Globals::launchDisabled);
    EXPECT_NE(richTextOf("LaunchDate").find("<color=red>Launch date: "), std::string::npos)
        << richTextOf("LaunchDate");
    EXPECT_NE(textOf("LaunchDate").find("(Busy launch date)"), std::string::npos);
    EXPECT_EQ(textOf("SpaceshipDesignRefusal").rfind("Busy launch date", 0), 0u)
        << textOf("SpaceshipDesignRefusal");
    play("@0 widget SpaceshipDesignLaunch\n");
    EXPECT_EQ(widgetErrors.size(), 1u) << "the red button took the press";
    EXPECT_EQ(fleetSize(), 1);
    EXPECT_TRUE(designOpen());
}

TEST_F(MissionLaunchScenario, ABudgetDraggedBelowTheMinimumIsRaisedToIt) {
    designMarsLanding();
    // The far left of the scale is 1 m/s: the plan takes its minimum instead.
    play("@0 mouse down left 45 340\n@1 mouse up left 45 340\n");
    EXPECT_DOUBLE_EQ(Screen::deltaV, SpaceshipDesign::minSpaceshipDeltaV);
    EXPECT_GT(Screen::deltaV, 1000);
    EXPECT_FALSE(Globals::launchDisabled) << textOf("SpaceshipDesignRefusal");
}

}  // namespace

namespace {

TEST_F(MissionLaunchScenario, TheLaunchWindowListCountsDownToTheWindowAndHidesWhereItCannotApply) {
    ASSERT_TRUE(shown("LaunchWindowDropdown"));
    play("@0 widget \"LaunchWindowDropdown=From L2 to Mars\"\n");
    ASSERT_TRUE(widgetErrors.empty()) << widgetErrors.front();
    ASSERT_GT(Globals::nextLaunchWindowDate, Globals::date);
    EXPECT_EQ(textOf("NextLaunchLine1").rfind("Launch Window in ", 0), 0u)
        << textOf("NextLaunchLine1");
    EXPECT_EQ(textOf("NextLaunchLine2"), "from L2 to Mars");
    EXPECT_EQ(Globals::timeToNextLaunch, 0) << "no lift-off is planned";

    // The Sun has no launch windows; time running backwards has none either.
    Universe::spaceCameraComponent->target = &Universe::sun->gameObject();
    Universe::spaceCameraComponent->targetComponent = Universe::sun;
    step();
    EXPECT_FALSE(shown("LaunchWindowDropdown"));
    Universe::spaceCameraComponent->target = &Universe::earth->gameObject();
    Universe::spaceCameraComponent->targetComponent = Universe::earth;
    step();
    EXPECT_TRUE(shown("LaunchWindowDropdown"));
    Globals::timeDirection = -1;
    step();
    EXPECT_FALSE(shown("LaunchWindowDropdown"));
}

}  // namespace
