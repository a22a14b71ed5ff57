/*
 * Checks a Transform against vectors worked out by hand: the axis convention, Euler conversion,
 * world placement through parents, turning, lookAt, and changes of parent or sibling order. The
 * usual path is to build a small tree, set local values, and read world values back, so an error
 * in composing parent and child shows up as a wrong vector. Rotations are compared by the
 * directions they produce or as quaternions up to sign, because several Euler triples can describe
 * one rotation. Table cases that place objects in a scene build a new Scene per case, so no state
 * carries over between them.
 */
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// Absolute tolerance for a component. Checks that follow a world position setter or a reparent
// pass 1e-3f instead, since inverting a chain of parents and applying it again gathers more float
// rounding.
constexpr float kTol = 1e-4f;

// Compares component by component with EXPECT rather than ASSERT, so one failure still reports the
// other axes, and the streamed letter says which one is off.
void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
    EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

// Same rotation, whatever the sign of the quaternion.
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between the
    // rotations, and q and -q give +1 and -1 for the same rotation. The 1e-5 margin accepts a
    // difference of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// Shortest way round the circle, in degrees. For 359.99 and 0 the plain difference is 359.99, and
// the min turns it into 0.01; 330 and -30 differ by 360, which fmod reduces to 0.
float angleDiff(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Goes through the Transform's own setter, so expected quaternions use the same Euler order as the
// code under test. The object has no parent, so its local rotation is its world rotation too.
glm::quat euler(float x, float y, float z) {
    GameObject o;
    o.transform().setLocalEulerAngles({x, y, z});
    return o.transform().localRotation();
}

// googletest constructs a new fixture for each TEST_F, so root counts and root indices start from
// an empty scene.
class TransformTest : public ::testing::Test {
protected:
    Scene scene;
    // Without a parent the object becomes a root of the fixture's scene; with one it is appended
    // below that parent and does not count as a root.
    GameObject& make(const std::string& name, Transform* parent = nullptr) {
        GameObject& o = parent ? parent->gameObject().createChild(name) : scene.createObject(name);
        return o;
    }
};

// ---- The frame convention ----

TEST(TransformFrame, LeftHandedYUpFacts) {
    // +z is forward and a +90 degree turn about +y takes +z to +x.
    expectVec(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1),
              {1, 0, 0});
    // No scene and no setter call: a new object must already face along the axes.
    GameObject o;
    expectVec(o.transform().forward(), {0, 0, 1});
    expectVec(o.transform().up(), {0, 1, 0});
    expectVec(o.transform().right(), {1, 0, 0});
}

// Turning local by the Euler angles in degrees must give world.
struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 local;
    glm::vec3 world;
};

TEST(TransformFrame, EulerAnglesApplyZThenXThenY) {
    // Example for {90, 90, 0} on +x: the x turn leaves +x alone, then the y turn takes it to -z,
    // giving (0, 0, -1). With y first, +x would go to -z and the x turn would then lift it to +y.
    const EulerCase cases[] = {
        // Single axes, with the turn directions of the frame.
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // y: +z towards +x
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // x: +y towards +z
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitching +90 points forward down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // z: +x towards +y
        // Pairs where any other order gives a different answer.
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{90, 90, 90}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
        expectVec(euler(c.degrees.x, c.degrees.y, c.degrees.z) * c.local, c.world);
    }
}

// With x strictly between -90 and 90 the triple is unique apart from whole turns, so the angles
// themselves can be compared. Nearer the poles y and z begin to trade off against one another,
// which is why x stops at 89.
TEST(TransformFrame, EulerRoundTripAwayFromGimbalLock) {
    GameObject o;
    for (float x : {-85.0f, -45.0f, -10.0f, 0.0f, 30.0f, 60.0f, 89.0f})
        for (float y : {0.0f, 45.0f, 135.0f, 200.0f, 359.0f, -30.0f})
            for (float z : {0.0f, 10.0f, 170.0f, 190.0f, 300.0f, -120.0f}) {
                o.transform().setLocalEulerAngles({x, y, z});
                const glm::vec3 back = o.transform().localEulerAngles();
                SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
                // Angles are read back in the half-open range from 0 to 360: an input of -30
                // returns as 330, and a full turn must come back as 0, not 360.
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(back[i], 0.0f);
                    EXPECT_LT(back[i], 360.0f);
                }
                EXPECT_LT(angleDiff(back.x, x), 0.01f);
                EXPECT_LT(angleDiff(back.y, y), 0.01f);
                EXPECT_LT(angleDiff(back.z, z), 0.01f);
            }
}

