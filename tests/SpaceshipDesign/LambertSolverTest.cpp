// The transfer solver against published worked examples, the Hohmann half-orbit (where the
// plane of the two positions is undefined), flights propagated along the returned conic back
// to the arrival point, the multi-revolution branches and their zero-revolution limit, and
// the cost of leaving and entering circular orbits.

#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceshipDesign/LambertSolver.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double MuEarth = 3.986004418e14;  // m³/s²
constexpr double MuEarthCurtis = 3.986e14;  // the worked examples' rounded value
constexpr double MuSun = 1.32712440018e20;
constexpr double Au = 1.495978707e11;
const glm::dvec3 Up(0, 0, 1);  // the examples' prograde axis (+z, right-handed)

void expectNear(const glm::dvec3& got, const glm::dvec3& want, double tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace

TEST(LambertSolver, MatchesPublishedWorkedExamples) {
    struct Case {
        const char* source;
        double mu;
        glm::dvec3 r1, r2;  // km
        double seconds;
        glm::dvec3 v1, v2;  // km/s as printed
        double tolerance;   // km/s, the last printed digit
    };
    const Case cases[] = {
        // Curtis, Orbital Mechanics for Engineering Students, Example 5.2.
        {"Curtis 5.2", MuEarthCurtis, {5000, 10000, 2100}, {-14600, 2500, 7000}, 3600,
         {-5.9925, 1.9254, 3.2456}, {-3.3125, -4.1966, -0.38529}, 2e-4},
        // Vallado, Fundamentals of Astrodynamics and Applications, Example 7-5 (short way).
        {"Vallado 7-5", MuEarth, {15945.34, 0, 0}, {12214.83899, 10249.46731, 0}, 76 * 60,
         {2.058913, 2.915965, 0}, {-3.451565, 0.910315, 0}, 2e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const auto s = LambertSolver::solve(c.r1 * 1e3, c.r2 * 1e3, c.seconds, c.mu, Up);
        ASSERT_TRUE(s);
        expectNear(s->departureVelocity / 1e3, c.v1, c.tolerance);
        expectNear(s->arrivalVelocity / 1e3, c.v2, c.tolerance);
    }
}

TEST(LambertSolver, HohmannHalfOrbitLiesInThePlaneOfTheProgradeAxis) {
    // Earth's orbit to Mars's, opposite points: the two positions alone span no plane.
    const double r1 = Au, r2 = 1.524 * Au, a = (r1 + r2) / 2;
    const double halfPeriod = Pi * std::sqrt(a * a * a / MuSun);
    const double perihelionSpeed = std::sqrt(MuSun * (2 / r1 - 1 / a));
    const double aphelionSpeed = std::sqrt(MuSun * (2 / r2 - 1 / a));
    for (const glm::dvec3 axis : {glm::dvec3(0, 1, 0), glm::dvec3(0, -1, 0),
                                  glm::dvec3(0, 0.3, 1)}) {
        SCOPED_TRACE(axis.z);
        const auto s = LambertSolver::solve({r1, 0, 0}, {-r2, 0, 0}, halfPeriod, MuSun, axis);
        ASSERT_TRUE(s);
        const glm::dvec3 normal = glm::normalize(axis - glm::dvec3(axis.x, 0, 0));
        // Tangential at both ends, at the Hohmann speeds, going round the axis.
        expectNear(s->departureVelocity, perihelionSpeed * glm::cross(normal, {1, 0, 0}), 1e-3);
        expectNear(s->arrivalVelocity, aphelionSpeed * glm::cross(normal, {-1, 0, 0}), 1e-3);
    }
}

TEST(LambertSolver, FlightAlongTheSolutionReachesTheArrivalPoint) {
    struct Case {
        glm::dvec3 r1, r2;  // units of 10,000 km
        double hours;
        int revolutions;
        bool right;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1.5, 0}, 2, 0, false},        // quarter turn, ellipse
        {{1, 0, 0}, {0, 1.5, 0}, 0.3, 0, false},      // fast: a hyperbola
        {{1, 0, 0}, {0, -1.5, 0}, 6, 0, false},       // three quarters round (the long way)
        {{1, 0.2, 0.4}, {-1.2, 1, -0.3}, 4, 0, false},  // inclined
        {{0.7, 0, 0}, {0.7, 0.01, 0}, 0.02, 0, false},  // a short hop on a near-straight chord
        {{1, 0, 0}, {0, 1.5, 0}, 20, 1, false},       // one full turn more, both branches
        {{1, 0, 0}, {0, 1.5, 0}, 20, 1, true},
        {{1, 0.3, 0}, {-2, -0.5, 0.2}, 60, 2, false},
        {{1, 0.3, 0}, {-2, -0.5, 0.2}, 60, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        const glm::dvec3 r1 = c.r1 * 1e7, r2 = c.r2 * 1e7;
        const double tof = c.hours * 3600;
        const auto s = LambertSolver::solve(r1, r2, tof, MuEarth, Up, c.revolutions, c.right);
        ASSERT_TRUE(s);
        double nu1 = 0;
        const KeplerOrbit orbit = KeplerOrbit::fromState(r1, s->departureVelocity, MuEarth, &nu1);
        ASSERT_LT(glm::length(orbit.position(nu1) - r1), 1e-6 * glm::length(r1));
        const double nu2 = orbit.trueAnomalyAfter(orbit.timeSincePeriapsis(nu1) + tof);
        EXPECT_LT(glm::length(orbit.position(nu2) - r2), 1e-6 * glm::length(r2));
        EXPECT_LT(glm::length(orbit.velocity(nu2) - s->arrivalVelocity),
                  1e-6 * glm::length(s->arrivalVelocity));
        // Prograde about +z, and as many turns as asked: the swept angle tells.
        EXPECT_GT(glm::cross(r1, s->departureVelocity).z, 0);
        if (orbit.period() > 0) {
            EXPECT_EQ(static_cast<int>(tof / orbit.period()), c.revolutions);
        }
    }
}

TEST(LambertSolver, MultiRevolutionBranchesMeetAtTheirShortestTimeAndVanishBelowIt) {
    const glm::dvec3 r1(1e7, 0, 0), r2(0, 1.5e7, 0);
    // The direct transfer is the only one when no full turn fits in the time...
    const auto few = LambertSolver::solveAll(r1, r2, 3 * 3600, MuEarth, Up, 3);
    ASSERT_EQ(few.size(), 1u);
    const auto direct = LambertSolver::solve(r1, r2, 3 * 3600, MuEarth, Up);
    ASSERT_TRUE(direct);
    EXPECT_EQ(few[0].revolutions, 0);
    expectNear(few[0].departureVelocity, direct->departureVelocity, 1e-9);
    EXPECT_FALSE(LambertSolver::solve(r1, r2, 3 * 3600, MuEarth, Up, 1, false));
    // ...and the two one-turn branches draw together as the time falls to the shortest one.
    double lo = 3 * 3600, hi = 20 * 3600;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (LambertSolver::solve(r1, r2, mid, MuEarth, Up, 1, false) ? hi : lo) = mid;
    }
    const auto left = LambertSolver::solve(r1, r2, hi * 1.0001, MuEarth, Up, 1, false);
    const auto right = LambertSolver::solve(r1, r2, hi * 1.0001, MuEarth, Up, 1, true);
    ASSERT_TRUE(left && right);
    EXPECT_LT(glm::length(left->departureVelocity - right->departureVelocity),
              0.05 * glm::length(left->departureVelocity));
    // Twenty hours hold several turns of these orbits: the direct one and two per count up to
    // the most that fit, each making as many turns as it says.
    const auto many = LambertSolver::solveAll(r1, r2, 20 * 3600, MuEarth, Up, 20);
    const int most = many.back().revolutions;
    EXPECT_GE(most, 3);
    EXPECT_LT(most, 20);
    EXPECT_EQ(many.size(), size_t(1 + 2 * most));
    EXPECT_FALSE(LambertSolver::solve(r1, r2, 20 * 3600, MuEarth, Up, most + 1, true));
    for (const LambertSolution& s : many) {
        const KeplerOrbit orbit = KeplerOrbit::fromState(r1, s.departureVelocity, MuEarth);
        EXPECT_EQ(static_cast<int>(20 * 3600 / orbit.period()), s.revolutions);
    }
}

