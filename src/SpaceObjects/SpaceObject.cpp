#include "SpaceObjects/SpaceObject.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Trajectory.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SphereCollider.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double RadToDeg = 180.0 / Pi;
// 2000-01-01 00:00, the epoch of the entered mean anomalies, in ms since 0001-01-01.
constexpr int64_t J2000Milliseconds = 63'082'281'600'000;
constexpr double MillisecondsPerDay = 8.64e7;
// Apparent magnitudes of stars are worked out only within 200 ly; farther stars are not drawn.
constexpr double StarMagnitudeRange = 1.8921461e18;
// The mean-anomaly step of the high-precision velocity: small enough for a chord to follow
// the orbit, large enough for the position difference to stay far above rounding.
constexpr double VelocityStep = 2.0 * Pi * 1e-5;
constexpr double LagrangeFactor = 0.9999995;
const glm::vec4 OrbitLineColor(0.0f, 1.0f, 1.0f, 1.0f);

bool isPlanetOrMoon(spaceObjectType type) {
    return type == spaceObjectType::PLANET || type == spaceObjectType::SATELLITE;
}

glm::dvec3 toDouble(const glm::vec3& v) {
    return glm::dvec3(v);
}

float luminosityOf(float radius, float temperature) {
    const float r = radius / Constants::Rsun;
    const float t = temperature / Constants::Tsun;
    return r * r * (t * t) * (t * t);
}

float absoluteMagnitudeOfLuminosity(float luminosity) {
    return -2.5f * std::log10(luminosity) + Constants::AbsoluteMagnitudeSun;
}

}  // namespace

const char* spaceObjectTypeName(spaceObjectType type) {
    switch (type) {
        case spaceObjectType::STAR:
            return "STAR";
        case spaceObjectType::PLANET:
            return "PLANET";
        case spaceObjectType::SATELLITE:
            return "SATELLITE";
        case spaceObjectType::STAR_SYSTEM:
            return "STAR_SYSTEM";
        case spaceObjectType::GALAXY:
            return "GALAXY";
        case spaceObjectType::SUPERCLUSTER:
            return "SUPERCLUSTER";
        case spaceObjectType::UNIVERSE:
            return "UNIVERSE";
        case spaceObjectType::SPACESHIP:
            return "SPACESHIP";
    }
    return "UNKNOWN";
}

SpaceObject::~SpaceObject() = default;

void SpaceObject::setIndex(short ss, short s, short p, short m) {
    _solarSystemIndex = ss;
    _starIndex = s;
    _planetIndex = p;
    _satelliteIndex = m;
}

void SpaceObject::setTranslationW(double periodDays) {
    const double ms = periodDays * MillisecondsPerDay;
    translation_w = ms == 0 ? 0 : Constants::PIx2 / ms;
}

int64_t SpaceObject::periodMilliseconds(double periodDays) {
    // 0.3 days × 86,400,000 comes out as 25,919,999.999999996 in binary floating point;
    // plain truncation would lose a whole millisecond, and the mean anomaly, which wraps
    // with this period but advances with the exact mean motion, would then jump by 2π/P at
    // every wrap (half a degree in 30 years for a moon with a 0.3-day orbit).
    const double ms = periodDays * 24 * 3600 * 1000;
    const double nearest = std::round(ms);
    if (std::abs(ms - nearest) < 1e-3) return static_cast<int64_t>(nearest);
    return static_cast<int64_t>(ms);
}

// ---------------------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------------------

