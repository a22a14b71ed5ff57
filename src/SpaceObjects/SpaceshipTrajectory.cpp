/*
 * Computes where a spacecraft is on one leg of its flight, along a Kepler conic or a straight
 * interstellar line. A creator must run first: it fixes the dates, the shape and the rate
 * constants, and builds the drawn line. update() then derives the position directly from the
 * elapsed time, without accumulating steps, so time may jump either way inside the window. Conic
 * motion runs from an anomaly to a position through cached sines and cosines of the plane angles,
 * while interstellar motion is a distance along a fixed direction. The queries at the end read
 * what the creators and the last update left.
 */
#include "SpaceObjects/SpaceshipTrajectory.h"

#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceObjects/SpaceObject.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;
// Light speed as the rest of the system holds it (single precision), and its square.
constexpr double C = 299792448.0;
constexpr double C2 = 8.98755149734871e16;
constexpr double TicksPerSecond = 1e7;
const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

/// The Kepler conversion of the creators: mean anomaly of ν in [0, 2π).
double meanOfTrue(double nu, double e) {
    double m = KeplerOrbit::meanFromTrue(nu, e);
    // One turn lifts a negative result into range: -π/2 becomes 3π/2.
    if (m < 0) m += TwoPi;
    return m;
}

/// Inclination and node of the plane whose normal is n, as the two-point fit reads them.
void planeOfNormal(const glm::dvec3& n, double& inclination, double& node) {
    // A normal along +y gives inclination π. A zero normal, which arises when start and end lie on
    // one line through the focus, has no direction to measure, so the inclination falls back to 0.
    inclination = glm::length(n) > 0 ? Pi - Utils::calculateVectorAngle(n, {0, 1, 0}) : 0;
    if (n.x * n.x + n.z * n.z > 0) {
        node = Utils::calculateVectorAngle({n.x, 0, n.z}, {0, 0, 1});
        if (node < 0) node += TwoPi;
    } else {
        // A vertical normal has no horizontal part to take the node from, so a fixed value is
        // used. The zero normal also lands here and gets 0.
        node = n.y > 0 ? Pi : 0;
    }
}

double seconds(DateTime start, DateTime end) {
    return static_cast<double>(end - start) / TicksPerSecond;
}

// A sum outside the range of DateTime is clamped to the end it overran instead of failing.
DateTime plusMilliseconds(DateTime date, int64_t ms) {
    const auto moved = date.tryAddTicks(ms * DateTime::TicksPerMillisecond);
    return moved ? *moved : (ms < 0 ? DateTime::minValue() : DateTime::maxValue());
}

}  // namespace

SpaceshipTrajectory::SpaceshipTrajectory() = default;

// A spacecraft is never removed from the fleet, so its trajectories end with the scene, whose
// line set may already be gone by then: reaching into it from here read freed memory.
SpaceshipTrajectory::~SpaceshipTrajectory() = default;

double SpaceshipTrajectory::calculateL1(const SpaceObject& parentObject,
                                        const SpaceObject& targetObject, double trueAnomaly) {
    // Places L1 one Hill radius inside the target's orbit, as a distance from the parent. With an
    // orbital distance of 149.6 million km and a Hill radius of 1.5 million km the result is 148.1
    // million km.
    return targetObject.calculateDistanceFromFocus(trueAnomaly) -
           Utils::calculateHillSphere(parentObject, targetObject);
}

// The conic creators call this so that yaw and roll flags from an earlier leg do not carry over
// when the same object is given a new trajectory.
void SpaceshipTrajectory::clearFlags() {
    invertedStartingRoll = invertedStartingYaw = invertYaw = invertRoll = false;
}

// Must run after longAscendingNode and inclination are final and before conic() or
// conicPosition(). Those two read only the cached values, so a changed angle has no effect on the
// motion until this is called again.
void SpaceshipTrajectory::fillCaches() {
    cosAscendingNode = std::cos(longAscendingNode);
    sinAscendingNode = std::sin(longAscendingNode);
    cosInclination = std::cos(inclination);
    sinInclination = std::sin(inclination);
}

