// The legs of the plan: which transfers a destination needs, their Hohmann figures, the
// capture and landing at the far end, and how a budget above the minimum shortens them.

#include "SpaceshipDesign/SpaceshipDesign.h"

#include "Constants.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace {

using Screen = SpaceshipDesignScreen;
using Kind = SpaceshipDesign::DestinationKind;

constexpr double Pi = 3.14159265358979323846;
constexpr double RadToDeg = 180.0 / Pi;
constexpr double MaxLewisDeltaV = 150000;  // m/s: the ion drive's thrust makes more pointless
// Multiplied by a radius in metres and divided by a period in days, this gives a speed in m/s:
// 6,371,000 m and 1 day make about 463 m/s.
constexpr double RotationToSurfaceSpeed = 2.0 * Pi / 86400.0;  // days → rad/s

double gm(const SpaceObject& body) {
    return static_cast<double>(Constants::G) * static_cast<double>(body.mass);
}

// Planet −1 stands for the system's barycentre and satellite −1 for the planet itself. A system
// index out of range gives null, which calculateTravelParameters() tests for the origin and the
// destination before any leg is worked out.
SpaceObject* bodyAt(int system, int planet, int satellite) {
    if (system < 0 || system >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return Universe::solarSystems[static_cast<size_t>(system)].getObject(planet, satellite);
}

// Without a parent to compute from, the radius stored in the body is used.
double hill(const SpaceObject* parent, const SpaceObject& body) {
    return parent ? Utils::calculateHillSphere(*parent, body) : body.hillSphereRadius;
}

// Prefers the component's total mass to the barycentre's own. A result of 0 makes mu 0, which the
// Hohmann helpers turn into zero figures.
double systemMass(int system) {
    if (system < 0 || system >= static_cast<int>(Universe::solarSystems.size())) return 0;
    const SolarSystem& s = Universe::solarSystems[static_cast<size_t>(system)];
    if (s.solarSystemComponent) return s.solarSystemComponent->totalMass;
    return s.barycenter ? s.barycenter->mass : 0.0;
}

// The Hohmann figures degrade to 0 rather than to NaN or infinity for a massless body or a
// zero radius, so a bad content value can never reach the screen or a date as NaN.
double firstBurn(double mu, double r1, double r2) {
    // Written as a negated test so that a NaN argument, which fails every comparison, is caught as
    // well.
    if (!(mu > 0 && r1 > 0 && r2 > 0)) return 0;
    // Difference between the circular speed at r1 and the transfer ellipse's speed there. The
    // absolute value serves both climbs and descents. With r2 = 7 r1 the burn is √1.75 − 1, about
    // 0.32 of the circular speed; with equal radii it is 0.
    return std::fabs(std::sqrt(mu / r1) * (std::sqrt(2 * r2 / (r1 + r2)) - 1));
}

double secondBurn(double mu, double r1, double r2) {
    if (!(mu > 0 && r1 > 0 && r2 > 0)) return 0;
    // The same difference at the arrival end: with r2 = 7 r1 it is 1 − √0.25, half the circular
    // speed at r2.
    return std::fabs(std::sqrt(mu / r2) * (1 - std::sqrt(2 * r1 / (r1 + r2))));
}

double halfTransferPeriod(double mu, double r1, double r2) {
    if (!(mu > 0) || !(r1 + r2 > 0)) return 0;
    const double a = r1 + r2;
    // Half of Kepler's period for a semi-major axis of (r1 + r2) / 2. Here a is the whole sum, so
    // its cube is 8 times too large and the 8 under the root makes up for it.
    return Pi * std::sqrt(a * a * a / (8 * mu));
}

bool isPlanetMoonPair() {
    // Planet to its own moon or moon to its own planet: exactly one of them is a moon.
    return SpaceshipDesign::destinationKind() == Kind::LocalTransfer &&
           (SpaceshipDesign::originSatelliteIndex == -1) !=
               (SpaceshipDesign::destinationSatelliteIndex == -1);
}

}  // namespace

