#pragma once
// One flight phase of a planned mission: a piece of path between a start and an end date and
// the line that draws it. Either a conic arc around one focus body (position from orbital
// elements and a time law for the anomaly) or a straight leg between two bodies of different
// star systems (position from an accelerate, cruise and brake profile).
//
// Lengths are metres, angles radians, dates UTC. Positions are relative to the focus body's
// centre in the universe root's frame (x–z reference plane, y up, the node measured from +x
// towards +z). The conic itself is a KeplerOrbit; this class adds the phase's time law.

#include "SpaceObjects/Trajectory.h"

#include "platform/runtime/DateTime.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

class GameObject;
class KeplerOrbit;
class SpaceObject;

/// Selects the time law of update(). launchTrajectory is declared but no creator sets it; it
/// moves like orbitTrajectory.
enum class TrajectoryType : int {
    liftOffTrajectory = 0,
    launchTrajectory = 1,
    orbitTrajectory = 2,
    landingTrajectory = 3,
    interstellarTrajectory = 4,
};

class SpaceshipTrajectory {
public:
    SpaceshipTrajectory();
    ~SpaceshipTrajectory();
    SpaceshipTrajectory(const SpaceshipTrajectory&) = delete;
    SpaceshipTrajectory& operator=(const SpaceshipTrajectory&) = delete;

    // --- Bodies and geometry ---
    SpaceObject* parentObject = nullptr;  ///< focus; an interstellar leg's origin body
    SpaceObject* destinationParentObject = nullptr;  ///< an interstellar leg's destination
    double phaseIni = 0, phaseEnd = 0;  ///< rad; phaseIni > phaseEnd: flown backwards
    double semimajorAxis = 0;           ///< m
    /// Negative: the point at anomaly 0 is the apoapsis. Exactly 1: a straight leg.
    double eccentricity = 0;
    double inclination = 0, argPeriapsis = 0, longAscendingNode = 0;  ///< rad
    double cosAscendingNode = 1, sinAscendingNode = 0, cosInclination = 1, sinInclination = 0;

    // --- Time law ---
    double meanAnomalyIni = 0, meanAnomalyEnd = 0, phaseDiff = 0;  ///< rad
    double w0 = 1;   ///< rad/s, base rate
    double aw = 0;   ///< rate change (units depend on the type)
    double T = 0;    ///< s, start to end
    int64_t Period_ticks = 0;  ///< the time law repeats after this; 0: never
    static constexpr double N_landing = 0.5;
    static constexpr double N_takeoff = 1.5;

    // --- Current state (written by update) ---
    double meanAnomaly = 0, eccentricAnomaly = 0, trueAnomaly = 0;  ///< rad
    double R = 0;    ///< m from the focus; on a leg, from the nearer end
    double Vt = 0, Vr = 0;  ///< m/s; legs only
    glm::dvec3 currentPosition{0.0};  ///< m from parentObject (a leg: from the body drawn from)

    // --- Straight leg ---
    double V0 = 0, Vmax = 0, a = 0;  ///< m/s, m/s, m/s²
    int64_t T_acc = 0;   ///< ms of acceleration (and of braking)
    double d_acc = 0;    ///< m covered while accelerating
    int64_t T_vmax = 0;  ///< ms of cruise
    double gamma0 = 1, gammaMax = 1;
    glm::dvec3 startPosition{0.0};  ///< m from the origin body (two points: from the focus)
    glm::dvec3 endPosition{0.0};    ///< m from the destination body (arcs: from the focus)
    glm::dvec3 directionVector{0.0};  ///< unit, origin body to destination body at creation

    // --- Dates and labels ---
    TrajectoryType trajectoryType = TrajectoryType::orbitTrajectory;
    DateTime startDate{}, endDate{};  ///< the phase's window; endDate is the latest for an orbit
    DateTime stopAccelerationV1{};    ///< end of the first engine burn
    DateTime startAccelerationV2{};   ///< start of the second engine burn
    std::string destinationName;      ///< what the phase heads for
    std::unique_ptr<Trajectory> trajectory;  ///< the drawn line; a fresh one per creator