void SpaceshipTrajectory::newLine() {
    // The destructor does not touch the line set, so the old line has to be removed here before
    // its object is replaced. Each creator initialises the new object right afterwards.
    if (trajectory) trajectory->removeLine();
    trajectory = std::make_unique<Trajectory>();
}

// Rebuilt from the members on each conic update. The argument of periapsis is read directly, while
// node and inclination come from the caches.
KeplerOrbit SpaceshipTrajectory::conic() const {
    return KeplerOrbit::fromCachedAngles(semimajorAxis, eccentricity, cosAscendingNode,
                                         sinAscendingNode, cosInclination, sinInclination,
                                         argPeriapsis);
}

// Gives the point at distance r in the current plane without using the leg's own shape. A circle
// has the same radius at every angle, so r can stand in as its semi-major axis. Callers pass u as
// true anomaly plus argument of periapsis.
glm::dvec3 SpaceshipTrajectory::conicPosition(double r, double u) const {
    // The argument of latitude is measured from the node: an orbit of ω = 0 at ν = u.
    const KeplerOrbit plane = KeplerOrbit::fromCachedAngles(
        r, 0, cosAscendingNode, sinAscendingNode, cosInclination, sinInclination, 0);
    return plane.position(u);
}

// ---------------------------------------------------------------------------------------
// Creators
// ---------------------------------------------------------------------------------------

