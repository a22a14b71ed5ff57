// Orbit and path lines: the closed orbit of a body with its moving vertex and fading tail,
// spacecraft arcs flown either way, straight legs, and the direction of motion.

#include "SpaceObjects/Universe.h"
#include "SpaceObjects/Trajectory.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LineSet.h"
#include "platform/scene/Polyline.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <set>

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = TwoPi / 2;

glm::vec4 scaled(glm::vec4 c, float f) {
    // Alpha is scaled along with the colour, so a dimmed segment is also more transparent: (1, 1,
    // 0, 1) at 0.5 gives (0.5, 0.5, 0, 0.5).
    return c * f;
}

void expectColor(const glm::vec4& actual, const glm::vec4& expected, const std::string& where) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << where;
}

/// Cosine of the angle between two vectors.
double alignment(const glm::dvec3& a, const glm::dvec3& b) {
    // 1 means the same direction and −1 the opposite one, so a lower bound near 1 also catches a
    // reversed vector. A zero vector gives NaN, which fails such a bound as well.
    return glm::dot(a, b) / (glm::length(a) * glm::length(b));
}

/// Segment colours a line with vertex `vertex` must show: the tail walks back from the
/// segment just behind the vertex, wrapping to N − 1 on a closed orbit.
void expectTail(const Trajectory& t, int vertex, bool wraps) {
    const Polyline& line = *t.line;
    // Holds each segment's distance from the body in tail steps, with −1 for a segment outside the
    // tail.
    std::vector<int> tailIndex(line.segmentCount(), -1);
    // Segment k joins points k and k + 1, so the segment that ends at the vertex is vertex − 1.
    int s = vertex - 1;
    for (int j = 0; j < t.LENGTH_TAIL; ++j, --s) {
        if (s < 0) {
            if (!wraps) break;
            // N + 2 points make N + 1 segments, but segment N only joins the closing copy of the
            // start to the point at a full turn, which is the same place. The tail skips it: with
            // N = 90 and the vertex at 1 it takes segment 0, then 89, 88 and so on.
            s = t.NUMBER_ANGLES - 1;
        }
        tailIndex[s] = j;
    }
    for (std::size_t k = 0; k < line.segmentCount(); ++k) {
        // Step 0 has the gradient to the power 0, which is the full base colour. Segments outside
        // the tail must be back at half colour, so leftovers from an earlier frame fail here.
        const glm::vec4 expected =
            tailIndex[k] < 0
                ? scaled(t.baseColor, 0.5f)
                : scaled(t.baseColor, std::pow(t.colorGradient, static_cast<float>(tailIndex[k])));
        expectColor(
            line.segmentColor(k), expected,
            "segment " + std::to_string(k) + " with the vertex at " + std::to_string(vertex));
    }
}

// ---------------------------------------------------------------------------------------
// Closed orbits of bodies
// ---------------------------------------------------------------------------------------

TEST(TrajectoryBodyOrbit, DetailSettingSetsPointsAndTail) {
    // An orbit of N steps has N + 2 points and a tail of N / 4 segments, rounded down: N = 90
    // gives 92 points and a tail of 22, since 22.5 is cut.
    struct Case {
        ConfigDetail detail;
        std::size_t points;
        int tail;
    };
    const Case cases[] = {{ConfigDetail::Low, 92, 22},
                          {ConfigDetail::Medium, 122, 30},
                          {ConfigDetail::High, 182, 45}};
    for (const Case& c : cases) {
        FixtureUniverse u;
        // Has to be set before load(), because the number of points in the orbit depends on it.
        Globals::config_trajectory = c.detail;
        u.load();
        const Trajectory& t = *u.inner->trajectory;
        ASSERT_EQ(t.points3D.size(), c.points);
        ASSERT_TRUE(t.hasLine());
        EXPECT_EQ(t.line->pointCount(), c.points);
        EXPECT_EQ(t.LENGTH_TAIL, c.tail);
        // After LENGTH_TAIL segments the tail has faded to half its colour.
        EXPECT_NEAR(std::pow(t.colorGradient, t.LENGTH_TAIL), 0.5f, 1e-5f);
        const int n = t.NUMBER_ANGLES;
        EXPECT_DOUBLE_EQ(t.angleStep, TwoPi / n);
        EXPECT_EQ(t.points3D[n], t.points3D[0]);  // closed
        EXPECT_DOUBLE_EQ(t.angleValues[0], 0.0);
        EXPECT_DOUBLE_EQ(t.angleValues[n + 1], TwoPi);
        for (int i = 1; i <= n + 1; i += 7) {
            // With a stride of 7 from 1, this matters only for N = 120, which the loop hits at 1 +
            // 17 · 7.
            if (i != n) {  // point N is replaced by a copy of point 0
                EXPECT_LT(glm::length(t.points3D[i] - u.inner->calculatePosition(t.angleValues[i])),
                          1.0);
            }
        }
    }
}

