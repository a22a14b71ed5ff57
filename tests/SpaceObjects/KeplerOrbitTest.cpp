// The orbit type against the physics it encodes: round trips between the anomalies, the
// velocity as the derivative of the position, conservation of energy and angular momentum,
// and the orbit recovered from a state vector, swept over eccentricity and inclination.

#include "SpaceObjects/KeplerOrbit.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
// Earth's gravitational parameter in m³/s²; with axes in metres, times come out in seconds and
// speeds in m/s.
constexpr double MuEarth = 3.986004418e14;

// Brings an angle into (-π, π]. fmod keeps the sign and leaves less than one full turn, so a
// single correction is enough: 3π/2 becomes -π/2, and -π becomes π.
double wrapAngle(double a) {
    a = std::fmod(a, 2 * Pi);
    if (a > Pi) a -= 2 * Pi;
    if (a <= -Pi) a += 2 * Pi;
    return a;
}

// Metres and radians, in the order in which the tests pass them on to KeplerOrbit.
struct Shape {
    double a, e, i, node, w, tilt;
};

// Ranges from a circle through a long ellipse to hyperbolas. Where e > 1 the axis must be negative
// to keep a(1 - e²) positive: -2.0e7 × (1 - 2.25) = 2.5e7.
const Shape Shapes[] = {
    {7.0e6, 0.0, 0.0, 0.0, 0.0, 0.0},      {4.2e7, 0.1, 0.5, 1.0, 2.0, 0.0},
    {2.5e7, 0.7, 1.2, 4.0, 5.0, 0.0},      {1.0e8, 0.95, Pi - 0.1, 2.5, 0.3, 0.0},
    {3.8e8, 0.055, 0.09, 2.2, 5.5, 0.409}, {-2.0e7, 1.5, 0.8, 0.4, 1.1, 0.0},
    {-5.0e6, 3.0, 2.0, 3.3, 4.4, 0.2},
};

}  // namespace

TEST(KeplerOrbit, MeanAndTrueAnomalyRoundTrip) {
    for (const Shape& s : Shapes) {
        SCOPED_TRACE(s.e);
        // A hyperbola only reaches true anomalies below acos(-1/e). For e = 1.5 that is about
        // 2.30, and the largest angle tried is 0.95 × 2.30 × 0.9 ≈ 1.97.
        const double limit = s.e < 1 ? Pi : std::acos(-1 / s.e);
        for (int k = -9; k <= 9; ++k) {
            const double nu = 0.95 * limit * k / 10.0;
            const double M = KeplerOrbit::meanFromTrue(nu, s.e);
            // The difference is wrapped so that answers a whole turn apart count as equal.
            EXPECT_NEAR(wrapAngle(KeplerOrbit::trueFromMean(M, s.e) - nu), 0, 1e-9) << nu;
        }
    }
}

TEST(KeplerOrbit, VelocityIsTheRateOfThePosition) {
    for (const Shape& s : Shapes) {
        SCOPED_TRACE(s.e);
        const KeplerOrbit orbit({s.a, s.e, s.i, s.node, s.w, s.tilt}, MuEarth);
        for (double nu : {-1.0, 0.0, 0.4, 1.3}) {
            const double t = orbit.timeSincePeriapsis(nu);
            // One millionth of a period. An open orbit reports period 0, so 1e4 s stands in and
            // the step becomes 0.01 s. The central difference below has an error that shrinks with
            // the square of this step.
            const double dt = 1e-3 * (orbit.period() > 0 ? orbit.period() : 1e4) / 1000;
            const glm::dvec3 ahead = orbit.position(orbit.trueAnomalyAfter(t + dt));
            const glm::dvec3 behind = orbit.position(orbit.trueAnomalyAfter(t - dt));
            const glm::dvec3 v = orbit.velocity(nu);
            EXPECT_LT(glm::length((ahead - behind) / (2 * dt) - v), 1e-5 * glm::length(v)) << nu;
        }
    }
}

TEST(KeplerOrbit, EnergyAndAngularMomentumHoldAlongTheOrbit) {
    for (const Shape& s : Shapes) {
        SCOPED_TRACE(s.e);
        const KeplerOrbit orbit({s.a, s.e, s.i, s.node, s.w, s.tilt}, MuEarth);
        // Positive for a hyperbola, whose axis is negative; comparing the ratio with 1 works for
        // either sign.
        const double energy = -MuEarth / (2 * s.a);
        for (double nu : {0.0, 0.7, 1.9, -0.5}) {
            // Beyond the asymptote there is no point on the curve. For e = 3 the limit is
            // acos(-1/3) ≈ 1.911, so 1.9 is just inside and still checked.
            if (s.e > 1 && std::cos(nu) <= -1 / s.e) continue;
            const glm::dvec3 r = orbit.position(nu), v = orbit.velocity(nu);
            EXPECT_NEAR((glm::dot(v, v) / 2 - MuEarth / glm::length(r)) / energy, 1, 1e-9);
            // The normal is the direction of r × v, taken in the left-handed frame.
            const glm::dvec3 h = -glm::cross(r, v);
            // The cosine bound allows the two directions to differ by about 1.4e-6 rad.
            EXPECT_GT(glm::dot(glm::normalize(h), orbit.normal()), 1 - 1e-12);
        }
    }
}