    // --- Orientation flags of the model ---
    bool invertedStartingRoll = false;  ///< starts rolled by 180°
    bool invertedStartingYaw = false;   ///< starts turned by 180° (flying backwards)
    bool invertYaw = false;             ///< turns around before the second burn
    bool invertRoll = false;            ///< rolls over after the first burn
    bool changedSign = false;           ///< the fit mirrored the arc's direction

    bool retrograde() const { return _retrograde; }
    double getVr() const { return Vr; }
    double getVt() const { return Vt; }
    double getSemimajorAxis() const { return semimajorAxis; }
    bool isLinearTrajectory() const { return eccentricity == 1; }

    /// Distance of target from its focus at trueAnomaly, less its Hill sphere under parent:
    /// the inner edge of the Hill sphere on the line towards the parent, m.
    static double calculateL1(const SpaceObject& parentObject, const SpaceObject& targetObject,
                              double trueAnomaly);

    /// Conic arc around objectFocus through two points (m from it), one on the apse line.
    void createTrajectory(SpaceObject* objectFocus, const glm::dvec3& startPosition,
                          const glm::dvec3& endPosition, DateTime dateStart, DateTime dateEnd,
                          double timeFactor, TrajectoryType type);
    /// Half orbit between two apsides at distanceIni and distanceEnd (m).
    void createTrajectory(SpaceObject* objectOrigin, SpaceObject* objectDest,
                          SpaceObject* objectFocus, DateTime dateStart, DateTime dateEnd,
                          double distanceIni, double distanceEnd, double trajectoryInclination,
                          double trajectoryArgPeriapsis, double trajectoryLongAscendingNode,
                          double timeFactor, bool retrogradeTrajectory);
    /// Powered half orbit down to the surface; the rate falls to 0 at touchdown.
    void createLandingTrajectory(SpaceObject* objectOrigin, SpaceObject* objectDest,
                                 SpaceObject* objectFocus, DateTime dateStart, DateTime dateEnd,
                                 double distanceIni, double distanceEnd,
                                 double trajectoryInclination, double trajectoryArgPeriapsis,
                                 double trajectoryLongAscendingNode, bool retrogradeTrajectory);
    /// Endless closed orbit; the spacecraft's own SpaceObject receives the same orbit.
    void createStableTrajectory(SpaceObject* spaceshipObject, SpaceObject* parentObject,
                                double semimajorAxis, double eccentricity, double inclination,
                                double argPeriapsis, double longAscendingNode, DateTime dateStart,
                                double period, bool retrogradeTrajectory);
    /// Straight leg between two bodies (positions m from each); v0 and vmax m/s, acceleration
    /// m/s²; fullTrajectory: accelerate, cruise and brake (else no braking).
    void createInterstellarTrajectory(const glm::dvec3& originPosition,
                                      SpaceObject* originParentObject,
                                      const glm::dvec3& destinationPosition,
                                      SpaceObject* destinationParentObject, DateTime dateStart,
                                      DateTime dateEnd, double v0, double vmax,
                                      double acceleration, bool fullTrajectory);

    /// Moves the phase to currentTime (ticks); outside [startDate, endDate] nothing changes.
    void update(int64_t currentTime);

    void draw();
    void disable();
    void enable();
    /// The direction of motion kept by the line.
    glm::dvec3 getDirectionVector() const;
    /// A leg's current point relative to the body its line is attached to.
    glm::dvec3 getLinearTrajectoryPosition() const;
    /// A leg: R. A conic: altitude above the focus's surface, m.
    float getDistanceFromParent() const;
    /// The scene object that carries the line; none before a creator ran.
    GameObject* getParentSceneObject() const;

    /// The conic of the current elements (no G·M).
    KeplerOrbit conic() const;
    /// The conic position at distance r (m) and argument of latitude u (rad) in this arc's
    /// orientation.
    glm::dvec3 conicPosition(double r, double u) const;

private:
    void clearFlags();
    void fillCaches();
    void newLine();
    bool _retrograde = false;
};
