// A spacecraft flown by hand: it starts where the camera is, on a nearly circular orbit
// around the body in view, and then moves under one body's gravity at a time, its engine's
// thrust along the nose and an atmosphere's drag. It passes from one sphere of influence to
// the next, lands when it touches a surface slowly and crashes otherwise. While it coasts on
// an ellipse it is moved on that Kepler orbit rather than integrated, so long coasts at high
// time scales gather no integration error. The warp ship can instead be carried along its
// nose at a multiple of the speed of light.
//
// Positions are metres relative to the current parent in the universe root's frame,
// velocities m/s relative to the parent.

#include "SpaceObjects/Spaceship.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/FreeFlightSteering.h"
#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceshipAnimation.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = 3.141592653589793;
constexpr double G = 6.67384e-11;
constexpr double C = 299792448.0;
constexpr double C2 = 8.9875515e16;
constexpr double g0 = 9.80665;
constexpr double Interstellar = Constants::InterstellarSpace;  // 1000 AU
constexpr double Extragalactic = Constants::ExtragalacticSpace;
constexpr double MaxSpeed = Constants::MaxDeltaV;  // 0.99 c
constexpr double AtmosphereTop = 1.0156786;        // parent radii
constexpr double AtmosphereDepth = 0.015678644;    // parent radii
constexpr float SafeLandingSpeed = 10.0f;          // m/s: slower lands, faster crashes
constexpr float NoTarget = Constants::Runiverse;

// The radius given to the craft's SpaceObject and the total change of speed its engine may
// deliver, in m/s.
struct Preset {
    float radius;
    double maxDeltaV;
};

Preset presetFor(SpaceshipModelType model) {
    switch (model) {
        case SpaceshipModelType::STS: return {30, 10000};
        case SpaceshipModelType::FalconHeavy: return {36, 14000};
        case SpaceshipModelType::NuclearFerry: return {52, 18000};
        case SpaceshipModelType::LewisIonRocket: return {25, 42000};
        case SpaceshipModelType::ProjectOrion: return {100, 130000};
        case SpaceshipModelType::ProjectDaedalus: return {150, 89937734.4};
        case SpaceshipModelType::AntimatterRocket: return {380, 239833958.4};
        case SpaceshipModelType::BussardRamjet: return {150, 296794528};
        case SpaceshipModelType::WarpShip: return {50, 100000};
        default: return {20, 20000};
    }
}

/// A barycentre pulls with the mass of its stars.
double massOf(const SpaceObject& body) {
    // A result of 0 means no pull: gravity comes out as 0, and fitOrbit stops before it writes an
    // ellipse.
    if (body.mass > 0) return body.mass;
    if (const auto* system = body.gameObject().getComponent<StarSystemObject>())
        return system->totalMass;
    return 0;
}

glm::dvec3 localOf(const SpaceObject& body) {
    return glm::dvec3(body.transform().localPosition());
}

// Lengths up to 1e-5, infinities and NaN give the zero vector, so a degenerate direction adds
// nothing where a division would spread NaN through the state.
glm::dvec3 unitOrZero(const glm::dvec3& v) {
    const double length = glm::length(v);
    return length > 1e-5 && std::isfinite(length) ? v / length : glm::dvec3(0.0);
}

bool isStarSystem(const SpaceObject* body) {
    return body && body->objectType == spaceObjectType::STAR_SYSTEM;
}

SolarSystem* systemOf(const SpaceObject& body) {
    // Null for an index outside the list, so callers test the result before using it.
    const short ss = body.solarSystemIndex();
    if (ss < 0 || ss >= static_cast<short>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[static_cast<size_t>(ss)];
}

/// The star of a one-star system; none for any other body.
SpaceObject* loneStarOf(const SpaceObject& body) {
    if (!isStarSystem(&body)) return nullptr;
    SolarSystem* system = systemOf(body);
    if (!system || system->stars.size() != 1) return nullptr;
    return system->stars[0].starComponent;
}

DateTime secondsAfter(DateTime date, double seconds) {
    // Converting a double beyond the int64 range is undefined, so the limit is tested before the
    // cast. 1e12 seconds are 1e19 ticks and become the latest date. The negated comparison sends
    // NaN there as well.
    const double ticks = seconds * static_cast<double>(DateTime::TicksPerSecond);
    if (!(ticks < 9.2e18)) return DateTime::maxValue();
    if (!(ticks > -9.2e18)) return DateTime::minValue();
    const auto moved = date.tryAddTicks(static_cast<int64_t>(ticks));
    return moved ? *moved : (ticks < 0 ? DateTime::minValue() : DateTime::maxValue());
}

SpaceCamera* camera() {
    return Universe::spaceCameraComponent;
}

}  // namespace

const char* freeFlightDirectionName(FreeFlightDirection direction) {
    switch (direction) {
        case FreeFlightDirection::Unlocked: return "Unlocked";
        case FreeFlightDirection::Locked: return "Locked";
        case FreeFlightDirection::CounterClockwise: return "CounterClockwise";
        case FreeFlightDirection::Clockwise: return "Clockwise";
        case FreeFlightDirection::Forward: return "Forward";
        case FreeFlightDirection::Backward: return "Backward";
        case FreeFlightDirection::Inward: return "Inward";
        case FreeFlightDirection::Outward: return "Outward";
        case FreeFlightDirection::Normal: return "Normal";
        case FreeFlightDirection::Antinormal: return "Antinormal";
        default: return "Unknown";
    }
}

