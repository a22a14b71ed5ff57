// Turning the published plan into the five flight phases of a mission: the nine geometries,
// the lift-off and landing arcs, and the engine-burn dates.

#include "SpaceObjects/Spaceship.h"

#include "Constants.h"
#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceshipAnimation.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using Screen = SpaceshipDesignScreen;

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;
constexpr double G = Constants::G;
constexpr double C = 299792448.0;
constexpr double g0 = 9.80665;
constexpr double LaunchAcceleration = 19.6133;  // m/s², 2 g0
constexpr double ParkingRadius = 1.0156786;     // body radii
constexpr double LowOrbitRadius = 1.065;        // body radii
constexpr double LiftOffArc = 0.005235987964042449;  // rad, 0.3°
constexpr double GlideArc = Pi / 3;                   // rad, 60°
constexpr double IonArc = 0.019198621771937627;       // rad, 1.1°

DateTime later(DateTime date, double secondsLater) {
    const double ticks = secondsLater * 1e7;
    if (!std::isfinite(ticks)) return secondsLater < 0 ? DateTime::minValue() : DateTime::maxValue();
    const auto moved = date.tryAddTicks(static_cast<int64_t>(ticks));
    return moved ? *moved : (ticks < 0 ? DateTime::minValue() : DateTime::maxValue());
}

double massOf(const SpaceObject& body) {
    if (body.mass > 0) return body.mass;
    // A barycentre weighs what its stars weigh.
    if (const auto* system = body.gameObject().getComponent<StarSystemObject>())
        return system->totalMass;
    return 0;
}

/// P(a, X): the period of an orbit of radius a around X, s.
double period(double a, const SpaceObject& body) {
    const double m = massOf(body);
    return m > 0 ? TwoPi * std::sqrt(a * a * a / (G * m)) : 0;
}

double radius(const SpaceObject& body) {
    return body.radius;
}

/// Position of a body at a date relative to the root of its chain of parents (its system's
/// barycentre), metres.
glm::dvec3 absolutePosition(const SpaceObject* body, DateTime date) {
    glm::dvec3 p(0.0);
    for (int guard = 0; body && guard < 8; ++guard) {
        if (body->objectType == spaceObjectType::STAR_SYSTEM) break;
        if (body->semimajorAxis != 0) p += body->calculatePosition(date);
        body = body->parentSpaceObject;
    }
    return p;
}

/// Position of body relative to focus at a date, metres.
glm::dvec3 relativePosition(const SpaceObject& body, const SpaceObject& focus, DateTime date) {
    return absolutePosition(&body, date) - absolutePosition(&focus, date);
}

/// The plane and argument of latitude of a moon's (or planet's) place around its parent at a
/// date, read from its motion in the scene frame: the scene's conic formulas know no tilted
/// reference plane, so entered elements (the Moon's are referred to the ecliptic) are read
/// back as the scene sees them.
struct PlaceInOrbit {
    double inclination = 0, node = 0, argument = 0, distance = 0;
};

PlaceInOrbit placeAt(const SpaceObject& body, DateTime date) {
    const glm::dvec3 p = body.calculatePosition(date);
    const glm::dvec3 ahead = body.calculatePosition(later(date, 60));
    const glm::dvec3 behind = body.calculatePosition(later(date, -60));
    const glm::dvec3 v = (ahead - behind) / 120.0;
    PlaceInOrbit place;
    place.distance = glm::length(p);
    KeplerElements el;
    double nu = 0;
    const double mu = body.gravitationalParameter();
    KeplerOrbit::fromState(p, v, mu > 0 ? mu : 1.0, &nu, &el);
    place.inclination = el.inclination_rad;
    place.node = el.longAscendingNode_rad;
    place.argument = nu + el.argPeriapsis_rad;
    return place;
}

/// The plane of the climb out of the origin towards another star: an ellipse from the
/// parking orbit to the edge of the Hill sphere whose far end is flown straight at the
/// target. Any such ellipse has its line of apsides at right angles to the target's
/// direction; of these one that starts in daylight is taken, so the rocket
/// stands on its pad in daylight whatever the target and the season (a plane tied to the
/// target's direction alone put the pad on the night side for half the year).
constexpr double PadSunSine = 0.6427876096865394;  // sin 40°, the Sun's height over the pad