void SpaceshipTrajectory::createTrajectory(SpaceObject* objectFocus, const glm::dvec3& start,
                                           const glm::dvec3& end, DateTime dateStart,
                                           DateTime dateEnd, double timeFactor,
                                           TrajectoryType type) {
    // Fits an arc through two points given relative to the focus. Both must be away from the
    // origin, because their lengths are divisors below, and dateEnd must be later than dateStart,
    // because T is a divisor too.
    _retrograde = false;
    clearFlags();
    startPosition = start;
    endPosition = end;
    trajectoryType = type;

    const double rs = static_cast<float>(glm::length(start));
    const double re = static_cast<float>(glm::length(end));
    const glm::dvec3 s = start / rs, en = end / re;
    const glm::dvec3 n = glm::cross(s, en);

    // First fit: the start point on the apse line (anomaly 0).
    planeOfNormal(n, inclination, longAscendingNode);
    fillCaches();
    // The start point sits at anomaly 0, so its angle from the node direction in the xz plane is
    // the argument of periapsis itself.
    argPeriapsis = Utils::calculateVectorAngle(start, {cosAscendingNode, 0, sinAscendingNode});
    if (argPeriapsis < 0) argPeriapsis += TwoPi;
    phaseIni = 0;
    const double alpha = Utils::calculateVectorAngle(start, end);
    // Folds the signed angle into a sweep of at most π and records in changedSign which way it
    // pointed. An alpha of -1 gives 1 directly; an alpha of +1 gives 5.28, which folds back to 1,
    // mirrors the periapsis and sets the flag.
    phaseEnd = alpha > 0 ? TwoPi - alpha : -alpha;
    if (phaseEnd > Pi) {
        phaseEnd = TwoPi - phaseEnd;
        argPeriapsis = TwoPi - argPeriapsis;
        changedSign = true;
    } else {
        changedSign = false;
    }
    // Solves r = p / (1 + e cos ν) for the start at ν = 0 and the end at ν = phaseEnd. For rs = 2,
    // re = 1 and a quarter turn, e = -1 / 2 = -0.5 and the semi-major axis is 0.5 * 2 / 0.75 =
    // 1.33. The negative e makes anomaly 0 the far apse, as a falling arc needs.
    double e = (re - rs) / (rs - re * std::cos(phaseEnd - phaseIni));
    semimajorAxis = (1 + e) * rs / (1 - e * e);
    eccentricity = e;

    // A rising arc would put the periapsis at the start and go round the wrong way (or a
    // near-parabola): fit again with the end point on the apse line and fly it backwards.
    if (e > 0 || e < -0.99) {
        // The normal is reversed because the arc is now fitted from end to start.
        planeOfNormal(-n, inclination, longAscendingNode);
        fillCaches();
        argPeriapsis = Utils::calculateVectorAngle(end, {cosAscendingNode, 0, sinAscendingNode});
        if (argPeriapsis < 0) argPeriapsis += TwoPi;
        double phi = Utils::calculateVectorAngle(start, end);
        if (phi < 0) phi += TwoPi;
        if (phi > Pi) {
            phi = TwoPi - phi;
            argPeriapsis = TwoPi - argPeriapsis;
            changedSign = true;
        } else {
            changedSign = false;
        }
        phaseIni = phi;
        phaseEnd = 0;
        // The same solution with the two radii exchanged. For rs = 1, re = 3 and a 60 degree
        // sweep, the first fit gives 2 / -0.5 = -4, a hyperbola that the -0.99 limit catches. This
        // one gives -2 / 2.5 = -0.8, an ellipse with its far apse at the end point.
        e = (rs - re) / (re - rs * std::cos(phi));
        semimajorAxis = (1 + e) * re / (1 - e * e);
        eccentricity = e;
    }

    startDate = dateStart;
    endDate = dateEnd;
    stopAccelerationV1 = startAccelerationV2 = dateEnd;
    T = seconds(dateStart, dateEnd);
    // Twice the flight time, so the modulo in update() cannot wrap inside the window. With a
    // single flight time the last tick would reduce to 0 and put the spacecraft back at the start.
    Period_ticks = 2 * (dateEnd - dateStart);

    if (type == TrajectoryType::landingTrajectory) {
        // Landing and lift-off keep true anomalies in the mean anomaly fields. update() knows this
        // from the trajectory type and skips the Kepler equation for them.
        meanAnomalyIni = phaseIni;
        meanAnomalyEnd = phaseEnd;
        phaseDiff = phaseEnd - phaseIni;
        // The rate w0 + aw * t^N falls to zero exactly at T, and its integral over the flight
        // equals phaseDiff. update() has the integrated exponent written out as 1.5, which is N +
        // 1 for N = 0.5, so the two places must change together.
        aw = -(N_landing + 1) * phaseDiff / (N_landing * std::pow(T, N_landing + 1));
        w0 = -aw * std::pow(T, N_landing);
    } else if (type == TrajectoryType::liftOffTrajectory) {
        w0 = 0;
        meanAnomalyIni = phaseIni;
        meanAnomalyEnd = phaseEnd;
        phaseDiff = phaseEnd - phaseIni;
        // Starts at rest and speeds up until the integral over T equals phaseDiff. The matching
        // exponent in update() is 2.5, that is N + 1 for N = 1.5.
        aw = (N_takeoff + 1) * phaseDiff / std::pow(T, N_takeoff + 1);
    } else {
        meanAnomalyIni = meanOfTrue(phaseIni, eccentricity);
        meanAnomalyEnd = meanOfTrue(phaseEnd, eccentricity);
        phaseDiff = meanAnomalyEnd - meanAnomalyIni;
        w0 = timeFactor * Pi / T;
        if (changedSign) w0 = -w0;
        // The rate changes linearly up to T / 2 and returns to w0 by T, which adds aw * T * T / 4
        // to the uniform part w0 * T. Solving for a total of phaseDiff gives this value.
        aw = 4 * (phaseDiff - w0 * T) / (T * T);
    }

    parentObject = objectFocus;
    newLine();
    trajectory->init(objectFocus, White, phaseIni, phaseEnd, semimajorAxis, eccentricity,
                     argPeriapsis, longAscendingNode, inclination);
    destinationName = objectFocus ? objectFocus->gameObject().name : "";
    // True after the second fit, whose anomaly runs from phi down to 0, and false after the first,
    // which runs up from 0.
    _retrograde = phaseIni > phaseEnd;
}

