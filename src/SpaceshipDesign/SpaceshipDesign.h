#pragma once
// The mission plan being designed: the user's choices (origin, destination, spacecraft,
// mission, orbit, delta-v budget) and the flight plan computed from them, phase by phase, with
// the operations the design screen calls when a choice changes.
//
// The plan record is static (one plan exists); the single instance keeps the bodies and
// scratch values of the calculation in progress. Units: metres, kilograms, seconds, m/s; the
// plan's inclination in degrees. Indices are −1 for "none": a satellite index of −1 selects
// the planet itself, a destination planet index of −1 the destination system's barycentre.
//
// Calling order expected of callers: a selection change, then (except after changeMission)
// SpaceshipDesignScreen::deltaV = defaultDeltaV, then calculateTravelParameters(). An input
// change writes SpaceshipDesignScreen::deltaV, orbitAltitude or orbitInclination and then
// calls calculateTravelParameters().

#include "SpaceObjects/SpaceshipModelType.h"
#include "SpaceshipDesign/MissionType.h"
#include "platform/runtime/DateTime.h"

#include <string>

class SpaceObject;

/// Every field of SpaceshipDesign in one value, so that a reset is one assignment of a fresh one.
/// Add a field here, never as a static of SpaceshipDesign alone, or reset() would miss it.
struct SpaceshipDesignState {
    // --- Plan record: selection ---
    short originSolarSystemIndex = 0;
    short originPlanetIndex = 2;
    short originSatelliteIndex = -1;
    short destinationSolarSystemIndex = 0;
    short destinationPlanetIndex = 2;
    short destinationSatelliteIndex = -1;
    SpaceshipModelType spaceshipType = SpaceshipModelType::STS;
    MissionType mission = MissionType::Orbit;
    std::string originName = "Earth";
    std::string destinationSolarSystemName = "Solar System";
    std::string destinationPlanetName = "Earth";
    std::string destinationSatelliteName = "Moon";
    // --- Plan record: inputs ---
    double spacecraftSpecificImpulse = 455;  ///< s, or m/s from c/1000 up
    double spacecraftMass = 1;               ///< kg, empty mass + payload
    double launcherPhase1Mass = 1;           ///< kg, dry
    double launcherPhase2Mass = 1;           ///< kg, dry
    double deltaV = 0;  ///< m/s budget for transit and capture, clamped
    double orbitAltitude =
        0;  ///< m above the destination, or radius about a barycentre
    double orbitInclination = 0;  ///< degrees, of the launch orbit
    // --- Plan record: phases (m/s and s) ---
    double minLiftOffDeltaV = 0, liftOffTime = 0;
    double minLaunchDeltaV = 0, minLaunchDeltaV1 = 0, minLaunchDeltaV2 = 0;
    double launchTime = 0;
    double minTransitDeltaV = 0, minTransitDeltaV1 = 0, minTransitDeltaV2 = 0;
    double finalTransitDeltaV = 0, finalTransitDeltaV1 = 0, finalTransitDeltaV2 = 0;
    double transitTime = 0;
    double minCaptureDeltaV = 0, minCaptureDeltaV1 = 0, minCaptureDeltaV2 = 0;
    double finalCaptureDeltaV = 0, finalCaptureDeltaV1 = 0, finalCaptureDeltaV2 = 0;
    double captureTime = 0;
    double minLandingDeltaV = 0, minLandingDeltaV1 = 0, minLandingDeltaV2 = 0;
    double finalLandingDeltaV = 0, landingTime = 0;
    // --- Plan record: totals, fuel (kg) and orbits (m) ---
    double totalTravelTime = 0;     ///< s, all phases
    double transitSpeedFactor = 1;  ///< ≤ 1; 1 = Hohmann duration
    double captureSpeedFactor = 1;  ///< ≤ 1; 1 = Hohmann duration
    double minSpaceshipDeltaV = 0;  ///< m/s, lower bound of the budget
    double maxSpaceshipDeltaV = 0;  ///< m/s, upper bound of the budget
    double liftOffFuelMass = 0, launchFuelMass = 0, transitFuelMass = 0;
    double captureFuelMass = 0, landingFuelMass = 0;
    double totalMass =
        0;  ///< spacecraft and propellant, launcher dry masses excluded
    double launchOrbitalSpeed = 0;  ///< m/s, launch orbit speed less the surface's
    double launchOrbitAltitude =
        0;  ///< m, radius of the launch orbit (launch to orbit)
    double destinationOrbitAltitude = 0;  ///< m, radius of the final orbit (launch to
                                                        ///< orbit, star-system orbit)
    // --- Plan record: a departure chosen on the launch-date chart ---
    /// Start of the transit the user picked, for the six selection indices it was picked
    /// with; the earliest date for none. A plan of another selection ignores it.
    DateTime chosenTransitDate{};
    double chosenTransitTime = 0;  ///< s, the picked time of flight
    short chosenFor[6] = {-1, -1, -1, -1, -1, -1};
    // --- Instance: the calculation in progress ---