// Runs before each plan is worked out, so a branch that skips a leg leaves zeros there instead of
// the previous destination's figures.
void SpaceshipDesign::resetLegs() {
    minTransitDeltaV = minTransitDeltaV1 = minTransitDeltaV2 = 0;
    finalTransitDeltaV = finalTransitDeltaV1 = finalTransitDeltaV2 = transitTime = 0;
    minCaptureDeltaV = minCaptureDeltaV1 = minCaptureDeltaV2 = 0;
    finalCaptureDeltaV = finalCaptureDeltaV1 = finalCaptureDeltaV2 = captureTime = 0;
    minLandingDeltaV = minLandingDeltaV1 = minLandingDeltaV2 = 0;
    finalLandingDeltaV = landingTime = 0;
    launchTime = minLaunchDeltaV = totalTravelTime = 0;
    minSpaceshipDeltaV = 0;
    // A branch without a budget distribution keeps Hohmann durations; a factor left over from
    // an earlier destination would otherwise be published and flown.
    transitSpeedFactor = captureSpeedFactor = 1;
}

// Distance from the body's centre at which the capture ends: a fixed multiple of the radius before
// a landing, otherwise the chosen altitude above the surface. It reads the screen's altitude, so
// calculateTravelParameters() must have clamped that first.
double SpaceshipDesign::targetRadius(const SpaceObject& body) const {
    const double r = body.radius;
    if (mission == MissionType::Landing)
        return static_cast<double>(Constants::landingOrbitRadius) * r;
    return Screen::orbitAltitude + r;
}