void SpaceshipTrajectory::createTrajectory(SpaceObject* /*objectOrigin*/, SpaceObject* objectDest,
                                           SpaceObject* objectFocus, DateTime dateStart,
                                           DateTime dateEnd, double distanceIni,
                                           double distanceEnd, double trajectoryInclination,
                                           double trajectoryArgPeriapsis,
                                           double trajectoryLongAscendingNode, double timeFactor,
                                           bool retrogradeTrajectory) {
    // Half an ellipse from one apse to the other. objectDest supplies only the name, and the
    // distances are measured from objectFocus.
    trajectoryType = TrajectoryType::orbitTrajectory;
    clearFlags();
    _retrograde = retrogradeTrajectory;
    inclination = std::fmod(trajectoryInclination, TwoPi);
    argPeriapsis = std::fmod(trajectoryArgPeriapsis, TwoPi);
    longAscendingNode = std::fmod(trajectoryLongAscendingNode, TwoPi);
    startDate = dateStart;
    endDate = dateEnd;
    stopAccelerationV1 = startAccelerationV2 = dateEnd;
    phaseIni = 0;
    phaseEnd = Pi;
    // Turning the plane by π and negating the argument of periapsis keeps the same ellipse and the
    // same starting apse but reverses the direction of travel. The anomaly can therefore still run
    // from 0 to π. The caches are filled only after this change.
    if (retrogradeTrajectory) {
        inclination -= Pi;
        argPeriapsis = -argPeriapsis;
    }
    fillCaches();
    // Distances 1 and 1.5 give a = 1.25 and e = 0.2, so the radius is 1 at anomaly 0 and 1.5 at π.
    // An inward transfer gives a negative e, which puts the far apse at the start.
    semimajorAxis = (distanceIni + distanceEnd) / 2;
    eccentricity = distanceIni + distanceEnd != 0
                       ? (distanceEnd - distanceIni) / (distanceIni + distanceEnd)
                       : 0;
    T = seconds(dateStart, dateEnd);
    // At the two apses mean and true anomaly coincide whatever the eccentricity, so no conversion
    // is needed.
    meanAnomalyIni = 0;
    meanAnomalyEnd = Pi;
    Period_ticks = 2 * (dateEnd - dateStart);
    phaseDiff = Pi;
    // An empty window (a degenerate phase) is never flown; its rates stay finite.
    w0 = T > 0 ? timeFactor * Pi / T : 0;
    // With timeFactor 0.5, w0 covers π / 2 over the flight and aw supplies the other π / 2. With
    // timeFactor 1, aw is zero and the rate is uniform.
    aw = T > 0 ? 4 * (phaseDiff - w0 * T) / (T * T) : 0;
    parentObject = objectFocus;
    newLine();
    trajectory->init(objectFocus, White, 0, Pi, semimajorAxis, eccentricity, argPeriapsis,
                     longAscendingNode, inclination);
    destinationName = objectDest ? objectDest->gameObject().name : "";
}

