#pragma once
// The published mission plan: what the design screen shows and edits, and what a spacecraft
// copies when it is launched. Static fields only; the plan's calculator fills them.

#include "SpaceObjects/SpaceshipModelType.h"
#include "SpaceshipDesign/MissionType.h"
#include "platform/runtime/DateTime.h"

#include <string>

class SpaceshipDesignScreen {
public:
    SpaceshipDesignScreen() = delete;

    /// Every field back to its start-up value (the Shuttle's masses, speed factors 1, dates at
    /// the earliest value, the rest 0).
    static void reset();

    // --- Selection (copied from the plan record; −1 = none) ---
    static inline short originSolarSystemIndex = 0;
    static inline short originPlanetIndex = 2;
    static inline short originSatelliteIndex = -1;
    static inline short destinationSolarSystemIndex = 0;
    static inline short destinationPlanetIndex = 2;  ///< −1: the system's barycentre
    static inline short destinationSatelliteIndex = -1;
    static inline std::string originName = "Earth";
    static inline std::string destinationSolarSystemName = "Solar System";
    static inline std::string destinationPlanetName = "Earth";
    static inline std::string destinationSatelliteName = "Moon";

    // --- Spacecraft (the catalogue row, written on a model change) ---
    static inline SpaceshipModelType spaceshipModelType = SpaceshipModelType::STS;
    static inline double emptyMass = 78000;            ///< kg
    static inline double payload = 25000;              ///< kg
    static inline double launcherPhase1Mass = 180000;  ///< kg, dry
    static inline double launcherPhase2Mass = 25000;   ///< kg, dry
    static inline std::string spacecraftPropulsionMethodName = "Liquid-fuel rocket";
    static inline std::string spacecraftPropulsionFuelName = "Liquid Oxygen/Nitrogen";
    static inline double spacecraftSpecificImpulse = 455;  ///< s, or m/s from c/1000 up
    static inline double defaultFuelMass = 0;              ///< kg

    // --- Choices ---
    static inline MissionType mission = MissionType::Orbit;
    static inline double deltaV = 0;         ///< m/s budget; written back clamped
    static inline double defaultDeltaV = 0;  ///< m/s, the model's budget from its default fuel
    static inline double orbitAltitude =
        0;  ///< m above the destination (or radius about a barycentre)
    static inline double orbitInclination = 0;  ///< degrees
    static inline double minOrbitAltitude = 0;  ///< m
    static inline double maxOrbitAltitude = 0;  ///< m

    // --- Phase dates (UTC) ---
    static inline DateTime liftOffDate{};
    static inline DateTime launchDate{};
    static inline DateTime transitDate{};
    static inline DateTime captureDate{};
    static inline DateTime landingDate{};
    static inline DateTime arrivalDate{};

    // --- Delta-v, m/s ---
    static inline double minLiftOffDeltaV = 0;
    static inline double minLaunchDeltaV = 0;
    static inline double launchOrbitalSpeed =
        0;  ///< orbital speed of the launch orbit less the surface's
    static inline double minTransitDeltaV = 0;
    static inline double finalTransitDeltaV = 0;
    static inline double minCaptureDeltaV = 0;
    static inline double finalCaptureDeltaV = 0;
    static inline double minLandingDeltaV = 0;
    static inline double minLaunchDeltaV1 = 0;
    static inline double minLaunchDeltaV2 = 0;
    static inline double minLandingDeltaV1 = 0;
    static inline double minLandingDeltaV2 = 0;
    static inline double finalTransitDeltaV1 = 0;
    static inline double finalTransitDeltaV2 = 0;
    static inline double finalCaptureDeltaV1 = 0;
    static inline double finalCaptureDeltaV2 = 0;

    // --- Propellant and mass, kg ---
    static inline double liftOffFuelMass = 0;
    static inline double launchFuelMass = 0;
    static inline double transitFuelMass = 0;
    static inline double captureFuelMass = 0;
    static inline double landingFuelMass = 0;
    static inline double totalMass =
        0;  ///< spacecraft and all propellant, launcher dry masses excluded
    static inline double launcherFuelMass = 0;  ///< lift-off + launch propellant

    // --- Durations, s ---
    static inline double travelTime = 0;  ///< all phases
    static inline double liftOffTime = 0;
    static inline double launchTime = 0;
    static inline double transitTime = 0;
    static inline double captureTime = 0;
    static inline double landingTime = 0;

    // --- Shortening of the Hohmann durations by a larger budget (1 = Hohmann) ---
    static inline double transitSpeedFactor = 1;
    static inline double captureSpeedFactor = 1;
};
