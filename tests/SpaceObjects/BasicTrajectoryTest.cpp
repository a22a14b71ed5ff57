// Free-flight orbit lines of spacecraft: the closed orbit through the craft, hidden when it
// is too eccentric around a body, and a heading line between the stars.

#include "SpaceObjects/BasicTrajectory.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Polyline.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Checks trajectory lines by comparing their stored points with positions computed from the
// craft's own orbital elements. The fixture loads a universe, hangs a craft on a chosen parent and
// sets its orbit; a test then builds the line with init and changes it through recalculate or
// update. The double-precision points and the float copies in the drawn line are compared
// together. Each step depends on what the one before it left behind, so orbit elements must be set
// before a position is taken from them, and init must come before any recalculation.
constexpr double TwoPi = 6.283185307179586;
constexpr double LightYear = 9.460731e15;  // m

/// A universe with a craft's body orbiting a chosen parent, elements in radians.
class FreeFlight : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is global and the detail test changes it, so it is set anew for each test.
        // Indices such as 19 and 57 further down hold only for 120 steps.
        Globals::config_trajectory = ConfigDetail::Low;  // N = 120
        u.load();
        craft = &u.root->createChild("Explorer").addComponent<SpaceObject>();
        craft->objectType = spaceObjectType::SPACESHIP;
        orbit(u.ringed, 2.0e8, 0.4);
    }

    void orbit(SpaceObject* parent, double a, double e) {
        craft->parentSpaceObject = parent;
        craft->semimajorAxis = a;
        craft->eccentricity = e;
        craft->argPeriapsis = 0.7;
        craft->longAscendingNode = 2.1;
        craft->inclination = 0.5;
        // The orbit also keeps the sines and cosines of its node and inclination, so these must
        // change together with the angles 2.1 and 0.5 above.
        craft->cosAscendingNode = std::cos(2.1);
        craft->sinAscendingNode = std::sin(2.1);
        craft->cosInclination = std::cos(0.5);
        craft->sinInclination = std::sin(0.5);
    }

    /// The craft at true anomaly nu: its anomaly, position and velocity direction.
    void placeAt(double nu) {
        craft->trueAnomaly = nu;
        position = craft->calculatePosition(nu);
        // A central difference over the anomaly gives the tangent of the orbit. Its length is not
        // a speed, so only its direction may be relied on.
        velocity = craft->calculatePosition(nu + 1e-6) - craft->calculatePosition(nu - 1e-6);
    }

    // Compares each sampled point except the skipped one with the orbit at angle 2πk/n; -1 skips
    // none, as k starts at 0. The tolerance scales with the orbit: 200 m for a = 2e8 m.
    void expectOnOrbitExcept(int skipped) {
        const int n = line.NUMBER_ANGLES;
        for (int k = 0; k < n; ++k) {
            if (k == skipped) continue;
            const glm::dvec3 expected = craft->calculatePosition(TwoPi * k / n);
            EXPECT_LT(glm::length(line.points3D[k] - expected), 1e-6 * craft->semimajorAxis)
                << "point " << k;
            EXPECT_EQ(line.line->point(k), glm::vec3(line.points3D[k])) << "point " << k;
        }
        // The list holds n + 1 points and the last closes the loop. When point 0 is the skipped
        // one, this also demands that the closing point moved with it.
        EXPECT_EQ(line.points3D[n], line.points3D[0]);
    }

    FixtureUniverse u;
    SpaceObject* craft = nullptr;
    BasicTrajectory line;
    glm::dvec3 position{0.0}, velocity{0.0};
};