// Works out the whole plan from the current indices and the screen's inputs: limits first, then
// the legs for the kind of destination, then launch, date and publication. If a body is missing or
// the origin is no planet or moon, it returns before resetLegs(), so the previous figures and the
// published plan stay as they were.
void SpaceshipDesign::calculateTravelParameters() {
    origin = bodyAt(originSolarSystemIndex, originPlanetIndex, originSatelliteIndex);
    destination =
        bodyAt(destinationSolarSystemIndex, destinationPlanetIndex, destinationSatelliteIndex);
    // A plan starts from a planet or a moon; anything else has nothing to lift off from.
    if (origin == nullptr || destination == nullptr || originPlanetIndex < 0) return;

    // Preparation.
    resetLegs();
    deltaV = Screen::deltaV;
    spacecraftSpecificImpulse = Screen::spacecraftSpecificImpulse;
    const Kind kind = destinationKind();

    // Orbit altitude of the destination, within what the body allows.
    orbitAltitude = Screen::orbitAltitude;
    Screen::minOrbitAltitude = Utils::minOrbitAltitude(*destination);
    Screen::maxOrbitAltitude = Utils::maxOrbitAltitude(*destination);
    if (orbitAltitude < Screen::minOrbitAltitude) orbitAltitude = Screen::minOrbitAltitude;
    if (orbitAltitude > Screen::maxOrbitAltitude) orbitAltitude = Screen::maxOrbitAltitude;
    // The clamped value goes back to the screen because targetRadius() and the branches below read
    // it from there. The upper limit is applied last, so it wins if the two limits cross.
    Screen::orbitAltitude = orbitAltitude;
    orbitInclination = 0;

    // Ceiling of the budget: what the largest propellant load could give.
    const double c = Constants::c;
    const double g0 = Constants::g0;
    const double isp = spacecraftSpecificImpulse;
    const double k =
        (spacecraftMass + static_cast<double>(Constants::MaxFuelMass)) / spacecraftMass;
    // The logarithm of the full-to-empty mass ratio k feeds the rocket equation. Taking the root
    // first halves it for an interstellar trip, which has to spend propellant on speeding up and
    // again on slowing down: k = 4 gives ln 2 instead of ln 4.
    const double x = kind == Kind::Interstellar ? std::log(std::sqrt(k)) : std::log(k);
    double ceiling = 0;
    // Above the threshold isp is used as an exhaust speed in m/s, and tanh keeps the result below
    // c. Otherwise it is in seconds and needs g0. A launch to orbit keeps the ceiling at 0, as it
    // has no transfer to budget for.
    if (kind != Kind::LaunchToOrbit)
        ceiling = isp > SpacecraftCatalogue::ExhaustSpeedThreshold ? c * std::tanh(x * isp / c)
                                                                   : x * isp * g0;
    if (spaceshipType == SpaceshipModelType::LewisIonRocket)
        ceiling = std::min(ceiling, MaxLewisDeltaV);
    // Replaces the propellant-based ceiling altogether, so it has to follow the rocket equation.
    if (spaceshipType == SpaceshipModelType::WarpShip) ceiling = Constants::MaxWarpSpeed;
    maxSpaceshipDeltaV = ceiling;
    deltaV = std::min(deltaV, maxSpaceshipDeltaV);

    // The transfer branches pass their inputs to the helpers through the fields mu,
    // originOrbitRadius and destinationOrbitRadius. They load them for the transit, call
    // calculateTransitParameters(), and only then reload them for the capture about another body.
    // Reloading earlier would compute the transit with the wrong centre.
    switch (kind) {
        case Kind::LaunchToOrbit:
            // Written to the plan and the screen together, so a landing chosen for an earlier
            // destination does not linger in either.
            mission = Screen::mission = MissionType::Orbit;
            orbitInclination = Screen::orbitInclination;
            // Both hold a distance from the body's centre, not a height above the surface.
            launchOrbitAltitude = destinationOrbitAltitude =
                Screen::orbitAltitude + destination->radius;
            break;

        case Kind::LocalTransfer: {
            SpaceObject& planet = *bodyAt(originSolarSystemIndex, originPlanetIndex, -1);
            // Planet to moon: the transit climbs from low orbit to the near edge of the moon's
            // sphere of influence, and the capture starts at that edge with the moon as centre.
            if (originSatelliteIndex == -1) {
                SpaceObject& moon = *destination;
                const double rH = hill(&planet, moon);
                orbitInclination = moon.inclination * RadToDeg;
                mu = gm(planet);
                originOrbitRadius = static_cast<double>(Constants::lowOrbitRadius) * planet.radius;
                destinationOrbitRadius = moon.semimajorAxis - rH;
                calculateTransitParameters();
                mu = gm(moon);
                originOrbitRadius = rH;
                arriveAt(moon);
            } else if (destinationSatelliteIndex == -1) {
                // Moon to planet: the transit only climbs to the edge of the moon's sphere. The
                // descent from there, a distance of semimajorAxis − rH from the planet, is the
                // capture.
                SpaceObject& moon = *origin;
                const double rH = hill(&planet, moon);
                orbitInclination = planet.inclination * RadToDeg;
                mu = gm(moon);
                originOrbitRadius = static_cast<double>(Constants::lowOrbitRadius) * moon.radius;
                destinationOrbitRadius = rH;
                calculateTransitParameters();
                mu = gm(planet);
                originOrbitRadius = moon.semimajorAxis - rH;
                arriveAt(planet);
            } else {
                // Moon to moon: the transit is an ellipse about their common planet, starting at
                // the origin moon's own orbit.
                SpaceObject& moon = *destination;
                const double rH = hill(&planet, moon);
                orbitInclination = moon.inclination * RadToDeg;
                mu = gm(planet);
                originOrbitRadius = origin->semimajorAxis;
                destinationOrbitRadius = moon.semimajorAxis + rH;
                calculateTransitParameters();
                mu = gm(moon);
                originOrbitRadius = rH;
                arriveAt(moon);
            }
            break;
        }

        // An orbit about the star itself: the screen's orbit altitude is the distance from the
        // centre, and there is no body to be captured by or to land on. That is why it calls
        // adjustTravelTimes() directly instead of arriveAt().
        case Kind::StarSystemOrbit: {
            const SpaceObject& originPlanet =
                *bodyAt(originSolarSystemIndex, originPlanetIndex, -1);
            const double rHo = hill(origin->parentSpaceObject, *origin);
            const double ao = originPlanet.semimajorAxis;
            const double A = Screen::orbitAltitude;
            mu = static_cast<double>(Constants::G) * systemMass(destinationSolarSystemIndex);
            // Departs from the edge of the origin's sphere that faces the target orbit: the outer
            // edge when going outwards, the inner one when going inwards.
            originOrbitRadius = ao < A ? ao + rHo : ao - rHo;
            destinationOrbitRadius = A;
            destinationOrbitAltitude = A;
            calculateTransitParameters();
            minCaptureDeltaV = minCaptureDeltaV1 = minCaptureDeltaV2 = captureTime = 0;
            minLandingDeltaV = landingTime = 0;
            adjustTravelTimes();
            break;
        }

        case Kind::PlanetaryTransfer: {
            const SpaceObject& originPlanet =
                *bodyAt(originSolarSystemIndex, originPlanetIndex, -1);
            SpaceObject& P = *bodyAt(destinationSolarSystemIndex, destinationPlanetIndex, -1);
            const SolarSystem& system =
                Universe::solarSystems[static_cast<size_t>(destinationSolarSystemIndex)];
            const double rHo = hill(origin->parentSpaceObject, *origin);
            const double rHP = hill(system.barycenter, P);
            const double ao = originPlanet.semimajorAxis;
            const double aP = P.semimajorAxis;
            mu = static_cast<double>(Constants::G) * systemMass(destinationSolarSystemIndex);
            // Both ends use the edges that face each other. From an orbit of 1.0 with a sphere of
            // 0.01 to one of 1.5 with a sphere of 0.007, the transit runs from 1.01 to 1.493; the
            // return trip runs from 1.493 to 1.01.
            originOrbitRadius = ao < aP ? ao + rHo : ao - rHo;
            destinationOrbitRadius = ao < aP ? aP - rHP : aP + rHP;
            calculateTransitParameters();
            if (destinationSatelliteIndex == -1) {
                mu = gm(P);
                originOrbitRadius = rHP;
                arriveAt(P);
            } else {
                // For a moon of another planet the capture is still about the planet, from the
                // edge of its sphere to the moon's orbit, so arriveAt() does not fit. Only a
                // landing switches mu and destinationObjectTmp to the moon.
                SpaceObject& moon = *destination;
                mu = gm(P);
                originOrbitRadius = rHP;
                destinationOrbitRadius = moon.semimajorAxis + hill(&P, moon);
                destinationObjectTmp = &P;
                calculateCaptureParameters();
                if (mission == MissionType::Landing) {
                    mu = gm(moon);
                    originOrbitRadius =
                        static_cast<double>(Constants::landingOrbitRadius) * moon.radius;
                    destinationOrbitRadius = moon.radius;
                    destinationObjectTmp = &moon;
                    calculateLandingParameters();
                } else {
                    minLandingDeltaV = landingTime = 0;
                }
                adjustTravelTimes();
            }
            break;
        }

        case Kind::Interstellar:
            calculateInterstellarLeg();
            break;
    }

    // These three come after the switch because they complete the plan, and publish() is last so
    // that it follows every calculation.
    calculateLiftOffAndLaunch(kind);
    calculateLaunchDate();
    publish();
}

