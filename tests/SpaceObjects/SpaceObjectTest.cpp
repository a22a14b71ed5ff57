// Bodies: orbit propagation sweeps, the load steps and the per-frame placement.

#include "SpaceObjects/SpaceObject.h"

#include "Constants.h"
#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Trajectory.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/SphereCollider.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double Deg = Pi / 180.0;
// A whole number of days, 63,082,281,600,000 / 86,400,000 = 730,119, so tests that add whole days
// sample the same time of day. It is the instant at which a body has its entered mean anomaly.
constexpr int64_t J2000Ms = 63'082'281'600'000;

/// a − b brought into (−π, π]: angles that differ by whole turns compare equal.
double angleDiff(double a, double b) {
    // fmod keeps the sign of its first argument and stays within one turn of zero, so a single
    // correction is enough. For a = 0.1 and b = 6.2, −6.1 becomes 0.183.
    double d = std::fmod(a - b, 2 * Pi);
    if (d > Pi) d -= 2 * Pi;
    if (d <= -Pi) d += 2 * Pi;
    return d;
}

// atan2 of the cross and dot products stays accurate near 0 and π, where acos of a dot product
// loses digits. The vectors need not be unit length, and the result is unsigned, from 0 to π.
double angleBetween(const glm::dvec3& u, const glm::dvec3& v) {
    return std::atan2(glm::length(glm::cross(u, v)), glm::dot(u, v));
}

DateTime atMs(int64_t ms) {
    return DateTime(ms * DateTime::TicksPerMillisecond);
}

/// One body on an orbit about a fixed, untilted primary, initialised through init.
struct OrbitFixture {
    Scene scene;
    GameObject* root = nullptr;
    SpaceObject* primary = nullptr;
    SpaceObject* body = nullptr;

    // Angles are given in degrees and the period in days, as content enters them. The globals are
    // reset first so that nothing left by an earlier test reaches this orbit.
    OrbitFixture(double a, double e, double iDeg, double nodeDeg, double wDeg, double m0Deg,
                 double periodDays) {
        Globals::resetForTests();
        root = &scene.createObject("Observable Universe");
        Universe::observableUniverse = root;
        GameObject& p = root->createChild("Primary");
        primary = &p.addComponent<SpaceObject>();
        primary->objectType = spaceObjectType::STAR_SYSTEM;
        primary->mass = 2e30f;
        body = FixtureUniverse::addBody(p, "Body", false, false).getComponent<SpaceObject>();
        body->mass = 6e24f;
        body->radius = 6.4e6f;
        body->albedo = 0.3f;
        body->semimajorAxis = a;
        body->eccentricity = e;
        body->inclination = iDeg;
        body->longAscendingNode = nodeDeg;
        body->argPeriapsis = wDeg;
        body->meanAnomaly2000 = m0Deg;
        body->translationPeriod = periodDays;
        // Must come after the elements are set: it turns the angles into radians and derives the
        // rate and the period in milliseconds. The indices mean planet 0 of system 0, with −1 for
        // no star and no moon.
        body->init(0, -1, 0, -1);
    }
    // Runs before the members are destroyed, so the universe's static records are cleared while
    // the scene's objects still exist.
    ~OrbitFixture() {
        Universe::clear();
        Globals::resetForTests();
    }
};

// ---------------------------------------------------------------------------------------
// Sweeps over eccentricity and inclination
// ---------------------------------------------------------------------------------------

class OrbitSweep : public testing::TestWithParam<std::tuple<double, double>> {
protected:
    double e() const { return std::get<0>(GetParam()); }
    double inclinationDeg() const { return std::get<1>(GetParam()); }
    // The initialiser may call e() and inclinationDeg() because GoogleTest sets the parameter
    // before it constructs the fixture. The tests repeat the axis 1.5e11, the node 40° and the
    // periapsis 70° as literals, so a change here must be made there too.
    OrbitFixture orbit{1.5e11, e(), inclinationDeg(), 40.0, 70.0, 25.0, 365.25};
    SpaceObject& body() { return *orbit.body; }
};

TEST_P(OrbitSweep, PositionLiesAtTheFocusDistance) {
    // Covers two full turns and starts below zero, so the anomaly need not be reduced to one turn
    // first. The tolerance comes to 0.15 m on this orbit.
    for (double nu = -Pi; nu <= 3 * Pi; nu += 0.37) {
        const glm::dvec3 p = body().calculatePosition(nu);
        EXPECT_NEAR(glm::length(p), body().calculateDistanceFromFocus(nu),
                    1e-12 * body().semimajorAxis)
            << "nu " << nu;
    }
    // Periapsis and apoapsis have simple closed forms. At e = 0.9 they are 1.5e10 m and 2.85e11 m.
    EXPECT_NEAR(body().calculateDistanceFromFocus(0), 1.5e11 * (1 - e()), 1.0);
    EXPECT_NEAR(body().calculateDistanceFromFocus(Pi), 1.5e11 * (1 + e()), 1.0);
}

TEST_P(OrbitSweep, AnglesAlongTheOrbitAreTrueAnomalyDifferences) {
    const double start = 0.4;
    for (double nu = start; nu < start + 2 * Pi; nu += 0.5) {
        // The angle between two positions cannot exceed π, so the difference is wrapped and its
        // sign dropped. At ν = 4.4 the difference 4.0 wraps to −2.283, and the positions are 2.283
        // rad apart.
        const double expected = std::abs(angleDiff(nu, start));
        EXPECT_NEAR(angleBetween(body().calculatePosition(start), body().calculatePosition(nu)),
                    expected, 1e-9)
            << "nu " << nu;
    }
}

TEST_P(OrbitSweep, PlaneHasTheInclinationAndTheNodeLiesTowardsItsLongitude) {
    // Prograde orbits turn counter-clockwise seen from +y, so the orbit normal
    // p(ν) × p(ν + 90°) of a left-handed frame points to −y for i = 0.
    const glm::dvec3 normal =
        glm::normalize(glm::cross(body().calculatePosition(0.0), body().calculatePosition(Pi / 2)));
    // Negating the normal gives the pole about which the body turns counter-clockwise.
    // Inclinations above 90° tip that pole below the reference plane, so the 150° case covers
    // retrograde motion.
    EXPECT_NEAR(angleBetween(-normal, glm::dvec3(0, 1, 0)), inclinationDeg() * Deg, 1e-9);

    // The ascending node is where θ = ν + ω = 0: in the reference plane at longitude Ω,
    // measured from +x towards +z, with the body climbing through it.
    const double nodeNu = -70.0 * Deg;
    const glm::dvec3 node = glm::normalize(body().calculatePosition(nodeNu));
    EXPECT_NEAR(node.x, std::cos(40.0 * Deg), 1e-9);
    EXPECT_NEAR(node.y, 0.0, 1e-9);
    EXPECT_NEAR(node.z, std::sin(40.0 * Deg), 1e-9);
    // At 0° and 180° the orbit lies in the reference plane and y stays at zero, so the strict
    // comparison would have nothing to find.
    if (inclinationDeg() > 0 && inclinationDeg() < 180) {
        EXPECT_GT(body().calculatePosition(nodeNu + 0.01).y, 0.0);
    }
}