TEST(TrajectoryBodyOrbit, LineIsDrawnRelativeToTheParentOnItsLayer) {
    FixtureUniverse u;
    // Set on the parent before loading, so that the line can take it over when it is made.
    u.sun->gameObject().layer = 7;
    u.load();
    const Trajectory& t = *u.inner->trajectory;
    ASSERT_TRUE(t.hasLine());
    const Polyline& line = *t.line;
    EXPECT_EQ(line.gameObject().name, "Inner's Trajectory");
    EXPECT_EQ(line.gameObject().layer, 7);
    // The line object hangs in the shared line set, not under the sun, so this reference alone
    // ties its points to the parent's position.
    EXPECT_EQ(line.relativeTo, &u.sun->transform());
    EXPECT_EQ(t.getParentSceneObject(), &u.sun->gameObject());
    EXPECT_EQ(line.widthPixels, 2.0f);
    EXPECT_EQ(line.lineType, Polyline::LineType::Continuous);
    EXPECT_EQ(line.joins, Polyline::Joins::None);
    // The scene's line set holds it, so the renderer finds it and the body's children keep
    // their order.
    EXPECT_EQ(line.gameObject().transform().parent()->gameObject().name, LineSet::RootName);
    for (std::size_t k = 0; k < line.segmentCount(); ++k)
        expectColor(line.segmentColor(k), glm::vec4(0, 0.5f, 0.5f, 0.5f), "resting colour");
    for (std::size_t i = 0; i < line.pointCount(); ++i)
        EXPECT_EQ(line.point(i), glm::vec3(t.points3D[i]));
    // The moon's line circles its planet.
    EXPECT_EQ(u.moon->trajectory->line->relativeTo, &u.ringed->transform());
}

TEST(TrajectoryBodyOrbit, BodyThatDoesNotMoveHasNoLine) {
    FixtureUniverse u;
    u.load();
    const Trajectory& t = *u.sun->trajectory;
    EXPECT_FALSE(t.hasLine());
    EXPECT_TRUE(t.points3D.empty());
    // The step has a valid value even though there are no points to go with it.
    EXPECT_DOUBLE_EQ(t.angleStep, TwoPi / 180);
    u.sun->trajectory->enable();
    u.sun->trajectory->update(1.0, glm::dvec3(1.0));
    EXPECT_TRUE(t.isActive());  // the flag is kept for the universe's bookkeeping
    EXPECT_EQ(t.tempAngleIndex, -1);
}

TEST(TrajectoryBodyOrbit, HiddenLineIsLeftUntouchedByTheBodyUpdate) {
    FixtureUniverse u;
    u.load();
    Trajectory& t = *u.inner->trajectory;
    // Without a camera the viewing distance is 0, which is inside the body: the line is hidden.
    const uint64_t before = t.line->revision();
    for (int frame = 0; frame < 5; ++frame) {
        // Each frame moves the clock on by 3.6e6 ms, one hour, so the body has a new position that
        // a visible line would have to follow.
        Globals::timeMs += 3.6e6;
        u.inner->updatePosition(Universe::view());
    }
    EXPECT_FALSE(t.isActive());
    // An unchanged revision shows that neither points nor colours were written, not just that they
    // ended up the same.
    EXPECT_EQ(t.line->revision(), before);
    EXPECT_EQ(t.tempAngleIndex, -1);
}