// Capture, optional landing and budget for an arrival at one body. The caller must have run
// calculateTransitParameters() and then set mu to this body's and originOrbitRadius to the
// starting distance from its centre. Both radii are overwritten when landing. It ends with
// adjustTravelTimes(), so nothing may change the legs after it.
void SpaceshipDesign::arriveAt(SpaceObject& body) {
    destinationObjectTmp = &body;
    destinationOrbitRadius = targetRadius(body);
    calculateCaptureParameters();
    if (mission == MissionType::Landing) {
        originOrbitRadius = static_cast<double>(Constants::landingOrbitRadius) * body.radius;
        destinationOrbitRadius = body.radius;
        calculateLandingParameters();
    } else {
        minLandingDeltaV = landingTime = 0;
    }
    adjustTravelTimes();
}

void SpaceshipDesign::calculateTransitParameters() {
    const double r1 = originOrbitRadius, r2 = destinationOrbitRadius;
    minTransitDeltaV1 = firstBurn(mu, r1, r2);
    // Kept aside for calculateCaptureParameters(), which merges it into the first capture burn.
    minTransitDeltaV2 = secondBurn(mu, r1, r2);
    minTransitDeltaV = minTransitDeltaV1;  // the arrival burn is settled by the capture
    transitTime = halfTransferPeriod(mu, r1, r2);
}

// Needs the transit's arrival burn still in minTransitDeltaV2, along with mu and the radii of the
// capture itself.
void SpaceshipDesign::calculateCaptureParameters() {
    const double r1 = originOrbitRadius, r2 = destinationOrbitRadius;
    const double s = mu > 0 && r1 > 0 ? std::sqrt(mu / r1) : 0;
    const double h1 = firstBurn(mu, r1, r2);
    if (minTransitDeltaV2 > 0) {
        // Arrival and capture become one burn, found from the arrival speed, the circular speed s
        // and the Hohmann burn h1: 3000, 500 and 200 m/s give 2300. The arrival burn is then
        // cleared so that it is not counted a second time.
        minCaptureDeltaV1 = std::fabs(minTransitDeltaV2 - s - h1);
        minTransitDeltaV2 = 0;
    } else {
        minCaptureDeltaV1 = std::fabs(s - h1);
    }
    minCaptureDeltaV2 = secondBurn(mu, r1, r2);
    minCaptureDeltaV = minCaptureDeltaV1 + minCaptureDeltaV2;
    captureTime = halfTransferPeriod(mu, r1, r2);
}