TEST_P(OrbitSweep, ExactSolutionSatisfiesKeplersEquation) {
    for (double M = -Pi; M <= 3 * Pi; M += 0.05) {
        const double E = Utils::calculateEccentricAnomaly(M, e());
        // The residual is not wrapped, so the solver must return E in the same turn as M, also for
        // M below 0 or above 2π.
        EXPECT_NEAR(E - e() * std::sin(E) - M, 0.0, 1e-9) << "M " << M;
    }
}

TEST_P(OrbitSweep, StoredTrueAnomalyMatchesTheExactDistance) {
    for (int64_t day = 0; day < 365; day += 23) {
        const DateTime date = atMs(J2000Ms + day * 86'400'000);
        // This call stores the anomalies of the date in the body as well as returning the
        // position, and the mean anomaly is read back just below.
        const glm::dvec3 p = body().calculatePositionAndUpdate(date);
        const double M = body().calculateMeanAnomaly(date);
        EXPECT_NEAR(angleDiff(body().meanAnomaly, M), 0.0, 1e-12);
        const double E = Utils::calculateEccentricAnomaly(M, e());
        // r = a(1 − e·cos E) holds only for the exact eccentric anomaly.
        EXPECT_NEAR(glm::length(p), 1.5e11 * (1 - e() * std::cos(E)), 1e-6 * 1.5e11)
            << "day " << day;
    }
}

TEST_P(OrbitSweep, HighPrecisionVelocityFollowsVisViva) {
    const double n = body().translation_w * 1000;  // rad/s
    const double a = body().semimajorAxis;
    // Kepler's third law gives μ from the orbit's own rate and axis, so the check does not depend
    // on how well the entered period fits the primary's mass. On the circular orbit the speed
    // comes to n·a, about 29,865 m/s.
    const double mu = n * n * a * a * a;
    for (int64_t day = 0; day < 365; day += 29) {
        // The speed method takes no date and works from the stored state, so the body has to be
        // moved to the date first.
        const glm::dvec3 p = body().calculatePositionAndUpdate(atMs(J2000Ms + day * 86'400'000));
        const glm::dvec3 v = body().calculateOrbitalSpeed_highPrecision();
        const double r = glm::length(p);
        EXPECT_NEAR(glm::length(v), std::sqrt(mu * (2 / r - 1 / a)), 1e-3 * glm::length(v))
            << "day " << day;
        // Motion is prograde: the angular momentum keeps the orbit normal's sign.
        const glm::dvec3 h = glm::cross(p, v);
        const glm::dvec3 normal =
            glm::cross(body().calculatePosition(0.0), body().calculatePosition(Pi / 2));
        EXPECT_GT(glm::dot(h, normal), 0.0);
    }
}

TEST_P(OrbitSweep, DateQueryEqualsTheFramePlacement) {
    for (int64_t day = 0; day < 400; day += 37) {
        // The extra 12.345 s moves the samples off whole days. The last one, day 370, lies past
        // the first period of 365.25 days and so covers the wrap into the next turn.
        const int64_t ms = J2000Ms + day * 86'400'000 + 12'345;
        Globals::timeMs = ms;
        body().updatePosition(Universe::view());
        const glm::dvec3 placed = glm::dvec3(body().transform().localPosition()) -
                                  glm::dvec3(orbit.primary->transform().localPosition());
        const glm::dvec3 queried = body().calculatePosition(atMs(ms));
        // The placement went through float transforms, which are about 16 km apart at 1.5e11 m.
        // The limit of 150 km leaves room for that rounding in both positions.
        EXPECT_LT(glm::length(placed - queried), 1e-6 * body().semimajorAxis) << "day " << day;
        EXPECT_NEAR(angleDiff(body().trueAnomaly, body().calculateTrueAnomaly(atMs(ms))), 0.0,
                    1e-12);
    }
}

// Test names may hold no dots, so the eccentricity is given in rounded hundredths and the
// inclination in whole degrees: 0.2056 and 23.4 become e21_i23. Names must also be unique, so two
// values that shorten to the same number would clash.
std::string sweepName(const testing::TestParamInfo<std::tuple<double, double>>& info) {
    const int e100 = static_cast<int>(std::lround(std::get<0>(info.param) * 100));
    const int inc = static_cast<int>(std::get<1>(info.param));
    return "e" + std::to_string(e100) + "_i" + std::to_string(inc);
}

// Six eccentricities times four inclinations run each OrbitSweep test 24 times. The set reaches
// from a circle to e = 0.9, and from an orbit in the reference plane to a retrograde one.
INSTANTIATE_TEST_SUITE_P(EccentricityAndInclination, OrbitSweep,
                         testing::Combine(testing::Values(0.0, 0.05, 0.2056, 0.5, 0.7, 0.9),
                                          testing::Values(0.0, 23.4, 90.0, 150.0)),
                         sweepName);

