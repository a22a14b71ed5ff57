#pragma once
// The published mission plan: what the design screen shows and edits, and what a spacecraft
// copies when it is launched. Static fields only; the plan's calculator fills them.

#include "SpaceObjects/SpaceshipModelType.h"
#include "SpaceshipDesign/MissionType.h"
#include "platform/runtime/DateTime.h"

#include <string>

/// Every field of SpaceshipDesignScreen in one value, so that a reset is one assignment of a fresh one.
/// Add a field here, never as a static of SpaceshipDesignScreen alone, or reset() would miss it.
struct SpaceshipDesignScreenState {
    // --- Selection (copied from the plan record; −1 = none) ---
    short originSolarSystemIndex = 0;
    short originPlanetIndex = 2;
    short originSatelliteIndex = -1;
    short destinationSolarSystemIndex = 0;
    short destinationPlanetIndex = 2;  ///< −1: the system's barycentre
    short destinationSatelliteIndex = -1;
    std::string originName = "Earth";
    std::string destinationSolarSystemName = "Solar System";
    std::string destinationPlanetName = "Earth";
    std::string destinationSatelliteName = "Moon";
    // --- Spacecraft (the catalogue row, written on a model change) ---
    SpaceshipModelType spaceshipModelType = SpaceshipModelType::STS;
    double emptyMass = 78000;            ///< kg
    double payload = 25000;              ///< kg
    double launcherPhase1Mass = 180000;  ///< kg, dry
    double launcherPhase2Mass = 25000;   ///< kg, dry
    std::string spacecraftPropulsionMethodName = "Liquid-fuel rocket";
    std::string spacecraftPropulsionFuelName = "Liquid Oxygen/Nitrogen";
    double spacecraftSpecificImpulse = 455;  ///< s, or m/s from c/1000 up
    double defaultFuelMass = 0;              ///< kg
    // --- Choices ---
    MissionType mission = MissionType::Orbit;
    double deltaV = 0;         ///< m/s budget; written back clamped
    double defaultDeltaV = 0;  ///< m/s, the model's budget from its default fuel
    double orbitAltitude =
        0;  ///< m above the destination (or radius about a barycentre)
    double orbitInclination = 0;  ///< degrees
    double minOrbitAltitude = 0;  ///< m
    double maxOrbitAltitude = 0;  ///< m
    // --- Phase dates (UTC) ---
    DateTime liftOffDate{};
    DateTime launchDate{};
    DateTime transitDate{};
    DateTime captureDate{};
    DateTime landingDate{};
    DateTime arrivalDate{};
    // --- Delta-v, m/s ---
    double minLiftOffDeltaV = 0;
    double minLaunchDeltaV = 0;
    double launchOrbitalSpeed =
        0;  ///< orbital speed of the launch orbit less the surface's
    double minTransitDeltaV = 0;
    double finalTransitDeltaV = 0;
    double minCaptureDeltaV = 0;
    double finalCaptureDeltaV = 0;
    double minLandingDeltaV = 0;
    double minLaunchDeltaV1 = 0;
    double minLaunchDeltaV2 = 0;
    double minLandingDeltaV1 = 0;
    double minLandingDeltaV2 = 0;
    double finalTransitDeltaV1 = 0;
    double finalTransitDeltaV2 = 0;
    double finalCaptureDeltaV1 = 0;
    double finalCaptureDeltaV2 = 0;
    // --- Propellant and mass, kg ---
    double liftOffFuelMass = 0;
    double launchFuelMass = 0;
    double transitFuelMass = 0;
    double captureFuelMass = 0;
    double landingFuelMass = 0;
    double totalMass =
        0;  ///< spacecraft and all propellant, launcher dry masses excluded
    double launcherFuelMass = 0;  ///< lift-off + launch propellant
    // --- Durations, s ---
    double travelTime = 0;  ///< all phases
    double liftOffTime = 0;
    double launchTime = 0;
    double transitTime = 0;
    double captureTime = 0;
    double landingTime = 0;
    // --- Shortening of the Hohmann durations by a larger budget (1 = Hohmann) ---
    double transitSpeedFactor = 1;
    double captureSpeedFactor = 1;

    bool operator==(const SpaceshipDesignScreenState&) const = default;
};

class SpaceshipDesignScreen {
public:
    SpaceshipDesignScreen() = delete;

