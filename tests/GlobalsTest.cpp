/*
 * Guards the program-wide state that the other code reads and writes through Globals: the numbers
 * behind its enums, the values it starts with, and the posting of messages. The fields are static
 * and outlive a single test, so the reset has to bring back the start value of everything a test
 * may have touched. To prove that, one helper moves the fields away from their start values, the
 * reset runs, and the test compares them one by one. A new field must be added both to the helper
 * and to the comparisons, or a forgotten reset goes unnoticed.
 */
#include <gtest/gtest.h>

#include "Globals.h"
#include "platform/runtime/DateTime.h"

namespace {

// Pinning the first and last number of an enum also catches a member inserted between them, as
// long as the members count up by one.
static_assert(static_cast<int>(LagrangePoint::None) == 0);
static_assert(static_cast<int>(LagrangePoint::L5) == 5);
static_assert(static_cast<int>(CinematicModeStatus::Inactive) == 0);
static_assert(static_cast<int>(CinematicModeStatus::Full) == 2);
static_assert(static_cast<int>(ConfigDetail::Low) == 0);
static_assert(static_cast<int>(ConfigDetail::High) == 2);
static_assert(static_cast<int>(WarpState::Warp_Off) == 0);
static_assert(static_cast<int>(WarpState::Warp_Stopping) == 3);

// Every field away from its program-start value, so a field that resetForTests forgets shows.
void disturbEverything() {
    static int dummy;
    // Serves purely as a non-null address and must not be dereferenced, since no SpaceObject lives
    // there. The dummy is static, so the address remains valid after the function returns.
    auto* body = reinterpret_cast<SpaceObject*>(&dummy);
    Globals::date = DateTime(123456789);
    Globals::localDate = DateTime(42);
    Globals::epochStart = DateTime(7);
    Globals::timeMs = 5;
    Globals::newTime = 6;
    Globals::oldTime = 7;
    Globals::timeIncrement = -8;
    Globals::timeScale = 1000;
    Globals::maxTimeScale = 100000000;
    Globals::timeDirection = -1;
    Globals::timeLock = true;
    Globals::fastforward = true;
    Globals::fps = 30.0f;
    Globals::timeToNextLaunch = 99;
    Globals::nextLaunchWindowDate = DateTime(1);
    Globals::nextLaunchWindowEnd = DateTime(2);
    Globals::launchWindowDestinationText = "Mars";
    Globals::launchWindowOrigin = body;
    Globals::launchWindowDestination = body;
    Globals::selectLaunchWindow = true;
    Globals::updateLaunchWindow = true;
    Globals::Scale = 0.001f;
    Globals::timeClickTicks = 3;
    Globals::movingCamera = true;
    Globals::movingSlider = true;
    Globals::pressingButton = true;
    // False here because the start value is true. A value chosen in this function must differ from
    // the start value, or the comparison would pass even without a reset.
    Globals::mainScreenView = false;
    Globals::FONT_SIZE = 38;
    Globals::cinematicModeStatus = CinematicModeStatus::Full;
    Globals::brigtestObjectMagnitude = -4.0f;
    // Sets the text and the flag together, so both are away from their start values without being
    // assigned here.
    Globals::postMessage("hello");
    Globals::soundEnabled = true;
    Globals::hideSpaceships = true;
    Globals::cockpitMode = true;
    Globals::selectedLagrangePoint = LagrangePoint::L4;
    Globals::launchDisabled = true;
    Globals::resetAltitudeSlide = true;
    Globals::resetInclinationSlide = true;
    Globals::selectSpaceshipTarget = true;
    Globals::directionSelection = true;
    Globals::engineAcceleration = 0.5f;
    Globals::selectedWarpFactor = 3.0f;
    Globals::selectedWarpSpeed = 1.0f;
    Globals::warpState = WarpState::Warp_On;
    Globals::warpDate = DateTime(9);
    Globals::lorentzFactor = 7.0;
    Globals::lengthContraction = 0.8f;
    Globals::spaceshipSpeed = 1e8f;
    // Zero is the disturbed value for this vector, since it starts as (1, 1, 1); the direction
    // below starts at zero and is disturbed the other way round.
    Globals::speedVector = glm::vec3(0.0f);
    Globals::spaceshipDirection = glm::vec3(0.0f, 1.0f, 0.0f);
    Globals::backgroundDopplerColor = glm::vec4(0.5f);
    Globals::config_satellites = true;
    // Low, because the detail starts at High; the stars, clouds and galaxies are likewise switched
    // off because they start switched on.
    Globals::config_trajectory = ConfigDetail::Low;
    Globals::config_stars = false;
    Globals::config_clouds = false;
    Globals::config_galaxies = false;
    Globals::config_music = 1;
}

TEST(GlobalsReset, RestoresEveryProgramStartValue) {
    disturbEverything();
    Globals::resetForTests();

    EXPECT_EQ(Globals::date, DateTime());
    EXPECT_EQ(Globals::localDate, DateTime());
    // The dereference relies on 2000-01-01 being a valid date. The kind is checked on its own
    // line, because the epoch has to count as UTC.
    EXPECT_EQ(Globals::epochStart, *DateTime::fromCivil(2000, 1, 1));
    EXPECT_EQ(Globals::epochStart.kind(), DateTime::Kind::Utc);
    EXPECT_EQ(Globals::timeMs, 0);
    EXPECT_EQ(Globals::newTime, 0);
    EXPECT_EQ(Globals::oldTime, 0);
    EXPECT_EQ(Globals::timeIncrement, 0);
    EXPECT_EQ(Globals::timeScale, 1);
    // The upper limit starts at 0, below the scale of 1 checked just above, so code that clamps to
    // it must first have a limit set.
    EXPECT_EQ(Globals::maxTimeScale, 0);
    EXPECT_EQ(Globals::timeDirection, 1);
    EXPECT_FALSE(Globals::timeLock);
    EXPECT_FALSE(Globals::fastforward);
    // Plain equality is enough for the floats here, because the reset assigns constants and
    // computes nothing that could round differently.
    EXPECT_EQ(Globals::fps, 100.0f);

    EXPECT_EQ(Globals::timeToNextLaunch, 0);
    EXPECT_EQ(Globals::nextLaunchWindowDate, DateTime());
    EXPECT_EQ(Globals::nextLaunchWindowEnd, DateTime());
    EXPECT_TRUE(Globals::launchWindowDestinationText.empty());
    EXPECT_EQ(Globals::launchWindowOrigin, nullptr);
    EXPECT_EQ(Globals::launchWindowDestination, nullptr);
    EXPECT_FALSE(Globals::selectLaunchWindow);
    EXPECT_FALSE(Globals::updateLaunchWindow);

    EXPECT_EQ(Globals::Scale, 1.0f);
    EXPECT_EQ(Globals::timeClickTicks, 0);
    EXPECT_FALSE(Globals::movingCamera);
    EXPECT_FALSE(Globals::movingSlider);
    EXPECT_FALSE(Globals::pressingButton);
    EXPECT_TRUE(Globals::mainScreenView);
    EXPECT_EQ(Globals::FONT_SIZE, 16);
    EXPECT_EQ(Globals::cinematicModeStatus, CinematicModeStatus::Inactive);
    // Faint enough to leave the sky undimmed: the sky layers treat magnitude 12 as full
    // brightness.
    EXPECT_EQ(Globals::brigtestObjectMagnitude, 12.0f);
    EXPECT_FALSE(Globals::newMessage);
    EXPECT_TRUE(Globals::newMessageText.empty());
    EXPECT_FALSE(Globals::soundEnabled);
    EXPECT_FALSE(Globals::hideSpaceships);
    EXPECT_FALSE(Globals::cockpitMode);
    EXPECT_EQ(Globals::selectedLagrangePoint, LagrangePoint::None);
    EXPECT_FALSE(Globals::launchDisabled);
    EXPECT_FALSE(Globals::resetAltitudeSlide);
    EXPECT_FALSE(Globals::resetInclinationSlide);

    EXPECT_FALSE(Globals::selectSpaceshipTarget);
    EXPECT_FALSE(Globals::directionSelection);
    EXPECT_EQ(Globals::engineAcceleration, 0.0f);
    EXPECT_EQ(Globals::selectedWarpFactor, 1.0f);
    // Ten times the single-precision speed of light, 299792448 m/s, although the warp factor above
    // starts at 1.
    EXPECT_EQ(Globals::selectedWarpSpeed, 2.9979244e9f);
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Off);
    EXPECT_EQ(Globals::warpDate, DateTime());
    EXPECT_EQ(Globals::lorentzFactor, 1.0);
    EXPECT_EQ(Globals::lengthContraction, 0.0f);
    EXPECT_EQ(Globals::spaceshipSpeed, 0.0f);
    EXPECT_EQ(Globals::speedVector, glm::vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Globals::spaceshipDirection, glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Globals::backgroundDopplerColor, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));

    EXPECT_FALSE(Globals::config_satellites);
    EXPECT_EQ(Globals::config_trajectory, ConfigDetail::High);
    EXPECT_TRUE(Globals::config_stars);
    EXPECT_TRUE(Globals::config_clouds);
    EXPECT_TRUE(Globals::config_galaxies);
    EXPECT_EQ(Globals::config_music, 0);
}

TEST(GlobalsMessages, PostingSetsTextAndFlag) {
    // Clears the flag first; otherwise a message left by an earlier test could make the check on
    // the flag pass.
    Globals::resetForTests();
    Globals::postMessage("Max Date reached");
    EXPECT_TRUE(Globals::newMessage);
    EXPECT_EQ(Globals::newMessageText, "Max Date reached");
}

}  // namespace