// Descent from the landing orbit to the surface of destinationObjectTmp. That pointer, mu and both
// radii must already describe the body landed on.
void SpaceshipDesign::calculateLandingParameters() {
    const SpaceObject& body = *destinationObjectTmp;
    const double r1 = originOrbitRadius, r2 = destinationOrbitRadius;
    const bool lewis = spaceshipType == SpaceshipModelType::LewisIonRocket;
    minLandingDeltaV1 = firstBurn(mu, r1, r2);
    minLandingDeltaV2 = 0;
    landingTime = halfTransferPeriod(mu, r1, r2) * (lewis ? 0.4 : 1.0);

    // Touch-down: match the turning surface from orbit, plus the Hohmann arrival burn.
    double touchDown = 0;
    // The test avoids dividing by zero for a body without rotation; a negative period lowers the
    // sum.
    if (body.rotationPeriod != 0) touchDown += RotationToSurfaceSpeed * r2 / body.rotationPeriod;
    if (r2 > 0) touchDown += std::sqrt(gm(body) / r2);
    touchDown += secondBurn(mu, r1, r2);

    // Without air the engines do all the braking, and the return skips every atmospheric
    // adjustment below.
    if (!body.hasAtmosphere()) {
        minLandingDeltaV2 = touchDown;
        minLandingDeltaV = minLandingDeltaV1 + touchDown;
        return;
    }
    landingTime *= 0.7;
    const double p = body.atmosphericPressure;
    if (p >= 0 && p < 1) {
        // A thin atmosphere brakes part of the way; a dense one (or no surface) all of it.
        touchDown *= 1 - std::sqrt(p);
        // The total is taken before the next line adds a tenth of the touch-down to the first
        // burn, so swapping the two would raise the minimum budget.
        minLandingDeltaV = minLandingDeltaV1 + touchDown;
        minLandingDeltaV1 += 0.1 * touchDown;
        minLandingDeltaV2 = touchDown;
    } else {
        minLandingDeltaV = minLandingDeltaV1;
    }
    // Sets a floor under the second burn, equal to braking at 0.15 g for the whole landing: 1000 s
    // gives about 1470 m/s.
    if (lewis)
        minLandingDeltaV2 =
            std::max(minLandingDeltaV2, landingTime * static_cast<double>(Constants::g0) * 0.15);
}

