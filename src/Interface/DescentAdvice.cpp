#include "Interface/DescentAdvice.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "Utils.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double G = 6.67384e-11;
constexpr double Pi = 3.141592653589793;

/// The coast of energy E and angular momentum H (per unit mass): seconds from radius r1 to
/// radius r2 along one leg of it (no apsis between them). The substitution
/// r = r1 + (r2 − r1)(1 − cos θ)/2 takes the inverse square root at an apsis in its stride.
double coastSeconds(double r1, double r2, double E, double H, double mu) {
    if (!(r2 > r1)) return 0;
    constexpr int Steps = 256;
    double t = 0;
    for (int i = 0; i < Steps; ++i) {
        const double theta = (i + 0.5) * Pi / Steps;
        const double r = r1 + (r2 - r1) * 0.5 * (1 - std::cos(theta));
        const double dr = (r2 - r1) * 0.5 * std::sin(theta) * Pi / Steps;
        const double vr2 = 2 * (E + mu / r) - H * H / (r * r);
        t += dr / std::sqrt(std::max(vr2, 1e-6));
    }
    return t;
}

}  // namespace

int64_t DescentAdvice::followableScale(double seconds) {
    int64_t scale = 1;
    while (scale < Constants::MAX_TIME_SCALE && static_cast<double>(scale) * 100 <= seconds)
        scale *= 10;
    return scale;
}

std::string DescentAdvice::slowDownLine(int64_t scale) {
    if (Globals::timeScale <= scale) return "";
    return "\n<color=orange>Time speed x " + std::to_string(scale) + " or less</color>";
}

DescentAdvice::Advice DescentAdvice::advise(const glm::dvec3& r, const glm::dvec3& v, double mu,
                                            double radius, double throttleG) {
    const double rr = glm::length(r);
    if (!(rr > 0) || !(mu > 0) || !(radius > 0)) return {};
    const bool on = throttleG > 0;
    const double accel = (on ? throttleG : 1.0) * Constants::g0;
    const double h = std::max(0.0, rr - radius);
    const double speed = glm::length(v);
    const double E = speed * speed / 2 - mu / rr;
    const double H = glm::length(glm::cross(r, v));
    const double e = std::sqrt(std::max(0.0, 1 + 2 * E * H * H / (mu * mu)));
    const double periapsis = H * H / mu / (1 + e);
    const double vr = glm::dot(r, v) / rr;
    // The course meets the surface: the periapsis lies below it and is still to come (or, on
    // a closed orbit, comes round again).
    const bool falling = periapsis < radius && (vr < 0 || E < 0);
    if (accel <= 1.2 * mu / (radius * radius))
        return {falling ? Step::ThrottleUp : Step::Descend, 0};
    const double stop = speed * speed / (2 * (accel - mu / (rr * rr)));

    // In the last metres the shares leave too little room for a person's reaction: there the
    // speed alone keeps the fall between CutSpeed and SlowSpeed.
    const bool last = h < LastMetres;
    if (on) {
        if (falling && (speed <= CutSpeed || (!last && stop <= CutShare * h)))
            return {Step::Cut, 0};
        return {falling ? Step::Braking : Step::Descend, 0};
    }
    if (speed > SlowSpeed && (last || stop >= BurnShare * h)) return {Step::Burn, 0};
    if (!falling) return {Step::Descend, 0};

    // Where on the fall the rule first asks for a burn: the speed grows and the altitude
    // shrinks on the way down, so it holds below one radius and not above it.
    auto burnAt = [&](double x) {
        const double v2 = 2 * (E + mu / x);
        return v2 > SlowSpeed * SlowSpeed &&
               (x - radius < LastMetres ||
                v2 / (2 * (accel - mu / (x * x))) >= BurnShare * (x - radius));
    };
    double lo = radius, hi = rr;
    if (burnAt(lo)) {
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            (burnAt(mid) ? lo : hi) = mid;
        }
    }
    double seconds = 0;
    if (vr < 0) {
        seconds = coastSeconds(lo, rr, E, H, mu);
    } else {
        const double a = -mu / (2 * E);
        const double apoapsis = a * (1 + e);
        seconds = coastSeconds(rr, apoapsis, E, H, mu) + coastSeconds(lo, apoapsis, E, H, mu);
    }
    return {Step::Wait, seconds};
}

std::string DescentAdvice::text(const Spaceship& s) {
    const SpaceObject* body = s.getParent();
    if (!body || !s.spaceshipObject || s.spaceshipLanded || !s.spaceshipFlying ||
        Globals::warpState != WarpState::Warp_Off)
        return "";
    if (body->objectType != spaceObjectType::PLANET &&
        body->objectType != spaceObjectType::SATELLITE)
        return "";
    const Advice advice = advise(s.freeFlightPosition(), s.freeFlightVelocity(), G * body->mass,
                                 body->radius, Globals::engineAcceleration);
    // Round the body the flight started from, nothing is said until the course meets its
    // surface: a fresh flight is not there to land.
    if (advice.step == Step::Descend && body == s.originObject) return "";

    const double altitude = s.distanceFromParent - body->radius;
    std::string text;
    int64_t scale = altitude > 20000 ? 10 : 1;
    switch (advice.step) {
        case Step::None: return "";
        case Step::ThrottleUp:
            text = Globals::engineAcceleration > 0 ? "Throttle up (Q) to brake"
                                                   : "Landing needs more than 1 g";
            scale = Constants::MAX_TIME_SCALE;
            break;
        case Step::Descend: text = "Burn retrograde to descend"; break;
        case Step::Wait:
            text = "Braking burn in " + Utils::timeToString(static_cast<int64_t>(advice.seconds));
            scale = followableScale(advice.seconds);
            break;
        case Step::Burn: text = "<color=green>Burn retrograde now</color>"; break;
        case Step::Braking: text = "Braking: keep the engine on"; break;
        case Step::Cut: text = "<color=red>Cut the engine now</color>"; break;
    }
    const bool pushing = advice.step == Step::Burn || advice.step == Step::Braking ||
                         advice.step == Step::Descend;
    if (pushing && s.freeFlightLockedDirection != FreeFlightDirection::Backward)
        text += "\nSteer: Retrograde (2)";
    return text + slowDownLine(scale);
}