// ---------------------------------------------------------------------------------------
// Start
// ---------------------------------------------------------------------------------------

void Spaceship::launchFreeFlightSpaceship(GameObject& object,
                                          const std::vector<GameObject*>& spaceshipModules,
                                          GameObject* lander, SpaceshipModelType model) {
    // Binds the model, stands it at the camera, chooses the parent, takes the offset from it, and
    // then sets nose, clock and velocity. The parent comes before the offset and the velocity,
    // which are both relative to it.
    freeFlightMode = true;
    spaceshipModelObject = &object;
    object.name = "Spaceship";
    object.setActive(true);
    spaceshipObject = object.getComponent<SpaceObject>();
    if (!spaceshipObject) return;
    spaceshipObject->spaceshipObject = this;
    // An eccentricity of 1 stands for having no fitted ellipse; fitOrbit replaces it once it has
    // run.
    spaceshipObject->eccentricity = 1;
    spaceshipObject->objectType = spaceObjectType::SPACESHIP;
    spaceshipModelType = model;
    usedDeltaV = 0;
    modelParts = SpaceshipModelParts{};
    modelParts.spaceshipModules = spaceshipModules;
    modelParts.lander = lander;

    SpaceCamera* cam = camera();
    SpaceObject* target = cam ? cam->targetComponent : nullptr;
    GameObject* root = Universe::observableUniverse;
    if (!target || !root) return;

    // The craft stands where the camera is: the camera's place in the root's frame.
    Transform& t = object.transform();
    // The parent is set first because the coordinates assigned next are meant in the root's frame.
    t.setParent(&root->transform(), false);
    const glm::vec3 cameraLocal = root->transform().inverseTransformPoint(cam->getCameraPosition());
    t.setLocalPosition(cameraLocal);

    // The body is looked up by the target's indices and not taken as the target itself: a followed
    // spacecraft carries the indices of its parent, so the lookup finds the body it circles. The
    // target serves as parent if nothing is found.
    SolarSystem* system = systemOf(*target);
    SpaceObject* parent = system ? system->getObject(target->starIndex(), target->planetIndex(),
                                                     target->satelliteIndex())
                                 : nullptr;
    if (!parent) parent = target;
    spaceshipObject->parentSpaceObject = parent;
    spaceshipObject->setIndex(parent->solarSystemIndex(), parent->starIndex(),
                              parent->planetIndex(), parent->satelliteIndex());
    // With the destination equal to the parent, distanceFromTarget is simply the distance from the
    // parent until another destination is chosen.
    originObject = destinationObject = parent;
    originPlaceName = destinationPlaceName = parent->gameObject().name;

    glm::dvec3 offset = glm::dvec3(cameraLocal) - localOf(*parent);
    // A camera exactly at the body's centre gives no direction, so the offset becomes 2.5 radii
    // along x: 15,927,500 m for a radius of 6,371,000 m.
    if (!(glm::length(offset) > 0)) offset = glm::dvec3(2.5 * parent->radius, 0, 0);
    // Px, Py and Pz carry the position in double precision and positionFromParent is its float
    // copy. Code that moves the craft has to write both.
    Px = offset.x;
    Py = offset.y;
    Pz = offset.z;
    positionFromParent = glm::vec3(offset);
    distanceFromParent = static_cast<float>(glm::length(offset));

    // The model assembled for free flight: its turning rate from its mass.
    spaceshipAnimation = object.getComponent<SpaceshipAnimation>();
    // The rate falls with the root of the mass: 865,000 gives 1, four times as much gives 0.5. A
    // mass of 0 keeps the former rate and avoids the division.
    if (spaceshipAnimation) {
        spaceshipAnimation->initFreeFlight(this, object, spaceshipModules, lander);
        if (spaceshipAnimation->freeFlightMass > 0)
            rotationSpeed = std::sqrt(865000.0f / spaceshipAnimation->freeFlightMass);
    }

    const Preset preset = presetFor(model);
    spaceshipObject->radius = preset.radius;
    MaxDeltaV = preset.maxDeltaV;

    // The nose starts along the camera's line of sight.
    noseDirection = glm::vec3(
        FreeFlightSteering::heading(*this, FreeFlightDirection::Unlocked, cam));
    FreeFlightSteering::orientModel(*this);

    Universe::disableTrajectories();
    // The camera changes target after the parent and the nose direction have been read from it;
    // earlier, both would come from the craft itself.
    cam->setNewTarget(&object);
    cam->zoomMax();
    t.setLocalScale(glm::vec3(1.0f));

    starshipElapsedTime = 0;
    // The on-board date is set back by the light time over Earth's distance from the root's
    // origin: 1.496e11 m gives about -4.99e9 ticks, or 499 seconds.
    const double fromEarth = Universe::earth ? glm::length(localOf(*Universe::earth)) : 0.0;
    initialOffsetTime = static_cast<int64_t>(-fromEarth * 1e7 / C);
    const auto shifted = Globals::date.tryAddTicks(initialOffsetTime);
    spaceshipDate = shifted ? *shifted : Globals::date;

    const glm::dvec3 r = unitOrZero(offset);
    // The start direction is perpendicular to both the radius and the y axis. Straight above or
    // below the body along y the product vanishes and the craft starts at rest.
    const glm::dvec3 along = unitOrZero(glm::cross(r, glm::dvec3(0, 1, 0)));
    // Circular speed is sqrt(G * M / r): 5.97e24 kg at 7,000 km gives about 7,544 m/s. The factor
    // 1.0001 makes the starting point the periapsis of an ellipse with an eccentricity of about
    // 0.0002.
    const double circular = std::sqrt(G * massOf(*parent) / glm::length(offset));
    const glm::dvec3 v = along * 1.0001 * circular;
    Vx = v.x;
    Vy = v.y;
    Vz = v.z;
    vMag = static_cast<float>(glm::length(v));

    freeFlightLockedDirection = FreeFlightDirection::CounterClockwise;
    // Until a step has coasted on a fitted ellipse, the craft is integrated.
    inStableTrajectory = false;
    spaceshipLaunched = false;
    spaceshipLanded = false;
    spaceshipFlying = true;
    flightPhase = FlightPhase::NotFlying;
}