void SpaceshipTrajectory::createLandingTrajectory(
    SpaceObject* /*objectOrigin*/, SpaceObject* /*objectDest*/, SpaceObject* objectFocus,
    DateTime dateStart, DateTime dateEnd, double distanceIni, double distanceEnd,
    double trajectoryInclination, double trajectoryArgPeriapsis,
    double trajectoryLongAscendingNode, bool retrogradeTrajectory) {
    _retrograde = retrogradeTrajectory;
    clearFlags();
    trajectoryType = TrajectoryType::landingTrajectory;
    phaseIni = 0;
    inclination = std::fmod(trajectoryInclination, TwoPi);
    argPeriapsis = std::fmod(trajectoryArgPeriapsis, TwoPi);
    longAscendingNode = std::fmod(trajectoryLongAscendingNode, TwoPi);
    startDate = dateStart;
    endDate = dateEnd;
    fillCaches();
    // Here the direction is reversed by running the anomaly down to -π, with the plane angles left
    // as given, unlike the transfer and the stable orbit.
    phaseEnd = retrogradeTrajectory ? phaseIni - Pi : phaseIni + Pi;
    semimajorAxis = (distanceIni + distanceEnd) / 2;
    eccentricity = (distanceEnd - distanceIni) / (distanceIni + distanceEnd);
    T = seconds(dateStart, dateEnd);
    meanAnomalyIni = meanOfTrue(0, eccentricity);
    meanAnomalyEnd = meanOfTrue(Pi, eccentricity);
    Period_ticks = 2 * (dateEnd - dateStart);
    phaseDiff = retrogradeTrajectory ? meanAnomalyIni - meanAnomalyEnd
                                     : meanAnomalyEnd - meanAnomalyIni;
    // The prograde case gives aw = -3π / T^1.5 and w0 = 3π / T. At time T the integral in update()
    // is 3π - 3π / 1.5 = π, with the rate down to zero. The retrograde case is its mirror image.
    const double k = retrogradeTrajectory ? 3 * Pi / 2 : -3 * Pi / 2;
    aw = T > 0 ? k / (0.5 * std::pow(T, 1.5)) : 0;
    w0 = -aw * std::sqrt(T);
    parentObject = objectFocus;
    newLine();
    trajectory->init(objectFocus, White, phaseIni, phaseEnd, semimajorAxis, eccentricity,
                     argPeriapsis, longAscendingNode, inclination);
    destinationName = objectFocus ? objectFocus->gameObject().name : "";
    // Needs the caches filled above. The anomaly is measured from the periapsis, so the argument
    // of periapsis is added to count from the node.
    endPosition = conicPosition(distanceEnd, phaseEnd + argPeriapsis);
}

void SpaceshipTrajectory::createStableTrajectory(SpaceObject* spaceshipObject,
                                                 SpaceObject* parent, double a, double e,
                                                 double i, double w, double node,
                                                 DateTime dateStart, double period,
                                                 bool retrogradeTrajectory) {
    startDate = dateStart;
    endDate = DateTime::maxValue();
    // The dates mark the whole orbit as coasting: acceleration ends as it begins and never starts
    // again. With endDate at its maximum, update() keeps following the orbit indefinitely.
    stopAccelerationV1 = dateStart;
    startAccelerationV2 = DateTime::maxValue();
    clearFlags();
    _retrograde = retrogradeTrajectory;
    trajectoryType = TrajectoryType::orbitTrajectory;
    phaseIni = 0;
    argPeriapsis = std::fmod(retrogradeTrajectory ? -w : w, TwoPi);
    longAscendingNode = std::fmod(node, TwoPi);
    // The same reversal as in the transfer: plane turned by π, argument of periapsis negated.
    if (retrogradeTrajectory) i -= Pi;
    inclination = std::fmod(i, TwoPi);
    fillCaches();
    semimajorAxis = a;
    eccentricity = e;
    parentObject = parent;

    // The body gets the same elements and cached angles as this trajectory, so this has to follow
    // fillCaches() and the assignments above. A null body is allowed and leaves only the
    // trajectory set up.
    if (spaceshipObject) {
        SpaceObject& body = *spaceshipObject;
        body.inclination = inclination;
        body.parentSpaceObject = parent;
        body.cosAscendingNode = cosAscendingNode;
        body.sinAscendingNode = sinAscendingNode;
        body.cosInclination = cosInclination;
        body.sinInclination = sinInclination;
        body.semimajorAxis = semimajorAxis;
        body.longAscendingNode = longAscendingNode;
        body.argPeriapsis = argPeriapsis;
        body.eccentricity = eccentricity;
    }

    phaseEnd = TwoPi;
    meanAnomalyIni = meanOfTrue(phaseIni, eccentricity);
    meanAnomalyEnd = meanOfTrue(phaseEnd, eccentricity);
    T = period;
    // A zero aw selects the uniform branch of update(). A period of zero gives a zero rate, and
    // the spacecraft then stays at its starting anomaly.
    aw = 0;
    w0 = period > 0 ? TwoPi / period : 0;
    // One full turn in ticks of 100 ns, so update() wraps the elapsed time once per orbit.
    Period_ticks = static_cast<int64_t>(period / 1e-7);

    newLine();
    // The full orbit is drawn around the parent, as an arc over the whole turn.
    trajectory->init(parent, White, 0, TwoPi, semimajorAxis, eccentricity, argPeriapsis,
                     longAscendingNode, inclination);
    destinationName = parent ? parent->gameObject().name : "";
}