// Fits the budget between its limits, then spends what exceeds the minimum on shortening the
// transit and, between a planet and its moon, the capture. All legs must be final before the call,
// and it may run only once per plan, because it scales the times in place.
void SpaceshipDesign::adjustTravelTimes() {
    minSpaceshipDeltaV = minTransitDeltaV + minCaptureDeltaV + minLandingDeltaV;
    totalTravelTime = transitTime + captureTime + landingTime;

    double ro = 0, rd = 0;
    // Within one planet's family the distances are measured from that planet, whose own end counts
    // as its radius. Otherwise they are measured from the star.
    if (destinationSolarSystemIndex == originSolarSystemIndex &&
        destinationPlanetIndex == originPlanetIndex) {
        ro = originSatelliteIndex == -1 ? origin->radius : origin->semimajorAxis;
        rd = destinationSatelliteIndex == -1 ? destination->radius : destination->semimajorAxis;
    } else {
        ro = bodyAt(originSolarSystemIndex, originPlanetIndex, -1)->semimajorAxis;
        rd = destinationPlanetIndex == -1
                 ? destinationOrbitAltitude
                 : bodyAt(destinationSolarSystemIndex, destinationPlanetIndex, -1)->semimajorAxis;
    }
    // The fastest a 2 g burn to half-way and back could make this distance worth.
    const double vMax =
        std::sqrt(std::fabs(rd - ro) * static_cast<double>(Constants::liftOffAcceleration));
    // A burn at acceleration a over half of a distance d reaches √(a·d), hence no factor 2 under
    // the root. The minimum is applied after the ceiling, so a plan always gets at least what its
    // legs need, even when that exceeds the ceiling.
    maxSpaceshipDeltaV = std::min(maxSpaceshipDeltaV, vMax);
    deltaV = std::min(deltaV, maxSpaceshipDeltaV);
    deltaV = std::max(deltaV, minSpaceshipDeltaV);

    // Share of the surplus that goes to the transit. A transit of 300,000 s and a capture of
    // 100,000 s give 0.75, so of 4000 m/s spare the transit gets 3000 and the capture 1000. Other
    // routes give the transit everything.
    const double q = isPlanetMoonPair() && transitTime + captureTime > 0
                         ? transitTime / (transitTime + captureTime)
                         : 1.0;
    const double surplus = deltaV - minSpaceshipDeltaV;
    // k grows without bound as vMax → 0, which makes the shortening vanish.
    const double k = vMax > 0 ? 2 * deltaV / vMax + 2 : 0;
    // Only a k-th of the surplus counts towards the shortening. With a transit minimum of 3000 m/s
    // as the whole minimum, a budget of 5000 and vMax of 10,000, k is 3, the share is 667 and the
    // transit lasts 3000 / 3667, about 0.82 of its Hohmann time.
    const double transitShare = k > 0 ? surplus * q / k : 0;
    const double y = surplus * (1 - q);
    const double captureShare = k > 0 ? y / k : 0;

    transitSpeedFactor = minTransitDeltaV + transitShare > 0
                             ? minTransitDeltaV / (minTransitDeltaV + transitShare)
                             : 1.0;
    captureSpeedFactor =
        minCaptureDeltaV > 0 ? minCaptureDeltaV / (captureShare + minCaptureDeltaV) : 1.0;

    finalLandingDeltaV = minLandingDeltaV;
    // The full surplus is spent here, not the k-th used for the times, and each leg's part is
    // halved between its two burns. The landing gets none.
    finalTransitDeltaV = minTransitDeltaV + surplus * q;
    finalCaptureDeltaV = minCaptureDeltaV + y;
    finalTransitDeltaV1 = minTransitDeltaV1 + surplus * q / 2;
    finalTransitDeltaV2 = minTransitDeltaV2 + surplus * q / 2;
    finalCaptureDeltaV1 = minCaptureDeltaV1 + y / 2;
    finalCaptureDeltaV2 = minCaptureDeltaV2 + y / 2;

    transitTime *= transitSpeedFactor;
    captureTime *= captureSpeedFactor;
    totalTravelTime = transitTime + captureTime + landingTime;
}