TEST(TransformFrame, EulerAnglesDescribeTheSameRotationEverywhere) {
    // Past +-90 in x, and at the poles, the triple changes but the rotation must not.
    const glm::vec3 cases[] = {{120, 30, 40}, {180, 0, 0},     {250, 10, 350}, {90, 30, 20},
                               {-90, 75, 15}, {270, 200, 100}, {0, 0, 0}};
    GameObject o;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        o.transform().setLocalEulerAngles(c);
        const glm::quat q = o.transform().localRotation();
        const glm::vec3 back = o.transform().localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles cannot be compared one by one here: {120, 30, 40} is the same rotation as
        // {60, 210, 220}. Feeding the returned triple through the setter again and comparing
        // quaternions accepts whichever form comes back.
        expectSameRotation(euler(back.x, back.y, back.z), q);
    }
}

// ---- World placement through the hierarchy ----

struct Placement {
    glm::vec3 position;
    // Degrees, as setLocalEulerAngles takes them. An empty {} in the tables is the zero vector, so
    // no turn.
    glm::vec3 euler;
    glm::vec3 scale;
};

// Three nested objects, a the root and c the leaf, with the world values expected for the lower
// two.
struct ChainCase {
    const char* name;
    Placement a, b, c;
    glm::vec3 worldB, worldC;
    glm::vec3 forwardC;
    // World scale measured along c's own axes. In the last case c's z axis lies along world x,
    // which the parent stretches by 2, so the 2 turns up in z: (1, 1, 2).
    glm::vec3 lossyScaleC;
};

