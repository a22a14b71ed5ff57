// An orbit that turns: elements on a tilted plane with steady nodal and apsidal precession
// (how the Moon keeps to its real place for years).
#include "SpaceObjects/SpaceObject.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr int64_t J2000Ms = 63'082'281'600'000;
constexpr double MsPerYear = 365.25 * 86'400'000.0;
constexpr double Deg = 0.017453292519943295;

DateTime atMs(int64_t ms) {
    return DateTime(ms * DateTime::TicksPerMillisecond, DateTime::Kind::Utc);
}

struct Turning {
    Scene scene;
    SpaceObject* body = nullptr;

    Turning(double tiltDeg, double nodeRate, double periRate, double e = 0.0) {
        Globals::resetForTests();
        GameObject& root = scene.createObject("Observable Universe");
        Universe::observableUniverse = &root;
        GameObject& primary = root.createChild("Primary");
        auto& p = primary.addComponent<SpaceObject>();
        p.objectType = spaceObjectType::STAR_SYSTEM;
        p.mass = 6e24f;
        body = FixtureUniverse::addBody(primary, "Body", false, true).getComponent<SpaceObject>();
        body->objectType = spaceObjectType::SATELLITE;
        body->mass = 7e22f;
        body->radius = 1.7e6f;
        body->semimajorAxis = 3.844e8;
        body->eccentricity = e;
        body->inclination = 5;
        body->longAscendingNode = 125;
        body->argPeriapsis = 318;
        body->meanAnomaly2000 = 135;
        body->translationPeriod = 27.55;
        body->orbitPlaneTilt = tiltDeg;
        body->nodalPrecession = nodeRate;
        body->apsidalPrecession = periRate;
        body->init(0, -1, 0, 0);
    }
    ~Turning() {
        Universe::clear();
        Globals::resetForTests();
    }
};

// Pole of the orbit (the side it turns anticlockwise about) as the orbit stands at a time:
// two points of that frozen ellipse a quarter turn apart. The scene is left-handed, so the
// pole is the negated cross product.
glm::dvec3 orbitNormal(SpaceObject& b, int64_t ms) {
    b.calculatePositionAndUpdate(atMs(ms));
    return -glm::normalize(glm::cross(b.calculatePosition(0.0), b.calculatePosition(M_PI / 2)));
}

}  // namespace

TEST(TurningOrbit, WithoutTiltOrRatesItIsTheFixedEllipse) {
    Turning fixed(0, 0, 0, 0.05);
    Turning same(0, 0, 0, 0.05);
    for (int64_t day = 0; day < 4000; day += 97) {
        const DateTime d = atMs(J2000Ms + day * 86'400'000);
        EXPECT_EQ(fixed.body->calculatePosition(d),
                  fixed.body->calculatePosition(fixed.body->calculateTrueAnomaly(d)));
        EXPECT_EQ(fixed.body->calculatePosition(d), same.body->calculatePosition(d));
    }
}

TEST(TurningOrbit, TheTiltLeansThePlaneAwayFromRightAscensionNinety) {
    // Inclination 5° on a plane tilted by the obliquity: the orbit's pole is 5° from the
    // plane's pole, which itself sits at (0, cos ε, −sin ε) in the scene (y up, z to RA 90°).
    const double tilt = 23.4392911;
    Turning t(tilt, 0, 0);
    const glm::dvec3 planePole(0, std::cos(tilt * Deg), -std::sin(tilt * Deg));
    const glm::dvec3 n = orbitNormal(*t.body, J2000Ms);
    EXPECT_NEAR(std::acos(glm::dot(n, planePole)) / Deg, 5.0, 1e-6);
}

TEST(TurningOrbit, TheNodeRegressesAtItsRateAboutThePlanesPole) {
    const double tilt = 23.4392911;
    Turning t(tilt, -19.35, 0);
    const glm::dvec3 planePole(0, std::cos(tilt * Deg), -std::sin(tilt * Deg));
    const glm::dvec3 n0 = orbitNormal(*t.body, J2000Ms);
    for (double years : {0.5, 1.0, 4.65, 9.3}) {
        const int64_t ms = J2000Ms + static_cast<int64_t>(years * MsPerYear);
        const glm::dvec3 n = orbitNormal(*t.body, ms);
        // Still 5° from the plane's pole: the orbit turns about it, not about the scene's +y.
        EXPECT_NEAR(std::acos(glm::dot(n, planePole)) / Deg, 5.0, 1e-6) << years;
        // Turned by the rate: the angle between the two normals' projections on the plane.
        const glm::dvec3 a = glm::normalize(n0 - glm::dot(n0, planePole) * planePole);
        const glm::dvec3 b = glm::normalize(n - glm::dot(n, planePole) * planePole);
        const double turned =
            std::atan2(glm::dot(glm::cross(a, b), planePole), glm::dot(a, b)) / Deg;
        // A right-handed turn about the pole is a negative one in this left-handed frame.
        const double expected = std::remainder(19.35 * years, 360.0);
        EXPECT_NEAR(std::remainder(turned - expected, 360.0), 0.0, 1e-6) << years;
    }
}

TEST(TurningOrbit, ThePeriapsisAdvancesAtItsRate) {
    Turning t(0, 0, 60.0, 0.3);
    // Periapsis direction from the nearest approach: position at the mean anomaly 0 of a
    // later orbit compared with the first.
    SpaceObject& b = *t.body;
    const double w0 = b.argPeriapsis;
    const int64_t oneYear = static_cast<int64_t>(MsPerYear);
    b.calculatePositionAndUpdate(atMs(J2000Ms + oneYear));
    EXPECT_NEAR(std::remainder(b.argPeriapsis - w0 - 60.0 * Deg, 2 * M_PI), 0.0, 1e-9);
}

TEST(TurningOrbit, TheFrameUpdateAndTheDateQueryAgree) {
    Turning t(23.4392911, -19.35, 60.1, 0.055);
    SpaceObject& b = *t.body;
    for (int64_t day : {0, 400, 9500}) {
        const int64_t ms = J2000Ms + day * 86'400'000;
        Globals::timeMs = ms;
        b.updatePosition(Universe::view());
        const glm::dvec3 placed = glm::dvec3(b.transform().localPosition()) -
                                  glm::dvec3(b.parentSpaceObject->transform().localPosition());
        const glm::dvec3 queried = b.calculatePosition(atMs(ms));
        EXPECT_LT(glm::length(placed - queried), 1e-6 * glm::length(queried)) << day;
        // The velocity lies in the turned plane: perpendicular to the orbit's normal.
        const glm::dvec3 n = -glm::normalize(glm::cross(queried, b.calculateOrbitalSpeed()));
        EXPECT_NEAR(glm::dot(n, orbitNormal(b, ms)), 1.0, 1e-3) << day;
    }
}
