#include "SpaceObjects/RotationModel.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace {

constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;
// 2000-01-01 12:00, the IAU epoch J2000.0, in milliseconds since 0001-01-01.
constexpr int64_t J2000NoonMs = 63'082'324'800'000;
// The elements count dynamical time, which runs ahead of the UTC clock by 32.184 s plus the
// leap seconds (37 since 2017). Jupiter turns 0.7° in those 69 s; the leap seconds fewer in
// earlier decades (29 s in all by 1950) leave at most 0.4° there.
constexpr int64_t DynamicalAheadOfUtcMs = 69'184;
constexpr double MsPerDay = 8.64e7;
constexpr double DaysPerCentury = 36525.0;

double wrap360(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// The scene frame is the right-handed equatorial frame with y and z swapped, so a vector's
// components go (x, z, y) between the two.
glm::dvec3 toScene(const glm::dvec3& equatorial) { return {equatorial.x, equatorial.z, equatorial.y}; }

}  // namespace

double RotationModel::daysSinceJ2000(int64_t ms) {
    return static_cast<double>(ms + DynamicalAheadOfUtcMs - J2000NoonMs) / MsPerDay;
}

RotationModel::Angles RotationModel::at(int64_t ms) const {
    const double d = daysSinceJ2000(ms);
    const double T = d / DaysPerCentury;
    double ra = poleRightAscension + poleRightAscensionRate * T;
    double dec = poleDeclination + poleDeclinationRate * T;
    // W is reduced before the product grows: Earth turns 360.99° a day, and a century
    // of days times that in one double would keep only milli-degrees.
    const double whole = std::floor(d);
    double w = primeMeridian + std::fmod(primeMeridianRate * whole, 360.0) +
               primeMeridianRate * (d - whole);
    for (const Term& t : terms) {
        const double argument = (t.argument + std::fmod(t.argumentRate * d, 360.0)) * DegToRad;
        const double s = std::sin(argument);
        ra += t.rightAscension * s;
        dec += t.declination * std::cos(argument);
        w += t.primeMeridian * s;
    }
    return {wrap360(ra), dec, wrap360(w)};
}

RotationModel RotationModel::steadySpin(const glm::dvec3& axis, double periodDays) {
    RotationModel m;
    m.known = true;
    raDecOf(axis, m.poleRightAscension, m.poleDeclination);
    m.primeMeridianRate = periodDays > 0 ? 360.0 / periodDays : 0.0;
    return m;
}

glm::dvec3 RotationModel::sceneDirection(double rightAscension, double declination) {
    const double a = rightAscension * DegToRad, d = declination * DegToRad;
    return {std::cos(d) * std::cos(a), std::sin(d), std::cos(d) * std::sin(a)};
}

void RotationModel::raDecOf(const glm::dvec3& direction, double& rightAscension,
                            double& declination) {
    const glm::dvec3 u = glm::normalize(direction);
    declination = std::asin(glm::clamp(u.y, -1.0, 1.0)) * RadToDeg;
    rightAscension = wrap360(std::atan2(u.z, u.x) * RadToDeg);
}

glm::dquat RotationModel::bodyToScene(const Angles& angles) {
    const double a = angles.rightAscension * DegToRad, d = angles.declination * DegToRad;
    const double w = angles.primeMeridian * DegToRad;
    // Right-handed equatorial vectors: the pole P, the node Q of the body's equator on the
    // J2000 equator, and P × Q, 90° further east along that equator.
    const glm::dvec3 P(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d));
    const glm::dvec3 Q(-std::sin(a), std::cos(a), 0.0);
    const glm::dvec3 PxQ = glm::cross(P, Q);
    const glm::dvec3 meridian = Q * std::cos(w) + PxQ * std::sin(w);
    const glm::dvec3 east = glm::cross(P, meridian);
    // Swapping y and z turns the left-handed triple (meridian, pole, east) into a rotation.
    const glm::dmat3 m(toScene(meridian), toScene(P), toScene(east));
    return glm::normalize(glm::quat_cast(m));
}

RotationModel::Angles RotationModel::anglesOf(const glm::dquat& q) {
    const glm::dvec3 meridian = q * glm::dvec3(1, 0, 0);
    const glm::dvec3 pole = q * glm::dvec3(0, 1, 0);
    Angles out;
    raDecOf(pole, out.rightAscension, out.declination);
    const double a = out.rightAscension * DegToRad;
    const glm::dvec3 Q = toScene(glm::dvec3(-std::sin(a), std::cos(a), 0.0));
    // 90° east of the node: P × Q of the right-handed frame, which in the scene's swapped
    // components is Q × P.
    const glm::dvec3 beyond = glm::cross(Q, glm::normalize(pole));
    out.primeMeridian = wrap360(std::atan2(glm::dot(meridian, beyond), glm::dot(meridian, Q)) *
                                RadToDeg);
    return out;
}

glm::dquat RotationModel::facing(const glm::dvec3& towardsParent, const glm::dvec3& orbitNormal) {
    const glm::dvec3 x = glm::normalize(towardsParent);
    glm::dvec3 y = orbitNormal - x * glm::dot(orbitNormal, x);
    if (glm::length(y) < 1e-12) y = std::abs(x.y) < 0.9 ? glm::dvec3(0, 1, 0) : glm::dvec3(1, 0, 0);
    y = glm::normalize(y - x * glm::dot(y, x));
    // In the scene's own component order the third axis of a rotation is x × y.
    const glm::dvec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::dmat3(x, y, z)));
}

glm::dvec3 RotationModel::spinAxis(int64_t ms) const {
    const Angles now = at(ms);
    const glm::dvec3 north = sceneDirection(now.rightAscension, now.declination);
    return primeMeridianRate < 0 ? -north : north;
}