void SpaceObject::init(short ss, short s, short p, short m) {
    setIndex(ss, s, p, m);
    GameObject& self = gameObject();

    if (isPlanetOrMoon(objectType)) {
        if (hasRings) {
            shadowObject = self.child(1);
            if (shadowObject) shadowObject->transform().setLocalScale(glm::vec3(radius));
        }
        label = self.child(hasRings ? 2 : 1);
        farFlare = self.child(hasRings ? 3 : 2);
    }

    if (objectType == spaceObjectType::STAR) initStar();

    if (objectType == spaceObjectType::STAR_SYSTEM) {
        hillSphereRadius = Constants::InterstellarSpace;
        realHillSphereRadius = Constants::InterstellarSpace;
        label = self.child(0);
        return;
    }
    if (objectType == spaceObjectType::SPACESHIP) return;

    Transform* sceneParent = self.transform().parent();
    parentSpaceObject =
        sceneParent ? sceneParent->gameObject().getComponent<SpaceObject>() : nullptr;
    // Every body becomes a direct child of the universe root, so that its local position is
    // root-local metres and the floating origin can shift all bodies alike.
    if (Universe::observableUniverse)
        self.transform().setParent(&Universe::observableUniverse->transform(), true);

    // The parent was initialised before this body, so its tilt and node are radians by now
    // (a barycentre's are never converted and are folded in as if they were).
    if (parentSpaceObject) {
        inclination += parentSpaceObject->axialTilt * RadToDeg;
        longAscendingNode += parentSpaceObject->longAscendingNode * RadToDeg;
    }
    axialTilt += inclination;

    const bool loneStar = objectType == spaceObjectType::STAR && parentSpaceObject &&
                          parentSpaceObject->objectType == spaceObjectType::STAR_SYSTEM &&
                          parentSpaceObject->nChildren == 1;
    if (loneStar) {
        hillSphereRadius = Constants::InterstellarSpace;
        realHillSphereRadius = Constants::InterstellarSpace;
    } else if (parentSpaceObject) {
        hillSphereRadius = Utils::calculateHillSphere(*parentSpaceObject, *this);
        realHillSphereRadius = Utils::calculateRealHillSphere(*parentSpaceObject, *this);
    }

    surfaceObject = self.child(0);
    surfaceComponent = surfaceObject ? surfaceObject->getComponent<SpaceSurface>() : nullptr;
    if (surfaceObject && !surfaceSphereColider)
        surfaceSphereColider = surfaceObject->getComponent<SphereCollider>();
    if (surfaceComponent) surfaceComponent->init(*this);

    setTranslationW(translationPeriod);
    if (translationPeriod != 0)
        translationPeriodMilliseconds = periodMilliseconds(translationPeriod);

    meanAnomaly2000 *= Constants::degToRad;
    const int64_t sinceZero = translationPeriodMilliseconds != 0
                                  ? J2000Milliseconds % translationPeriodMilliseconds
                                  : J2000Milliseconds;
    meanAnomaly0 = meanAnomaly2000 - translation_w * static_cast<double>(sinceZero);

    if (radius > 0) surfaceGravity = mass * Constants::G / (radius * radius);

    axialTilt *= Constants::degToRad;
    inclination *= Constants::degToRad;
    longAscendingNode *= Constants::degToRad;
    argPeriapsis *= Constants::degToRad;
    orbitPlaneTilt *= Constants::degToRad;
    // Degrees per Julian year (365.25 days) to radians per millisecond.
    nodalPrecession *= Constants::degToRad / (365.25 * 8.64e7);
    apsidalPrecession *= Constants::degToRad / (365.25 * 8.64e7);
    longAscendingNodeJ2000 = longAscendingNode;
    argPeriapsisJ2000 = argPeriapsis;
    cosInclination = std::cos(inclination);
    sinInclination = std::sin(inclination);
    cosAscendingNode = std::cos(longAscendingNode);
    sinAscendingNode = std::sin(longAscendingNode);

    trajectory->init(this, OrbitLineColor);

    parentStar = findParentStar();

    if (objectType != spaceObjectType::STAR) {
        if (objectType == spaceObjectType::PLANET && mass >= Constants::Mbrowndwarf) {
            luminosity = luminosityOf(radius, surfaceTemperature);
            absoluteMagnitude = absoluteMagnitudeOfLuminosity(luminosity);
        } else if (parentStar) {
            absoluteMagnitude =
                static_cast<float>(parentStar->absoluteMagnitude - 31.57 -
                                   5.0 * std::log10(std::sqrt(static_cast<double>(albedo)) *
                                                    radius / static_cast<double>(Constants::AU)));
        }
    }
}