TEST(BasicTrajectoryInit, DetailSettingSetsPointsAndTail) {
    struct Case {
        ConfigDetail detail;
        int steps;
    };
    const Case cases[] = {
        {ConfigDetail::Low, 120}, {ConfigDetail::Medium, 180}, {ConfigDetail::High, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        FixtureUniverse u;
        Globals::config_trajectory = c.detail;
        u.load();
        SpaceObject& craft = u.root->createChild("Explorer").addComponent<SpaceObject>();
        craft.parentSpaceObject = u.inner;
        craft.semimajorAxis = 1e7;
        BasicTrajectory t;
        t.init(&craft, glm::vec4(1.0f));
        EXPECT_EQ(t.NUMBER_ANGLES, c.steps);
        EXPECT_EQ(t.points3D.size(), static_cast<std::size_t>(c.steps + 1));
        EXPECT_EQ(t.LENGTH_TAIL, c.steps / 6);
        EXPECT_DOUBLE_EQ(t.angleStep, TwoPi / c.steps);
        ASSERT_EQ(t.sinA.size(), static_cast<std::size_t>(c.steps));
        // All three step counts divide by 4, so this index lies exactly at a quarter turn: 30 × 3°
        // = 90° for 120 steps.
        EXPECT_NEAR(t.cosA[c.steps / 4], 0.0, 1e-12);
        EXPECT_NEAR(t.sinA[c.steps / 4], 1.0, 1e-12);
        ASSERT_TRUE(t.hasLine());
        EXPECT_EQ(t.line->gameObject().name, "Explorer's Trajectory");
        EXPECT_EQ(t.line->relativeTo, &u.inner->transform());
        EXPECT_EQ(t.parentSceneObject, &u.inner->gameObject());
        EXPECT_EQ(t.line->widthPixels, 2.0f);
        EXPECT_EQ(t.line->pointCount(), t.points3D.size());
        EXPECT_EQ(t.line->segmentColor(3), glm::vec4(0.5f));
    }
}

TEST_F(FreeFlight, InitDrawsTheOrbitOfTheBody) {
    line.init(craft, glm::vec4(1.0f));
    expectOnOrbitExcept(-1);
}

TEST_F(FreeFlight, RecalculateWithTheBodyFollowsAChangedOrbitUnlessNearlyOpen) {
    line.init(craft, glm::vec4(1.0f));
    orbit(u.ringed, 3.0e8, 0.1);
    line.recalculate(*craft);
    expectOnOrbitExcept(-1);

    // A copy, so that the points can be compared after further recalculations. Eccentricities from
    // 0.99 up, and -0.99, must leave the line as it was, while 0.989 still redraws it.
    const std::vector<glm::dvec3> before = line.points3D;
    for (double e : {0.99, 0.995, -0.99, 1.0}) {
        craft->eccentricity = e;
        line.recalculate(*craft);
        EXPECT_EQ(line.points3D, before) << e;
    }
    craft->eccentricity = 0.989;
    line.recalculate(*craft);
    EXPECT_NE(line.points3D, before);
}

// With position and velocity given, the limit is tighter than for the body alone: 0.979 still
// gives an orbit, 0.985 does not. What replaces the orbit depends on the parent, nothing around a
// planet and a heading line around a barycentre.
TEST_F(FreeFlight, RecalculateWithTheCraftByEccentricityAndParent) {
    struct Case {
        const char* what;
        bool aroundBarycentre;
        double e;
        enum { Orbit, Hidden, Heading } shape;
    };
    const Case cases[] = {
        {"bound orbit around a planet", false, 0.4, Case::Orbit},
        {"just inside the limit", false, 0.979, Case::Orbit},
        {"e = 0.985 around a planet", false, 0.985, Case::Hidden},
        {"escaping a planet", false, 1.0, Case::Hidden},
        {"bound orbit around a barycentre", true, 0.3, Case::Orbit},
        {"e = 0.985 around a barycentre", true, 0.985, Case::Heading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicTrajectory fresh;
        // The shared check reads the member, so each pass resets that one; removeLine at the end
        // of a pass takes the drawn line away before its handle is overwritten here.
        line = fresh;
        orbit(c.aroundBarycentre ? u.binaryBarycenter : u.ringed, 2.0e11, 0.2);
        line.init(craft, glm::vec4(1.0f));
        // Starting disabled means the drawn shapes pass only if recalculate itself turns the line
        // on.
        line.disable();
        craft->eccentricity = c.e;
        placeAt(1.0);
        line.recalculate(*craft, position, velocity);
        const int n = line.NUMBER_ANGLES;
        // The craft replaces the sample at or just before its anomaly: 1.0 × 120 / 2π = 19.1, so
        // point 19.
        const int own = static_cast<int>(1.0 * n / TwoPi);
        switch (c.shape) {
            case Case::Orbit:
                EXPECT_TRUE(line.isActive());
                expectOnOrbitExcept(own);
                EXPECT_EQ(line.points3D[own], position);
                EXPECT_EQ(line.line->color(), glm::vec4(0.5f));
                break;
            case Case::Hidden:
                EXPECT_FALSE(line.isActive());
                break;
            case Case::Heading: {
                EXPECT_TRUE(line.isActive());
                const glm::dvec3 dir = glm::normalize(velocity);
                // The heading line reuses the same n + 1 points: the first lies 50 light years
                // behind the craft, the last 50 ahead, and all between sit on the craft. Doubles
                // near 4.7e17 m are 64 m apart, hence the 1 km tolerance.
                const glm::dvec3 back = line.points3D[0], ahead = line.points3D[n];
                EXPECT_NEAR(glm::length(ahead - back), 100 * LightYear, 1e3);
                EXPECT_GT(glm::dot(ahead - back, dir), 0.999999 * 100 * LightYear);
                EXPECT_LT(glm::length(position - 50 * LightYear * dir - back), 1e3);
                for (int k = 1; k < n; ++k) EXPECT_EQ(line.points3D[k], position) << k;
                EXPECT_EQ(line.line->point(n), glm::vec3(ahead));
                EXPECT_EQ(line.line->relativeTo, &u.binaryBarycenter->transform());
                break;
            }
        }
        line.removeLine();
    }
}

TEST_F(FreeFlight, CraftAtTheStartOfItsOrbitReplacesPointZero) {
    line.init(craft, glm::vec4(1.0f));
    orbit(u.ringed, 3.0e8, 0.2);  // a new orbit: no point may be left from the old one
    // 0.01 × 120 / 2π = 0.19 truncates to index 0, the point that is shared with the end of the
    // loop.
    placeAt(0.01);
    line.recalculate(*craft, position, velocity);
    expectOnOrbitExcept(0);
    EXPECT_EQ(line.points3D[0], position);
    EXPECT_EQ(line.tempAngleIndex, -1);
}

TEST_F(FreeFlight, UpdateMovesTheCraftPointAndRestoresIt) {
    line.init(craft, glm::vec4(1.0f));
    const std::vector<glm::vec3> original = line.line->points();
    struct Case {
        double nu;
        int index;
    };
    // Anomalies outside one turn are wrapped first: -0.1 becomes 6.183, giving 118.09 and so 118,
    // and 2π + 0.06 gives 1.15 and so 1. Just under a full turn must stay at 119, not reach 120.
    const Case cases[] = {{0.0, 0},  {1.0, 19},           {-0.1, 118},
                          {3.0, 57}, {TwoPi - 1e-9, 119}, {TwoPi + 0.06, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nu);
        // Moved slightly off the orbit, since at anomaly 0 the true position equals point 0 and a
        // replacement would not show.
        const glm::dvec3 here = craft->calculatePosition(c.nu) * 1.001;
        line.update(c.nu, here);
        EXPECT_EQ(line.tempAngleIndex, c.index);
        // The cases run on one line without a reset, so this also proves that the previous craft
        // point was put back. Unlike after recalculate, the closing point keeps its original value
        // even when index 0 is replaced.
        for (int k = 0; k <= line.NUMBER_ANGLES; ++k)
            EXPECT_EQ(line.line->point(k), k == c.index ? glm::vec3(here) : original[k]) << k;
        EXPECT_EQ(line.line->segmentColor(c.index), glm::vec4(0.5f));  // no tail
    }
}

TEST_F(FreeFlight, RecalculationDropsThePointSavedByTheLastUpdate) {
    line.init(craft, glm::vec4(1.0f));
    line.update(1.0, glm::dvec3(1.0, 2.0, 3.0));  // saves point 19 of this orbit
    orbit(u.ringed, 5.0e8, 0.1);
    line.recalculate(*craft);
    // This update moves on to point 57 and would first restore a saved point 19. Had recalculate
    // kept the old save, a point from the 2e8 m orbit would land in the 5e8 m one.
    line.update(3.0, craft->calculatePosition(3.0));
    // Point 19 is the new orbit's, not the old one put back.
    EXPECT_EQ(line.line->point(19), glm::vec3(line.points3D[19]));
    EXPECT_LT(glm::length(line.points3D[19] - craft->calculatePosition(TwoPi * 19 / 120)), 1.0);
}

}  // namespace