void SpaceshipTrajectory::createInterstellarTrajectory(
    const glm::dvec3& originPosition, SpaceObject* originParentObject,
    const glm::dvec3& destinationPosition, SpaceObject* destinationParent, DateTime dateStart,
    DateTime dateEnd, double v0, double vmax, double acceleration, bool fullTrajectory) {
    // startPosition is relative to the origin's parent and endPosition to the destination's
    // parent. update() depends on this, because it changes from one frame to the other halfway.
    startDate = dateStart;
    endDate = dateEnd;
    trajectoryType = TrajectoryType::interstellarTrajectory;
    V0 = v0;
    Vmax = vmax;
    a = acceleration;
    parentObject = originParentObject;
    destinationParentObject = destinationParent;
    startPosition = originPosition;

    const glm::dvec3 originAt =
        originParentObject ? glm::dvec3(originParentObject->transform().localPosition())
                           : glm::dvec3(0.0);
    const glm::dvec3 destinationAt =
        destinationParent ? glm::dvec3(destinationParent->transform().localPosition())
                          : glm::dvec3(0.0);
    // Moves the destination into the origin's frame for drawing. The difference of local positions
    // is meaningful only if both parents hang under the same scene node.
    const glm::dvec3 lineEnd = destinationPosition + (destinationAt - originAt);
    semimajorAxis = 1.4959999e9;
    eccentricity = 1;
    const glm::dvec3 between = destinationAt - originAt;
    // The direction runs between the two parents, not between the two end points. Parents at
    // practically the same place give a zero vector, since normalising would divide by zero.
    directionVector = glm::length(between) > 1e-5 ? glm::normalize(between) : glm::dvec3(0.0);
    newLine();
    trajectory->initLinearTrajectory(startPosition, lineEnd, originParentObject, White);
    endPosition = destinationPosition;

    // b is the length of the acceleration in seconds and d_acc the distance covered in it.
    double b = 0;
    if (Vmax >= C) {
        // In this regime distance and speed are both exp(t), so Vmax is reached after ln(Vmax)
        // seconds, about 19.5 for light speed, and d_acc equals Vmax in number.
        b = std::log(Vmax);
        d_acc = std::exp(b);
    } else if (Vmax < 0.1 * C) {
        b = (Vmax - V0) / a;
        d_acc = V0 * b + a * b * b / 2;
    } else {
        // Constant thrust raises γv linearly with time, so b is the change in γv divided by a.
        // From rest to 0.6 C, γ is 1.25 and γv is 0.75 C, giving b = 0.75 C / a where the
        // classical formula would give 0.6 C / a.
        gamma0 = 1 / std::sqrt(1 - V0 * V0 / C2);
        b = (Vmax / std::sqrt(1 - Vmax * Vmax / C2) - gamma0 * V0) / a;
        const double u = gamma0 * V0 + a * b;
        d_acc = (C2 / a) * (std::sqrt(u * u / C2 + 1) - gamma0);
        gammaMax = 1 / std::sqrt(1 - Vmax * Vmax / C2);
    }
    T_acc = static_cast<int64_t>(b * 1000);
    const int64_t totalMs = (dateEnd - dateStart) / DateTime::TicksPerMillisecond;
    // A full flight has a ramp at each end: 100 s with 20 s ramps leaves 60 s at Vmax. Otherwise
    // only the first ramp is taken off, the coast lasts 80 s, and the leg ends d_acc short of the
    // end point.
    T_vmax = fullTrajectory ? totalMs - 2 * T_acc : totalMs - T_acc;
    stopAccelerationV1 = plusMilliseconds(dateStart, T_acc);
    startAccelerationV2 = plusMilliseconds(dateEnd, -T_acc);
    destinationName = destinationParent ? destinationParent->gameObject().name : "";
}