// Speeds up, coasts and brakes along a straight line between two systems, without a Hohmann
// transit. It sets the final figures itself and never reaches adjustTravelTimes(), so both speed
// factors stay at 1.
void SpaceshipDesign::calculateInterstellarLeg() {
    const SolarSystem& from = Universe::solarSystems[static_cast<size_t>(originSolarSystemIndex)];
    const SolarSystem& to =
        Universe::solarSystems[static_cast<size_t>(destinationSolarSystemIndex)];
    SpaceObject& D = *destination;  // the barycentre when the planet index is −1
    const bool toBarycentre = destinationPlanetIndex == -1;
    const double muD = gm(D);
    const double r2 = toBarycentre ? Screen::orbitAltitude : targetRadius(D);
    // For a barycentre the edge and the final orbit coincide, which leaves no capture to compute.
    const double rHD = toBarycentre ? r2 : hill(D.parentSpaceObject, D);

    // Capture: from the edge of the destination's sphere down to the final orbit.
    if (!toBarycentre) {
        minCaptureDeltaV1 = firstBurn(muD, rHD, r2);
        minCaptureDeltaV2 = secondBurn(muD, rHD, r2);
        minCaptureDeltaV = minCaptureDeltaV1 + minCaptureDeltaV2;
        captureTime = halfTransferPeriod(muD, rHD, r2);
    }
    if (mission == MissionType::Landing) {
        // The capture above used the local muD; the landing helper reads the field, so it has to
        // be set here.
        mu = muD;
        originOrbitRadius = static_cast<double>(Constants::landingOrbitRadius) * D.radius;
        destinationOrbitRadius = D.radius;
        destinationObjectTmp = &D;
        calculateLandingParameters();
    } else {
        minLandingDeltaV = landingTime = 0;
    }

    // Departure: escape from the origin star at the origin planet's orbit.
    const SpaceObject& originPlanet = *bodyAt(originSolarSystemIndex, originPlanetIndex, -1);
    const double ao = originPlanet.semimajorAxis;
    const double starMass =
        originPlanet.parentSpaceObject ? originPlanet.parentSpaceObject->mass : 0.0;
    // Escape speed √(2GM/a), about 42,100 m/s for the Sun at Earth's distance. Without a parent
    // star it is 0.
    minTransitDeltaV1 = minTransitDeltaV =
        ao > 0 ? std::sqrt(2 * static_cast<double>(Constants::G) * starMass / ao) : 0.0;
    minTransitDeltaV2 = 0;

    // The systems' objects sit at their positions in the root's frame, metres (the root's scale
    // is the display scale, so this is the scene distance divided by it).
    const glm::dvec3 a(from.solarSystemObject ? from.solarSystemObject->transform().localPosition()
                                              : glm::vec3(0.0f));
    const glm::dvec3 b(to.solarSystemObject ? to.solarSystemObject->transform().localPosition()
                                            : glm::vec3(0.0f));
    // Worked out in double precision, since squaring distances above about 1.8e19 m would overflow
    // a float.
    const double L = glm::length(b - a);

    const double c = Constants::c;
    const double g0 = Constants::g0;
    minSpaceshipDeltaV = minTransitDeltaV;
    double v = 0, ta = 0, da = 0;
    if (spaceshipType == SpaceshipModelType::WarpShip) {
        // The drive's speed grows as e^t. Below the escape speed (or below 1 m/s, where ln v
        // turns negative) the ship could not leave, so the budget is raised to that minimum.
        deltaV = std::max({deltaV, minSpaceshipDeltaV, 1.0});
        v = deltaV;
        // Inverse of v = e^t: 1e12 m/s takes about 27.6 s. The distance covered is the integral of
        // e^t, which is practically v itself.
        ta = std::log(v);
        da = v;
    } else {
        // One g of proper acceleration from the speed at the origin's sphere of influence.
        const double rHo = hill(origin->parentSpaceObject, *origin);
        const double v0 = rHo > 0 ? std::sqrt(gm(originPlanet) / rHo) : 0.0;
        const double gamma0 = 1 / std::sqrt(1 - v0 * v0 / (c * c));
        const double u0 = gamma0 * v0;
        // Under constant proper acceleration the Lorentz factor grows linearly with distance, by
        // g0·d/c². Half of L gives the highest speed that still leaves room to brake: over 4
        // light-years from near rest gammaMid is about 3.06 and vMid about 0.945 c.
        const double gammaMid = gamma0 + L * g0 / (2 * c * c);
        const double uMid = std::sqrt(gammaMid * gammaMid - 1) * c;
        const double vMid = 0.9999 * uMid / std::sqrt(1 + uMid * uMid / (c * c));
        if (maxSpaceshipDeltaV > vMid) {
            maxSpaceshipDeltaV = vMid;
            deltaV = std::min(deltaV, maxSpaceshipDeltaV);
        }
        // As in adjustTravelTimes(), the minimum is applied last and wins over the ceiling.
        if (minSpaceshipDeltaV > deltaV) deltaV = minSpaceshipDeltaV;
        v = deltaV;
        // Below a tenth of c the Newtonian formulas are used. Above it, gamma·v grows by g0 each
        // second and the distance follows from the gain in gamma. Capping v/c just under 1 keeps
        // the root from reaching zero.
        if (v < 0.1 * c) {
            ta = (v - v0) / g0;
            da = v0 * ta + g0 * ta * ta / 2;
        } else {
            const double gammaV =
                1 / std::sqrt(1 - std::min(v / c, 1 - 1e-15) * std::min(v / c, 1 - 1e-15));
            ta = (gammaV * v - u0) / g0;
            const double u1 = u0 + g0 * ta;
            da = (std::sqrt(1 + u1 * u1 / (c * c)) - gamma0) * c * c / g0;
        }
    }

    finalTransitDeltaV = v;
    // Equal times for speeding up and braking, plus the coast over what the two burns leave of L.
    transitTime = v > 0 ? 2 * ta + (L - 2 * da) / v : 0;
    finalLandingDeltaV = minLandingDeltaV;
    finalCaptureDeltaV1 = minCaptureDeltaV1;
    finalCaptureDeltaV2 = minCaptureDeltaV2;
    finalTransitDeltaV1 = v;
    const double w = rHD > 0 && muD > 0 ? std::sqrt(muD / rHD) : 0.0;
    // Braking from cruise to w, the circular speed at the edge of the destination's sphere. The
    // capture total below already contains this braking, so the two must not be added.
    finalTransitDeltaV2 = std::fabs(v - w);
    finalCaptureDeltaV = std::fabs(v + minCaptureDeltaV1 + minCaptureDeltaV2 - w);
    totalTravelTime = transitTime + captureTime + landingTime;
}