TEST(LambertSolver, RefusesWhatNoConicCanDo) {
    const glm::dvec3 r1(1e7, 0, 0), r2(0, 1.5e7, 0);
    EXPECT_FALSE(LambertSolver::solve(r1, r2, 0, MuEarth, Up));
    EXPECT_FALSE(LambertSolver::solve(r1, r2, -60, MuEarth, Up));
    EXPECT_FALSE(LambertSolver::solve(r1, r2, 3600, 0, Up));
    EXPECT_FALSE(LambertSolver::solve(r1, r1, 3600, MuEarth, Up));
    EXPECT_FALSE(LambertSolver::solve(r1, 2.0 * r1, 3600, MuEarth, Up));  // one ray
    EXPECT_FALSE(LambertSolver::solve({0, 0, 0}, r2, 3600, MuEarth, Up));
    EXPECT_FALSE(LambertSolver::solve(r1, r2, std::nan(""), MuEarth, Up));
    EXPECT_FALSE(LambertSolver::solve(r1, r2, 3600, MuEarth, Up, -1));
}

TEST(LambertSolver, BurnsFromAndIntoCircularOrbits) {
    // Curtis, Example 8.4: a 300 km parking orbit about the Earth onto a 2.943 km/s excess
    // speed towards Mars costs 3.590 km/s.
    EXPECT_NEAR(LambertSolver::burnFromCircularOrbit(2943, 3.986e14, 6678e3), 3590, 2);
    // Without a body the burn is the excess speed itself.
    EXPECT_DOUBLE_EQ(LambertSolver::burnFromCircularOrbit(1234, 0, 0), 1234);

    LambertSolution s;
    s.departureVelocity = {30e3, 3e3, 0};
    s.arrivalVelocity = {20e3, 0, 1e3};
    const TransferCost c = LambertSolver::cost(s, {30e3, 0, 0}, {24e3, 0, 0}, 3.986e14, 6678e3,
                                               4.28e13, 3.7e6);
    EXPECT_DOUBLE_EQ(c.departureExcess, 3e3);
    EXPECT_NEAR(c.arrivalExcess, std::sqrt(17e6), 1e-9);
    EXPECT_DOUBLE_EQ(c.c3_km2s2, 9.0);
    EXPECT_DOUBLE_EQ(c.totalDeltaV, c.departureBurn + c.captureBurn);
    EXPECT_GT(c.captureBurn, 0);
}