void SpaceObject::initStar() {
    GameObject& self = gameObject();
    mass *= Constants::Msun;
    radius *= Constants::Rsun;
    color = Utils::getStarColor(surfaceTemperature, 1.0f);

    lensFlareComponent = self.getComponent<LensFlare>();
    surfaceObject = self.child(0);
    GameObject* lightObject = self.child(1);
    lightComponent = lightObject ? lightObject->getComponent<Light>() : nullptr;
    label = self.child(2);
    farFlare = self.child(3);

    luminosity = luminosityOf(radius, surfaceTemperature);
    correctedLuminosity = std::pow(luminosity, 0.125f) * 10.0f;
    if (lensFlareComponent) {
        lensFlareComponent->color = color;
        lensFlareComponent->brightness = luminosity * 2.0f;
    }
    if (lightComponent) {
        lightComponent->color = color;
        lightComponent->range = luminosity * 2.0f * Constants::AU * Globals::Scale;
        lightComponent->intensity = luminosity * 2.0f;
    }
    surfaceSphereColider = surfaceObject ? surfaceObject->getComponent<SphereCollider>() : nullptr;
    // The luminosity is the star's whole light; the eye (and a V magnitude) sees only the
    // visible part, which a cool red dwarf gives off little of: without the bolometric
    // correction Proxima Centauri shone at 7.2 instead of 11.1. Taken relative to the Sun's, so
    // the Sun keeps its 4.83 and every planet's light, which is reckoned from it, its value.
    // A star with a tenth of the Sun's surface gravity or more is a dwarf (giants have far
    // less), whose visible share at a given temperature is larger than a giant's.
    const float r = radius / Constants::Rsun;
    const bool dwarf = mass / Constants::Msun >= 0.1f * r * r;
    absoluteMagnitude = absoluteMagnitudeOfLuminosity(luminosity) -
                        (Utils::visualBolometricCorrection(surfaceTemperature, dwarf) -
                         Utils::visualBolometricCorrection(Constants::Tsun));
    defaultMagnitudeCorrection = Utils::calculateMagnitudeCorrection(surfaceTemperature * 0.10352f);
}