    bool operator==(const SpaceshipDesignState&) const = default;
};

class SpaceshipDesign {
public:

    /// The record; the names below refer into it.
    static inline SpaceshipDesignState state{};
    static inline short& originSolarSystemIndex = state.originSolarSystemIndex;
    static inline short& originPlanetIndex = state.originPlanetIndex;
    static inline short& originSatelliteIndex = state.originSatelliteIndex;
    static inline short& destinationSolarSystemIndex = state.destinationSolarSystemIndex;
    static inline short& destinationPlanetIndex = state.destinationPlanetIndex;
    static inline short& destinationSatelliteIndex = state.destinationSatelliteIndex;
    static inline SpaceshipModelType& spaceshipType = state.spaceshipType;
    static inline MissionType& mission = state.mission;
    static inline std::string& originName = state.originName;
    static inline std::string& destinationSolarSystemName = state.destinationSolarSystemName;
    static inline std::string& destinationPlanetName = state.destinationPlanetName;
    static inline std::string& destinationSatelliteName = state.destinationSatelliteName;
    static inline double& spacecraftSpecificImpulse = state.spacecraftSpecificImpulse;
    static inline double& spacecraftMass = state.spacecraftMass;
    static inline double& launcherPhase1Mass = state.launcherPhase1Mass;
    static inline double& launcherPhase2Mass = state.launcherPhase2Mass;
    static inline double& deltaV = state.deltaV;
    static inline double& orbitAltitude = state.orbitAltitude;
    static inline double& orbitInclination = state.orbitInclination;
    static inline double& minLiftOffDeltaV = state.minLiftOffDeltaV;
    static inline double& liftOffTime = state.liftOffTime;
    static inline double& minLaunchDeltaV = state.minLaunchDeltaV;
    static inline double& minLaunchDeltaV1 = state.minLaunchDeltaV1;
    static inline double& minLaunchDeltaV2 = state.minLaunchDeltaV2;
    static inline double& launchTime = state.launchTime;
    static inline double& minTransitDeltaV = state.minTransitDeltaV;
    static inline double& minTransitDeltaV1 = state.minTransitDeltaV1;
    static inline double& minTransitDeltaV2 = state.minTransitDeltaV2;
    static inline double& finalTransitDeltaV = state.finalTransitDeltaV;
    static inline double& finalTransitDeltaV1 = state.finalTransitDeltaV1;
    static inline double& finalTransitDeltaV2 = state.finalTransitDeltaV2;
    static inline double& transitTime = state.transitTime;
    static inline double& minCaptureDeltaV = state.minCaptureDeltaV;
    static inline double& minCaptureDeltaV1 = state.minCaptureDeltaV1;
    static inline double& minCaptureDeltaV2 = state.minCaptureDeltaV2;
    static inline double& finalCaptureDeltaV = state.finalCaptureDeltaV;
    static inline double& finalCaptureDeltaV1 = state.finalCaptureDeltaV1;
    static inline double& finalCaptureDeltaV2 = state.finalCaptureDeltaV2;
    static inline double& captureTime = state.captureTime;
    static inline double& minLandingDeltaV = state.minLandingDeltaV;
    static inline double& minLandingDeltaV1 = state.minLandingDeltaV1;
    static inline double& minLandingDeltaV2 = state.minLandingDeltaV2;
    static inline double& finalLandingDeltaV = state.finalLandingDeltaV;
    static inline double& landingTime = state.landingTime;
    static inline double& totalTravelTime = state.totalTravelTime;
    static inline double& transitSpeedFactor = state.transitSpeedFactor;
    static inline double& captureSpeedFactor = state.captureSpeedFactor;
    static inline double& minSpaceshipDeltaV = state.minSpaceshipDeltaV;
    static inline double& maxSpaceshipDeltaV = state.maxSpaceshipDeltaV;
    static inline double& liftOffFuelMass = state.liftOffFuelMass;
    static inline double& launchFuelMass = state.launchFuelMass;
    static inline double& transitFuelMass = state.transitFuelMass;
    static inline double& captureFuelMass = state.captureFuelMass;
    static inline double& landingFuelMass = state.landingFuelMass;
    static inline double& totalMass = state.totalMass;
    static inline double& launchOrbitalSpeed = state.launchOrbitalSpeed;
    static inline double& launchOrbitAltitude = state.launchOrbitAltitude;
    static inline double& destinationOrbitAltitude = state.destinationOrbitAltitude;
    static inline DateTime& chosenTransitDate = state.chosenTransitDate;
    static inline double& chosenTransitTime = state.chosenTransitTime;