TEST(TrajectoryBodyOrbit, EnableDisableAndRemove) {
    FixtureUniverse u;
    u.load();
    Trajectory& t = *u.inner->trajectory;
    t.enable();
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.line->active);
    t.disable();
    EXPECT_FALSE(t.line->active);

    GameObject* lines = u.scene.find(LineSet::RootName);
    ASSERT_NE(lines, nullptr);
    const std::size_t count = lines->transform().childCount();
    // The line must leave the shared set at once: the child count is read straight after the call,
    // with no frame in between.
    t.removeLine();
    EXPECT_FALSE(t.hasLine());
    EXPECT_EQ(lines->transform().childCount(), count - 1);
    t.update(1.0, glm::dvec3(0.0));  // still safe without a line
    t.enable();
    EXPECT_TRUE(t.isActive());
}

// ---------------------------------------------------------------------------------------
// The moving vertex and its tail
// ---------------------------------------------------------------------------------------

class TrajectoryUpdate : public ::testing::Test {
protected:
    // The order matters: the detail before load(), and the copy of the points before any update()
    // replaces one of them. A failed assertion here keeps the test body from running with a line
    // that does not exist.
    void SetUp() override {
        Globals::config_trajectory = ConfigDetail::Low;  // N = 90
        u.load();
        t = u.inner->trajectory.get();
        ASSERT_TRUE(t->hasLine());
        n = t->NUMBER_ANGLES;
        step = t->angleStep;
        for (const glm::vec3& p : t->line->points()) original.push_back(p);
    }

    /// Updates with the body on its orbit at nu.
    void updateAt(double nu) { t->update(nu, u.inner->calculatePosition(nu)); }

    FixtureUniverse u;
    // Not owned: it points into the inner body of u and is valid only after SetUp.
    Trajectory* t = nullptr;
    int n = 0;
    double step = 0;
    std::vector<glm::vec3> original;
};

TEST_F(TrajectoryUpdate, BodyReplacesTheVertexBehindIt) {
    // The vertex is the number of whole steps flown plus 1: 44.5 steps give 45. An anomaly outside
    // one turn is first brought back into it: 2π − 0.1 is 88.57 steps of 0.0698, so vertex 89.
    // Exactly 2π stays at the last vertex, 90, and does not jump to 1.
    struct Case {
        const char* what;
        double nu;
        int vertex;
    };
    const Case cases[] = {
        {"periapsis", 0.0, 1},
        {"half a step on", 0.5 * TwoPi / 90, 1},
        {"one and a half steps", 1.5 * TwoPi / 90, 2},
        {"half way", 44.5 * TwoPi / 90, 45},
        {"just below a full turn", TwoPi - 1e-9, 90},
        {"a full turn", TwoPi, 90},
        {"negative anomaly", -0.1, 89},  // 2π − 0.1
        {"past a full turn", TwoPi + 0.1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updateAt(c.nu);
        EXPECT_EQ(t->tempAngleIndex, c.vertex);
        const glm::vec3 body(u.inner->calculatePosition(c.nu));
        // The cases run on one trajectory, so checking the other points also proves that the
        // vertex of the previous case was put back.
        for (int i = 0; i < n + 2; ++i) {
            if (i == c.vertex)
                EXPECT_EQ(t->line->point(i), body);
            else
                EXPECT_EQ(t->line->point(i), original[i]) << "point " << i;
        }
        // The overwritten point is kept aside here, for the next update to restore.
        EXPECT_EQ(glm::vec3(t->tempPoint3D), original[c.vertex]);
    }
}

TEST_F(TrajectoryUpdate, NegativeAnomalyMatchesItsFullTurnEquivalent) {
    updateAt(TwoPi - 0.1);
    const glm::dvec3 direction = t->getDirectionVector();
    const std::vector<glm::vec3> points = t->line->points();
    updateAt(-0.1);
    EXPECT_EQ(t->tempAngleIndex, 89);
    // Relative to the length of the vector, because adding a full turn to −0.1 can differ from 2π
    // − 0.1 in the last digits.
    EXPECT_LT(glm::length(t->getDirectionVector() - direction), 1e-6 * glm::length(direction));
    EXPECT_EQ(t->line->points(), points);
}

TEST_F(TrajectoryUpdate, ReplacedPointIsRestoredNextFrame) {
    updateAt(10.5 * step);  // vertex 11
    updateAt(40.5 * step);  // vertex 41
    EXPECT_EQ(t->line->point(11), original[11]);
    EXPECT_EQ(t->tempAngleIndex, 41);
    // The same vertex twice must restore before it saves, or the body's own position would
    // become the point to put back.
    updateAt(40.7 * step);
    updateAt(60.5 * step);
    EXPECT_EQ(t->line->point(41), original[41]);
    for (int i = 0; i < n + 2; ++i) {
        // Only the vertex of the last update, 60.5 steps in, may still differ from the untouched
        // orbit.
        if (i != 61) {
            EXPECT_EQ(t->line->point(i), original[i]) << "point " << i;
        }
    }
}

TEST_F(TrajectoryUpdate, TailFadesBehindTheBodyAndWrapsRoundTheOrbit) {
    // The tail has 22 segments at N = 90. With the vertex at 6 it covers segments 5 to 0, which is
    // six, and the other sixteen are 89 down to 74.
    struct Case {
        const char* what;
        double nu;
        int vertex;
    };
    const Case cases[] = {
        {"mid orbit", 50.5 * TwoPi / 90, 51},
        {"just below a full turn: the tail runs back from N - 1", TwoPi - 1e-6, 90},
        {"just after periapsis: the tail wraps from -1 to N - 1", 0.2 * TwoPi / 90, 1},
        {"a few steps on: the tail wraps part way", 5.5 * TwoPi / 90, 6},
        {"back to mid orbit", 30.5 * TwoPi / 90, 31},
    };
    // In sequence: each frame's tail must leave no trace of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updateAt(c.nu);
        // Fatal, because the expected colours below are worked out from this vertex.
        ASSERT_EQ(t->tempAngleIndex, c.vertex);
        expectTail(*t, c.vertex, true);
    }
    // Full colour just behind the body.
    expectColor(t->line->segmentColor(30), t->baseColor, "segment just behind the body");
}