struct ClimbPlane {
    double inclination = 0, node = 0, argPeriapsis = 0;
    glm::dvec3 farEnd{0.0};  ///< unit vector from the origin to the climb's far end
};

ClimbPlane climbTowards(const glm::dvec3& target, const glm::dvec3& sun) {
    const glm::dvec3 t = glm::normalize(target);
    // Without a Sun to go by: the plane that meets the reference plane at right angles to
    // the target's direction.
    ClimbPlane plane;
    plane.inclination = std::atan2(t.y, std::sqrt(t.x * t.x + t.z * t.z));
    plane.node = std::atan2(t.z, t.x) - Pi / 2;
    plane.argPeriapsis = Pi;
    plane.farEnd = glm::dvec3(std::cos(plane.node), 0, std::sin(plane.node));
    const double sunLength = glm::length(sun);
    if (!(sunLength > 0)) return plane;
    const glm::dvec3 across = sun / sunLength - glm::dot(sun / sunLength, t) * t;
    const double most = glm::length(across);  // the sine of the highest Sun on offer
    if (most < 1e-6) return plane;
    // Turned away from under the Sun to where it stands PadSunElevation high, when it can
    // stand that high: a Sun overhead lights a rocket's sides only at a graze.
    const glm::dvec3 a = across / most, b = glm::cross(t, a);
    const double turn = most > PadSunSine ? std::acos(PadSunSine / most) : 0.0;
    const glm::dvec3 start = std::cos(turn) * a + std::sin(turn) * b;
    // Flown prograde from the start, the far end moves along the target's direction: the
    // plane's normal is t x start. A state a little faster than circular at the start has
    // its periapsis there, and its elements are the plane's.
    const glm::dvec3 n = glm::normalize(glm::cross(t, start));
    KeplerElements el;
    KeplerOrbit::fromState(start, 1.2 * glm::cross(n, start), 1.0, nullptr, &el);
    plane.inclination = el.inclination_rad;
    plane.node = el.longAscendingNode_rad;
    plane.argPeriapsis = el.argPeriapsis_rad;
    plane.farEnd = -start;
    return plane;
}

}  // namespace

void Spaceship::setBurns(SpaceshipTrajectory& t, double dv1, double dv2, double secondAcceleration) {
    t.stopAccelerationV1 = later(t.startDate, dv1 / LaunchAcceleration);
    t.startAccelerationV2 = later(t.endDate, -dv2 / secondAcceleration);
}

void Spaceship::launchSpaceship(GameObject& object, const SpaceshipModelParts& parts) {
    loadSpaceshipParameters();
    freeFlightMode = false;
    spaceshipModelObject = &object;
    modelParts = parts;
    object.name = "Spaceship";
    object.setActive(true);
    spaceshipObject = object.getComponent<SpaceObject>();
    if (!spaceshipObject) return;
    spaceshipObject->spaceshipObject = this;
    spaceshipObject->objectType = spaceObjectType::SPACESHIP;

    auto bodyAt = [](short ss, short p, short m) -> SpaceObject* {
        if (ss < 0 || ss >= static_cast<short>(Universe::solarSystems.size())) return nullptr;
        return Universe::solarSystems[static_cast<size_t>(ss)].getObject(p, m);
    };
    originObject = bodyAt(originSolarSystemIndex, originPlanetIndex, originSatelliteIndex);
    destinationObject =
        bodyAt(destinationSolarSystemIndex, destinationPlanetIndex, destinationSatelliteIndex);
    // A plan is made from the registry's own bodies; one that names none cannot be flown.
    if (!originObject || !destinationObject || originPlanetIndex < 0) return;
    originPlaceName = originObject->gameObject().name;
    destinationPlaceName = destinationObject->gameObject().name;
    spaceshipModelOffset = spaceshipObject->radius;
    spaceshipAnimation = object.getComponent<SpaceshipAnimation>();
    if (spaceshipAnimation) {
        spaceshipAnimation->init(this, object, parts.boosterRocket, parts.launcherModules,
                                 parts.spaceshipModules, parts.lander);
        // The camera frames, and the pad carries, the model as it was assembled.
        spaceshipModelOffset = spaceshipAnimation->liftOffPositionOffset;
        if (spaceshipAnimation->modelRadius > 0) spaceshipObject->radius = spaceshipAnimation->modelRadius;
    }
    if (spaceshipModelType == SpaceshipModelType::WarpShip) spaceshipObject->radius = 40;
    destinationAtmosphere = destinationObject->hasAtmosphere();
    spaceshipObject->parentSpaceObject = originObject;
    spaceshipObject->setIndex(originObject->solarSystemIndex(), originObject->starIndex(),
                              originObject->planetIndex(), originObject->satelliteIndex());

    buildMission();
    createLiftOffTrajectory();

    // The on-board clock starts behind Earth's by the light time from the origin.
    const double d = glm::length(absolutePosition(originObject, liftOffDate) -
                                 absolutePosition(Universe::earth, liftOffDate));
    initialOffsetTime = static_cast<int64_t>(-d * 1e7 / C);
    spaceshipLaunched = true;
}