// ---------------------------------------------------------------------------------------
// Motion
// ---------------------------------------------------------------------------------------

void SpaceshipTrajectory::update(int64_t currentTime) {
    if (!trajectory) return;
    // Outside the window the last computed state is left as it is.
    if (currentTime < startDate.ticks() || currentTime > endDate.ticks()) return;
    int64_t elapsedTicks = currentTime - startDate.ticks();

    if (trajectoryType == TrajectoryType::interstellarTrajectory) {
        const int64_t ems = elapsedTicks / DateTime::TicksPerMillisecond;
        const double f = static_cast<double>(ems) / 1000;
        const bool warp = Vmax >= C;
        double v = 0, d = 0;
        auto relativistic = [this](double t, double& speed, double& distance) {
            // u is γv and k is γ, so speed is their quotient. With u = 0.75 C, k is 1.25 and the
            // speed 0.6 C.
            const double u = a * t + V0 * gamma0;
            const double k = std::sqrt(u * u / C2 + 1);
            speed = u / k;
            distance = (C2 / a) * (k - gamma0);
        };
        if (ems < T_acc) {
            if (warp) {
                v = d = std::exp(f);
            } else {
                // The classical speed decides which formula applies. Below a tenth of C the two
                // differ by about half a percent at most when starting from rest.
                v = V0 + a * f;
                if (v > 0.1 * C)
                    relativistic(f, v, d);
                else
                    d = V0 * f + a * f * f / 2;
            }
        } else if (ems < T_acc + T_vmax / 2) {
            v = Vmax;
            d = Vmax * static_cast<double>(ems - T_acc) / 1000 + d_acc;
        } else if (ems < T_acc + T_vmax) {
            v = Vmax;
            // From the middle of the coast on, d is the distance still to go. With 20 s ramps and
            // a 60 s coast, at 70 s it is 10 s of travel at Vmax plus d_acc.
            d = Vmax * static_cast<double>(T_acc + T_vmax - ems) / 1000 + d_acc;
        } else {
            // Braking is the acceleration run backwards, so the time left to the end takes the
            // place of the time since the start.
            const double o = static_cast<double>(2 * T_acc + T_vmax - ems) / 1000;
            if (warp) {
                v = d = std::exp(o);
            } else if (Vmax > 0.1 * C) {
                relativistic(o, v, d);
            } else {
                v = V0 + a * o;
                d = V0 * o + a * o * o / 2;
            }
        }
        Vr = Vt = v;
        R = d;
        const glm::dvec3 originAt =
            parentObject ? glm::dvec3(parentObject->transform().localPosition()) : glm::dvec3(0);
        const glm::dvec3 destinationAt =
            destinationParentObject
                ? glm::dvec3(destinationParentObject->transform().localPosition())
                : glm::dvec3(0);
        // The leg is drawn from whichever end is nearer, so its single-precision points stay
        // small where the spacecraft is.
        if (ems < T_acc + T_vmax / 2) {
            // In this half currentPosition is relative to the origin's parent; in the other half
            // it is relative to the destination's parent and counted back from the end point.
            currentPosition = startPosition + directionVector * d;
            trajectory->updateLinearTrajectory(parentObject, startPosition, currentPosition,
                                               endPosition + (destinationAt - originAt));
        } else {
            currentPosition = endPosition - directionVector * d;
            trajectory->updateLinearTrajectory(destinationParentObject,
                                               startPosition + (originAt - destinationAt),
                                               currentPosition, endPosition);
        }
        semimajorAxis = R;
        return;
    }

    // Brings a stable orbit back into its first turn. The guard covers a leg with an empty window,
    // whose period is zero.
    if (Period_ticks != 0) elapsedTicks %= Period_ticks;
    const double t =
        static_cast<double>(elapsedTicks / DateTime::TicksPerMillisecond) / 1000.0;
    double M = 0;
    switch (trajectoryType) {
        case TrajectoryType::liftOffTrajectory:
            M = meanAnomalyIni + aw * std::pow(t, 2.5) / 2.5;
            break;
        case TrajectoryType::landingTrajectory:
            M = meanAnomalyIni + w0 * t + aw * std::pow(t, 1.5) / 1.5;
            break;
        default:
            // Without aw the rate is constant. Otherwise the first half integrates a rising or
            // falling rate and the second half its mirror image. The constant -aw * T * T / 4
            // makes both expressions agree at T / 2, so the spacecraft does not jump there.
            if (aw == 0)
                M = meanAnomalyIni + w0 * t;
            else if (t < T / 2)
                M = meanAnomalyIni + w0 * t + aw * t * t / 2;
            else
                M = meanAnomalyIni - aw * T * T / 4 + t * (aw * T + w0) - aw * t * t / 2;
            break;
    }
    meanAnomaly = M;
    if (trajectoryType == TrajectoryType::liftOffTrajectory ||
        trajectoryType == TrajectoryType::landingTrajectory) {
        // The creators of these two types laid out the rate in true anomaly, so M is already the
        // angle on the conic.
        trueAnomaly = M;
    } else {
        // Solves Kepler's equation for the eccentric anomaly and converts that to the true
        // anomaly, which the position needs.
        eccentricAnomaly = KeplerOrbit::eccentricAnomaly(M, eccentricity);
        trueAnomaly = KeplerOrbit::trueFromEccentric(eccentricAnomaly, eccentricity);
    }
    const KeplerOrbit orbit = conic();
    R = orbit.distanceFromFocus(trueAnomaly);
    currentPosition = orbit.position(trueAnomaly);
    trajectory->update(trueAnomaly, currentPosition);
}