TEST(KeplerOrbit, PeriodFollowsKeplersThirdLaw) {
    const KeplerOrbit low({6.778e6, 0.0005, 0.9, 0, 0}, MuEarth);
    EXPECT_NEAR(low.period() / 60, 92.6, 0.1);  // a low Earth orbit, about 92.6 minutes
    EXPECT_NEAR(KeplerOrbit::muFromPeriod(6.778e6, low.period()), MuEarth, 1e3);
    // Zero stands for "no such value": an open orbit has no period, and an orbit given no
    // gravitational parameter has no mean motion.
    EXPECT_EQ(KeplerOrbit({-1e7, 2.0, 0, 0, 0}, MuEarth).period(), 0);
    EXPECT_EQ(KeplerOrbit({1e7, 0.1, 0, 0, 0}).meanMotion(), 0);
}

TEST(KeplerOrbit, ProgradeEquatorialOrbitsTurnCounterClockwiseSeenFromAbove) {
    // With all angles zero the true anomaly is measured from +x, so anomaly 0 must lie on that
    // axis.
    const KeplerOrbit orbit({1e7, 0, 0, 0, 0}, MuEarth);
    EXPECT_NEAR(glm::length(orbit.position(0) - glm::dvec3(1e7, 0, 0)), 0, 1e-6);
    // A quarter turn later the body is at +z, the direction the node is measured towards.
    EXPECT_NEAR(glm::length(orbit.position(Pi / 2) - glm::dvec3(0, 0, 1e7)), 0, 1e-6);
    EXPECT_NEAR(glm::length(orbit.normal() - glm::dvec3(0, 1, 0)), 0, 1e-12);
}

TEST(KeplerOrbit, TheOrbitThroughAStateIsTheOrbitThatMadeIt) {
    for (const Shape& s : Shapes) {
        if (s.tilt != 0) continue;  // fromState gives elements in the scene's own plane
        SCOPED_TRACE(s.e);
        const KeplerOrbit orbit({s.a, s.e, s.i, s.node, s.w}, MuEarth);
        for (double nu : {0.3, -1.0, 2.0}) {
            if (s.e > 1 && std::cos(nu) <= -1 / s.e) continue;
            double back = 0;
            KeplerElements el;
            const KeplerOrbit fit = KeplerOrbit::fromState(orbit.position(nu), orbit.velocity(nu),
                                                           MuEarth, &back, &el);
            EXPECT_NEAR(el.semimajorAxis_m / s.a, 1, 1e-9);
            EXPECT_NEAR(el.eccentricity, s.e, 1e-9);
            EXPECT_NEAR(el.inclination_rad, s.i, 1e-9);
            // Node and periapsis argument are not compared, since they are undefined for the
            // circular, uninclined shape. Position and velocity at the returned anomaly must agree
            // instead.
            EXPECT_LT(glm::length(fit.position(back) - orbit.position(nu)),
                      1e-6 * std::abs(s.a));
            EXPECT_LT(glm::length(fit.velocity(back) - orbit.velocity(nu)),
                      1e-6 * glm::length(orbit.velocity(nu)));
        }
    }
}

TEST(KeplerOrbit, DegenerateStatesGiveAFiniteOrbit) {
    // Starts at 1 so that the 0 expected below can only come from fromState writing it. In both
    // states r × v is zero, so they define no orbital plane.
    double nu = 1;
    const KeplerOrbit still = KeplerOrbit::fromState({1e7, 0, 0}, {0, 0, 0}, MuEarth, &nu);
    EXPECT_EQ(nu, 0);
    EXPECT_TRUE(std::isfinite(still.position(0).x));
    const KeplerOrbit radial = KeplerOrbit::fromState({1e7, 0, 0}, {100, 0, 0}, MuEarth, &nu);
    EXPECT_TRUE(std::isfinite(radial.semimajorAxis()));
    EXPECT_EQ(KeplerOrbit({1e7, 0.2, 0, 0, 0}).velocity(1.0), glm::dvec3(0.0));
}