// ---------------------------------------------------------------------------------------
// Spheres of influence
// ---------------------------------------------------------------------------------------

SpaceObject* Spaceship::sphereOfInfluence(bool warp) const {
    // Names the body whose pull should rule at the craft's present place, or the current parent if
    // nothing changes. It goes one link at a time: down to a star, planet or moon, up to the
    // parent's parent, or across to another system. It alters nothing; changeParent carries out
    // the move.
    SpaceObject* parent = getParent();
    if (!parent) return nullptr;
    // Root coordinates make the craft's place comparable with the local positions of the other
    // bodies.
    const glm::dvec3 here = localOf(*parent) + freeFlightPosition();
    auto distanceTo = [&here](const SpaceObject& body) {
        return glm::length(here - localOf(body));
    };
    const double d = glm::length(freeFlightPosition());
    SpaceObject* candidate = parent;

    if (isStarSystem(parent)) {
        SolarSystem* system = systemOf(*parent);
        if (d < Interstellar) {
            if (!system) return candidate;
            // Planets are tested after stars and the last match stays, so a planet's sphere lying
            // within a star's takes precedence.
            for (Star& star : system->stars)
                if (SpaceObject* s = star.starComponent;
                    s && 0.9 * s->realHillSphereRadius > distanceTo(*s))
                    candidate = s;
            for (Planet& planet : system->planets)
                if (SpaceObject* p = planet.planetObjectComponent;
                    p && 0.9 * p->realHillSphereRadius > distanceTo(*p))
                    candidate = p;
        } else if (!warp || d < Extragalactic) {
            // Starting from the distance to the present barycentre means another system has to be
            // nearer than that to take over.
            double nearest = d;
            for (SolarSystem& other : Universe::solarSystems) {
                SpaceObject* b = other.barycenter;
                if (!b || b == parent) continue;
                const double to = distanceTo(*b);
                if (to < nearest) {
                    nearest = to;
                    candidate = b;
                }
            }
        }
        return candidate;
    }

    // Entering takes 0.9 of a body's Hill radius, while leaving takes more than 0.99 of it at
    // above escape speed, or more than the whole. For a radius of 1.5e9 m the craft enters below
    // 1.35e9 and leaves beyond 1.485e9 at the earliest. The gap stops it from changing parent back
    // and forth at the border.
    const double hill = parent->realHillSphereRadius;
    const bool escapes = warp ? d > hill
                              : (d > 0.99 * hill && escapeVelocity < vMag) || d > hill;
    // A parent with no parent of its own cannot be left upwards; the search then goes on among its
    // children.
    if (escapes && parent->parentSpaceObject) return parent->parentSpaceObject;

    SolarSystem* system = systemOf(*parent);
    if (!system) return candidate;
    if (parent->objectType == spaceObjectType::STAR) {
        const short s = parent->starIndex();
        if (s >= 0 && s < static_cast<short>(system->stars.size()))
            for (Planet& planet : system->stars[static_cast<size_t>(s)].planets)
                if (SpaceObject* p = planet.planetObjectComponent;
                    p && 0.9 * p->realHillSphereRadius > distanceTo(*p))
                    candidate = p;
    } else if (parent->objectType == spaceObjectType::PLANET) {
        // Planet indices count within their star (or among the system's own planets).
        const short st = parent->starIndex(), pl = parent->planetIndex();
        std::vector<Planet>* planets = nullptr;
        if (st >= 0 && st < static_cast<short>(system->stars.size()))
            planets = &system->stars[static_cast<size_t>(st)].planets;
        else if (st < 0)
            planets = &system->planets;
        Planet* planet = planets && pl >= 0 && pl < static_cast<short>(planets->size())
                             ? &(*planets)[static_cast<size_t>(pl)]
                             : nullptr;
        // The index could point at a different body, so the entry is accepted when it holds this
        // very parent; otherwise no moons are searched.
        if (planet && planet->planetObjectComponent != parent) planet = nullptr;
        if (planet)
            for (Satellite& moon : planet->satellites)
                if (SpaceObject* m = moon.satelliteObjectComponent;
                    m && 0.9 * m->realHillSphereRadius > distanceTo(*m))
                    candidate = m;
    }
    return candidate;
}

