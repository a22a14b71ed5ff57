// The orbital helpers of Utils: Hill spheres, orbit altitude limits, transfer times, launch
// waits and windows, vector geometry, star colours and the warp ramp's reference date.
//
// G and the masses are single-precision fields. The geostationary radius and the launch-window
// search form G·mass in single precision on purpose, so their figures round like the gravity
// worked out elsewhere from the same fields; the rest is double precision.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Star.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"

#include "SpaceObjects/KeplerOrbit.h"
#include "platform/runtime/DateTime.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

// 0.9 × 1000 AU: the farthest orbit offered around a barycentre stays inside its Hill sphere.
constexpr double MaxBarycenterOrbitAltitude = 1.3463998703861761e14;

// Half a degree, the arc the faster body sweeps while a launch window stays open.
constexpr double LaunchWindowArc = 0.008726646259971648;

constexpr int LaunchWindowSamples = 2000;
constexpr int TransferTimeRefinements = 5;

// Whole milliseconds since 0001-01-01 of a date, the time argument of the orbit queries.
int64_t toMilliseconds(DateTime date) {
    return date.ticks() / DateTime::TicksPerMillisecond;
}

// Truncation towards zero that saturates instead of being undefined for huge or NaN values
// (a nearly equal pair of mean motions gives an enormous synodic period).
int64_t truncate(double x) {
    constexpr double limit = 9.2e18;
    if (std::isnan(x)) return 0;
    if (x >= limit) return std::numeric_limits<int64_t>::max();
    if (x <= -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// date + ticks, saturating at the calendar's ends (DateTime::addTicks throws there, and no
// exception may reach the frame loop).
DateTime addTicksSaturating(DateTime date, double ticks) {
    const double room = static_cast<double>(DateTime::MaxTicks - date.ticks());
    const double back = static_cast<double>(date.ticks() - DateTime::MinTicks);
    if (std::isnan(ticks)) return date;
    if (ticks >= room) return DateTime(DateTime::MaxTicks, date.kind());
    if (ticks <= -back) return DateTime(DateTime::MinTicks, date.kind());
    return DateTime(date.ticks() + static_cast<int64_t>(ticks), date.kind());
}

// The date of a millisecond time (truncated to whole milliseconds, the resolution of every
// orbit query), saturating at the calendar's ends. Integer arithmetic keeps the date on the
// exact millisecond: a product in double would land a few ticks short of it.
DateTime dateAt(double ms, DateTime::Kind kind) {
    constexpr int64_t lastMs = DateTime::MaxTicks / DateTime::TicksPerMillisecond;
    if (!(ms > 0.0)) return DateTime(DateTime::MinTicks, kind);
    if (ms >= static_cast<double>(lastMs)) return DateTime(DateTime::MaxTicks, kind);
    return DateTime(static_cast<int64_t>(ms) * DateTime::TicksPerMillisecond, kind);
}

// Periapsis distance scaled by the cube root of the mass ratio; NaN when both masses are 0,
// which the callers' fmax floors then replace by the radius floor.
double hillSphereCore(const SpaceObject& parent, const SpaceObject& target) {
    const double ratio =
        static_cast<double>(target.mass) / (3.0 * static_cast<double>(parent.mass));
    return target.semimajorAxis * (1.0 - target.eccentricity) * std::cbrt(ratio);
}

SolarSystem* systemOf(const SpaceObject& body) {
    const int index = body.solarSystemIndex();
    if (index < 0 || static_cast<size_t>(index) >= Universe::solarSystems.size()) return nullptr;
    return &Universe::solarSystems[static_cast<size_t>(index)];
}

// The first moon in scene order; content lists moons from the innermost outwards. A planet
// of a star is registered by its index among that star's planets, so the lookup goes through
// the star (the system's own planets come first in the combined index).
const SpaceObject* firstMoonOf(const SpaceObject& planet) {
    SolarSystem* system = systemOf(planet);
    if (system == nullptr || planet.planetIndex() < 0) return nullptr;
    return system->getObject(planet.starIndex(), planet.planetIndex(), 0);
}

size_t starCount(const SolarSystem* system) {
    return system == nullptr ? 0 : system->stars.size();
}

// Phase error of a departure at ms: the destination should be opposite the origin's departure
// point when the transfer ends.
struct LaunchSearch {
    const SpaceObject& origin;
    const SpaceObject& destination;
    double hill;  // m, negative when the destination orbits inside the origin
    double k;     // 8·G·M of the common parent
    DateTime::Kind kind;

    double transferTimeMs(int64_t ms) const {
        double t =
            1000.0 * Pi *
            std::sqrt(std::pow(destination.semimajorAxis + origin.semimajorAxis + hill, 3) / k);
        const double originDistance =
            glm::length(origin.calculatePosition(dateAt(static_cast<double>(ms), kind)));
        for (int i = 0; i < TransferTimeRefinements; ++i) {
            const double arrival = static_cast<double>(ms) + t;
            const double destinationDistance =
                glm::length(destination.calculatePosition(dateAt(arrival, kind)));
            t = 1000.0 * Pi *
                std::sqrt(std::pow(hill + originDistance + destinationDistance, 3) / k);
        }
        return t;
    }

    double phaseError(int64_t ms) const {
        const double arrival = static_cast<double>(ms) + transferTimeMs(ms);
        const double o =
            origin.calculateTrueAnomaly(Milliseconds(ms)) + origin.argPeriapsis +
            origin.longAscendingNode;
        const double d = destination.calculateTrueAnomaly(Milliseconds(truncate(arrival))) +
                         destination.argPeriapsis + destination.longAscendingNode;
        return std::fmod(std::fabs(o - d - Pi), TwoPi);
    }
};

}  // namespace

double Utils::calculateHillSphere(const SpaceObject& parent, const SpaceObject& target) {
    double hill = std::fmax(hillSphereCore(parent, target), 1.1 * target.radius);
    // A planet far out from its star would get a sphere reaching far beyond where capture and
    // navigation around it happen; stars orbiting a barycentre keep their full sphere.
    if (target.objectType != spaceObjectType::STAR) hill = std::fmin(hill, 240.0 * target.radius);
    return hill;
}

double Utils::calculateRealHillSphere(const SpaceObject& parent, const SpaceObject& target) {
    return std::fmax(hillSphereCore(parent, target), 1.4 * target.radius);
}

double Utils::geostationaryAltitude(const SpaceObject& body) {
    const double omega = Constants::PIx2 / (body.rotationPeriod * Constants::daysToS);
    const float gm = Constants::G * body.mass;
    const float r = static_cast<float>(std::cbrt(static_cast<double>(gm) / (omega * omega)));
    return static_cast<double>(r) - body.radius;
}

double Utils::minOrbitAltitude(const SpaceObject& body) {
    if (body.objectType != spaceObjectType::STAR_SYSTEM)
        return body.radius * Constants::minOrbitRadius;
    const SolarSystem* system = systemOf(body);
    if (starCount(system) == 1 && system->stars[0].starComponent != nullptr)
        return system->stars[0].starComponent->radius * Constants::minStarOrbitRadius;
    // Several stars: stay outside the widest stellar orbit as well as the system's own extent.
    double extent = std::max(0.0, static_cast<double>(body.radius));
    if (system != nullptr)
        for (const Star& star : system->stars)
            if (star.starComponent != nullptr)
                extent = std::max(extent, star.starComponent->semimajorAxis);
    return 2.0 * extent;
}

double Utils::maxOrbitAltitude(const SpaceObject& body) {
    const double radius = body.radius;
    double base =
        std::max(std::min(body.hillSphereRadius * 0.5 - radius, radius * 8.0), radius * 0.5);
    switch (body.objectType) {
        case spaceObjectType::STAR_SYSTEM: {
            const double v =
                starCount(systemOf(body)) > 1 ? minOrbitAltitude(body) * 4.0 : radius * 4.0;
            // A star that orbits wider than the cap (Proxima, 8,700 AU out) puts the lowest
            // orbit beyond it: the range closes on that lowest orbit instead of turning over.
            return std::max(std::min(v, MaxBarycenterOrbitAltitude), minOrbitAltitude(body));
        }
        case spaceObjectType::PLANET: {
            // An orbit beyond half the first moon's distance would cross that moon's reach.
            if (const SpaceObject* moon = firstMoonOf(body))
                base = std::min(base, moon->semimajorAxis * 0.5);
            // A body without a solid surface has no stationary orbit to stay below.
            if (body.atmosphericPressure >= 0) return std::min(base, geostationaryAltitude(body));
            return base;
        }
        default:
            return base;
    }
}

double Utils::calculateHohmannTransferTime(const SpaceObject& parent, const SpaceObject& origin,
                                           const SpaceObject& destination) {
    const double a = origin.semimajorAxis + destination.semimajorAxis;
    const double gm = static_cast<double>(Constants::G) * static_cast<double>(parent.mass);
    return Pi * std::sqrt(a * a * a / (8.0 * gm));
}

int64_t Utils::calculateLaunchWaitTime(const SpaceObject& origin, const SpaceObject& destination,
                                       double transferTime, double launchTime, double epsilon,
                                       double transitSpeedFactor) {
    const double relativeMotion = destination.translation_w - origin.translation_w;
    // Equal mean motions never change the phase: there is no window to wait for.
    if (relativeMotion == 0.0 || !std::isfinite(relativeMotion)) return 0;

    double targetPhase = Pi;
    if (epsilon != 0.0) {
        // The phase to aim for: half a turn for a destination far inwards, otherwise shifted
        // by the transit speed; the margin comes off it, but never below margin + 45°.
        double x = origin.semimajorAxis > 10.0 * destination.semimajorAxis
                       ? Pi
                       : std::sqrt(transitSpeedFactor) * Pi / 2.0 + Pi / 2.0;
        x -= epsilon;
        targetPhase = std::max(x, epsilon + static_cast<double>(Constants::MinPhaseDiff));
    }

    double d =
        (origin.meanAnomaly + origin.argPeriapsis + origin.longAscendingNode) -
        (destination.meanAnomaly + destination.argPeriapsis + destination.longAscendingNode) -
        transferTime * 1000.0 * destination.translation_w + targetPhase;
    if (d < -Pi) d += std::trunc(1.0 - d / TwoPi) * TwoPi;
    if (d > Pi) d -= std::trunc(d / TwoPi + 1.0) * TwoPi;

    // Whole milliseconds, kept in double until the end so a huge synodic period saturates
    // instead of overflowing.
    const double wait = std::trunc(d / relativeMotion) - std::trunc(launchTime * 1000.0);
    if (wait >= 0.0) return truncate(wait);

    const double synodic = TwoPi / std::fabs(relativeMotion);
    const double periods = std::trunc(std::fabs(wait / (TwoPi / relativeMotion)) + 1.0);
    return truncate(wait + std::trunc(periods * synodic));
}

int64_t Utils::calculateLaunchWaitTime(const SpaceObject& origin, const SpaceObject& destination) {
    if (origin.parentSpaceObject == nullptr) return 0;
    const double relativeMotion = std::fabs(origin.translation_w - destination.translation_w);
    if (relativeMotion == 0.0 || !std::isfinite(relativeMotion)) return 0;
    const float gm = Constants::G * origin.parentSpaceObject->mass;
    const double k = 8.0 * static_cast<double>(gm);
    if (!(k > 0.0)) return 0;

    // The transfer starts at the edge of the origin's sphere of influence on the side that
    // faces the destination: outwards at L2, inwards at L1.
    double hill = origin.realHillSphereRadius;
    if (destination.semimajorAxis < origin.semimajorAxis) hill = -hill;

    const LaunchSearch search{origin, destination, hill, k, Globals::date.kind()};
    const double synodic = TwoPi / relativeMotion;
    const int64_t now = toMilliseconds(Globals::date);
    double best = search.phaseError(now);
    int64_t wait = 0;
    for (int i = 0; i < LaunchWindowSamples; ++i) {
        const int64_t t = now + truncate(synodic * i / LaunchWindowSamples);
        const double error = search.phaseError(t);
        if (error < best) {
            best = error;
            wait = t - now;
        }
    }
    return wait;
}

void Utils::calculateNextLaunchWindow(const SpaceObject* origin, const SpaceObject* destination) {
    Globals::nextLaunchWindowDate = DateTime::minValue();
    Globals::nextLaunchWindowEnd = DateTime::minValue();
    Globals::launchWindowDestinationText.clear();
    if (origin == nullptr || destination == nullptr) return;
    if (origin->objectType != spaceObjectType::PLANET &&
        origin->objectType != spaceObjectType::SATELLITE)
        return;
    // Without a change of phase no window ever opens; showing "now" would be false.
    const double rate = std::max(origin->translation_w, destination->translation_w);
    if (origin->translation_w == destination->translation_w || !(rate > 0.0)) return;

    const int64_t wait = calculateLaunchWaitTime(*origin, *destination);
    Globals::nextLaunchWindowDate =
        addTicksSaturating(Globals::date, static_cast<double>(wait) *
                                              static_cast<double>(DateTime::TicksPerMillisecond));
    const double openSeconds = LaunchWindowArc / (rate * 1000.0);
    Globals::nextLaunchWindowEnd = addTicksSaturating(
        Globals::nextLaunchWindowDate, openSeconds * static_cast<double>(DateTime::TicksPerSecond));
    const std::string& name = destination->gameObject().name;
    Globals::launchWindowDestinationText =
        (origin->semimajorAxis > destination->semimajorAxis ? "L1 to " : "L2 to ") + name;
}

void Utils::calculateNextLaunchWindow() {
    calculateNextLaunchWindow(Globals::launchWindowOrigin, Globals::launchWindowDestination);
}

double Utils::calculateVectorAngle(const glm::dvec3& v1, const glm::dvec3& v2) {
    // A zero vector has no direction; 0 keeps NaN out of the trajectory fits that call this.
    if (glm::length(v1) == 0.0 || glm::length(v2) == 0.0) return 0.0;
    const glm::dvec3 n1 = glm::normalize(v1);
    const glm::dvec3 n2 = glm::normalize(v2);
    const glm::dvec3 normal = glm::cross(n1, n2);
    const double angle = std::atan2(glm::length(normal), glm::dot(n1, n2));
    return normal.y < 0.0 ? -angle : angle;
}

double Utils::distanceFromPointToLine(const glm::dvec3& x0, const glm::dvec3& x1,
                                      const glm::dvec3& x2) {
    const double span = glm::length(x2 - x1);
    // Two equal points define no line; the distance to that point is the sound answer.
    if (span == 0.0) return glm::length(x0 - x1);
    return glm::length(glm::cross(x0 - x1, x0 - x2)) / span;
}

double Utils::asinh(double x) {
    // ln(√(x²+1) + x) cancels to ln(0) for large negative x; the function is odd, so the
    // negative half is taken from the positive one.
    if (x < 0.0) return -asinh(-x);
    return std::log(std::sqrt(x * x + 1.0) + x);
}

glm::vec4 Utils::getStarColor(float temperature, float dopplerShift) {
    const float t = temperature * 0.10352f * dopplerShift;
    float red;
    if (t < 650.0f)
        red = 255.0f;
    else if (t < 1000.0f)
        red = 255.0f - 70.0f * (t - 650.0f) / 350.0f;
    else if (t < 5000.0f)
        red = 185.0f - 40.0f * (t - 1000.0f) / 4000.0f;
    else
        red = 144.0f;

    float green;
    if (t < 650.0f) {
        if (t > 500.0f)
            green = 250.0f - 15.0f * (650.0f - t) / 150.0f;
        else if (t > 400.0f)
            green = 235.0f - 35.0f * (500.0f - t) / 100.0f;
        else if (t > 200.0f)
            green = 200.0f;
        else
            green = 80.0f + 120.0f * t / 200.0f;
    } else if (t < 1000.0f) {
        green = 250.0f - 50.0f * (t - 650.0f) / 350.0f;
    } else if (t < 10700.0f) {
        green = 200.0f - 35.0f * (t - 1000.0f) / 4000.0f;
    } else {
        green = 115.0f;
    }

    float blue;
    if (t > 650.0f)
        blue = 255.0f;
    else if (t > 525.0f)
        blue = 255.0f - 35.0f * (650.0f - t) / 125.0f;
    else if (t > 400.0f)
        blue = 220.0f - 75.0f * (525.0f - t) / 125.0f;
    else if (t > 200.0f)
        blue = 145.0f - 35.0f * (400.0f - t) / 200.0f;
    else
        blue = 110.0f * t / 200.0f;

    return {red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f};
}

float Utils::calculateMagnitudeCorrection(float fpeak) {
    const float x = fpeak - 600.0f;
    if (std::fabs(x) < 200.0f) return (x / 200.0f) * (x / 200.0f);
    if (x >= 200.0f) return 1.0f + 6.0f * (x - 200.0f) / 10000.0f;
    return 1.0f + 6.0f * (-x - 200.0f) / 400.0f;
}

float Utils::updateValueSlowly(float initial, float end, float seconds) {
    // At a low frame rate or a short time constant the step would pass the end value and
    // swing ever wider; one frame never moves further than the end itself.
    const float step = std::min(5.0f / (Globals::fps * seconds), 1.0f);
    if (!(step >= 0.0f)) return end;
    return initial + (end - initial) * step;
}

void Utils::updateWarpDate() {
    switch (Globals::warpState) {
        case WarpState::Warp_Starting:
        case WarpState::Warp_Stopping: {
            // The ramp runs e^s up to the warp speed in ln(speed) seconds. Reversing it mid-way
            // restarts from the speed reached, so the date is set back by the remaining ramp.
            const double rampSeconds = std::log(static_cast<double>(Globals::selectedWarpSpeed));
            const double elapsed =
                static_cast<double>(Globals::date - Globals::warpDate) / DateTime::TicksPerSecond;
            const double back = std::fmax(0.0, rampSeconds - elapsed);
            Globals::warpDate = addTicksSaturating(
                Globals::date, -back * static_cast<double>(DateTime::TicksPerSecond));
            break;
        }
        case WarpState::Warp_Off:
        case WarpState::Warp_On:
        default:
            Globals::warpDate = Globals::date;
            break;
    }
}

double Utils::dopplerFactor(double lorentzFactor, double speed, double cosAngle) {
    return 1.0 / (lorentzFactor * (1.0 - speed * cosAngle / Constants::c));
}

double Utils::calculateEccentricAnomaly(double M, double e) {
    return KeplerOrbit::eccentricAnomaly(M, e);
}

float Utils::visualBolometricCorrection(float temperature, bool dwarf) {
    // Red dwarfs: BC_V at 2,550, 2,900, 3,200, 3,500 and 4,000 K, straight between, fitted to
    // the catalogue's twelve M dwarfs with measured V magnitudes (rms 0.17 mag); it meets
    // Flower's fit at 4,000 K.
    static constexpr float DwarfKelvin[] = {2550.0f, 2900.0f, 3200.0f, 3500.0f, 4000.0f};
    static constexpr float DwarfCorrection[] = {-5.41f, -4.07f, -2.55f, -1.75f, -1.124f};
    if (dwarf && temperature < DwarfKelvin[4]) {
        if (!(temperature > DwarfKelvin[0])) return DwarfCorrection[0];
        int i = 1;
        while (temperature > DwarfKelvin[i]) ++i;
        const float f = (temperature - DwarfKelvin[i - 1]) / (DwarfKelvin[i] - DwarfKelvin[i - 1]);
        return DwarfCorrection[i - 1] + f * (DwarfCorrection[i] - DwarfCorrection[i - 1]);
    }
    // Flower (1996), coefficients as corrected by Torres (2010), in powers of log10(T).
    static constexpr double Cool[] = {-0.190537291496456e+05, 0.155144866764412e+05,
                                      -0.421278819301717e+04, 0.381476328422343e+03};
    static constexpr double Mild[] = {-0.370510203809015e+05, 0.385672629965804e+05,
                                      -0.150651486316025e+05, 0.261724637119416e+04,
                                      -0.170623810323864e+03};
    static constexpr double Hot[] = {-0.118115450538963e+06, 0.137145973583929e+06,
                                     -0.636233812100225e+05, 0.147412923562646e+05,
                                     -0.170587278406872e+04, 0.788731721804990e+02};
    const double t = std::clamp(double(temperature), 3000.0, 40000.0);
    const double x = std::log10(t);
    auto polynomial = [x](const double* c, int n) {
        double sum = 0;
        for (int i = n - 1; i >= 0; --i) sum = sum * x + c[i];
        return sum;
    };
    if (x < 3.70) return float(polynomial(Cool, 4));
    if (x < 3.90) return float(polynomial(Mild, 5));
    return float(polynomial(Hot, 6));
}
