#pragma once
// One spacecraft: a planned mission's five flight phases built from the published plan at
// launch, or a real satellite on a fixed orbit. Every frame it is placed on the phase whose
// window holds the simulation date, so the clock may run at any speed, either way, and the
// spacecraft is always where the plan puts it.
//
// Positions are metres in the universe root's frame; the spacecraft's own scene object is a
// child of the root while it flies (at the focus body's local position plus the phase's
// offset) and of the destination's surface once it has landed. Dates are UTC.

#include "SpaceObjects/BasicTrajectory.h"
#include "SpaceObjects/FlightPhase.h"
#include "SpaceObjects/FreeFlightDirection.h"
#include "SpaceObjects/SpaceshipModelType.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "SpaceshipDesign/MissionType.h"
#include "platform/runtime/DateTime.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class SpaceObject;
class SpaceshipAnimation;

/// The scene pieces of a spacecraft's model, chosen by model (the fleet picks them). Absent
/// pieces are none; until the staged models exist only the spacecraft object itself is drawn.
struct SpaceshipModelParts {
    GameObject* boosterRocket = nullptr;
    std::vector<GameObject*> launcherModules;
    std::vector<GameObject*> spaceshipModules;
    GameObject* lander = nullptr;
};

class Spaceship {
public:
    Spaceship() = default;
    Spaceship(const Spaceship&) = delete;
    Spaceship& operator=(const Spaceship&) = delete;

    // --- Mission identity (−1: the system's barycentre / the planet itself) ---
    short originSolarSystemIndex = 0, originPlanetIndex = 2, originSatelliteIndex = -1;
    short destinationSolarSystemIndex = 0, destinationPlanetIndex = 2,
          destinationSatelliteIndex = 0;
    std::string originPlaceName, destinationPlaceName;

    // --- Links ---
    SpaceObject* spaceshipObject = nullptr;  ///< the spacecraft's own body component
    SpaceObject* originObject = nullptr;
    SpaceObject* destinationObject = nullptr;
    GameObject* spaceshipModelObject = nullptr;  ///< the scene object named "Spaceship"
    SpaceshipModelParts modelParts;
    SpaceshipAnimation* spaceshipAnimation = nullptr;  ///< the model's staging; none without one
    SpaceshipModelType spaceshipModelType = SpaceshipModelType::STS;
    float spaceshipModelOffset = 0;  ///< m, height of the model's base above the pad

    // --- Plan copy (m/s, kg) ---
    double minLiftOffDeltaV = 0, minLaunchDeltaV = 0, launchOrbitalSpeed = 0;
    double minTransitDeltaV = 0, finalTransitDeltaV = 0;  ///< the latter: a leg's cruise speed
    double minCaptureDeltaV = 0, finalCaptureDeltaV = 0, minLandingDeltaV = 0;
    double liftOffFuelMass = 0, launchFuelMass = 0, transitFuelMass = 0, captureFuelMass = 0,
           landingFuelMass = 0;
    double transitSpeedFactor = 1, captureSpeedFactor = 1;
    MissionType mission = MissionType::Landing;

    // --- Dates: phase boundaries and the on-board clock ---
    DateTime liftOffDate{}, launchDate{}, transitDate{}, captureDate{}, landingDate{},
        arrivalDate{};
    DateTime spaceshipDate{};  ///< shown as the spacecraft's own clock

    // --- Phases ---
    SpaceshipTrajectory liftOffTrajectory, launchTrajectory, transitTrajectory,
        captureTrajectory, landingTrajectory;
    SpaceshipTrajectory* currentTrajectory = nullptr;  ///< this frame's phase; none

    // --- State ---
    FlightPhase flightPhase = FlightPhase::NotFlying;
    bool spaceshipLaunched = false;  ///< a planned mission or satellite orbit is set up
    bool spaceshipFlying = false;    ///< moving this frame
    bool destinationAtmosphere = false;
    bool freeFlightMode = false;  ///< steered by hand rather than on a plan
    bool spaceshipLanded = false;  ///< free flight: resting on a surface
    float distanceFromParent = 0;  ///< m above the current focus (a leg: from the nearer end)
    int64_t initialOffsetTime = 0;  ///< ticks, light time from the origin to Earth (negative)

    // --- Interstellar on-board time (ticks) ---
    int64_t starshipTravelTime = 0, starshipAccelerationTime = 0, starshipElapsedTime = 0;
    double lorentzFactor = 1;