TEST(OrbitalSpeed, ClosedFormAgreesWithTheSteppedFormAtAnyEccentricity) {
    // The closed form takes the rate of true anomaly from Kepler's second law, so it holds
    // on eccentric orbits too (a half-angle form built on the one-step anomaly was 4 % slow
    // at e = 0.2 and 28 % at e = 0.5).
    for (double e : {0.0, 0.0167, 0.05, 0.2056, 0.5, 0.8}) {
        for (double inclination : {0.0, 60.0, 170.0}) {
            OrbitFixture orbit(1.5e11, e, inclination, 40, 70, 25, 365.25);
            SpaceObject& b = *orbit.body;
            for (int64_t day = 0; day < 365; day += 31) {
                // Both speed forms read the anomaly stored by this call, so they are compared at
                // the same point of the orbit.
                b.calculatePositionAndUpdate(atMs(J2000Ms + day * 86'400'000));
                const glm::dvec3 closed = b.calculateOrbitalSpeed();
                const glm::dvec3 stepped = b.calculateOrbitalSpeed_highPrecision();
                // The stepped form is a forward difference over 2π·10⁻⁵ of mean anomaly:
                // near periapsis of an e = 0.8 orbit that chord is a few 10⁻⁴ off.
                EXPECT_LT(glm::length(closed - stepped), 1e-3 * glm::length(stepped))
                    << "e " << e << " i " << inclination << " day " << day;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Anomalies at the edges
// ---------------------------------------------------------------------------------------

TEST(Anomalies, CircularOrbitGivesTheMeanAnomalyInEveryForm) {
    OrbitFixture orbit(1e11, 0.0, 10, 20, 30, 40, 100);
    for (double M = -7.0; M < 7.0; M += 0.3) {
        // The double overload takes a mean anomaly, while the DateTime overload works it out from
        // the date. On a circle the two anomalies differ at most by whole turns.
        EXPECT_NEAR(angleDiff(orbit.body->calculateTrueAnomaly(M), M), 0.0, 1e-12);
        // Exact equality holds because Kepler's equation reduces to E = M at e = 0. Inputs up to
        // ±7 show that M comes back without being wrapped.
        EXPECT_EQ(Utils::calculateEccentricAnomaly(M, 0.0), M);
    }
}

TEST(Anomalies, MeanAnomalyAtTheEpochIsTheEnteredOne) {
    struct Case {
        double periodDays;
        double m0Deg;
    };
    // The periods run from a third of a day to almost three centuries, and one entered anomaly is
    // negative, so both short and long wraps are covered.
    const Case cases[] = {
        {87.969, 174.8}, {365.256363, 357.5}, {0.3, 10.0}, {29000, 200.0}, {1.0e5, -30.0}};
    for (const Case& c : cases) {
        OrbitFixture orbit(1e11, 0.1, 0, 0, 0, c.m0Deg, c.periodDays);
        SpaceObject& b = *orbit.body;
        EXPECT_NEAR(angleDiff(b.calculateMeanAnomaly(Milliseconds(J2000Ms)), c.m0Deg * Deg), 0.0, 1e-9)
            << "period " << c.periodDays;
        const double exactMs = c.periodDays * 86'400'000;
        // The stored period is the exact one with its fraction cut off: 365.256363 days are
        // 31,558,149,763.2 ms and are kept as 31,558,149,763. The second check shows that it is
        // not rounded up; its 1e-3 allows for floating-point error.
        EXPECT_NEAR(static_cast<double>(b.translationPeriodMilliseconds), exactMs, 1.0);
        EXPECT_LE(static_cast<double>(b.translationPeriodMilliseconds), exactMs + 1e-3);
        // Half a period later (to the millisecond) the body is on the far side.
        const int64_t half = b.translationPeriodMilliseconds / 2;
        EXPECT_NEAR(std::abs(angleDiff(b.calculateMeanAnomaly(Milliseconds(J2000Ms + half)), c.m0Deg * Deg)), Pi,
                    1e-6)
            << "period " << c.periodDays;
        // Thirty years on, the anomaly has advanced by n·Δt whatever the whole turns, less
        // the fraction of a millisecond the whole-millisecond period drops at each wrap.
        const int64_t later = J2000Ms + 30LL * 365 * 86'400'000 + 777;
        // One is added so that a partly completed turn counts in full. For the 365.256363-day
        // orbit this gives about 31 wraps of 0.2 ms each, a drift near 1.2e-9 rad, far below the
        // fixed 1e-6.
        const double wraps =
            static_cast<double>(later - J2000Ms) / b.translationPeriodMilliseconds + 1;
        const double drift = wraps * b.translation_w * (exactMs - b.translationPeriodMilliseconds);
        EXPECT_NEAR(
            angleDiff(b.calculateMeanAnomaly(Milliseconds(later)),
                      c.m0Deg * Deg + b.translation_w * static_cast<double>(later - J2000Ms)),
            0.0, 1e-6 + drift)
            << "period " << c.periodDays;
    }
}

TEST(Anomalies, ZeroPeriodKeepsTheBodyStill) {
    OrbitFixture orbit(1e11, 0.3, 5, 10, 15, 60, 0);
    SpaceObject& b = *orbit.body;
    EXPECT_EQ(b.translation_w, 0.0);
    // A zero period is stored as 1 ms, which keeps it usable as a divisor, while the zero rate is
    // what holds the body in place.
    EXPECT_EQ(b.translationPeriodMilliseconds, 1);
    const glm::dvec3 first = b.calculatePosition(atMs(J2000Ms));
    // The dates reach from the calendar's start to almost four years after the epoch. With a rate
    // of zero the entered 60° must come back for all of them.
    for (int64_t ms : {int64_t{0}, J2000Ms, J2000Ms + 123'456'789'000}) {
        EXPECT_NEAR(angleDiff(b.calculateMeanAnomaly(Milliseconds(ms)), 60 * Deg), 0.0, 1e-12);
        EXPECT_EQ(b.calculatePosition(atMs(ms)), first);
    }
    b.calculatePositionAndUpdate(atMs(J2000Ms));
    const glm::dvec3 v = b.calculateOrbitalSpeed_highPrecision();
    // A speed taken as distance over time could become 0/0 for a body that never moves. The result
    // has to be a finite zero vector.
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_EQ(glm::length(v), 0.0);
}

TEST(Anomalies, SetTranslationWHandlesAZeroPeriod) {
    SpaceObject body;
    body.setTranslationW(0);
    EXPECT_EQ(body.translation_w, 0.0);
    body.setTranslationW(1);
    // The argument is in days and the rate in radians per millisecond: one day is 8.64e7 ms. The
    // method works on a body that has not been initialised.
    EXPECT_DOUBLE_EQ(body.translation_w, 2 * Pi / 8.64e7);
}

// ---------------------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------------------

class Loaded : public testing::Test {
protected:
    // Left unloaded on purpose, so that a test can change entered values such as a tilt before it
    // calls u.load().
    FixtureUniverse u;
};

TEST_F(Loaded, StarIsConvertedToSiAndLightsItsPlanets) {
    // Loading turns the Sun's entered solar units into SI. One solar radius at 5778 K gives
    // luminosity 1 and therefore magnitude 4.83, and the gravity follows from G·M/R², about 274
    // m/s².
    u.load();
    SpaceObject& sun = *u.sun;
    EXPECT_FLOAT_EQ(sun.mass, Constants::Msun);
    EXPECT_FLOAT_EQ(sun.radius, Constants::Rsun);
    EXPECT_NEAR(sun.luminosity, 1.0f, 1e-5f);
    EXPECT_NEAR(sun.correctedLuminosity, 10.0f, 1e-4f);
    EXPECT_NEAR(sun.absoluteMagnitude, 4.83f, 1e-4f);
    EXPECT_EQ(sun.color, Utils::getStarColor(5778, 1));
    EXPECT_FLOAT_EQ(sun.defaultMagnitudeCorrection,
                    Utils::calculateMagnitudeCorrection(5778 * 0.10352f));
    ASSERT_NE(sun.lensFlareComponent, nullptr);
    EXPECT_EQ(sun.lensFlareComponent->color, sun.color);
    EXPECT_NEAR(sun.lensFlareComponent->brightness, 2.0f, 1e-4f);
    ASSERT_NE(sun.lightComponent, nullptr);
    EXPECT_EQ(sun.lightComponent->color, sun.color);
    EXPECT_NEAR(sun.lightComponent->range, 2 * 1.496e11f, 1e7f);
    EXPECT_NEAR(sun.lightComponent->intensity, 2.0f, 1e-4f);
    EXPECT_NEAR(sun.surfaceGravity, 274.0f, 1.0f);
}

TEST_F(Loaded, EveryBodyFindsItsChildrenByTheTable) {
    u.load();
    struct Case {
        SpaceObject* body;
        std::string surface, label, farFlare;
    };
    const Case cases[] = {
        {u.sun, "Sun surface", "Sun label", "Sun far flare"},
        {u.inner, "Inner surface", "Inner label", "Inner far flare"},
        {u.ringed, "Ringed surface", "Ringed label", "Ringed far flare"},
        {u.moon, "Moon surface", "Moon label", "Moon far flare"},
        {u.beta, "Beta surface", "Beta label", "Beta far flare"},
    };
    for (const Case& c : cases) {
        const std::string& who = c.body->gameObject().name;
        ASSERT_NE(c.body->surfaceObject, nullptr) << who;
        EXPECT_EQ(c.body->surfaceObject->name, c.surface);
        ASSERT_NE(c.body->label, nullptr) << who;
        EXPECT_EQ(c.body->label->name, c.label);
        ASSERT_NE(c.body->farFlare, nullptr) << who;
        EXPECT_EQ(c.body->farFlare->name, c.farFlare);
        EXPECT_EQ(c.body->surfaceComponent, c.body->surfaceObject->getComponent<SpaceSurface>());
        // The link runs both ways: the body knows its surface and the surface knows its body.
        EXPECT_EQ(c.body->surfaceComponent->parentObject, c.body) << who;
    }
    ASSERT_NE(u.ringed->shadowObject, nullptr);
    EXPECT_EQ(u.ringed->shadowObject->name, "Ringed ring shadow");
    // The shadow's scale is the planet's radius in metres on all three axes, so it follows from
    // the body and is not entered separately.
    EXPECT_EQ(u.ringed->shadowObject->transform().localScale(), glm::vec3(u.ringed->radius));
    EXPECT_EQ(u.inner->shadowObject, nullptr);
    ASSERT_NE(u.binaryBarycenter->label, nullptr);
    EXPECT_EQ(u.binaryBarycenter->label->name, "Binary label");
    EXPECT_EQ(u.sun->lightComponent,
              u.sun->gameObject().transform().child(1)->gameObject().getComponent<Light>());
}

TEST_F(Loaded, BodiesMoveUnderTheRootKeepingTheirPlaceAndParent) {
    // The lambda makes sure the load runs before the position is read, since loading is what
    // places the system in the sky, and it lets the result be const.
    const glm::vec3 binaryAt = [&] {
        u.load();
        return u.binarySystem->transform().position();
    }();
    for (SpaceObject* b :
         {u.sun, u.inner, u.ringed, u.moon, u.alpha, u.beta, u.close, u.wanderer}) {
        // The scene tree becomes flat, so it no longer says who orbits whom. That relation lives
        // on in parentSpaceObject, which is checked further down.
        EXPECT_EQ(b->transform().parent(), &u.root->transform()) << b->gameObject().name;
    }
    // Stars and their planets sat at the system's origin before the move.
    EXPECT_LT(glm::length(u.alpha->transform().position() - binaryAt),
              1e-6f * glm::length(binaryAt));
    EXPECT_LT(glm::length(u.close->transform().position() - binaryAt),
              1e-6f * glm::length(binaryAt));
    EXPECT_EQ(u.moon->parentSpaceObject, u.ringed);
    EXPECT_EQ(u.ringed->parentSpaceObject, u.sun);
    EXPECT_EQ(u.close->parentSpaceObject, u.beta);
    EXPECT_EQ(u.wanderer->parentSpaceObject, u.binaryBarycenter);
    EXPECT_EQ(u.alpha->parentSpaceObject, u.binaryBarycenter);
    // The surface stays with its body.
    EXPECT_EQ(u.moon->surfaceObject->transform().parent(), &u.moon->transform());
}

TEST_F(Loaded, OrientationFoldsInTheParentsAnglesAsTheyAreAtThatMoment) {
    // Tilting the Sun before loading makes the chain visible: the 7.25° passes to the planets and
    // through Ringed to the Moon, so a parent has to be folded before its children.
    u.sun->axialTilt = 7.25;
    u.load();
    // Entered (degrees, relative to the parent) → expected absolute degrees, worked by hand:
    // the Sun keeps 7.25°; Ringed climbs 2.5° over the Sun's equator (9.75°), its tilt
    // 26.7° over that orbit (36.45°); the Moon climbs 0.35° over Ringed's equator (36.8°)
    // with its node 28° past Ringed's (141.7°), tilted 0.3° over that orbit (37.1°).
    struct Case {
        SpaceObject* body;
        double inclination, node, tilt;
    };
    // Inner follows the same rule: its entered 7° over the Sun's equator gives 14.25°, and a tilt
    // of 0.03° over that orbit gives 14.28°.
    const Case cases[] = {
        {u.sun, 0.0, 0.0, 7.25},
        {u.inner, 14.25, 48.3, 14.28},
        {u.ringed, 9.75, 113.7, 36.45},
        {u.moon, 36.8, 141.7, 37.1},
    };
    for (const Case& c : cases) {
        const std::string& who = c.body->gameObject().name;
        EXPECT_NEAR(c.body->inclination, c.inclination * Deg, 1e-12) << who;
        EXPECT_NEAR(c.body->longAscendingNode, c.node * Deg, 1e-12) << who;
        EXPECT_NEAR(c.body->axialTilt, c.tilt * Deg, 1e-12) << who;
        // The stored sine and cosine must belong to the final angles. Values taken before the fold
        // or before the change to radians would differ here.
        EXPECT_DOUBLE_EQ(c.body->cosInclination, std::cos(c.body->inclination)) << who;
        EXPECT_DOUBLE_EQ(c.body->sinAscendingNode, std::sin(c.body->longAscendingNode)) << who;
    }
}

TEST_F(Loaded, BarycentreAnglesAreFoldedAsIfTheyWereRadians) {
    // A barycentre's tilt and node are never converted; its stars read them as radians.
    u.binaryBarycenter->axialTilt = 0.01;
    u.binaryBarycenter->longAscendingNode = 0.02;
    u.load();
    // If the barycentre's tilt were read as degrees, Alpha's inclination would be 0.01 · π/180,
    // about 0.000175, instead of 0.01.
    EXPECT_NEAR(u.alpha->inclination, 0.01, 1e-12);
    EXPECT_NEAR(u.alpha->longAscendingNode, 0.02, 1e-12);
    EXPECT_EQ(u.binaryBarycenter->axialTilt, 0.01);
}

TEST_F(Loaded, LoneStarHasThousandAuHillSpheresWhateverItsMass) {
    for (float mass : {0.08f, 1.0f, 50.0f}) {
        // Each mass needs a new universe, because loading converts the star's mass in place and a
        // second load would not start from solar units.
        FixtureUniverse fresh;
        fresh.sun->mass = mass;
        fresh.load();
        EXPECT_FLOAT_EQ(static_cast<float>(fresh.sun->hillSphereRadius), 1.4959999e14f);
        EXPECT_FLOAT_EQ(static_cast<float>(fresh.sun->realHillSphereRadius), 1.4959999e14f);
        EXPECT_FLOAT_EQ(static_cast<float>(fresh.sunBarycenter->hillSphereRadius), 1.4959999e14f);
    }
}

TEST_F(Loaded, StarsOfABinaryAndPlanetsGetTheirOwnHillSpheres) {
    u.load();
    for (SpaceObject* b : {u.alpha, u.beta, u.inner, u.ringed, u.moon, u.close}) {
        ASSERT_NE(b->parentSpaceObject, nullptr);
        // Exact equality is possible because the helper is called with the same two bodies in
        // their loaded state, so the radius must have been taken from final masses and orbits.
        EXPECT_EQ(b->hillSphereRadius, Utils::calculateHillSphere(*b->parentSpaceObject, *b))
            << b->gameObject().name;
        EXPECT_EQ(b->realHillSphereRadius,
                  Utils::calculateRealHillSphere(*b->parentSpaceObject, *b))
            << b->gameObject().name;
    }
    // Stays below the 1000 AU, about 1.496e14 m, that a lone star receives, so that fixed value is
    // not applied to a star with a companion.
    EXPECT_LT(u.alpha->hillSphereRadius, 1.4e14);
}

TEST_F(Loaded, EachBodyIsLitByTheStarOfItsIndices) {
    u.load();
    struct Case {
        SpaceObject* body;
        SpaceObject* star;
    };
    // A star is its own light source. Wanderer circles the pair and has no star index, so it takes
    // the system's first star, Alpha.
    const Case cases[] = {{u.sun, u.sun},       {u.inner, u.sun}, {u.moon, u.sun},
                          {u.alpha, u.alpha},   {u.beta, u.beta}, {u.close, u.beta},
                          {u.wanderer, u.alpha}};
    for (const Case& c : cases) EXPECT_EQ(c.body->parentStar, c.star) << c.body->gameObject().name;
}

TEST_F(Loaded, ReflectingBodiesAreFainterThanTheirStarByTheirSizeAndAlbedo) {
    u.load();
    // A body of albedo 1 and radius 1 AU would be 31.57 magnitudes fainter than its star;
    // each factor of 10 in √albedo·radius brightens it by 5 magnitudes.
    const double expected = 4.83 - 31.57 - 5 * std::log10(std::sqrt(0.14) * 2.44e6 / 1.496e11);
    EXPECT_NEAR(u.inner->absoluteMagnitude, expected, 1e-3);
    EXPECT_EQ(u.inner->luminosity, 0.0f);
}

TEST(BrownDwarf, FromExactlyTheLimitAPlanetShinesByItself) {
    struct Case {
        float mass;
        bool selfLuminous;
    };
    // The limit itself counts as shining. nextafter gives the largest float below it, so the two
    // rows test the comparison one step apart.
    const Case cases[] = {{Constants::Mbrowndwarf, true},
                          {std::nextafter(Constants::Mbrowndwarf, 0.0f), false},
                          {3e28f, true}};
    for (const Case& c : cases) {
        FixtureUniverse u;
        u.ringed->mass = c.mass;
        u.ringed->radius = Constants::Rjupiter;
        u.ringed->surfaceTemperature = 1200;
        u.load();
        const float r = Constants::Rjupiter / Constants::Rsun;
        const float t = 1200.0f / 5778.0f;
        // Luminosity in solar units is the radius ratio squared times the temperature ratio to the
        // fourth power. Here (1200/5778)^4 is about 0.00186, and with a radius near a tenth of the
        // Sun's the planet reaches roughly 2e-5 suns.
        const float luminosity = r * r * t * t * t * t;
        if (c.selfLuminous) {
            EXPECT_NEAR(u.ringed->luminosity, luminosity, luminosity * 1e-5f) << c.mass;
            EXPECT_NEAR(u.ringed->absoluteMagnitude, -2.5f * std::log10(luminosity) + 4.83f, 1e-3f);
        } else {
            // Reflected light only: fainter than the Sun by its size and albedo.
            EXPECT_EQ(u.ringed->luminosity, 0.0f) << c.mass;
            const double reflected =
                u.sun->absoluteMagnitude - 31.57 -
                5 * std::log10(std::sqrt(0.34) * Constants::Rjupiter / 1.496e11);
            EXPECT_NEAR(u.ringed->absoluteMagnitude, reflected, 1e-3);
        }
    }
}

TEST(Atmosphere, NegativeOrAboveOneHundredthOfAnAtmosphere) {
    struct Case {
        float pressure;
        bool expected;
    };
    // The limit is exclusive: 0.01 itself does not count and 0.0100001 does. Negative pressures
    // count as an atmosphere however small they are.
    const Case cases[] = {{-1.0f, true},      {-0.001f, true}, {0.0f, false},  {0.01f, false},
                          {0.0100001f, true}, {1.0f, true},    {0.005f, false}};
    for (const Case& c : cases) {
        SpaceObject body;
        body.atmosphericPressure = c.pressure;
        EXPECT_EQ(body.hasAtmosphere(), c.expected) << c.pressure;
    }
}

// ---------------------------------------------------------------------------------------
// Geometry queries
// ---------------------------------------------------------------------------------------

TEST(LagrangePoints, L1AndL2LieOnTheLineToTheParent) {
    OrbitFixture orbit(1.5e11, 0.2, 12, 30, 50, 0, 365);
    SpaceObject& b = *orbit.body;
    // Replaces the radius computed at load with a round number, so the expected distances do not
    // depend on the masses.
    b.realHillSphereRadius = 1.5e9;
    for (int64_t day : {0, 40, 150, 300}) {
        b.calculatePositionAndUpdate(atMs(J2000Ms + day * 86'400'000));
        // Orbit positions are relative to the parent, so the negated unit vector points from the
        // body to its parent.
        const glm::dvec3 towardsParent = -glm::normalize(b.calculatePosition(b.trueAnomaly));
        const glm::dvec3 l1 = b.getLagrangePoint(LagrangePoint::L1);
        const glm::dvec3 l2 = b.getLagrangePoint(LagrangePoint::L2);
        // The points lie just inside the Hill radius, 750 m short of 1.5e9 m. With a tolerance of
        // 1 m, a point at the full radius would fail.
        EXPECT_NEAR(glm::length(l1), 0.9999995 * 1.5e9, 1.0);
        EXPECT_NEAR(glm::length(l2), 0.9999995 * 1.5e9, 1.0);
        EXPECT_NEAR(angleBetween(l1, towardsParent), 0.0, 1e-9) << day;
        EXPECT_NEAR(angleBetween(l2, -towardsParent), 0.0, 1e-9) << day;
    }
    EXPECT_EQ(b.getLagrangePoint(LagrangePoint::None), glm::dvec3(0.0));
}

TEST(LagrangePoints, TrojanPointsLeadAndTrailBySixtyDegrees) {
    // A circular orbit keeps the parent at equal distance from the body and both Trojan points,
    // which is what makes the last check exact.
    OrbitFixture orbit(1.5e11, 0.0, 20, 30, 0, 0, 365);
    SpaceObject& b = *orbit.body;
    b.calculatePositionAndUpdate(atMs(J2000Ms + 77 * 86'400'000LL));
    const glm::dvec3 here = b.calculatePosition(b.trueAnomaly);
    // Lagrange points come back as offsets from the body, so the body's own position is added
    // before angles are measured at the parent.
    const glm::dvec3 l4 = here + b.getLagrangePoint(LagrangePoint::L4);
    const glm::dvec3 l5 = here + b.getLagrangePoint(LagrangePoint::L5);
    const glm::dvec3 l3 = here + b.getLagrangePoint(LagrangePoint::L3);
    EXPECT_NEAR(angleBetween(here, l4), Pi / 3, 1e-9);
    EXPECT_NEAR(angleBetween(here, l5), Pi / 3, 1e-9);
    EXPECT_NEAR(angleBetween(l4, l5), 2 * Pi / 3, 1e-9);
    EXPECT_NEAR(angleBetween(here, l3), Pi, 1e-6);
    // L4 leads: it lies where the body will be, in the direction of motion.
    const glm::dvec3 ahead = b.calculatePosition(b.trueAnomaly + 0.1);
    EXPECT_GT(glm::dot(l4 - here, ahead - here), 0.0);
    EXPECT_LT(glm::dot(l5 - here, ahead - here), 0.0);
    // On a circle the points form equilateral triangles with the parent.
    EXPECT_NEAR(glm::length(l4 - here), 1.5e11, 1.0);
}

TEST(LagrangePoints, BodyAtItsParentGivesZeroVectors) {
    OrbitFixture orbit(0, 0, 0, 0, 0, 0, 0);
    // The radius is made non-zero so that the zero vectors can come only from the missing
    // direction. Normalising a zero-length position would give NaN, and NaN never equals the
    // expected zero.
    orbit.body->realHillSphereRadius = 1e9;
    EXPECT_EQ(orbit.body->getLagrangePoint(LagrangePoint::L1), glm::dvec3(0.0));
    EXPECT_EQ(orbit.body->getLagrangePoint(LagrangePoint::L2), glm::dvec3(0.0));
}

TEST_F(Loaded, GlareEnlargesAStarFromFiveRadiiOn) {
    u.load();
    SpaceObject& sun = *u.sun;
    // A fixed brightness makes the expected radii independent of the star's luminosity.
    sun.lensFlareComponent->brightness = 1.5f;
    const float R = sun.radius;
    struct Case {
        float x;  // distance in radii
        float expected;
    };
    // At 7.5 radii the glare counts by half: 1.5 · 0.5 · 0.08 · 7.5 adds 0.45 R. At 20 radii it
    // counts in full, and 1.5 · 0.08 · 20 adds 2.4 R. Up to 5 radii the plain radius remains.
    const Case cases[] = {{2, R},
                          {5, R},
                          {7.5f, R + 1.5f * (0.5f * 0.08f * 7.5f * R)},
                          {20, R + 1.5f * 0.08f * 20 * R}};
    for (const Case& c : cases)
        EXPECT_NEAR(sun.getEffectiveRadius(c.x * R), c.expected, c.expected * 1e-6f) << c.x;
    EXPECT_EQ(u.inner->getEffectiveRadius(1e12f), u.inner->radius);
}

TEST_F(Loaded, StarLightWeakensWithTheSquareRootOfDistance) {
    u.load();
    const float corrected = u.sun->correctedLuminosity;
    EXPECT_NEAR(u.sun->getStarLightIntesity(4 * u.sun->radius), corrected, 1e-4f);
    // The light equals the corrected luminosity at 4 radii and scales with √(4/x) from there. At
    // 100 radii that is √0.04 = 0.2, one fifth. A body that is not a star gives zero.
    EXPECT_NEAR(u.sun->getStarLightIntesity(100 * u.sun->radius), corrected / 5, 1e-4f);
    EXPECT_EQ(u.inner->getStarLightIntesity(1e11f), 0.0f);
}

TEST_F(Loaded, GravityFallsWithTheSquareOfDistance) {
    u.load();
    const float g = u.inner->calculateGravity(u.inner->radius);
    EXPECT_NEAR(g, u.inner->surfaceGravity, g * 1e-5f);
    // Doubling the distance from the centre divides the pull by four. The argument is measured
    // from the centre, so one radius gives the surface value.
    EXPECT_NEAR(u.inner->calculateGravity(2 * u.inner->radius), g / 4, g * 1e-5f);
}

TEST_F(Loaded, SurfaceInstanceIsANewCopy) {
    u.load();
    GameObject* copy = u.moon->getSurfaceInstance();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, u.moon->surfaceObject);
    EXPECT_EQ(copy->name, u.moon->surfaceObject->name);
    EXPECT_NE(copy->getComponent<SpaceSurface>(), nullptr);
    EXPECT_EQ(copy->transform().localScale(), u.moon->surfaceObject->transform().localScale());
    // A body that never got a surface has nothing to copy and returns null, so a caller has to
    // check the result.
    SpaceObject bare;
    EXPECT_EQ(bare.getSurfaceInstance(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Per-frame placement
// ---------------------------------------------------------------------------------------

class Frame : public testing::Test {
protected:
    // Loads the universe first, then registers a camera in the Universe statics. Universe::view()
    // takes its picture of the camera from there, so both pointers must be set before a test asks
    // for a view.
    void SetUp() override {
        u.load();
        camera = &u.scene.createObject("Main Camera");
        spaceCamera = &camera->addComponent<SpaceCamera>();
        Universe::mainCamera = camera;
        Universe::spaceCameraComponent = spaceCamera;
    }
    // Sets the three target fields together so that object, component and distance describe the
    // same body. The camera's transform is not moved, so tests that depend on its real position
    // set that themselves.
    void lookAt(SpaceObject* target, float distance) {
        spaceCamera->target = &target->gameObject();
        spaceCamera->targetComponent = target;
        spaceCamera->distanceFromTarget_m = distance;
    }
    FixtureUniverse u;
    GameObject* camera = nullptr;
    SpaceCamera* spaceCamera = nullptr;
};

TEST_F(Frame, BodiesWithoutAnOrbitKeepTheirPlace) {
    const glm::vec3 before = u.sun->transform().localPosition();
    // Moves the clock more than eleven days past the epoch, so an orbiting body would have changed
    // its place.
    Globals::timeMs = J2000Ms + 1'000'000'000;
    u.sun->updatePosition(Universe::view());
    EXPECT_EQ(u.sun->transform().localPosition(), before);
    EXPECT_FALSE(u.sun->trajectory->hasLine());
    EXPECT_TRUE(u.inner->trajectory->hasLine());
}

TEST_F(Frame, MoonIsPlacedRelativeToItsPlanetsCurrentPlace) {
    Globals::timeMs = J2000Ms + 5'000'000'000;
    lookAt(u.ringed, 1e9f);
    // The planet has to be updated before its moon, because the moon's orbit position is added to
    // wherever the planet stands at that moment.
    u.ringed->updatePosition(Universe::view());
    u.moon->updatePosition(Universe::view());
    const glm::dvec3 offset = glm::dvec3(u.moon->transform().localPosition()) -
                              glm::dvec3(u.ringed->transform().localPosition());
    const glm::dvec3 expected = u.moon->calculatePosition(atMs(Globals::timeMs));
    // Both places are floats far from the origin, so their difference is much coarser than the
    // orbit itself. The limit is therefore a thousandth of the orbit and not a fixed distance.
    EXPECT_LT(glm::length(offset - expected), 1e-3 * u.moon->semimajorAxis);
}

TEST_F(Frame, OrbitLineIsShownOnlyAtTheDistancesWhereItHelps) {
    struct Case {
        const char* what;
        SpaceObject* target;
        float distance;
        CinematicModeStatus cinematic;
        bool shown;
    };
    // The row closer than 100 radii is at 2e8 / 2.44e6, about 82 radii. The last two rows differ
    // only in distance: twice the view is 2e10 m, too small for Inner's orbit, against 2e11 m,
    // which holds it.
    const Case cases[] = {
        {"own target at 1 AU", u.inner, 1.5e11f, CinematicModeStatus::Inactive, true},
        {"full cinematic mode", u.inner, 1.5e11f, CinematicModeStatus::Full, false},
        {"cinematic mode with the interface partly shown", u.inner, 1.5e11f,
         CinematicModeStatus::Active, true},
        {"farther than 20 orbits", u.inner, 1.2e12f, CinematicModeStatus::Inactive, false},
        {"closer than 100 radii", u.inner, 2e8f, CinematicModeStatus::Inactive, false},
        {"another planet, orbit wider than twice the view", u.ringed, 1e10f,
         CinematicModeStatus::Inactive, false},
        {"another planet, orbit within twice the view", u.ringed, 1e11f,
         CinematicModeStatus::Inactive, true},
    };
    for (const Case& c : cases) {
        lookAt(c.target, c.distance);
        Globals::cinematicModeStatus = c.cinematic;
        Globals::timeMs = J2000Ms;
        u.inner->updatePosition(Universe::view());
        EXPECT_EQ(u.inner->trajectory->isActive(), c.shown) << c.what;
        if (c.shown) {
            // A visible line is given the body's anomaly and position of the same frame, so that
            // the drawn orbit meets the body.
            EXPECT_EQ(u.inner->trajectory->currentTrueAnomaly(), u.inner->trueAnomaly);
            EXPECT_EQ(u.inner->trajectory->currentPosition(),
                      u.inner->calculatePosition(u.inner->trueAnomaly));
        }
    }
}

TEST_F(Frame, PlanetColliderWorksWithinTwoHundredRadii) {
    const float R = u.inner->radius;
    // The limit is inclusive: at exactly 200 radii the collider still works.
    for (auto [radii, enabled] : {std::pair{150.0f, true}, {200.0f, true}, {250.0f, false}}) {
        lookAt(u.inner, radii * R);
        u.inner->updatePosition(Universe::view());
        EXPECT_EQ(u.inner->surfaceSphereColider->enabled, enabled) << radii;
    }
}

TEST_F(Frame, StarGlareAndLightFollowTheCameraDistance) {
    SpaceObject& sun = *u.sun;
    const float R = sun.radius;
    const glm::vec3 sunAt = sun.transform().position();
    struct Case {
        const char* what;
        double distance;  // m along +x from the Sun
        bool lit, collider;
        float colorFactor;
    };
    const Case cases[] = {
        {"inside five radii", 2.0 * R, true, true, 0.0f},
        {"at eight radii", 8.0 * R, true, false, 0.15f},
        {"at 100 AU", 1.496e13, true, false, 1.0f},
        {"beyond 1000 AU", 2e14, false, false, 1.0f},
    };
    // The star has no orbit and stays where it is, so moving the camera along +x sets the distance
    // exactly as the row gives it.
    for (const Case& c : cases) {
        camera->transform().setPosition(sunAt + glm::vec3(static_cast<float>(c.distance), 0, 0));
        sun.updatePosition(Universe::view());
        EXPECT_EQ(sun.lensFlareComponent->enabled, c.lit) << c.what;
        EXPECT_EQ(sun.lightComponent->enabled, c.lit) << c.what;
        // Beyond the limit the flare and light are switched off, and their remaining values are
        // not part of what is checked.
        if (!c.lit) continue;
        EXPECT_EQ(sun.surfaceSphereColider->enabled, c.collider) << c.what;
        const float x = static_cast<float>(c.distance / R);
        // Equals the corrected luminosity times √(2/x): with 10 for the Sun, 10 at two radii and 5
        // at eight.
        const float brightness = sun.correctedLuminosity * 1.4142135f / std::sqrt(x);
        EXPECT_NEAR(sun.lensFlareComponent->brightness, brightness, brightness * 1e-3f) << c.what;
        EXPECT_NEAR(sun.lensFlareComponent->color.r, sun.color.r * c.colorFactor, 1e-3f) << c.what;
        // The extra factor √2 turns √(2/x) into √(4/x), the same law as the star-light intensity
        // tested above.
        EXPECT_NEAR(sun.lightComponent->intensity, brightness * 1.4142135f, brightness * 1e-3f);
        EXPECT_FLOAT_EQ(sun.lightComponent->range, Globals::Scale * 1.4959999e14f);
    }
}

TEST_F(Frame, StarAtTenParsecsShowsItsAbsoluteMagnitude) {
    const glm::vec3 sunAt = u.sun->transform().position();
    // Ten parsecs, rounded to 3.09e17 m. With 3.0857e17 the magnitude would move by about 0.003,
    // more than the tolerance, so this figure has to match the one behind the calculation.
    camera->transform().setPosition(sunAt + glm::vec3(0, 0, 3.09e17f));
    u.sun->updatePosition(Universe::view());
    EXPECT_NEAR(u.sun->apparentMagnitude, u.sun->absoluteMagnitude, 1e-4f);
    EXPECT_EQ(u.sun->color, Utils::getStarColor(5778, 1));
    EXPECT_NEAR(u.sun->calculateApparentMagnitude(Universe::view()), u.sun->absoluteMagnitude, 1e-4f);
}

TEST_F(Frame, ApproachingAStarNearLightSpeedShiftsItsColourToBlue) {
    const glm::vec3 sunAt = u.sun->transform().position();
    camera->transform().setPosition(sunAt + glm::vec3(-1e13f, 0, 0));
    // The star is ahead of the camera along +x, the direction in which the ship moves, so this is
    // an approach.
    u.sun->transform().setLocalPosition(glm::vec3(1e13f, 0, 0));
    Globals::lorentzFactor = 1.5;
    Globals::spaceshipSpeed = 0.745f * 299792448.0f;
    Globals::spaceshipDirection = glm::vec3(1, 0, 0);
    u.sun->updatePosition(Universe::view());
    // Doppler factor 1 / (γ(1 − β)) for straight approach: 1 / (1.5 · 0.255) is about 2.61. At
    // rest it is 1, which leaves the star's colour as it is.
    const float F = static_cast<float>(1.0 / (1.5 * (1 - 0.745)));
    EXPECT_EQ(u.sun->color, Utils::getStarColor(5778, F));
    EXPECT_GT(u.sun->color.b, u.sun->color.r);
}

// ---------------------------------------------------------------------------------------
// Apparent magnitude
// ---------------------------------------------------------------------------------------

TEST_F(Frame, FullPlanetIsBrighterThanAHalfLitOneByTheLawOfPhases) {
    // The Sun sits at the origin of its system, the system at the world origin.
    const glm::vec3 sunAt = u.sun->transform().position();
    // Both views are 5e10 m from the planet, so distance drops out of the comparison and the phase
    // alone makes the difference.
    u.inner->transform().setLocalPosition(sunAt + glm::vec3(1e11f, 0, 0));
    camera->transform().setPosition(sunAt + glm::vec3(5e10f, 0, 0));  // α = 0
    const float full = u.inner->calculateApparentMagnitude(Universe::view());
    camera->transform().setPosition(sunAt + glm::vec3(1e11f, 0, 5e10f));  // α = 90°
    const float half = u.inner->calculateApparentMagnitude(Universe::view());
    // For a diffusely reflecting sphere the light at 90° is 1/π of the full phase, which makes it
    // 2.5·log10 π, about 1.24 magnitudes, fainter.
    EXPECT_NEAR(half - full, 2.5 * std::log10(Pi), 1e-3);
    EXPECT_EQ(u.inner->apparentMagnitude, half);

    camera->transform().setPosition(sunAt + glm::vec3(0, 0, 0));  // twice as far, α = 0
    // From the Sun's place the planet is 1e11 m away instead of 5e10 m. Twice the distance means a
    // quarter of the light, about 1.505 magnitudes.
    EXPECT_NEAR(u.inner->calculateApparentMagnitude(Universe::view()) - full, 5 * std::log10(2.0), 1e-3);
}

TEST_F(Frame, BarycentreShinesWithItsFirstBody) {
    camera->transform().setPosition(glm::vec3(1e16f, 0, 0));
    EXPECT_EQ(u.binaryBarycenter->calculateApparentMagnitude(Universe::view()),
              u.alpha->calculateApparentMagnitude(Universe::view()));
    EXPECT_EQ(u.sunBarycenter->calculateApparentMagnitude(Universe::view()), u.sun->calculateApparentMagnitude(Universe::view()));
    // The vectors are emptied while the stored counts stay as they were, so the choice must follow
    // the vectors. It falls from the first star to the first own planet, and with neither to
    // infinity, meaning no light at all.
    Universe::solarSystems[1].stars.clear();
    EXPECT_EQ(u.binaryBarycenter->calculateApparentMagnitude(Universe::view()),
              u.wanderer->calculateApparentMagnitude(Universe::view()));
    Universe::solarSystems[1].planets.clear();
    EXPECT_EQ(u.binaryBarycenter->calculateApparentMagnitude(Universe::view()),
              std::numeric_limits<float>::infinity());
}

TEST_F(Frame, OtherKindsOfObjectHaveTheThresholdMagnitude) {
    SpaceObject& galaxy = u.scene.createObject("Galaxy").addComponent<SpaceObject>();
    // A galaxy has neither a star's nor a planet's brightness model and gets a fixed value,
    // whatever the camera's distance.
    galaxy.objectType = spaceObjectType::GALAXY;
    EXPECT_EQ(galaxy.calculateApparentMagnitude(Universe::view()), 12.0f);
}

}  // namespace

// Protects against a field being left out of the copy: an orbit element that stayed at its default
// would send the copy along a different path from the original.
TEST(Copy, ACopyCarriesEveryOrbitFieldAndGetsAnOrbitLineOfItsOwn) {
    SpaceObject body;
    // The values are non-zero and differ from each other, so a skipped or swapped field does not
    // go unnoticed among equal defaults.
    body.semimajorAxis = 3.844e8;
    body.eccentricity = 0.0549;
    body.inclination = 0.09;
    body.orbitPlaneTilt = 0.409;
    body.nodalPrecession = -1e-12;
    body.apsidalPrecession = 2e-12;
    body.argPeriapsis = 5.5;
    body.trueAnomaly = 1.25;
    const SpaceObject copy(body);
    EXPECT_EQ(copy.orbitPlaneTilt, body.orbitPlaneTilt);
    EXPECT_EQ(copy.nodalPrecession, body.nodalPrecession);
    EXPECT_EQ(copy.apsidalPrecession, body.apsidalPrecession);
    EXPECT_EQ(copy.calculatePosition(copy.trueAnomaly), body.calculatePosition(body.trueAnomaly));
    ASSERT_TRUE(copy.trajectory);
    // The two bodies must not share a line, because each updates its own with its current anomaly
    // and position.
    EXPECT_NE(copy.trajectory.get(), body.trajectory.get());
}