    /// How the destination relates to the origin; decided from the six indices.
    enum class DestinationKind : int {
        LaunchToOrbit = 0,      ///< the origin itself
        LocalTransfer = 1,      ///< planet to its moon, moon to its planet, moon to a sibling
        StarSystemOrbit = 2,    ///< an orbit about the origin system's barycentre
        PlanetaryTransfer = 3,  ///< another planet of the system or one of its moons
        Interstellar = 4,       ///< another star system's barycentre or planet
    };

    /// The plan record back to its start-up values.
    static void reset();

    SpaceObject* origin = nullptr;       ///< the origin body
    SpaceObject* destination = nullptr;  ///< the destination body (a barycentre for planet −1)
    SpaceObject* destinationObjectTmp =
        nullptr;                        ///< the body the current capture or landing is for
    double mu = 0;                      ///< m³/s², G·M of the body the current leg is around
    double originOrbitRadius = 0;       ///< m, start radius of the current leg
    double destinationOrbitRadius = 0;  ///< m, end radius of the current leg
    DateTime liftOffDate{}, launchDate{}, transitDate{}, captureDate{}, landingDate{},
        arrivalDate{};

    /// Opens the plan on the camera target: origin = destination = that body; recalculates.
    /// The spacecraft model and the mission stay from the previous visit.
    void init();
    /// Next model in the catalogue, wrapping from WarpShip to STS.
    void changeSpacecraftType();
    /// Toggles Orbit / Landing where a landing is possible, else Orbit.
    void changeMission();
    /// Next planet of the destination system, then its barycentre.
    void changeDestinationPlanet();
    /// Next moon of the destination planet, then the planet itself.
    void changeDestinationSatellite();
    /// Another destination system (ignored when out of range or already chosen).
    void changeDestinationStarSystem(short starSystemIndex);
    /// The whole plan from the choices, published to SpaceshipDesignScreen.
    void calculateTravelParameters();
    /// Default budget of the selected model from its default fuel load, m/s.
    double calculateDefaultDeltav();
    /// Altitude range of the destination; asks the design screen's sliders to reset.
    void initOrbitAltitude();

    /// Hohmann leg originOrbitRadius → destinationOrbitRadius around mu.
    void calculateTransitParameters();
    /// From the edge of the destination's Hill sphere down to the final orbit around mu.
    void calculateCaptureParameters();
    /// From the landing orbit down to the surface of destinationObjectTmp.
    void calculateLandingParameters();
    /// Spreads the budget above the minimum over transit and capture, shortening them.
    void adjustTravelTimes();
    /// The launch window wait and the start date of every phase, from Globals::date; a
    /// departure chosen on the chart for this selection sets the transit's start and length.
    void calculateLaunchDate();
    /// Picks the transit's start and time of flight (from the launch-date chart) for the
    /// current selection; the next calculateTravelParameters() plans with them as long as the
    /// lift-off they imply is not before Globals::date.
    static void chooseTransit(DateTime transitStart, double transitSeconds);
    /// Whether a chosen transit applies to the current selection.
    static bool transitChosen();

    /// The planet body's object name ("" when there is none).
    std::string getPlanetName(int system, int planet);
    /// As getPlanetName in system 0; the last two characters in any other system.
    std::string getShortPlanetName(int system, int planet);
    /// "" when system > 0 or planet < 2 (no moon selector), "+" for satellite < 0, else the
    /// moon's object name.
    std::string getSatelliteName(int system, int planet, int satellite);

    /// The kind of the current destination.
    static DestinationKind destinationKind();

private:
    static void resetLegs();
    void arriveAt(SpaceObject& body);
    void calculateInterstellarLeg();
    void calculateLiftOffAndLaunch(DestinationKind kind);
    void calculateFuel();
    void publish();
    double targetRadius(const SpaceObject& body) const;
};