    // --- Free flight: the state of a craft flown by hand (SpaceshipFreeFlight.cpp) ---
    double Px = 0, Py = 0, Pz = 0;  ///< m from the current parent (double precision)
    double Vx = 0, Vy = 0, Vz = 0;  ///< m/s relative to the parent
    glm::vec3 positionFromParent{0.0f};  ///< m, the same position in single precision
    float vMag = 0;                 ///< m/s
    float distanceFromTarget = 0;   ///< m to destinationObject
    double gravity = 0;             ///< m/s², the parent's pull at the craft
    double escapeVelocity = 1e99;   ///< m/s; 1e99 beyond 1000 AU
    double mu = 0;                  ///< m³/s², G × parent mass of the last orbit fit
    double semiLatusRectum = 0;     ///< m, of the last orbit fit
    bool inStableTrajectory = false;  ///< coasting on the fitted ellipse, moved analytically
    FreeFlightDirection freeFlightLockedDirection = FreeFlightDirection::CounterClockwise;
    float rotationSpeed = 1;        ///< how fast the nose turns towards its mode's heading
    glm::vec3 noseDirection{1.0f, 0.0f, 0.0f};  ///< unit, root frame: where the engine pushes
    BasicTrajectory freeFlightTrajectory;  ///< the fitted orbit or the heading line
    double MaxDeltaV = 20000;       ///< m/s the engine can spend
    double usedDeltaV = 0;          ///< m/s spent
    float atmosphericDrag = 0;      ///< drag of this step (0 outside an atmosphere)
    DateTime periapsisDate{}, apoapsisDate{};  ///< next passages of the fitted orbit
    /// m to the target at the next apsis when both orbit the same body; 4.4e26 otherwise.
    float distanceAtPeriapsis = 4.4e26f, distanceAtApoapsis = 4.4e26f;
    double meanAnomalyAtPeriapsis = 0, meanAnomalyAtApoapsis = 0;  ///< rad
    /// The transfer window to a target farther out round the same body: the date round which
    /// a prograde burn from the coasting orbit sends the craft out to meet the target (the
    /// maximum date-time when there is none to find), and how near the half-ellipse after it
    /// would pass, m. Found again when the orbit, the target or the window changes.
    DateTime transferBurnDate = DateTime::maxValue();
    float transferMiss = 4.4e26f;
    const SpaceObject* transferTarget = nullptr;  ///< the target the window was found for
    bool transferKnown = false;                  ///< false: find the window again

    /// Starts a free flight at the camera, on a nearly circular orbit around the body it
    /// looks at (the object must carry a SpaceObject).
    void launchFreeFlightSpaceship(GameObject& spaceshipSceneObject,
                                   const std::vector<GameObject*>& spaceshipModules,
                                   GameObject* lander, SpaceshipModelType model);
    /// The free-flight step: thrust, drag, spheres of influence, gravity, contact, orbit fit.
    /// A burn or the air is integrated in steps of at most MaxIntegrationStep each (at most
    /// MaxIntegrationSteps a frame), so a high time scale cannot throw the craft off its path.
    void updatePositionFreeFlight();
    static constexpr double MaxIntegrationStep = 1.0;  ///< s of simulated time
    static constexpr int MaxIntegrationSteps = 64;
    /// The warp step, run from the free-flight step while the drive is on.
    void updatePositionFreeFlightWarp();
    /// The next apsis dates of the fitted orbit and the distances to the target there.
    void calculateMinDistanceFromTarget();
    /// The next transfer window to the target (transferBurnDate, transferMiss) while the
    /// craft coasts round the body its target orbits, inside the target's orbit; none else.
    void calculateTransferWindow();
    /// How long before and after transferBurnDate a burn still reaches the target, s: the
    /// burn of a few minutes at 1 g is centred on the date.
    static constexpr double TransferBurnLead = 150.0, TransferBurnLag = 30.0;
    /// The fitted orbit's velocity and position, as a double-precision pair (m, m/s).
    glm::dvec3 freeFlightPosition() const { return {Px, Py, Pz}; }
    glm::dvec3 freeFlightVelocity() const { return {Vx, Vy, Vz}; }

    /// Sets up a planned mission from SpaceshipDesignScreen: the object becomes the
    /// spacecraft's scene object (it must carry a SpaceObject), the parts its model.
    void launchSpaceship(GameObject& spaceshipSceneObject, const SpaceshipModelParts& parts);
    /// Copies the published plan into the record.
    void loadSpaceshipParameters();
    void createLiftOffTrajectory();
    void createLandingTrajectory();
    /// The per-frame step (called for every spacecraft of the fleet, in fleet order, after the
    /// bodies have moved).
    void updateSpaceshipPosition();
    /// The on-board time of an interstellar mission.
    void calculateStarshipTime();
    /// Puts a real satellite on a fixed orbit around parent, shown while the date lies in
    /// [startDate, endDate). Period s (0: from the semi-major axis), a m, angles degrees
    /// (inclination from the parent's equator).
    void launchArtificialSatellite(GameObject& satelliteSceneObject, SpaceObject* parent,
                                   const std::string& name, DateTime startDate, DateTime endDate,
                                   double trajectoryPeriod, double semimajorAxis,
                                   double eccentricity, double inclination, double ascendingNode,
                                   double argPeriapsis);
    /// The body the spacecraft currently moves around; none before launch.
    SpaceObject* getParent() const;

    /// The five phases in flight order.
    SpaceshipTrajectory* phase(int index);
    /// Position relative to the current parent body, m: the phase's own offset on a
    /// mission, the integrated position in free flight.
    glm::dvec3 offsetFromParent() const;

private:
    /// One integration step of the given length (ticks); `steer` turns the nose first (once
    /// a frame, since the turn's rate is per frame).
    void freeFlightStep(int64_t ticks, bool steer);
    void buildMission();
    bool cameraTargetsThis() const;
    void placeOnPhase(SpaceshipTrajectory& phase, FlightPhase flight, bool hidden);
    void land();
    void setBurns(SpaceshipTrajectory& t, double dv1, double dv2, double secondAcceleration);
    // Free flight (SpaceshipFreeFlight.cpp).
    SpaceObject* sphereOfInfluence(bool warp) const;
    void changeParent(SpaceObject* candidate, bool warp);
    void placeFreeFlight();
    void touchDown(bool warp);
    void fitOrbit();
    void showFreeFlightLine(bool targeted);
};