// Re-expresses position and velocity relative to the new parent while the craft keeps its place in
// the root's frame. A null candidate or the present parent changes nothing.
void Spaceship::changeParent(SpaceObject* candidate, bool warp) {
    SpaceObject* parent = getParent();
    if (!candidate || !parent || candidate == parent) return;
    // The fitted ellipse was around the old parent and must not be followed any longer.
    inStableTrajectory = false;
    // In warp the velocity is left alone, since updatePositionFreeFlightWarp rebuilds it from the
    // nose and the warp speed on each call.
    if (!warp) {
        switch (freeFlightLockedDirection) {
            case FreeFlightDirection::CounterClockwise:
            case FreeFlightDirection::Clockwise:
            case FreeFlightDirection::Normal:
            case FreeFlightDirection::Antinormal:
                // These modes are relative to the old parent's orbit plane.
                freeFlightLockedDirection = FreeFlightDirection::Locked;
                break;
            default:
                break;
        }
        // Velocities are relative to the parent: going down, the new parent's own motion
        // around the old one is taken off; going up, the old parent's motion is added.
        const glm::dvec3 frame = candidate->parentSpaceObject == parent
                                     ? -candidate->calculateOrbitalSpeed()
                                     : parent->calculateOrbitalSpeed();
        // A craft at 32 km/s around a star that enters the sphere of a planet moving at 30 km/s
        // the same way is left with 2 km/s around the planet.
        Vx += frame.x;
        Vy += frame.y;
        Vz += frame.z;
    }
    // A destination that was merely the current parent moves along with it; one chosen elsewhere
    // is kept.
    if (destinationObject == parent) destinationObject = candidate;
    // With the old parent at 0 and the new one at 100, the shift is -100, and a craft at 103
    // becomes 3 from its new parent.
    const glm::dvec3 shift = localOf(*parent) - localOf(*candidate);
    Px += shift.x;
    Py += shift.y;
    Pz += shift.z;
    positionFromParent = glm::vec3(freeFlightPosition());
    spaceshipObject->parentSpaceObject = candidate;
    spaceshipObject->setIndex(candidate->solarSystemIndex(), candidate->starIndex(),
                              candidate->planetIndex(), candidate->satelliteIndex());
}

// ---------------------------------------------------------------------------------------
// Placing, contact, the orbit fit
// ---------------------------------------------------------------------------------------

void Spaceship::placeFreeFlight() {
    // Rounding to float happens here, on the way into the scene; the double-precision position is
    // not touched. Call this after changing the position or the parent, or the model stays behind.
    const SpaceObject* parent = getParent();
    if (!parent || !spaceshipModelObject) return;
    spaceshipModelObject->transform().setLocalPosition(
        glm::vec3(localOf(*parent) + freeFlightPosition()));
}

// Ends the flight at a surface. A followed craft outside warp and below the safe speed stays
// standing; otherwise the model is hidden, without a message if the camera is elsewhere. The
// callers return straight afterwards.
void Spaceship::touchDown(bool warp) {
    SpaceObject* parent = getParent();
    SpaceCamera* cam = camera();
    const bool targeted = cam && spaceshipObject && cam->targetComponent == spaceshipObject;
    if (targeted && parent) {
        // Contact in a one-star system is with the star, but the parent may still be the
        // barycentre. Switching to the star gives the code below a body with a surface to stand on
        // or look at.
        if (SpaceObject* star = loneStarOf(*parent)) {
            changeParent(star, true);
            parent = star;
        }
    }
    if (targeted && !warp && vMag < SafeLandingSpeed) {
        flightPhase = FlightPhase::Landed;
        spaceshipLanded = true;
        // On the surface object the craft turns with the body.
        if (GameObject* surface = parent->gameObject().child(0)) {
            Transform& t = spaceshipModelObject->transform();
            t.setParent(&surface->transform(), true);
            const glm::vec3 s = surface->transform().localScale();
            // The inverse scale cancels that of the surface object: under a scale of 2 the craft
            // gets 0.5 and keeps its size. A zero component would divide by zero.
            if (s.x != 0 && s.y != 0 && s.z != 0) t.setLocalScale(glm::vec3(1.0f) / s);
        }
        Globals::postMessage("Spaceship has landed");
    } else {
        spaceshipLanded = false;
        spaceshipModelObject->setActive(false);
        if (targeted) {
            cam->setNewTarget(&parent->gameObject());
            cam->zoomMax();
            Globals::postMessage("Spaceship has crashed");
        }
    }
    // Ends the step loop in updatePositionFreeFlight and keeps later frames from moving the craft.
    spaceshipFlying = false;
    Globals::warpState = WarpState::Warp_Off;
    Globals::engineAcceleration = 0;
    Globals::spaceshipSpeed = 0;
    freeFlightTrajectory.disable();
}

