#include "SpaceshipDesign/SpaceshipDesignScreen.h"

void SpaceshipDesignScreen::reset() {
    originSolarSystemIndex = 0;
    originPlanetIndex = 2;
    originSatelliteIndex = -1;
    destinationSolarSystemIndex = 0;
    destinationPlanetIndex = 2;
    destinationSatelliteIndex = -1;
    originName = "Earth";
    destinationSolarSystemName = "Solar System";
    destinationPlanetName = "Earth";
    destinationSatelliteName = "Moon";

    spaceshipModelType = SpaceshipModelType::STS;
    emptyMass = 78000;
    payload = 25000;
    launcherPhase1Mass = 180000;
    launcherPhase2Mass = 25000;
    spacecraftPropulsionMethodName = "Liquid-fuel rocket";
    spacecraftPropulsionFuelName = "Liquid Oxygen/Nitrogen";
    spacecraftSpecificImpulse = 455;
    defaultFuelMass = 0;

    mission = MissionType::Orbit;
    deltaV = defaultDeltaV = 0;
    orbitAltitude = orbitInclination = 0;
    minOrbitAltitude = maxOrbitAltitude = 0;

    liftOffDate = launchDate = transitDate = DateTime();
    captureDate = landingDate = arrivalDate = DateTime();

    minLiftOffDeltaV = minLaunchDeltaV = launchOrbitalSpeed = 0;
    minTransitDeltaV = finalTransitDeltaV = 0;
    minCaptureDeltaV = finalCaptureDeltaV = 0;
    minLandingDeltaV = 0;
    minLaunchDeltaV1 = minLaunchDeltaV2 = 0;
    minLandingDeltaV1 = minLandingDeltaV2 = 0;
    finalTransitDeltaV1 = finalTransitDeltaV2 = 0;
    finalCaptureDeltaV1 = finalCaptureDeltaV2 = 0;

    liftOffFuelMass = launchFuelMass = transitFuelMass = captureFuelMass = landingFuelMass = 0;
    totalMass = launcherFuelMass = 0;

    travelTime = liftOffTime = launchTime = transitTime = captureTime = landingTime = 0;
    transitSpeedFactor = captureSpeedFactor = 1;
}