void Spaceship::buildMission() {
    SpaceObject& O = *originObject;
    SpaceObject& D = *destinationObject;
    SpaceObject* ship = spaceshipObject;
    const double rO = radius(O), rD = radius(D);
    const double prO = rO * ParkingRadius, lrO = rO * LowOrbitRadius;
    const bool landing = mission == MissionType::Landing;
    const double fdD = landing ? rD * ParkingRadius : Screen::orbitAltitude + rD;
    const double altitude = Screen::orbitAltitude;
    const DateTime maxDate = DateTime::maxValue();
    auto H = [](const SpaceObject* parent, const SpaceObject& body) {
        return parent ? Utils::calculateHillSphere(*parent, body) : 0.0;
    };
    auto launchBurns = [this](double k) {
        setBurns(launchTrajectory, Screen::minLaunchDeltaV1, Screen::minLaunchDeltaV2, k);
        // The first burn climbs at 2 g0 in every case.
    };
    auto transitBurns = [this] {
        transitTrajectory.stopAccelerationV1 =
            later(transitTrajectory.startDate, Screen::finalTransitDeltaV1 / g0);
        transitTrajectory.startAccelerationV2 =
            later(transitTrajectory.endDate, -Screen::finalTransitDeltaV2 / g0);
    };
    auto captureBurns = [this] {
        captureTrajectory.stopAccelerationV1 =
            later(captureTrajectory.startDate, Screen::finalCaptureDeltaV1 / g0);
        captureTrajectory.startAccelerationV2 =
            later(captureTrajectory.endDate, -Screen::finalCaptureDeltaV2 / g0);
    };
    // The final orbit of a mission that stays in orbit: it never ends.
    auto finalOrbit = [&](SpaceObject& X, double a, double i, double w, double node, bool retro) {
        landingTrajectory.createStableTrajectory(ship, &X, a, 0, i, w, node, landingDate,
                                                 period(a, X), retro);
        landingTrajectory.invertedStartingYaw = true;
        arrivalDate = maxDate;
        landingTrajectory.endDate = maxDate;
    };
    auto landingEnding = [&] {
        createLandingTrajectory();
        landingTrajectory.stopAccelerationV1 = later(landingDate, Screen::minLandingDeltaV1 / g0);
        landingTrajectory.startAccelerationV2 =
            later(arrivalDate, -Screen::minLandingDeltaV2 / g0);
    };

    const bool sameSystem = originSolarSystemIndex == destinationSolarSystemIndex;
    if (sameSystem) {
        const bool samePlanet = originPlanetIndex == destinationPlanetIndex;
        // Case 1: an orbit of the origin itself, for ever.
        if (samePlanet && originSatelliteIndex == destinationSatelliteIndex) {
            const bool moon = originSatelliteIndex >= 0;
            SpaceObject& planet = moon && O.parentSpaceObject ? *O.parentSpaceObject : O;
            double lambda = planet.longAscendingNode + planet.argPeriapsis +
                            planet.calculateTrueAnomaly(liftOffDate) + 2.199114857512855;
            if (!moon && O.axialTilt > 2.356194490192345) lambda = -lambda;
            const double nodeL = planet.longAscendingNode;
            const double i = Screen::orbitInclination * Constants::degToRad + O.axialTilt;
            const double a = altitude + rO;
            launchTrajectory.createTrajectory(&O, &O, &O, launchDate, transitDate, prO, a, i,
                                              lambda - nodeL, nodeL, 1, false);
            launchBurns(g0);
            launchTrajectory.invertedStartingRoll = true;
            transitTrajectory.createStableTrajectory(ship, &O, a, 0, i, lambda - nodeL + Pi,
                                                     nodeL, launchTrajectory.endDate,
                                                     period(a, O), false);
            transitTrajectory.stopAccelerationV1 = transitTrajectory.startDate;
            transitTrajectory.startAccelerationV2 = transitTrajectory.endDate;
            captureDate = landingDate = arrivalDate = maxDate;
            for (SpaceshipTrajectory* t : {&captureTrajectory, &landingTrajectory}) {
                t->startDate = t->endDate = maxDate;
            }
            destinationPlaceName = D.gameObject().name;
            return;
        }
        // Cases 2 and 3 climb from the origin to the pair's L1 point and fall from there to
        // the destination; they differ only in the side of the orbit they start from.
        auto viaL1 = [&](const PlaceInOrbit& m, double launchPhase, double l1Distance,
                         const std::string& pairName) {
            launchTrajectory.createTrajectory(&O, &O, &O, launchDate, transitDate, prO, lrO,
                                              m.inclination, launchPhase, m.node, 1, false);
            launchBurns(g0);
            launchTrajectory.invertedStartingRoll = true;
            transitTrajectory.createTrajectory(&O, &O, &O, transitDate, captureDate, lrO,
                                               l1Distance, m.inclination, launchPhase + Pi,
                                               m.node, transitSpeedFactor, false);
            transitBurns();
            transitTrajectory.destinationName = pairName + " L1";
            captureTrajectory.createTrajectory(&D, &D, &D, captureDate, landingDate,
                                               m.distance - l1Distance, fdD, m.inclination,
                                               launchPhase + Pi, m.node, captureSpeedFactor,
                                               true);
            captureBurns();
            if (transitSpeedFactor < 0.5) {
                transitTrajectory.invertedStartingRoll = transitTrajectory.invertYaw = true;
                captureTrajectory.invertedStartingYaw = true;
            } else {
                transitTrajectory.invertedStartingRoll = captureTrajectory.invertYaw = true;
            }
            if (landing)
                landingEnding();
            else
                finalOrbit(D, altitude + rD, m.inclination, launchPhase + TwoPi, m.node, true);
        };
        // Case 2: a planet to one of its own moons.
        if (samePlanet && originSatelliteIndex < 0) {
            const PlaceInOrbit m = placeAt(D, captureDate);
            viaL1(m, m.argument, m.distance - H(&O, D),
                  O.gameObject().name + "-" + D.gameObject().name);
            return;
        }
        // Case 3: a moon to its own planet.
        if (samePlanet && destinationSatelliteIndex < 0) {
            const PlaceInOrbit m = placeAt(O, captureDate);
            viaL1(m, m.argument + Pi, H(&D, O), D.gameObject().name + "-" + O.gameObject().name);
            return;
        }

        // Cases 4 to 7 share a transfer between two bodies around a common focus.
        const bool starSystem = destinationPlanetIndex < 0;
        const bool moonOfAnother = !starSystem && !samePlanet && destinationSatelliteIndex >= 0;
        SpaceObject* barycentre =
            Universe::solarSystems[static_cast<size_t>(originSolarSystemIndex)].barycenter;
        SpaceObject& T = moonOfAnother && D.parentSpaceObject ? *D.parentSpaceObject : D;
        SpaceObject* F = starSystem ? barycentre
                         : (O.parentSpaceObject && O.parentSpaceObject == T.parentSpaceObject)
                             ? O.parentSpaceObject
                             : barycentre;
        if (!F) F = barycentre;
        const double hO = H(O.parentSpaceObject, O);
        const double hT = starSystem ? 0.0 : H(F, T);
        const glm::dvec3 pO = relativePosition(O, *F, transitDate);
        glm::dvec3 pT = starSystem ? glm::dvec3(0.0) : relativePosition(T, *F, captureDate);
        glm::dvec3 end(0.0);
        bool inward = false;
        std::string targetName = T.gameObject().name;
        if (starSystem) {
            // The final orbit around the barycentre, a little short of the far side.
            const double nu = O.calculateTrueAnomaly(transitDate) + Pi - Constants::MinEpsilon;
            const glm::dvec3 q = O.calculatePosition(nu);
            end = q / glm::length(q) * altitude;
            inward = glm::length(pO) > altitude;
            const SolarSystem& system =
                Universe::solarSystems[static_cast<size_t>(originSolarSystemIndex)];
            targetName = system.stars.size() == 1 && system.stars[0].starComponent
                             ? system.stars[0].starComponent->gameObject().name
                             : (system.solarSystemObject ? system.solarSystemObject->name
                                                         : D.gameObject().name);
        } else {
            inward = glm::length(pO) > glm::length(pT);
            if (moonOfAnother) {
                const glm::dvec3 m = D.calculatePosition(landingDate);
                end = pT - hT * m / glm::length(m);
            } else {
                end = inward ? pT * (1 + hT / glm::length(pT)) : pT * (1 - hT / glm::length(pT));
            }
        }
        const glm::dvec3 start =
            inward ? pO * (1 - hO / glm::length(pO)) : pO * (1 + hO / glm::length(pO));
        transitTrajectory.createTrajectory(F, start, end, transitDate, captureDate,
                                           transitSpeedFactor, TrajectoryType::orbitTrajectory);
        transitTrajectory.destinationName = targetName;
        transitBurns();
        SpaceshipTrajectory& tr = transitTrajectory;
        double beta = 0;
        if (inward) {
            bool retro = !tr.retrograde();
            if (transitSpeedFactor < 0.5) {
                tr.invertYaw = true;
            } else {
                tr.invertedStartingYaw = true;
                retro = tr.retrograde();
            }
            launchTrajectory.createTrajectory(&O, &O, &O, launchDate, transitDate, prO, hO,
                                              tr.inclination, tr.phaseIni + tr.argPeriapsis,
                                              tr.longAscendingNode, 1, retro);
            beta = tr.phaseEnd;
        } else {
            tr.invertedStartingRoll = true;
            tr.invertedStartingYaw = false;
            if (transitSpeedFactor < 0.5) tr.invertYaw = true;
            launchTrajectory.createTrajectory(&O, &O, &O, launchDate, transitDate, prO, hO,
                                              tr.inclination, tr.phaseIni + tr.argPeriapsis + Pi,
                                              tr.longAscendingNode, 1, tr.retrograde());
            beta = tr.phaseEnd + Pi;
        }
        launchBurns(LaunchAcceleration);
        launchTrajectory.invertedStartingRoll = true;

        if (starSystem) {
            // Case 5: the degenerate capture is never flown; the orbit starts where the
            // transfer ends.
            const double w4 = tr.phaseEnd + tr.argPeriapsis;
            captureTrajectory.createTrajectory(&D, &D, &D, captureDate, landingDate, 0, 0,
                                               tr.inclination, w4, tr.longAscendingNode,
                                               captureSpeedFactor, false);
            finalOrbit(D, altitude, tr.inclination, w4, tr.longAscendingNode, true);
            landingTrajectory.destinationName = targetName;
            const double hD = H(F, D);
            const double Z = inward ? glm::length(pO) - hO : glm::length(pO) + hO;
            const double Y = inward ? hD + altitude : altitude - hD;
            landingTrajectory.invertedStartingRoll = Z > Y;
            return;
        }
        if (moonOfAnother) {
            // Case 7: around the planet from its Hill sphere out to the moon's orbit.
            const PlaceInOrbit m = placeAt(D, landingDate);
            captureTrajectory.createTrajectory(&T, &T, &T, captureDate, landingDate, hT,
                                               m.distance + fdD, m.inclination, m.argument + Pi,
                                               m.node, captureSpeedFactor, false);
            captureBurns();
            if (tr.invertYaw || tr.invertedStartingYaw) captureTrajectory.invertedStartingYaw = true;
            if (!inward) {
                captureTrajectory.invertRoll = captureTrajectory.invertedStartingRoll = true;
                if (!tr.invertYaw) captureTrajectory.invertYaw = true;
            }
            if (landing)
                landingEnding();
            else
                finalOrbit(D, altitude + rD, m.inclination, m.argument + TwoPi, m.node, false);
            return;
        }
        // Cases 4 and 6: to a sibling moon or another planet.
        captureTrajectory.createTrajectory(&D, &D, &D, captureDate, landingDate, hT, fdD,
                                           tr.inclination, beta + tr.argPeriapsis,
                                           tr.longAscendingNode, captureSpeedFactor, false);
        captureBurns();
        if (inward || transitSpeedFactor < 0.5)
            captureTrajectory.invertedStartingYaw = true;
        else
            captureTrajectory.invertYaw = true;
        if (landing)
            landingEnding();
        else
            finalOrbit(D, altitude + rD, tr.inclination, beta + tr.argPeriapsis + Pi,
                       tr.longAscendingNode, false);
        return;
    }

    // Cases 8 and 9: another star system, along a straight leg.
    const glm::dvec3 p =
        glm::dvec3(D.transform().localPosition()) - glm::dvec3(O.transform().localPosition());
    const double i = std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z));
    const double node = std::atan2(p.z, p.x) - Pi / 2;
    const double S = H(O.parentSpaceObject, O);
    const glm::dvec3 sun =
        O.parentStar ? relativePosition(*O.parentStar, O, liftOffDate) : glm::dvec3(0.0);
    const ClimbPlane climb = climbTowards(p, sun);
    launchTrajectory.createTrajectory(&O, &O, &O, launchDate, transitDate, prO, S,
                                      climb.inclination, climb.argPeriapsis, climb.node, 1, false);
    launchBurns(LaunchAcceleration);
    launchTrajectory.invertedStartingRoll = false;
    const glm::dvec3 legStart = S * climb.farEnd;
    const double v0 = S > 0 ? std::sqrt(G * massOf(O) / S) : 0;
    const bool yawAround = spaceshipModelType != SpaceshipModelType::BussardRamjet &&
                           spaceshipModelType != SpaceshipModelType::WarpShip;
    if (destinationPlanetIndex < 0) {
        // Case 8: the system itself.
        const SolarSystem& system =
            Universe::solarSystems[static_cast<size_t>(destinationSolarSystemIndex)];
        const double V = system.stars.size() > 1 || system.stars.empty() || !system.stars[0].starComponent
                             ? altitude
                             : altitude + system.stars[0].starComponent->radius;
        captureTrajectory.createTrajectory(&D, &D, &D, captureDate, landingDate, V, V, i, TwoPi,
                                           node, captureSpeedFactor, false);
        captureBurns();
        captureTrajectory.invertedStartingYaw = true;
        const glm::dvec3 legEnd = V * glm::dvec3(captureTrajectory.cosAscendingNode, 0,
                                                 captureTrajectory.sinAscendingNode);
        transitTrajectory.createInterstellarTrajectory(legStart, &O, legEnd, &D, transitDate,
                                                       captureDate, v0, finalTransitDeltaV, g0,
                                                       true);
        if (yawAround) transitTrajectory.invertYaw = true;
        landingTrajectory.createStableTrajectory(ship, &D, V, 0, i, TwoPi, node, landingDate,
                                                 period(altitude + rD, D), false);
        landingTrajectory.invertedStartingYaw = true;
        landingTrajectory.endDate = arrivalDate = maxDate;
    } else {
        // Case 9: a planet or moon of that system.
        const double hD = H(D.parentSpaceObject, D);
        captureTrajectory.createTrajectory(&D, &D, &D, captureDate, landingDate, hD, fdD, i,
                                           TwoPi, node, captureSpeedFactor, false);
        captureBurns();
        captureTrajectory.invertedStartingYaw = true;
        const glm::dvec3 legEnd = hD * glm::dvec3(captureTrajectory.cosAscendingNode, 0,
                                                  captureTrajectory.sinAscendingNode);
        transitTrajectory.createInterstellarTrajectory(legStart, &O, legEnd, &D, transitDate,
                                                       captureDate, v0, finalTransitDeltaV, g0,
                                                       true);
        if (yawAround) transitTrajectory.invertYaw = true;
        if (landing)
            landingEnding();
        else
            finalOrbit(D, altitude + rD, i, Pi, node, false);
    }
    // The proper time of a trip that accelerates at 1 g from rest, cruises and brakes.
    const double x = (static_cast<double>(transitTrajectory.T_acc) / 1000) * g0 / C;
    const double vmax = transitTrajectory.Vmax;
    const double cruise = vmax < C ? std::sqrt(1 - vmax * vmax / (C * C)) : 0.0;
    starshipTravelTime = static_cast<int64_t>(
        ((static_cast<double>(transitTrajectory.T_vmax) / 1000) * cruise +
         Utils::asinh(x) * 61140644.0) *
        1e7);
    starshipAccelerationTime = static_cast<int64_t>(Utils::asinh(x) * 30570322.0 * 1e7);
}