// Turns the present position and velocity into Kepler elements and stores them in the craft's
// SpaceObject, from which the coasting branch of freeFlightStep takes its position. The craft must
// have a parent.
void Spaceship::fitOrbit() {
    SpaceObject& body = *spaceshipObject;
    const SpaceObject* parent = getParent();
    const glm::dvec3 r = freeFlightPosition();
    const glm::dvec3 v = freeFlightVelocity();
    const double m = G * massOf(*parent);
    const glm::dvec3 h = glm::cross(r, v);
    mu = m;
    semiLatusRectum = m > 0 ? glm::dot(h, h) / m : 0;
    double nu = 0;
    KeplerElements el;
    // A gravitational parameter of 1 stands in when there is no mass, to keep the fit from
    // dividing by zero; the test below then rejects the result.
    const KeplerOrbit orbit = KeplerOrbit::fromState(r, v, m > 0 ? m : 1.0, &nu, &el);
    body.eccentricity = orbit.eccentricity();
    // The eccentricity is already stored, so callers can see that the orbit is open while the
    // other elements keep their old values. The negated test rejects NaN too.
    if (!(std::abs(body.eccentricity) < Constants::MaxEccentricity) || !(m > 0)) return;

    body.semimajorAxis = el.semimajorAxis_m;
    body.inclination = el.inclination_rad;
    body.longAscendingNode = el.longAscendingNode_rad;
    body.argPeriapsis = el.argPeriapsis_rad;
    // The elements describe the orbit as it is now, so tilt and precession are cleared; leftovers
    // would turn the plane away from the flight path.
    body.orbitPlaneTilt = 0;
    body.nodalPrecession = body.apsidalPrecession = 0;
    body.cosAscendingNode = std::cos(el.longAscendingNode_rad);
    body.sinAscendingNode = std::sin(el.longAscendingNode_rad);
    body.cosInclination = std::cos(el.inclination_rad);
    body.sinInclination = std::sin(el.inclination_rad);
    // Folds the angle into -Pi to Pi: 350 degrees becomes -10.
    if (nu > Pi) nu -= TwoPi;
    if (nu < -Pi) nu += TwoPi;
    body.trueAnomaly = nu;
    const double M = KeplerOrbit::meanFromTrue(nu, body.eccentricity);
    body.meanAnomaly = M;
    // The anomaly runs forwards with the motion, so that the body's own orbit query places
    // the craft where it flies.
    const double periodMs = TwoPi * std::sqrt(std::pow(body.semimajorAxis, 3) / m) * 1000.0;
    // The period serves as a modulus and a divisor below, so it is at least 1 ms. A low orbit with
    // a semimajor axis of 7,000 km around 5.97e24 kg has about 5.83 million ms.
    const int64_t T = std::max<int64_t>(1, static_cast<int64_t>(periodMs));
    body.translationPeriodMilliseconds = T;
    body.translation_w = TwoPi / static_cast<double>(T);
    // Solved backwards, so that meanAnomaly0 plus the angle covered by timeMs gives M now. Whole
    // periods are dropped first: they are full turns, and the smaller product keeps more digits.
    body.meanAnomaly0 = M - body.translation_w * static_cast<double>(Globals::timeMs % T);
    meanAnomalyAtPeriapsis = 0;
    meanAnomalyAtApoapsis = KeplerOrbit::meanFromTrue(Pi, body.eccentricity);
    periapsisDate = apoapsisDate = DateTime::minValue();
    transferKnown = false;
    calculateMinDistanceFromTarget();
}

void Spaceship::showFreeFlightLine(bool targeted) {
    bool allowed = Globals::cinematicModeStatus == CinematicModeStatus::Inactive;
    // This can hide the line but does not show it, so callers enable the line first. For a
    // followed craft of radius 20 the line goes when the camera is within 4000.
    if (targeted) {
        const double near = 200.0 * (spaceshipObject ? spaceshipObject->radius : 0.0f);
        allowed = Globals::cinematicModeStatus != CinematicModeStatus::Full &&
                  !(Universe::cameraDistanceToTarget() < near);
    }
    if (!allowed) freeFlightTrajectory.disable();
}

// Dates the next passage through periapsis and apoapsis and, for a destination around the same
// parent, measures the gap to it at one of the two. It relies on the elements that fitOrbit
// stored.
void Spaceship::calculateMinDistanceFromTarget() {
    const SpaceObject* B = spaceshipObject;
    if (!B) return;
    const double w = B->translation_w;
    // An orbit without angular motion reaches neither apsis, which the latest date expresses.
    if (w == 0) {
        periapsisDate = apoapsisDate = DateTime::maxValue();
        return;
    }
    // With time running backwards the dates and distances stay as they were.
    if (Globals::timeDirection < 0) return;
    // Seconds until the mean anomaly, moving at w, next reaches the apsis.
    auto until = [&](double apsis) {
        // The remaining angle is brought into 0 to TwoPi and divided by the speed, which is per
        // millisecond. From anomaly 3 to periapsis at 1e-6 per ms: -3 becomes 3.283, and 3.283 /
        // 0.001 is 3283 seconds.
        double phase = std::fmod(w > 0 ? apsis - B->meanAnomaly : B->meanAnomaly - apsis, TwoPi);
        if (phase < 0) phase += TwoPi;
        return phase / (std::abs(w) * 1000.0);
    };
    const double tP = until(meanAnomalyAtPeriapsis);
    const double tA = until(meanAnomalyAtApoapsis);
    const DateTime now = Globals::date;
    const SpaceObject* D = destinationObject;
    const SpaceObject* parent = getParent();
    if (D && parent && D != parent && D->parentSpaceObject == parent) {
        auto distanceAt = [&](double seconds) {
            const DateTime when = secondsAfter(now, seconds);
            return static_cast<float>(
                glm::length(B->calculatePosition(when) - D->calculatePosition(when)));
        };
        // A destination on a wider orbit is compared at the apoapsis, otherwise at the periapsis.
        // The other distance is set to NoTarget so that it does not pass for a result.
        if (D->semimajorAxis > B->semimajorAxis) {
            distanceAtApoapsis = distanceAt(tA);
            distanceAtPeriapsis = NoTarget;
        } else {
            distanceAtPeriapsis = distanceAt(tP);
            distanceAtApoapsis = NoTarget;
        }
    }
    periapsisDate = secondsAfter(now, tP);
    apoapsisDate = secondsAfter(now, tA);
}

// ---------------------------------------------------------------------------------------
// The step
// ---------------------------------------------------------------------------------------