TEST_F(TransformTest, WorldPlacementThroughThreeLevels) {
    // A child offset is scaled by the parent, then turned, then moved. In "rotation and scale",
    // b's offset (0, 0, 1) becomes (0, 0, 2), turns to (2, 0, 0) and lands at (12, 0, 0); c's (1,
    // 0, 0) becomes (2, 0, 0), turns to (0, 0, -2) and lands at (12, 0, -2).
    const ChainCase cases[] = {
        {"translations add",
         {{1, 2, 3}, {}, {1, 1, 1}},
         {{1, 0, 0}, {}, {1, 1, 1}},
         {{0, 0, 5}, {}, {1, 1, 1}},
         {2, 2, 3},
         {2, 2, 8},
         {0, 0, 1},
         {1, 1, 1}},
        {"parent scale stretches child offsets",
         {{0, 0, 0}, {}, {2, 3, 4}},
         {{1, 1, 1}, {}, {1, 1, 1}},
         {{1, 0, 0}, {}, {0.5f, 1, 1}},
         {2, 3, 4},
         {4, 3, 4},
         {0, 0, 1},
         {1, 3, 4}},
        {"rotation and scale",
         {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}},
         {{0, 0, 1}, {}, {1, 1, 1}},
         {{1, 0, 0}, {}, {1, 1, 1}},
         {12, 0, 0},
         {12, 0, -2},
         {1, 0, 0},
         {2, 2, 2}},
        {"rotations compose",
         {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
         {{0, 0, 0}, {90, 0, 0}, {1, 1, 1}},
         {{0, 0, 1}, {}, {1, 1, 1}},
         {0, 0, 0},
         {0, -1, 0},
         {0, -1, 0},
         {1, 1, 1}},
        {"turned child of a stretched parent",
         {{0, 0, 0}, {}, {2, 1, 1}},
         {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
         {{0, 0, 1}, {}, {1, 1, 1}},
         {0, 0, 0},
         {2, 0, 0},
         {1, 0, 0},
         {1, 1, 2}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Scene s;
        GameObject& a = s.createObject("a");
        GameObject& b = a.createChild("b");
        GameObject& c = b.createChild("c");
        // The pairs let one loop body fill in the three levels. All local values are in place
        // before the first world value is read.
        for (auto [obj, p] : {std::pair{&a, k.a}, std::pair{&b, k.b}, std::pair{&c, k.c}}) {
            obj->transform().setLocalPosition(p.position);
            obj->transform().setLocalEulerAngles(p.euler);
            obj->transform().setLocalScale(p.scale);
        }
        expectVec(b.transform().position(), k.worldB);
        expectVec(c.transform().position(), k.worldC);
        expectVec(c.transform().forward(), k.forwardC);
        expectVec(c.transform().lossyScale(), k.lossyScaleC);
        // The matrix agrees with the derived position, and the inverse undoes it.
        expectVec(glm::vec3(c.transform().localToWorldMatrix()[3]), k.worldC);
        // Three different magnitudes and mixed signs, so swapped axes or a lost sign cannot cancel
        // out in the round trip.
        const glm::vec3 p(0.3f, -0.7f, 1.1f);
        expectVec(c.transform().inverseTransformPoint(c.transform().transformPoint(p)), p);
        // The w of 1 makes the translation count: c's own world position has to map to the origin
        // of c's space.
        expectVec(glm::vec3(c.transform().worldToLocalMatrix() * glm::vec4(k.worldC, 1)), {});
    }
}

// The setters take world values and must work out local ones by undoing a and b. The uneven scale
// of a above the turned b shears the combined matrix, so its columns alone do not give a clean
// rotation to compare with.
TEST_F(TransformTest, WorldSettersLandExactlyWhereAsked) {
    GameObject& a = make("a");
    a.transform().setLocalPosition({5, -2, 1});
    a.transform().setLocalEulerAngles({20, 130, -40});
    a.transform().setLocalScale({2, 0.5f, 3});
    GameObject& b = make("b", &a.transform());
    b.transform().setLocalEulerAngles({-10, 45, 80});
    GameObject& c = make("c", &b.transform());

    c.transform().setPosition({7, 8, 9});
    expectVec(c.transform().position(), {7, 8, 9}, 1e-3f);
    const glm::quat q = euler(33, 66, 99);
    c.transform().setRotation(q);
    expectSameRotation(c.transform().rotation(), q);
    c.transform().setEulerAngles({10, 20, 30});
    // World angles can be compared directly because x is 10, well away from the poles where the
    // triple stops being unique.
    const glm::vec3 e = c.transform().eulerAngles();
    EXPECT_LT(angleDiff(e.x, 10), 0.01f);
    EXPECT_LT(angleDiff(e.y, 20), 0.01f);
    EXPECT_LT(angleDiff(e.z, 30), 0.01f);
}

// A scale of 0 in x flattens everything below a onto the plane x = 0, so no local x can reach the
// requested 3. Dividing by that scale would put an infinity or NaN in the local position, and
// multiplying back would spread it to the world position.
TEST_F(TransformTest, ZeroScaleParentKeepsWorldToLocalFinite) {
    GameObject& a = make("a");
    a.transform().setLocalScale({0, 1, 1});
    GameObject& b = make("b", &a.transform());
    b.transform().setPosition({3, 4, 5});
    const glm::vec3 p = b.transform().localPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The x request is lost to the flattening, while y and z must still land exactly.
    expectVec(b.transform().position(), {0, 4, 5});
}

// ---- Turning ----

struct RotateCase {
    const char* name;
    glm::vec3 parentEuler;
    glm::vec3 ownEuler;
    glm::vec3 axis;
    Space space;
    // World directions expected after a 90 degree turn about axis. The two together fix the whole
    // orientation.
    glm::vec3 forward, up;
};

TEST_F(TransformTest, RotateAboutOwnOrWorldAxes) {
    // In the first two cases the object already faces +x. Pitching about its own x axis sends
    // forward to (0, -1, 0); pitching about world x leaves forward alone and tips up from +y to
    // +z.
    const RotateCase cases[] = {
        {"self pitch of a turned object",
         {},
         {0, 90, 0},
         {1, 0, 0},
         Space::Self,
         {0, -1, 0},
         {1, 0, 0}},
        {"world pitch of a turned object",
         {},
         {0, 90, 0},
         {1, 0, 0},
         Space::World,
         {1, 0, 0},
         {0, 0, 1}},
        {"self yaw under a rolled parent",
         {0, 0, 90},
         {},
         {0, 1, 0},
         Space::Self,
         {0, 1, 0},
         {-1, 0, 0}},
        {"world yaw under a rolled parent",
         {0, 0, 90},
         {},
         {0, 1, 0},
         Space::World,
         {1, 0, 0},
         {0, 0, 1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Runs both overloads of rotate on a newly built pair, because a turn adds to the rotation
        // already there.
        for (bool byAxis : {false, true}) {
            Scene s;
            GameObject& p = s.createObject("p");
            p.transform().setLocalEulerAngles(k.parentEuler);
            GameObject& o = p.createChild("o");
            o.transform().setLocalEulerAngles(k.ownEuler);
            // The axes in the table lie along a single coordinate, so axis * 90 is an Euler triple
            // with one nonzero angle and means the same turn. For a slanted axis the two calls
            // would not agree.
            if (byAxis)
                o.transform().rotate(k.axis, 90.0f, k.space);
            else
                o.transform().rotate(k.axis * 90.0f, k.space);
            expectVec(o.transform().forward(), k.forward);
            expectVec(o.transform().up(), k.up);
        }
    }
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    GameObject& o = make("o");
    o.transform().setPosition({1, 0, 0});
    // The offset (1, 0, 0) from the centre swings to (0, 0, -1), and the object turns by the same
    // amount, so forward goes from +z to +x.
    o.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90.0f);
    expectVec(o.transform().position(), {0, 0, -1});
    expectVec(o.transform().forward(), {1, 0, 0});
    // A zero axis means no turn rather than NaN.
    o.transform().rotateAround({5, 5, 5}, {0, 0, 0}, 30.0f);
    // The centre is away from the object on purpose: its offset from (5, 5, 5) must be added back
    // unturned. A NaN would fail here, since it is not within any tolerance.
    expectVec(o.transform().position(), {0, 0, -1});
    o.transform().rotate(glm::vec3(0), 45.0f);
    expectVec(o.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, TranslateInOwnOrWorldAxes) {
    GameObject& o = make("o");
    o.transform().setLocalEulerAngles({0, 90, 0});
    o.transform().setLocalScale({5, 5, 5});  // scale does not stretch a translation
    // After the yaw the object's own z axis is world +x, so one unit forward ends at x = 1. If
    // scale counted, it would end at 5.
    o.transform().translate({0, 0, 1}, Space::Self);
    expectVec(o.transform().position(), {1, 0, 0});
    // World space ignores the yaw: z grows by 1 and x keeps its value.
    o.transform().translate({0, 0, 1}, Space::World);
    expectVec(o.transform().position(), {1, 0, 1});
}

// ---- lookAt ----

struct LookCase {
    const char* name;
    // target is a point in world space, not a direction; up need not have unit length or be square
    // to the view.
    glm::vec3 from, target, up;
};

TEST_F(TransformTest, LookAtPointsForwardAndKeepsUpClose) {
    const LookCase cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 10}, {0, 1, 0}},
        {"behind", {0, 0, 0}, {0, 0, -3}, {0, 1, 0}},
        {"diagonal, raised", {1, 2, 3}, {-4, 6, 8}, {0, 1, 0}},
        {"down at a slant", {0, 10, 0}, {1, 0, 1}, {0, 1, 0}},
        {"custom up", {0, 0, 0}, {5, 0, 0}, {0, 0, 1}},
        {"unnormalised up", {0, 0, 0}, {1, 1, 0}, {0, 7, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Scene s;
        GameObject& o = s.createObject("o");
        // The position has to be set first, because lookAt takes its direction from where the
        // object stands at the time of the call.
        o.transform().setPosition(k.from);
        o.transform().lookAt(k.target, k.up);
        const glm::vec3 f = glm::normalize(k.target - k.from);
        expectVec(o.transform().forward(), f);
        // Up is the requested up with its forward part removed.
        const glm::vec3 wantUp = glm::normalize(k.up - glm::dot(k.up, f) * f);
        // In the last case f is (0.707, 0.707, 0) and up is (0, 7, 0). Removing the forward part
        // leaves (-3.5, 3.5, 0), which normalises to (-0.707, 0.707, 0).
        expectVec(o.transform().up(), wantUp);
        // Up cross forward equals right in this frame, as +y cross +z is +x. A mirrored basis
        // would pass the two checks above and fail this one.
        expectVec(glm::cross(o.transform().up(), o.transform().forward()), o.transform().right());
    }
}

TEST_F(TransformTest, LookAtWorksInWorldSpaceUnderAParent) {
    GameObject& p = make("p");
    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalEulerAngles({30, 60, 10});
    p.transform().setLocalScale({2, 2, 2});
    GameObject& o = make("o", &p.transform());
    o.transform().setLocalPosition({1, 1, 1});
    const glm::vec3 target(-5, 3, 2);
    // The target stays in world space even though the parent moves, turns and scales the object,
    // so the parent's rotation has to be taken out before the local one is stored.
    o.transform().lookAt(target);
    expectVec(o.transform().forward(), glm::normalize(target - o.transform().position()));
    // A level right axis means no roll against world up, although the parent itself is rolled by
    // 10 degrees.
    EXPECT_NEAR(glm::dot(o.transform().right(), glm::vec3(0, 1, 0)), 0.0f, kTol);
}

// Here up and forward are parallel, so their cross product is zero and cannot supply a right axis.
// The result still has to be a full, finite orientation.
TEST_F(TransformTest, LookAtStraightUpOrDownStaysOrthonormal) {
    for (float dy : {10.0f, -10.0f}) {
        SCOPED_TRACE(dy);
        // A new object for each direction, so that both start out level.
        GameObject& o = make("o");
        o.transform().lookAt({0, dy, 0}, {0, 1, 0});
        expectVec(o.transform().forward(), {0, dy > 0 ? 1.0f : -1.0f, 0});
        // From level, looking up pitches the nose up: the top now faces back (and down
        // pitches it forward), with no roll.
        expectVec(o.transform().up(), {0, 0, dy > 0 ? -1.0f : 1.0f});
        expectVec(o.transform().right(), {1, 0, 0});
    }
}

// The direction to the target is the zero vector, which cannot be normalised, so the rotation must
// stay as it was.
TEST_F(TransformTest, LookAtOwnPositionChangesNothing) {
    GameObject& o = make("o");
    o.transform().setPosition({1, 2, 3});
    o.transform().setLocalEulerAngles({10, 20, 30});
    const glm::quat before = o.transform().rotation();
    o.transform().lookAt({1, 2, 3});
    expectSameRotation(o.transform().rotation(), before);
}

// ---- Reparenting ----

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrLocalValues) {
    // The second argument of setParent chooses what survives the move: with true the world
    // placement stays and local values are recomputed, with false the local values stay and the
    // object may jump in the world.
    for (bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "world stays" : "local stays");
        Scene s;
        GameObject& a = s.createObject("a");
        a.transform().setLocalPosition({1, 2, 3});
        a.transform().setLocalEulerAngles({0, 90, 0});
        a.transform().setLocalScale({2, 2, 2});
        GameObject& b = s.createObject("b");
        b.transform().setLocalPosition({-4, 0, 7});
        b.transform().setLocalEulerAngles({45, 0, 30});
        // Both parents scale evenly, so the world scale can be carried over exactly. c has (2, 4,
        // 6) in the world under a, which takes a local scale of (4, 8, 12) under b.
        b.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        GameObject& c = a.createChild("c");
        c.transform().setLocalPosition({0, 1, 1});
        c.transform().setLocalEulerAngles({10, 20, 30});
        c.transform().setLocalScale({1, 2, 3});

        // Values are copied before the move, as the same getters are read again afterwards.
        const glm::vec3 worldPos = c.transform().position();
        const glm::quat worldRot = c.transform().rotation();
        const glm::vec3 worldScale = c.transform().lossyScale();
        const glm::vec3 localPos = c.transform().localPosition();
        const glm::quat localRot = c.transform().localRotation();
        const glm::vec3 localScale = c.transform().localScale();

        ASSERT_TRUE(c.transform().setParent(&b.transform(), stays));
        EXPECT_EQ(c.transform().parent(), &b.transform());
        if (stays) {
            expectVec(c.transform().position(), worldPos, 1e-3f);
            expectSameRotation(c.transform().rotation(), worldRot);
            expectVec(c.transform().lossyScale(), worldScale, 1e-3f);
        } else {
            expectVec(c.transform().localPosition(), localPos);
            expectSameRotation(c.transform().localRotation(), localRot);
            expectVec(c.transform().localScale(), localScale);
        }

        // To a root and back under a.
        ASSERT_TRUE(c.transform().setParent(nullptr, stays));
        EXPECT_EQ(c.transform().parent(), nullptr);
        // A child that becomes a root joins at the end of the scene's list, here at index 2 after
        // a and b.
        EXPECT_EQ(s.root(s.rootCount() - 1), &c);
        if (stays) expectVec(c.transform().position(), worldPos, 1e-3f);
    }
}

TEST_F(TransformTest, CyclesAreRefused) {
    GameObject& a = make("a");
    GameObject& b = make("b", &a.transform());
    GameObject& c = make("c", &b.transform());
    // The first target is a itself: an object may not be its own parent, any more than a child or
    // grandchild may be.
    for (Transform* target : {&a.transform(), &b.transform(), &c.transform()}) {
        EXPECT_FALSE(a.transform().setParent(target));
    }
    EXPECT_FALSE(b.transform().setParent(&c.transform()));
    // A refused call must leave the whole chain as it was, with a still the single root.
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(c.transform().parent(), &b.transform());
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_EQ(scene.rootCount(), 1u);
}

TEST_F(TransformTest, ReparentsThatWouldLoseOwnershipAreRefused) {
    // A detached root belongs to whoever holds it; a child of a detached tree has no scene
    // to become a root of.
    GameObject loose("loose");
    GameObject& child = loose.createChild("child");
    GameObject& a = make("a");
    // loose is a local variable whose life ends with this scope, so the tree under a cannot take
    // it over.
    EXPECT_FALSE(loose.transform().setParent(&a.transform()));
    EXPECT_FALSE(child.transform().setParent(nullptr));
    // Refusal is checked from both sides: a gained no child, and child kept its parent.
    EXPECT_EQ(a.transform().childCount(), 0u);
    EXPECT_EQ(child.transform().parent(), &loose.transform());
    // Moving within a detached tree is fine.
    GameObject& other = loose.createChild("other");
    EXPECT_TRUE(child.transform().setParent(&other.transform()));
    EXPECT_EQ(other.transform().child(0), &child.transform());
}

TEST_F(TransformTest, ChildOrderIsStable) {
    GameObject& p = make("p");
    for (const char* n : {"a", "b", "c", "d"}) make(n, &p.transform());
    // Spells the current child order as a string. It reads the live list at each call, so it can
    // be used again after every move.
    const auto order = [&] {
        std::string s;
        for (std::size_t i = 0; i < p.transform().childCount(); ++i)
            s += p.transform().child(i)->gameObject().name;
        return s;
    };
    ASSERT_EQ(order(), "abcd");
    // An index equal to childCount is already past the end and gives null.
    EXPECT_EQ(p.transform().child(4), nullptr);

    struct Move {
        const char* who;
        std::size_t to;
        const char* expected;
    };
    // The moves build on one another. The index is the place after the move: from "abcd", taking
    // out b leaves "acd", and putting it at 3 gives "acdb". An index of 99 is clamped to the last
    // place, and the final move puts d where it already stands.
    const Move moves[] = {
        {"b", 3, "acdb"}, {"b", 0, "bacd"}, {"c", 1, "bcad"}, {"a", 99, "bcda"}, {"d", 2, "bcda"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.who);
        p.transform().find(m.who)->setSiblingIndex(m.to);
        EXPECT_EQ(order(), m.expected);
        EXPECT_EQ(p.transform().find(m.who)->siblingIndex(), std::min<std::size_t>(m.to, 3));
    }

    // Leaving and rejoining puts the child at the end; the others keep their order.
    Transform* c = p.transform().find("c");
    GameObject& q = make("q");
    ASSERT_TRUE(c->setParent(&q.transform()));
    EXPECT_EQ(order(), "bda");
    ASSERT_TRUE(c->setParent(&p.transform()));
    EXPECT_EQ(order(), "bdac");
    // The current parent again moves nothing.
    ASSERT_TRUE(p.transform().find("d")->setParent(&p.transform()));
    EXPECT_EQ(order(), "bdac");
}

TEST_F(TransformTest, RootsHaveSiblingIndicesToo) {
    GameObject& a = make("a");
    GameObject& b = make("b");
    GameObject& c = make("c");
    EXPECT_EQ(c.transform().siblingIndex(), 2u);
    // The other roots shift back by one and keep their order: c, a, b.
    c.transform().setSiblingIndex(0);
    EXPECT_EQ(scene.root(0), &c);
    EXPECT_EQ(scene.root(1), &a);
    EXPECT_EQ(scene.root(2), &b);
    EXPECT_EQ(scene.root(3), nullptr);
}

TEST_F(TransformTest, HierarchyQueries) {
    GameObject& a = make("a");
    GameObject& b = make("b", &a.transform());
    GameObject& c = make("c", &b.transform());
    GameObject& other = make("other");
    EXPECT_TRUE(c.transform().isChildOf(a.transform()));
    // An object counts as a child of itself, which callers must allow for when they mean a strict
    // descendant.
    EXPECT_TRUE(c.transform().isChildOf(c.transform()));
    EXPECT_FALSE(a.transform().isChildOf(c.transform()));
    EXPECT_FALSE(c.transform().isChildOf(other.transform()));
    EXPECT_EQ(c.transform().root(), &a.transform());
    EXPECT_EQ(a.transform().root(), &a.transform());
    EXPECT_EQ(a.transform().find("b"), &b.transform());
    EXPECT_EQ(a.transform().find("c"), nullptr);  // direct children only
}

}  // namespace
