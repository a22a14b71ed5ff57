// What a mission spacecraft says it is doing, phase by phase, from the names of its paths.

#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "Utils.h"

#include <gtest/gtest.h>

namespace {

// Walks one Spaceship through its flight phases and checks the sentence Utils::getSpaceshipStatus
// returns for each. The same object is reused throughout: first a landing trip from Earth to Mars,
// then an orbit of the starting planet, then a trip between two of its moons. Later blocks change
// only some fields and inherit the rest, so their order matters.
TEST(SpaceshipStatus, EachPhaseNamesWhereTheCraftIsGoing) {
    Spaceship s;
    s.liftOffTrajectory.destinationName = "Earth";
    s.launchTrajectory.destinationName = "Earth";
    s.transitTrajectory.destinationName = "Mars";
    s.captureTrajectory.destinationName = "Mars";
    s.landingTrajectory.destinationName = "Mars";
    s.originSolarSystemIndex = s.destinationSolarSystemIndex = 0;
    s.originPlanetIndex = 2;
    s.destinationPlanetIndex = 3;
    s.originSatelliteIndex = s.destinationSatelliteIndex = -1;
    s.mission = MissionType::Landing;
    const struct {
        FlightPhase phase;
        const char* text;
    } cases[] = {{FlightPhase::NotFlying, "Not Flying"},
                 {FlightPhase::LiftOff, "Taking off from Earth"},
                 {FlightPhase::EnterOrbit, "Earth escape orbit"},
                 {FlightPhase::Transit, "In transit to Mars"},
                 {FlightPhase::Capture, "Mars capture orbit"},
                 {FlightPhase::Landing, "Landing at Mars"},
                 {FlightPhase::Landed, "Landed at Mars"},
                 {static_cast<FlightPhase>(42), "Unknown"}};
    for (const auto& c : cases) {
        s.flightPhase = c.phase;
        EXPECT_EQ(Utils::getSpaceshipStatus(s), c.text) << static_cast<int>(c.phase);
    }

    // An orbit of the origin itself: entering its orbit, then circling it.
    s.destinationPlanetIndex = 2;
    s.mission = MissionType::Orbit;
    s.transitTrajectory.destinationName = "Earth";
    s.landingTrajectory.destinationName = "Earth";
    s.flightPhase = FlightPhase::EnterOrbit;
    EXPECT_EQ(Utils::getSpaceshipStatus(s), "Entering Earth orbit");
    s.flightPhase = FlightPhase::Transit;
    EXPECT_EQ(Utils::getSpaceshipStatus(s), "In orbit around Earth");
    // With an Orbit mission the Landing phase reads as being in orbit, where the Landing mission
    // above gave "Landing at Mars".
    s.flightPhase = FlightPhase::Landing;
    EXPECT_EQ(Utils::getSpaceshipStatus(s), "In orbit around Earth");
    // Two moons of one planet: leaving the first is an escape.
    s.originSatelliteIndex = 0;
    // The planet index is still 2 at both ends, so only satellites 0 and 1 tell the bodies apart.
    // Comparing planets alone would give "Entering Earth orbit" here.
    s.destinationSatelliteIndex = 1;
    s.flightPhase = FlightPhase::EnterOrbit;
    EXPECT_EQ(Utils::getSpaceshipStatus(s), "Earth escape orbit");
}

}  // namespace