void Spaceship::updatePositionFreeFlight() {
    const int64_t whole = Globals::timeIncrement;
    // A coasting craft's orbit is solved exactly, and the warp moves by the date, so one step
    // a frame serves them. A burn or the air taken in one step of a frame at a high time scale
    // would throw the craft off its path (a 166-s step is a fifth of a radian of a low orbit):
    // those frames are cut into steps.
    const bool warping = Globals::warpState != WarpState::Warp_Off &&
                         spaceshipModelType == SpaceshipModelType::WarpShip;
    const bool integrated = !inStableTrajectory || Globals::engineAcceleration > 0;
    const double seconds = std::abs(static_cast<double>(whole)) * 1e-7;
    int steps = 1;
    // Past the cap the steps grow longer instead of more numerous, which bounds the work in a
    // frame.
    if (integrated && !warping && seconds > MaxIntegrationStep)
        steps = static_cast<int>(
            std::min<double>(MaxIntegrationSteps, std::ceil(seconds / MaxIntegrationStep)));
    for (int i = 0; i < steps; ++i) {
        // Differences of running totals make the parts add up exactly to the whole: 10 ticks in 3
        // steps give 3, 3 and 4. Dividing first would lose the remainder.
        const int64_t part = whole * (i + 1) / steps - whole * i / steps;
        // The nose is steered in the first step alone, so cutting a frame up does not multiply the
        // turn.
        freeFlightStep(part, i == 0);
        // A landing or crash in one step makes the remaining ones pointless.
        if (!spaceshipFlying || !freeFlightMode) break;
    }
}