// ---------------------------------------------------------------------------------------
// Line and queries
// ---------------------------------------------------------------------------------------

void SpaceshipTrajectory::draw() {
    // The line exists only once a creator has run; before that this and the calls below do nothing
    // or return zero or null.
    if (trajectory) trajectory->draw();
}

void SpaceshipTrajectory::disable() {
    if (trajectory) trajectory->disable();
}

void SpaceshipTrajectory::enable() {
    if (trajectory) trajectory->enable();
}

glm::dvec3 SpaceshipTrajectory::getDirectionVector() const {
    return trajectory ? trajectory->getDirectionVector() : glm::dvec3(0.0);
}

glm::dvec3 SpaceshipTrajectory::getLinearTrajectoryPosition() const {
    return trajectory ? trajectory->getLinearTrajectoryPosition() : glm::dvec3(0.0);
}

float SpaceshipTrajectory::getDistanceFromParent() const {
    // On an interstellar leg R is the distance along the line from the nearer end, with no radius
    // taken off. On a conic the result is the height above the parent's surface: 6771 km from the
    // centre of a 6371 km body gives 400 km.
    if (isLinearTrajectory()) return static_cast<float>(R);
    const double radius = parentObject ? parentObject->radius : 0.0;
    return static_cast<float>(glm::length(currentPosition) - radius);
}

GameObject* SpaceshipTrajectory::getParentSceneObject() const {
    return trajectory ? trajectory->getParentSceneObject() : nullptr;
}