void Spaceship::createLiftOffTrajectory() {
    SpaceshipTrajectory& launch = launchTrajectory;
    SpaceObject* O = originObject;
    if (!O) return;
    const double u = launch.phaseIni + launch.argPeriapsis;
    const double r = O->radius;
    const glm::dvec3 start = launch.conicPosition(r + spaceshipModelOffset, u - LiftOffArc);
    const glm::dvec3 end = launch.conicPosition(r, u) * ParkingRadius;
    liftOffTrajectory.createTrajectory(O, start, end, liftOffDate, launchDate, 1,
                                       TrajectoryType::liftOffTrajectory);
    const int64_t duration = launchDate - liftOffDate;
    const auto v1 = liftOffDate.tryAddTicks(duration * 70 / 100);
    liftOffTrajectory.stopAccelerationV1 = v1 ? *v1 : launchDate;
    liftOffTrajectory.startAccelerationV2 = liftOffTrajectory.endDate;
    liftOffTrajectory.invertedStartingRoll = launch.invertedStartingRoll;
}

void Spaceship::createLandingTrajectory() {
    SpaceObject* D = destinationObject;
    if (!D) return;
    SpaceshipTrajectory& capture = captureTrajectory;
    const double r = D->radius;
    const double pr = r * ParkingRadius;
    const bool ion = spaceshipModelType == SpaceshipModelType::LewisIonRocket;
    double delta = GlideArc;
    if (!D->hasAtmosphere()) {
        if (!ion) {
            // Airless: a powered half orbit down to the surface.
            landingTrajectory.createLandingTrajectory(
                D, D, D, landingDate, arrivalDate, pr, r, capture.inclination,
                capture.argPeriapsis + Pi, capture.longAscendingNode,
                capture.phaseEnd < capture.phaseIni);
            landingTrajectory.invertedStartingRoll = false;
            landingTrajectory.invertedStartingYaw = true;
            return;
        }
        delta = IonArc;
    } else if (ion) {
        delta = IonArc;
    }
    const double u = capture.phaseEnd + capture.argPeriapsis;
    const glm::dvec3 start = capture.conicPosition(pr, u);
    const double toward = capture.phaseIni >= capture.phaseEnd ? u - delta : u + delta;
    const glm::dvec3 end = capture.conicPosition(r, toward);
    landingTrajectory.createTrajectory(D, start, end, landingDate, arrivalDate, 1,
                                       TrajectoryType::landingTrajectory);
    landingTrajectory.invertedStartingRoll = false;
    landingTrajectory.invertedStartingYaw = true;
}