// Advances one slice of time: clock, steering, thrust, drag, change of parent and gravity act on
// the velocity, then the position is integrated, contact is checked and the orbit is refitted or
// followed. The order counts, because each stage uses the velocity, parent or distance left by
// those before it.
void Spaceship::freeFlightStep(int64_t ticks, bool steer) {
    distanceAtPeriapsis = distanceAtApoapsis = NoTarget;
    const float dt = static_cast<float>(static_cast<double>(ticks) * 1e-7);
    // A paused simulation has a zero step and changes nothing but the two apsis distances, cleared
    // above.
    if (dt == 0 || !spaceshipObject || !spaceshipModelObject) return;
    SpaceObject* parent = getParent();
    SpaceCamera* cam = camera();
    const SpaceObject* T = cam ? cam->targetComponent : nullptr;
    if (!parent || !T) return;

    // Only a craft near what the camera looks at is simulated.
    if (!isStarSystem(parent)) {
        const SpaceObject& B = *spaceshipObject;
        // The craft carries its parent's indices. Around a planet or moon the camera's target must
        // share the star as well as the system, and around a moon the planet too.
        const bool body = parent->objectType == spaceObjectType::PLANET ||
                          parent->objectType == spaceObjectType::SATELLITE;
        if (B.solarSystemIndex() != T->solarSystemIndex()) return;
        if (body && B.starIndex() != T->starIndex()) return;
        if (parent->objectType == spaceObjectType::SATELLITE && B.planetIndex() != T->planetIndex())
            return;
    }

    // The on-board clock is slowed by the Lorentz factor of the previous step: at 1.25, 100 ticks
    // count as 80.
    const auto increment = static_cast<double>(ticks) / lorentzFactor;
    if (const auto moved = spaceshipDate.tryAddTicks(static_cast<int64_t>(increment)))
        spaceshipDate = *moved;

    const bool targeted = T == spaceshipObject;
    if (Globals::warpState != WarpState::Warp_Off &&
        spaceshipModelType == SpaceshipModelType::WarpShip) {
        // The warp state is global and goes with the followed ship. If that is a different warp
        // ship, this one takes the ordinary step instead of warping along.
        const Spaceship* followed = T->spaceshipObject;
        const bool otherWarpShip = !targeted && followed &&
                                   followed->spaceshipModelType == SpaceshipModelType::WarpShip;
        if (!otherWarpShip) {
            updatePositionFreeFlightWarp();
            return;
        }
    }

    // A missing line also serves further down as the sign that an orbit has to be fitted, so a
    // craft that starts out coasting gets its elements.
    const bool lineIsNew = !freeFlightTrajectory.hasLine();
    if (lineIsNew) {
        freeFlightTrajectory.init(spaceshipObject, glm::vec4(1.0f));
        freeFlightTrajectory.disable();
    }

    // The nose turns towards its mode's heading before the engine pushes along it.
    if (steer) FreeFlightSteering::steer(*this, cam);

    glm::dvec3 V = freeFlightVelocity();
    bool thrusted = false;
    if (Globals::engineAcceleration > 0 && targeted) {
        inStableTrajectory = false;
        thrusted = true;
        // The engine setting is in units of g0: 2 for half a second adds 9.80665 m/s, less the
        // Lorentz factor.
        double dv = Globals::engineAcceleration * g0 * dt / lorentzFactor;
        const bool ramjet = spaceshipModelType == SpaceshipModelType::BussardRamjet;
        // The last burn is cut to what is left: with 10000 allowed and 9995 used, 20 becomes 5.
        // copysign keeps the sign for steps backwards in time. The ramjet is exempt and goes on
        // accelerating.
        if (!ramjet && std::abs(dv) + usedDeltaV > MaxDeltaV)
            dv = std::copysign(std::max(0.0, MaxDeltaV - usedDeltaV), dv);
        usedDeltaV += std::abs(dv);
        if (usedDeltaV >= MaxDeltaV) {
            usedDeltaV = MaxDeltaV;
            if (!ramjet) Globals::engineAcceleration = 0;
        }
        V += glm::dvec3(noseDirection) * dv;
    }

    atmosphericDrag = 0;
    bool dragged = false;
    const bool solid = parent->objectType == spaceObjectType::PLANET ||
                       parent->objectType == spaceObjectType::SATELLITE;
    if (solid && parent->hasAtmosphere() && parent->radius > 0) {
        // distanceFromParent still holds the previous step's value here; it is renewed once the
        // parent is settled.
        const double x = distanceFromParent / parent->radius;
        if (x < AtmosphereTop) {
            inStableTrajectory = false;
            dragged = true;
            const double v = glm::length(V);
            // Depth runs from about 0 at the top of the air to 1 at the surface and enters
            // squared, so halfway down the drag coefficient is a quarter of the full one.
            const double depth = 1 - (x - 1) / AtmosphereDepth;
            const double p = parent->atmosphericPressure;
            const double k = depth * depth * (p > 0 ? std::sqrt(p) : 1.0) * v * 2e-5;
            atmosphericDrag = static_cast<float>(0.01 * v * k);
            // Dividing instead of subtracting keeps a long forward step from reversing the motion:
            // k * dt = 3 leaves a quarter of the speed, where a subtraction would send the craft
            // backwards at twice its speed.
            V /= 1 + k * dt;
        }
    }
    // Stored before the change of parent, because changeParent adjusts the stored components. V
    // and the position are read again afterwards for the same reason.
    Vx = V.x;
    Vy = V.y;
    Vz = V.z;

    bool changed = false;
    if (SpaceObject* candidate = sphereOfInfluence(false); candidate && candidate != parent) {
        changeParent(candidate, false);
        parent = candidate;
        changed = true;
        V = freeFlightVelocity();
    }

    glm::dvec3 P = freeFlightPosition();
    // The floor of one metre keeps the gravity below finite at the body's centre.
    distanceFromParent = static_cast<float>(std::max(glm::length(P), 1.0));
    const glm::dvec3 r = unitOrZero(P);
    distanceFromTarget = destinationObject == parent || !destinationObject
                             ? distanceFromParent
                             : static_cast<float>(glm::length(localOf(*parent) + P -
                                                              localOf(*destinationObject)));

    if (distanceFromParent < Interstellar) {
        // Gravity is G * M / d² and the escape speed sqrt(2 * g * d). For 5.97e24 kg at 7,000 km
        // these are about 8.13 m/s² and 10,669 m/s.
        const double g = G * massOf(*parent) / (double(distanceFromParent) * distanceFromParent);
        V -= r * g * static_cast<double>(dt);
        gravity = g;
        escapeVelocity = std::sqrt(2 * g * distanceFromParent);
    } else {
        inStableTrajectory = false;
        // Between the stars no single body pulls, and an escape speed of 1e99 stands for having
        // none to exceed.
        gravity = 0;
        escapeVelocity = 1e99;
    }

    double speed = glm::length(V);
    // The cap keeps the root in the Lorentz factor real; at 0.99 c the factor is about 7.09.
    if (speed > MaxSpeed) {
        V *= MaxSpeed / speed;
        speed = MaxSpeed;
    }
    vMag = static_cast<float>(speed);
    Vx = V.x;
    Vy = V.y;
    Vz = V.z;

    // The position moves with the velocity just updated, which holds an orbit's energy far better
    // than using the old one. On a stable orbit the position is left to the Kepler branch below.
    if (!inStableTrajectory) {
        P += V * static_cast<double>(dt);
        Px = P.x;
        Py = P.y;
        Pz = P.z;
        positionFromParent = glm::vec3(P);
        lorentzFactor = 1 / std::sqrt(1 - double(vMag) * double(vMag) / C2);
        placeFreeFlight();
    }

    // These globals describe the followed craft, so others must not write them.
    if (targeted) {
        Globals::speedVector = glm::vec3(V);
        Globals::lorentzFactor = lorentzFactor;
        Globals::lengthContraction = static_cast<float>(1 - 1 / lorentzFactor);
        if (vMag > 0) Globals::spaceshipDirection = glm::vec3(V / speed);
        Globals::spaceshipSpeed = vMag;
    }

    // A barycentre has no surface of its own; in a one-star system the star's radius is used with
    // the distance from the barycentre.
    SpaceObject* lone = loneStarOf(*parent);
    const bool contact = (!isStarSystem(parent) && distanceFromParent < parent->radius) ||
                         (lone && distanceFromParent < lone->radius);
    if (contact) {
        touchDown(false);
        return;
    }

    SpaceObject& body = *spaceshipObject;
    // Far from the stars there is no orbit to fit, and the line is drawn from position and
    // velocity alone.
    if (distanceFromParent > Interstellar) {
        body.eccentricity = 1;
        inStableTrajectory = false;
        freeFlightTrajectory.recalculate(body, P, V);
        showFreeFlightLine(targeted);
    } else if (thrusted || changed || dragged || lineIsNew) {
        // Thrust, drag, a new parent or a new line make the old elements useless, so they are
        // fitted again. The next step without any of these can then coast on them.
        fitOrbit();
        if (std::abs(body.eccentricity) < Constants::MaxEccentricity) {
            freeFlightTrajectory.recalculate(body, P, V);
            showFreeFlightLine(targeted);
        } else {
            freeFlightTrajectory.disable();
        }
    } else if (std::abs(body.eccentricity) < Constants::MaxEccentricity) {
        inStableTrajectory = true;
        // The elements replace the integrated position, and the flag set above keeps later steps
        // from integrating it. The date is the frame's own, so further steps in the same frame
        // arrive at the same place.
        P = body.calculatePositionAndUpdate(Globals::date);
        Px = P.x;
        Py = P.y;
        Pz = P.z;
        positionFromParent = glm::vec3(P);
        distanceFromParent = static_cast<float>(std::max(glm::length(P), 1.0));
        placeFreeFlight();
        // The velocity is taken from the orbit too. This discards the gravity added earlier in the
        // step, so a later burn starts from a matching position and velocity.
        V = body.calculateOrbitalSpeed();
        Vx = V.x;
        Vy = V.y;
        Vz = V.z;
        vMag = static_cast<float>(glm::length(V));
        calculateMinDistanceFromTarget();
        if (targeted) calculateTransferWindow();
        freeFlightTrajectory.update(body.trueAnomaly, P);
        // Enabled first, then checked: showFreeFlightLine may take the line away again but cannot
        // bring it back.
        freeFlightTrajectory.enable();
        showFreeFlightLine(targeted);
    } else {
        freeFlightTrajectory.disable();
    }
}