TEST_F(TrajectoryUpdate, DirectionFollowsTheMotionAllRoundTheOrbit) {
    // Most of these sit close to the start, to the closing point or to a vertex, where a chord
    // between neighbouring points could shrink to almost nothing.
    const double nus[] = {0.0, 0.01 * step, 0.5 * step,  0.99 * step,        20.3 * step,
                          Pi,  88.5 * step, 89.2 * step, TwoPi - 1e-4 * step};
    // A one-step chord: the direction is built from chords of about this length.
    const double chord = glm::length(t->points3D[3] - t->points3D[2]);
    for (double nu : nus) {
        SCOPED_TRACE(nu);
        updateAt(nu);
        // The difference of two positions 2e-6 rad apart stands in for the velocity; only its
        // direction is used.
        const glm::dvec3 motion =
            u.inner->calculatePosition(nu + 1e-6) - u.inner->calculatePosition(nu - 1e-6);
        const glm::dvec3 d = t->getDirectionVector();
        // 0.995 allows about 5.7°. One step at N = 90 is already 4°, so a chord cannot match the
        // tangent exactly.
        EXPECT_GT(alignment(d, motion), 0.995);
        // Neither the duplicated start point nor the closing copy may shrink it to nothing.
        EXPECT_GT(glm::length(d), 0.5 * chord);
        EXPECT_LT(glm::length(d), 2.0 * chord);
    }
}

TEST_F(TrajectoryUpdate, NonFiniteAnomalyOnlyRestores) {
    updateAt(10.5 * step);
    // The position is finite, so it is the anomaly alone that makes the update stop after putting
    // vertex 11 back.
    t->update(std::nan(""), glm::dvec3(0.0));
    EXPECT_EQ(t->tempAngleIndex, -1);
    for (int i = 0; i < n + 2; ++i) EXPECT_EQ(t->line->point(i), original[i]);
}

// ---------------------------------------------------------------------------------------
// Spacecraft arcs
// ---------------------------------------------------------------------------------------

struct ArcElements {
    // Angles are in radians. The order of the members matters, since one test fills them by
    // position as a, e, w, node, i.
    double a = 4.0e8, e = 0.3, w = 0.4, node = 1.1, i = 0.6;
};