SpaceObject* SpaceObject::findParentStar() const {
    const short ss = _solarSystemIndex;
    if (ss >= 0 && ss < static_cast<short>(Universe::solarSystems.size())) {
        SolarSystem& system = Universe::solarSystems[ss];
        if (system.stars.empty()) return system.barycenter;
        const short s = _starIndex < 1 ? 0 : _starIndex;
        return s < static_cast<short>(system.stars.size()) ? system.stars[s].starComponent
                                                           : nullptr;
    }
    // Not registered (a body made outside the universe load): the nearest star above it.
    for (SpaceObject* up = parentSpaceObject; up; up = up->parentSpaceObject)
        if (up->objectType == spaceObjectType::STAR ||
            up->objectType == spaceObjectType::STAR_SYSTEM)
            return up;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Anomalies and positions
// ---------------------------------------------------------------------------------------

double SpaceObject::calculateMeanAnomaly(Milliseconds time) const {
    // The remainder keeps the product small, so the angle does not lose precision over
    // the 63e12 ms since year 1.
    const int64_t ms = time.count;
    const int64_t t = translationPeriodMilliseconds != 0 ? ms % translationPeriodMilliseconds : ms;
    return meanAnomaly0 + translation_w * static_cast<double>(t);
}

double SpaceObject::calculateMeanAnomaly(DateTime date) const {
    return calculateMeanAnomaly(Milliseconds::of(date));
}

double SpaceObject::calculateTrueAnomaly(double M) const {
    // Solved exactly rather than with the one-step E = M + e·sin M: that shortcut puts
    // Mercury 1.5° and Pluto 2.3° off their real places, and an e = 0.9 orbit 65° off,
    // while six Newton steps per body per frame cost next to nothing.
    return KeplerOrbit::trueFromMean(M, eccentricity);
}

double SpaceObject::calculateTrueAnomaly(Milliseconds time) const {
    return calculateTrueAnomaly(calculateMeanAnomaly(time));
}

double SpaceObject::calculateTrueAnomaly(DateTime date) const {
    return calculateTrueAnomaly(calculateMeanAnomaly(date));
}

double SpaceObject::calculateDistanceFromFocus(double nu) const {
    return orbit().distanceFromFocus(nu);
}

KeplerOrbit SpaceObject::orbit() const {
    return KeplerOrbit::fromCachedAngles(semimajorAxis, eccentricity, cosAscendingNode,
                                         sinAscendingNode, cosInclination, sinInclination,
                                         argPeriapsis, gravitationalParameter(), orbitPlaneTilt);
}

KeplerOrbit SpaceObject::orbitAt(Milliseconds time) const {
    if (nodalPrecession == 0 && apsidalPrecession == 0) return orbit();
    double node = 0, periapsis = 0;
    orientationAt(time, node, periapsis);
    return KeplerOrbit::fromCachedAngles(semimajorAxis, eccentricity, std::cos(node),
                                         std::sin(node), cosInclination, sinInclination,
                                         periapsis, gravitationalParameter(), orbitPlaneTilt);
}

double SpaceObject::gravitationalParameter() const {
    // The catalogue enters periods, not the parents' masses: the orbit's own G·M is the one
    // its period and size imply (n²a³, with n in rad/s).
    const double n = translation_w * 1000;
    return n * n * semimajorAxis * semimajorAxis * semimajorAxis;
}

glm::dvec3 SpaceObject::calculatePosition(double nu) const {
    return orbit().position(nu);
}

glm::dvec3 SpaceObject::calculatePosition(DateTime date) const {
    const Milliseconds time = Milliseconds::of(date);
    return orbitAt(time).position(calculateTrueAnomaly(time));
}

void SpaceObject::orientationAt(Milliseconds time, double& node, double& periapsis) const {
    const double since = static_cast<double>(time.count - J2000Milliseconds);
    node = longAscendingNodeJ2000 + nodalPrecession * since;
    periapsis = argPeriapsisJ2000 + apsidalPrecession * since;
}

void SpaceObject::applyPrecession(Milliseconds time) {
    if (nodalPrecession == 0 && apsidalPrecession == 0) return;
    orientationAt(time, longAscendingNode, argPeriapsis);
    cosAscendingNode = std::cos(longAscendingNode);
    sinAscendingNode = std::sin(longAscendingNode);
}

glm::dvec3 SpaceObject::calculatePositionAndUpdate(DateTime date) {
    applyPrecession(Milliseconds::of(date));
    meanAnomaly = calculateMeanAnomaly(date);
    trueAnomaly = KeplerOrbit::trueFromMean(meanAnomaly, eccentricity);
    return calculatePosition(trueAnomaly);
}

// ---------------------------------------------------------------------------------------
// Velocity, gravity, Lagrange points
// ---------------------------------------------------------------------------------------

glm::dvec3 SpaceObject::calculateOrbitalSpeed() const {
    // Kepler's second law, exact at any eccentricity (the half-angle form built on the
    // one-step eccentric anomaly is 4 % slow at Mercury's eccentricity and 28 % at e = 0.5).
    return orbit().velocity(trueAnomaly);
}

glm::dvec3 SpaceObject::calculateOrbitalSpeed_highPrecision() const {
    // A body that does not move has no step to take (and Δt would be infinite).
    if (translation_w == 0) return glm::dvec3(0.0);
    const double nextNu = KeplerOrbit::trueFromMean(meanAnomaly + VelocityStep, eccentricity);
    const double dt = VelocityStep / (translation_w * 1000);
    return (calculatePosition(nextNu) - calculatePosition(trueAnomaly)) / dt;
}

float SpaceObject::calculateGravity(float distance) const {
    return mass * Constants::G / (distance * distance);
}

glm::dvec3 SpaceObject::getLagrangePoint(LagrangePoint point) const {
    const glm::dvec3 here = calculatePosition(trueAnomaly);
    const double length = glm::length(here);
    const glm::dvec3 unit = length > 0 ? here / length : glm::dvec3(0.0);
    switch (point) {
        case LagrangePoint::L1:
            return -LagrangeFactor * realHillSphereRadius * unit;
        case LagrangePoint::L2:
            return LagrangeFactor * realHillSphereRadius * unit;
        case LagrangePoint::L3:
            return calculatePosition(trueAnomaly + Pi) - here;
        case LagrangePoint::L4:
            return calculatePosition(trueAnomaly + Pi / 3) - here;
        case LagrangePoint::L5:
            return calculatePosition(trueAnomaly - Pi / 3) - here;
        case LagrangePoint::None:
            break;
    }
    return glm::dvec3(0.0);
}

float SpaceObject::getEffectiveRadius(float distanceFromCamera) const {
    if (objectType != spaceObjectType::STAR || !lensFlareComponent) return radius;
    const float x = distanceFromCamera / radius;
    const float brightness = lensFlareComponent->brightness;
    if (x < 5) return radius;
    if (x < 10) return radius + brightness * ((x - 5) / 5 * 0.08f * distanceFromCamera);
    return radius + brightness * 0.08f * distanceFromCamera;
}

float SpaceObject::getStarLightIntesity(float distanceFromStar) const {
    if (objectType != spaceObjectType::STAR) return 0;
    return correctedLuminosity * 2 / std::sqrt(distanceFromStar / radius);
}

bool SpaceObject::hasAtmosphere() const {
    // Compared in double: 0.01 entered as a float (0.0099999998) must not count.
    const double p = atmosphericPressure;
    return p > Constants::minAtmosphereValue || p < 0;
}

glm::vec3 SpaceObject::getRotationAxis() const {
    return surfaceObject ? surfaceObject->transform().up() : glm::vec3(0.0f, 1.0f, 0.0f);
}

GameObject* SpaceObject::getSurfaceInstance() const {
    if (!surfaceObject || !surfaceObject->scene()) return nullptr;
    return &surfaceObject->scene()->instantiate(*surfaceObject);
}

void SpaceObject::updateSurface(const FrameView& view) {
    if (surfaceComponent) surfaceComponent->updateSurface(view);
}

void SpaceObject::updateSurfaceMaterials() {
    if (surfaceComponent) surfaceComponent->updateMaterials();
}

void SpaceObject::updateSolarFlares(bool enable) {
    if (surfaceComponent) surfaceComponent->updateSolarFlares(enable);
}

void SpaceObject::disableTrajectory() {
    if (trajectory) trajectory->disable();
}

// ---------------------------------------------------------------------------------------
// Per-frame placement
// ---------------------------------------------------------------------------------------

void SpaceObject::updatePosition(const FrameView& view) {
    // Spacecraft are moved by their own per-frame step, which the universe update runs
    // after the bodies.
    if (objectType == spaceObjectType::SPACESHIP) return;

    double viewingDistance = view.cameraDistance_m;
    if (objectType == spaceObjectType::STAR)
        viewingDistance = glm::length(view.cameraWorld - toDouble(transform().position())) /
                          static_cast<double>(view.scale);

    if (semimajorAxis > 0) placeOnOrbit(view, viewingDistance);

    if (isPlanetOrMoon(objectType)) {
        if (surfaceSphereColider) surfaceSphereColider->enabled = viewingDistance / radius <= 200;
        return;
    }
    if (objectType == spaceObjectType::STAR) updateStarLight(viewingDistance);
}

void SpaceObject::placeOnOrbit(const FrameView& view, double viewingDistance) {
    applyPrecession(Milliseconds(view.timeMs));
    meanAnomaly = calculateMeanAnomaly(Milliseconds(view.timeMs));
    trueAnomaly = calculateTrueAnomaly(meanAnomaly);
    const glm::dvec3 offset = calculatePosition(trueAnomaly);
    const glm::dvec3 origin = parentSpaceObject
                                  ? toDouble(parentSpaceObject->transform().localPosition())
                                  : glm::dvec3(0.0);
    transform().setLocalPosition(glm::vec3(origin + offset));

    if (!trajectory) return;
    const short targetPlanet = view.target ? view.target->planetIndex() : -1;
    const double D = viewingDistance;
    bool hidden = view.cinematic == CinematicModeStatus::Full;
    hidden = hidden || semimajorAxis * 20 < D || D < radius * 100.0 ||
             (_planetIndex != targetPlanet && semimajorAxis > 2 * D);
    if (hidden) {
        trajectory->disable();
        return;
    }
    trajectory->enable();
    trajectory->update(trueAnomaly, offset);
    trajectory->draw();
}

void SpaceObject::updateStarLight(double viewingDistance) {
    const double D = viewingDistance;
    if (D < StarMagnitudeRange) {
        apparentMagnitude =
            static_cast<float>(absoluteMagnitude - 5.0 * (1.0 - std::log10(D / Constants::parsec)));
        float doppler = 1.0f;
        if (Globals::lorentzFactor > Constants::lorentzFactorThreshold) {
            const glm::vec3 where = transform().localPosition();
            const float length = glm::length(where);
            const glm::vec3 unit = length > 0 ? where / length : glm::vec3(0.0f);
            const float cosPhi = glm::dot(Globals::spaceshipDirection, unit);
            doppler = static_cast<float>(
                Utils::dopplerFactor(Globals::lorentzFactor, Globals::spaceshipSpeed, cosPhi));
            apparentMagnitude +=
                Utils::calculateMagnitudeCorrection(surfaceTemperature * 0.10352f * doppler) -
                defaultMagnitudeCorrection;
        }
        color = Utils::getStarColor(surfaceTemperature, doppler);
    }

    if (D > Constants::InterstellarSpace) {
        if (lensFlareComponent) lensFlareComponent->enabled = false;
        if (lightComponent) lightComponent->enabled = false;
        return;
    }
    if (lensFlareComponent) lensFlareComponent->enabled = true;
    if (lightComponent) lightComponent->enabled = true;

    const float x = static_cast<float>(D / radius);
    if (surfaceSphereColider) surfaceSphereColider->enabled = x < 5;
    const float brightness = correctedLuminosity * Constants::sqrt2 / std::sqrt(x);
    if (lensFlareComponent) {
        lensFlareComponent->brightness = brightness;
        if (x < 10) {
            // Close up the surface itself is visible; the glare fades out towards 5 radii.
            float b = (x - 5) / 20;
            if (b < 0.5f / correctedLuminosity) b = 0;
            lensFlareComponent->color = color * b;
            updateSurfaceMaterials();
        } else {
            lensFlareComponent->color = color;
        }
    } else if (x < 10) {
        updateSurfaceMaterials();
    }
    if (lightComponent) {
        lightComponent->range = Globals::Scale * Constants::InterstellarSpace;
        lightComponent->intensity = brightness * Constants::sqrt2;
    }
}

// ---------------------------------------------------------------------------------------
// Brightness
// ---------------------------------------------------------------------------------------

float SpaceObject::calculateApparentMagnitude(const FrameView& view) {
    apparentMagnitude = magnitudeSeenFrom(view.cameraWorld, view.scale);
    return apparentMagnitude;
}

float SpaceObject::magnitudeSeenFrom(const glm::dvec3& cameraWorld, double scale) const {
    const glm::dvec3 bodyWorld = toDouble(transform().position());
    const double d = glm::length(bodyWorld - cameraWorld) / scale;

    const bool brownDwarf = objectType == spaceObjectType::PLANET && mass >= Constants::Mbrowndwarf;
    if (objectType == spaceObjectType::STAR || brownDwarf)
        return static_cast<float>(absoluteMagnitude -
                                  5.0 * (1.0 - std::log10(d / Constants::parsec)));

    if (isPlanetOrMoon(objectType)) {
        double r = 0;
        glm::dvec3 fromStar(0.0);
        if (parentStar) {
            fromStar = toDouble(transform().localPosition()) -
                       toDouble(parentStar->transform().localPosition());
            r = glm::length(fromStar);
        }
        const glm::dvec3 fromCamera = (bodyWorld - cameraWorld) / scale;
        const double lc = glm::length(fromCamera);
        double alpha = 0;
        if (lc >= 1e-15 && r >= 1e-15)
            alpha = std::acos(std::clamp(glm::dot(fromCamera, fromStar) / (lc * r), -1.0, 1.0));
        const double phase = std::sin(alpha) / Pi + (1 - alpha / Pi) * std::cos(alpha);
        const double x = d * r / static_cast<double>(Constants::AU2);
        return static_cast<float>(absoluteMagnitude +
                                  2.5 * std::log10(x * x / (phase * 0.6666667)));
    }

    if (objectType == spaceObjectType::STAR_SYSTEM) {
        const short ss = _solarSystemIndex;
        if (ss >= 0 && ss < static_cast<short>(Universe::solarSystems.size())) {
            const SolarSystem& system = Universe::solarSystems[ss];
            if (!system.stars.empty() && system.stars[0].starComponent)
                return system.stars[0].starComponent->magnitudeSeenFrom(cameraWorld, scale);
            if (!system.planets.empty() && system.planets[0].planetObjectComponent)
                return system.planets[0].planetObjectComponent->magnitudeSeenFrom(cameraWorld, scale);
        }
        return std::numeric_limits<float>::infinity();
    }
    return Constants::ThresholdApparentMagnitude;
}