// Sets the velocity afresh from the nose and the time since warpDate, so the speed does not depend
// on the frame rate. warpDate has to mark the start of the current run-up or run-down.
void Spaceship::updatePositionFreeFlightWarp() {
    const double s = static_cast<double>(Globals::date - Globals::warpDate) * 1e-7;
    const double W = Globals::selectedWarpSpeed;
    double u = 0;
    switch (Globals::warpState) {
        case WarpState::Warp_Starting:
            // Speed grows by a factor e each second from 1 m/s: a selected 3e9 m/s is reached
            // after about 21.8 seconds, and the state then becomes Warp_On.
            u = std::exp(s);
            if (u >= W) {
                Globals::warpState = WarpState::Warp_On;
                u = W;
            }
            break;
        case WarpState::Warp_Stopping:
            // The reverse, from the selected speed down to 0.1 m/s, where the warp ends; from 3e9
            // m/s that takes about 24.1 seconds.
            u = W * std::exp(-s);
            if (u <= 0.1) {
                Globals::warpState = WarpState::Warp_Off;
                u = 0;
            }
            break;
        case WarpState::Warp_On:
            u = W;
            break;
        case WarpState::Warp_Off:
            u = 0;
            break;
    }
    // The craft moves along its nose, so the direction is locked against modes that would turn it
    // with an orbit.
    freeFlightLockedDirection = FreeFlightDirection::Locked;
    FreeFlightSteering::orientModel(*this);
    const glm::dvec3 V = glm::dvec3(noseDirection) * u;
    Vx = V.x;
    Vy = V.y;
    Vz = V.z;
    // Cleared so that the engine does not push in the first ordinary step after the warp.
    Globals::engineAcceleration = 0;

    SpaceObject* parent = getParent();
    // Done before the position is read, because changeParent shifts it to the new parent.
    if (SpaceObject* candidate = sphereOfInfluence(true); candidate && candidate != parent) {
        changeParent(candidate, true);
        parent = candidate;
    }
    if (!freeFlightTrajectory.hasLine()) {
        freeFlightTrajectory.init(spaceshipObject, glm::vec4(1.0f));
        freeFlightTrajectory.disable();
    }

    glm::dvec3 P = freeFlightPosition();
    distanceFromParent = static_cast<float>(glm::length(P));
    distanceFromTarget = destinationObject == parent || !destinationObject
                             ? distanceFromParent
                             : static_cast<float>(glm::length(localOf(*parent) + P -
                                                              localOf(*destinationObject)));
    // The panel's escape and circular speeds are of the body the craft now passes, not of
    // the one it left.
    if (distanceFromParent < Interstellar && distanceFromParent > 0) {
        gravity = G * massOf(*parent) / (double(distanceFromParent) * distanceFromParent);
        escapeVelocity = std::sqrt(2 * gravity * distanceFromParent);
    } else {
        gravity = 0;
        escapeVelocity = 1e99;
    }
    // The whole frame is covered in one move, in keeping with the single step chosen for a warping
    // ship.
    const double dt = static_cast<float>(static_cast<double>(Globals::timeIncrement) * 1e-7);
    P += V * dt;
    Px = P.x;
    Py = P.y;
    Pz = P.z;
    positionFromParent = glm::vec3(P);
    vMag = static_cast<float>(u);
    placeFreeFlight();

    SpaceCamera* cam = camera();
    const bool targeted = cam && cam->targetComponent == spaceshipObject;
    if (targeted) {
        Globals::speedVector = glm::vec3(V);
        // The warp speed may exceed c, where the Lorentz formula has no real value, so no dilation
        // or contraction is reported.
        Globals::lorentzFactor = 1;
        Globals::lengthContraction = 0;
        if (u > 0) Globals::spaceshipDirection = glm::vec3(V / u);
        Globals::spaceshipSpeed = vMag;
    }

    SpaceObject* lone = loneStarOf(*parent);
    const bool contact = (!isStarSystem(parent) && distanceFromParent < parent->radius) ||
                         (lone && distanceFromParent < lone->radius);
    if (contact) {
        // The warp flag rules out a landing, so contact counts as a crash even at low speed.
        touchDown(true);
        return;
    }
    // No ellipse describes this motion; the cleared flag and the eccentricity of 1 mark the stored
    // elements as out of use.
    inStableTrajectory = false;
    spaceshipObject->eccentricity = 1;
    freeFlightTrajectory.recalculate(*spaceshipObject, P, V);
    showFreeFlightLine(targeted);
}