/// A SpaceObject with the arc's elements: its own position routine is the reference.
SpaceObject& referenceBody(FixtureUniverse& u, const ArcElements& el) {
    // The body belongs to the universe's tree, so the returned reference lives as long as u.
    // Callers add it after load(), which is why its elements are filled in by hand.
    SpaceObject& body = u.root->createChild("Reference").addComponent<SpaceObject>();
    body.objectType = spaceObjectType::SPACESHIP;
    body.semimajorAxis = el.a;
    body.eccentricity = el.e;
    body.argPeriapsis = el.w;
    body.longAscendingNode = el.node;
    body.inclination = el.i;
    // The sines and cosines are stored apart from the angles and have to agree with them.
    body.cosAscendingNode = std::cos(el.node);
    body.sinAscendingNode = std::sin(el.node);
    body.cosInclination = std::cos(el.i);
    body.sinInclination = std::sin(el.i);
    return body;
}

TEST(TrajectoryArc, DetailSettingAndPointsEitherWay) {
    // The ranges cover a rising arc, a falling one, one that starts away from an apsis and one
    // that falls through 0 to a negative anomaly.
    struct Case {
        ConfigDetail detail;
        int steps;
        double start, end;
    };
    const Case cases[] = {{ConfigDetail::Low, 120, 0.0, Pi},
                          {ConfigDetail::Medium, 180, Pi, 0.0},
                          {ConfigDetail::High, 240, 0.3, 2.2},
                          {ConfigDetail::High, 240, 2.0, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        FixtureUniverse u;
        Globals::config_trajectory = c.detail;
        u.load();
        const ArcElements el;
        const SpaceObject& reference = referenceBody(u, el);
        Trajectory t;
        t.init(u.ringed, glm::vec4(1.0f), c.start, c.end, el.a, el.e, el.w, el.node, el.i);
        EXPECT_EQ(t.NUMBER_ANGLES, c.steps);
        EXPECT_EQ(t.LENGTH_TAIL, c.steps / 6);
        // The fade is a fixed 0.95 per segment whatever the detail, unlike a closed orbit's, which
        // is fitted to its tail length. A tail of 20 ends near 0.36 of the colour, one of 40 near
        // 0.13.
        EXPECT_FLOAT_EQ(t.colorGradient, 0.95f);
        EXPECT_FALSE(t.fullCircle);
        // The step carries the sign of the flight: from π to 0 in 180 steps it is −π / 180.
        EXPECT_DOUBLE_EQ(t.angleStep, (c.end - c.start) / c.steps);
        ASSERT_EQ(t.points3D.size(), static_cast<std::size_t>(c.steps + 2));
        EXPECT_DOUBLE_EQ(t.angleValues[0], c.start);
        EXPECT_DOUBLE_EQ(t.angleValues[c.steps + 1], c.end);
        for (int i = 0; i < c.steps + 2; i += 11)
            EXPECT_LT(glm::length(t.points3D[i] - reference.calculatePosition(t.angleValues[i])),
                      1e-3);
        // The stride of 11 reaches the last point only for 120 steps (11 · 11 = 121), so the end
        // is checked on its own.
        EXPECT_LT(glm::length(t.points3D[c.steps + 1] - reference.calculatePosition(c.end)), 1e-3);
        ASSERT_TRUE(t.hasLine());
        EXPECT_EQ(t.line->gameObject().name, "Linear Trajectory");
        EXPECT_EQ(t.line->relativeTo, &u.ringed->transform());
        EXPECT_EQ(t.getParentSceneObject(), &u.ringed->gameObject());
        // Active straight after init, with no call to enable().
        EXPECT_TRUE(t.isActive());
        expectColor(t.line->segmentColor(5), glm::vec4(0.5f), "resting colour");
    }
}

TEST(TrajectoryArc, DecreasingArcFindsItsVertexUpToTheEnd) {
    FixtureUniverse u;
    Globals::config_trajectory = ConfigDetail::Low;  // N = 120
    u.load();
    const ArcElements el;
    const SpaceObject& reference = referenceBody(u, el);
    Trajectory t;
    t.init(u.ringed, glm::vec4(1.0f), Pi, 0.0, el.a, el.e, el.w, el.node, el.i);
    const double step = Pi / 120;
    // The vertex is the number of whole steps flown from π, plus 1, held between 1 and 120. At
    // anomaly 0 that would be 121, so the end is clamped to 120.
    struct Case {
        double nu;
        int vertex;
    };
    const Case cases[] = {
        {Pi, 1},                 // the start
        {Pi - 10.5 * step, 11},  // flown backwards: points run with falling anomaly
        {Pi - 119.5 * step, 120},
        {0.0, 120},     // the very end
        {-0.2, 120},    // beyond the end: clamped
        {Pi + 0.2, 1},  // before the start: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nu);
        const glm::dvec3 body = reference.calculatePosition(c.nu);
        t.update(c.nu, body);
        EXPECT_EQ(t.tempAngleIndex, c.vertex);
        // Only the index is clamped. The point takes the position it was given, even when that
        // lies beyond the end of the arc.
        EXPECT_EQ(t.line->point(c.vertex), glm::vec3(body));
        const glm::dvec3 d = t.getDirectionVector();
        ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
        // The craft moves towards falling anomaly.
        const double nu = std::clamp(c.nu, 0.0, Pi);
        // Earlier minus later anomaly, because this arc is flown downwards.
        const glm::dvec3 motion =
            reference.calculatePosition(nu - 1e-6) - reference.calculatePosition(nu + 1e-6);
        EXPECT_GT(alignment(d, motion), 0.99);
        expectTail(t, c.vertex, false);
    }
}

TEST(TrajectoryArc, TailStopsAtTheStartOfAnArc) {
    FixtureUniverse u;
    Globals::config_trajectory = ConfigDetail::Low;
    u.load();
    const ArcElements el;
    Trajectory t;
    t.init(u.ringed, glm::vec4(1, 0, 0, 1), 0.0, Pi, el.a, el.e, el.w, el.node, el.i);
    const double step = Pi / 120;
    // The last value jumps back from vertex 61 to vertex 2, so segments 41 to 60 must lose the
    // tail they were given just before.
    for (double nu : {0.3 * step, 3.5 * step, 60.5 * step, 1.5 * step}) {
        SCOPED_TRACE(nu);
        t.update(nu, glm::dvec3(0.0));
        // The end of the arc is where the craft is going, not where it has been.
        expectTail(t, t.tempAngleIndex, false);
    }
}

TEST(TrajectoryArc, DirectionAtAnAnomalyIsTangentToACircularOrbit) {
    FixtureUniverse u;
    u.load();
    struct Case {
        // The planes include an untilted one, a nearly polar one at 1.57 and two tilted past a
        // right angle, 3.0 and π, where the motion runs the other way round.
        double w, node, i, nu;
    };
    const Case cases[] = {{0.0, 0.0, 0.0, 0.0},
                          {0.4, 1.1, 0.6, 2.0},
                          {2.0, 4.0, 3.0, 5.5},
                          {-1.0, 0.3, 1.57, 1.0},
                          {0.0, 0.0, Pi, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nu);
        ArcElements el{5.0e7, 0.0, c.w, c.node, c.i};
        const SpaceObject& reference = referenceBody(u, el);
        Trajectory t;
        t.init(u.ringed, glm::vec4(1.0f), 0.0, Pi, el.a, el.e, el.w, el.node, el.i);
        const glm::dvec3 d = t.getDirectionVector(c.nu);
        // The call with an anomaly also stores its result, so the call without one returns the
        // same vector.
        EXPECT_EQ(t.getDirectionVector(), d);
        const glm::dvec3 motion =
            reference.calculatePosition(c.nu + 1e-6) - reference.calculatePosition(c.nu - 1e-6);
        EXPECT_GT(alignment(d, motion), 0.999999);
        // On a circle the position changes by the radius per radian, so the vector is as long as
        // the semimajor axis, 5.0e7.
        EXPECT_NEAR(glm::length(d), el.a, 1e-3);
    }
}

// ---------------------------------------------------------------------------------------
// Straight legs
// ---------------------------------------------------------------------------------------

TEST(TrajectoryLeg, LegHasThreePointsAndABrightFirstSegment) {
    FixtureUniverse u;
    u.load();
    const glm::dvec3 start(1e9, 2e9, -3e9), end(4e16, -1e15, 2e16);
    Trajectory t;
    t.initLinearTrajectory(start, end, u.sun, glm::vec4(1, 1, 0, 1));
    ASSERT_EQ(t.points3D.size(), 3u);
    EXPECT_EQ(t.points3D[0], start);
    // Point 1 is the craft's and begins at the start of the leg. Segment 0, the part already
    // flown, therefore has no length yet, and segment 1 is the whole way ahead.
    EXPECT_EQ(t.points3D[1], start);
    EXPECT_EQ(t.points3D[2], end);
    EXPECT_EQ(t.getDirectionVector(), end - start);
    EXPECT_EQ(t.LENGTH_TAIL, 1);
    EXPECT_FALSE(t.fullCircle);
    ASSERT_TRUE(t.hasLine());
    EXPECT_EQ(t.line->gameObject().name, "Linear Trajectory");
    EXPECT_EQ(t.line->relativeTo, &u.sun->transform());
    expectColor(t.line->segmentColor(0), glm::vec4(1, 1, 0, 1), "segment 0");
    expectColor(t.line->segmentColor(1), glm::vec4(0.5f, 0.5f, 0, 0.5f), "segment 1");
    EXPECT_EQ(t.getLinearTrajectoryPosition(), start);
}

TEST(TrajectoryLeg, LegIsReanchoredAndKeepsTheCraftPointInFullPrecision) {
    FixtureUniverse u;
    u.alpha->gameObject().layer = 3;
    u.load();
    Trajectory t;
    t.initLinearTrajectory(glm::dvec3(0.0), glm::dvec3(4e16, 0, 0), u.sun, glm::vec4(1.0f));

    // Halfway the leg is drawn from the destination's side.
    const glm::dvec3 start(-4e16, 0, 0), current(-2e16 + 1234.5, 7.25, 0), end(0.0);
    // All three positions are relative to the new anchor: the leg now ends at its origin, and the
    // start has become −4e16.
    t.updateLinearTrajectory(u.alpha, start, current, end);
    EXPECT_EQ(t.getParentSceneObject(), &u.alpha->gameObject());
    EXPECT_EQ(t.line->relativeTo, &u.alpha->transform());
    EXPECT_EQ(t.line->gameObject().layer, 3);
    EXPECT_EQ(t.line->point(0), glm::vec3(start));
    // Around 2e16 neighbouring floats are 2^31 apart, about 2.1e9, so the offset of 1234.5 is lost
    // in the drawn point. The trajectory has to keep the craft's position in double beside it.
    EXPECT_EQ(t.line->point(1), glm::vec3(current));
    EXPECT_EQ(t.line->point(2), glm::vec3(end));
    // Light years out, a float point is kilometres off; the craft's point must not be.
    EXPECT_EQ(t.getLinearTrajectoryPosition(), current);

    const glm::dvec3 later(-1e16 + 0.5, 0, 0);
    // This form moves only the craft's point; the anchor and both ends of the leg stay as last
    // set.
    t.updateLinearTrajectory(later);
    EXPECT_EQ(t.getLinearTrajectoryPosition(), later);
    EXPECT_EQ(t.line->point(1), glm::vec3(later));
    EXPECT_EQ(t.line->point(0), glm::vec3(start));
}

TEST(TrajectoryLeg, LegIgnoresTheOrbitUpdate) {
    FixtureUniverse u;
    u.load();
    Trajectory t;
    t.initLinearTrajectory(glm::dvec3(1.0), glm::dvec3(2.0), u.sun, glm::vec4(1.0f));
    // A position away from the leg is passed on purpose: had the update been taken up, point 1
    // would have moved to 5.
    t.update(1.0, glm::dvec3(5.0));
    EXPECT_EQ(t.tempAngleIndex, -1);
    EXPECT_EQ(t.line->point(1), glm::vec3(1.0f));
}

TEST(TrajectoryLeg, ReinitialisingReusesTheLine) {
    FixtureUniverse u;
    u.load();
    Trajectory t;
    t.initLinearTrajectory(glm::dvec3(1.0), glm::dvec3(2.0), u.sun, glm::vec4(1.0f));
    // Kept to compare identity: the second init has to refill this line, not add another one to
    // the scene.
    const Polyline* first = t.line;
    t.init(u.ringed, glm::vec4(1.0f), 0.0, Pi, 1e8, 0.1, 0, 0, 0);
    EXPECT_EQ(t.line, first);
    // The line has to grow from the leg's three points to those of the arc.
    EXPECT_EQ(t.line->pointCount(), t.points3D.size());
    EXPECT_EQ(t.line->relativeTo, &u.ringed->transform());
}

}  // namespace