    /// The record; the names below refer into it.
    static inline SpaceshipDesignScreenState state{};
    static inline short& originSolarSystemIndex = state.originSolarSystemIndex;
    static inline short& originPlanetIndex = state.originPlanetIndex;
    static inline short& originSatelliteIndex = state.originSatelliteIndex;
    static inline short& destinationSolarSystemIndex = state.destinationSolarSystemIndex;
    static inline short& destinationPlanetIndex = state.destinationPlanetIndex;
    static inline short& destinationSatelliteIndex = state.destinationSatelliteIndex;
    static inline std::string& originName = state.originName;
    static inline std::string& destinationSolarSystemName = state.destinationSolarSystemName;
    static inline std::string& destinationPlanetName = state.destinationPlanetName;
    static inline std::string& destinationSatelliteName = state.destinationSatelliteName;
    static inline SpaceshipModelType& spaceshipModelType = state.spaceshipModelType;
    static inline double& emptyMass = state.emptyMass;
    static inline double& payload = state.payload;
    static inline double& launcherPhase1Mass = state.launcherPhase1Mass;
    static inline double& launcherPhase2Mass = state.launcherPhase2Mass;
    static inline std::string& spacecraftPropulsionMethodName = state.spacecraftPropulsionMethodName;
    static inline std::string& spacecraftPropulsionFuelName = state.spacecraftPropulsionFuelName;
    static inline double& spacecraftSpecificImpulse = state.spacecraftSpecificImpulse;
    static inline double& defaultFuelMass = state.defaultFuelMass;
    static inline MissionType& mission = state.mission;
    static inline double& deltaV = state.deltaV;
    static inline double& defaultDeltaV = state.defaultDeltaV;
    static inline double& orbitAltitude = state.orbitAltitude;
    static inline double& orbitInclination = state.orbitInclination;
    static inline double& minOrbitAltitude = state.minOrbitAltitude;
    static inline double& maxOrbitAltitude = state.maxOrbitAltitude;
    static inline DateTime& liftOffDate = state.liftOffDate;
    static inline DateTime& launchDate = state.launchDate;
    static inline DateTime& transitDate = state.transitDate;
    static inline DateTime& captureDate = state.captureDate;
    static inline DateTime& landingDate = state.landingDate;
    static inline DateTime& arrivalDate = state.arrivalDate;
    static inline double& minLiftOffDeltaV = state.minLiftOffDeltaV;
    static inline double& minLaunchDeltaV = state.minLaunchDeltaV;
    static inline double& launchOrbitalSpeed = state.launchOrbitalSpeed;
    static inline double& minTransitDeltaV = state.minTransitDeltaV;
    static inline double& finalTransitDeltaV = state.finalTransitDeltaV;
    static inline double& minCaptureDeltaV = state.minCaptureDeltaV;
    static inline double& finalCaptureDeltaV = state.finalCaptureDeltaV;
    static inline double& minLandingDeltaV = state.minLandingDeltaV;
    static inline double& minLaunchDeltaV1 = state.minLaunchDeltaV1;
    static inline double& minLaunchDeltaV2 = state.minLaunchDeltaV2;
    static inline double& minLandingDeltaV1 = state.minLandingDeltaV1;
    static inline double& minLandingDeltaV2 = state.minLandingDeltaV2;
    static inline double& finalTransitDeltaV1 = state.finalTransitDeltaV1;
    static inline double& finalTransitDeltaV2 = state.finalTransitDeltaV2;
    static inline double& finalCaptureDeltaV1 = state.finalCaptureDeltaV1;
    static inline double& finalCaptureDeltaV2 = state.finalCaptureDeltaV2;
    static inline double& liftOffFuelMass = state.liftOffFuelMass;
    static inline double& launchFuelMass = state.launchFuelMass;
    static inline double& transitFuelMass = state.transitFuelMass;
    static inline double& captureFuelMass = state.captureFuelMass;
    static inline double& landingFuelMass = state.landingFuelMass;
    static inline double& totalMass = state.totalMass;
    static inline double& launcherFuelMass = state.launcherFuelMass;
    static inline double& travelTime = state.travelTime;
    static inline double& liftOffTime = state.liftOffTime;
    static inline double& launchTime = state.launchTime;
    static inline double& transitTime = state.transitTime;
    static inline double& captureTime = state.captureTime;
    static inline double& landingTime = state.landingTime;
    static inline double& transitSpeedFactor = state.transitSpeedFactor;
    static inline double& captureSpeedFactor = state.captureSpeedFactor;

    /// Every field back to its start-up value (the Shuttle's masses, speed factors 1, dates at
    /// the earliest value, the rest 0).
    static void reset();

};
