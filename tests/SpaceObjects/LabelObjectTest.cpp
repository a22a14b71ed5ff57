// Name labels: the distance bands in which each kind of body is named, the star-system rules
// between neighbouring systems, and the placement below the body facing the camera.

#include "SpaceObjects/LabelObject.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TextLabel.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Metres, like the camera's distanceFromTarget_m, so the cases can be written as multiples.
constexpr double AU = 1.496e11;
constexpr double Ly = 9.4607306e15;

// Looks at direct children only, so a system yields its own label and not that of one of its
// stars. Returns null if there is none.
LabelObject* labelOf(GameObject& object) {
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (auto* l = t.child(i)->gameObject().getComponent<LabelObject>()) return l;
    return nullptr;
}
LabelObject* labelOf(SpaceObject* body) {
    return labelOf(body->gameObject());
}

// Adds a third system and a camera to the fixture universe. A test places the camera with aimAt()
// and then asks shown(), which runs the label's Update; positions and size factors are worth
// reading only after that.
class LabelObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A third, lone star 10 ly away towards +x, so the rules between two systems that are
        // not the paired ones can be seen.
        third = &world.root->createChild("Third");
        StarSystemObject& data = third->addComponent<StarSystemObject>();
        data.nstars = 1;
        data.distanceFromSun = 10;
        third->addComponent<SpaceObject>().objectType = spaceObjectType::STAR_SYSTEM;
        third->createChild("Third label").addComponent<LabelObject>();
        thirdStar = FixtureUniverse::addStar(*third, "Third Star").getComponent<SpaceObject>();

        cameraObject = &world.scene.createObject("Main Camera");
        camera = &cameraObject->addComponent<SpaceCamera>();
        // The third system is attached before this call so that it is loaded together with the
        // other two.
        ASSERT_TRUE(Universe::LoadUniverse(*world.root));
        Universe::mainCamera = cameraObject;
        Universe::spaceCameraComponent = camera;
        // With both scales at 1 a distance between transforms reads directly in metres.
        Globals::Scale = 1;
        world.root->transform().setLocalScale(glm::vec3(1.0f));
        // Start is called by hand because the tests run no scene loop; shown() does the same for
        // Update.
        for (LabelObject* l : labels()) l->Start();
    }

    // Empties the registry while the objects still exist. The destructor of world then resets the
    // globals, so a mode or flag left set does not reach the next test.
    void TearDown() override { Universe::clear(); }

    // Three systems and nine bodies. Each needs a label child, because SetUp calls Start on the
    // result without a null check.
    std::vector<LabelObject*> labels() {
        std::vector<LabelObject*> out;
        for (GameObject* o : {world.sunSystem, world.binarySystem, third})
            out.push_back(labelOf(*o));
        for (SpaceObject* b : {world.sun, world.inner, world.ringed, world.moon, world.alpha,
                               world.beta, world.close, world.wanderer, thirdStar})
            out.push_back(labelOf(b));
        return out;
    }

    /// The camera looks at the body from `metres` away; the body stays where it is.
    void aimAt(SpaceObject* body, double metres) {
        // Both fields must name the same body. The stored distance and the camera's real position
        // are also kept in step, as some expectations below use the one and some the other.
        camera->target = &body->gameObject();
        camera->targetComponent = body;
        camera->distanceFromTarget_m = static_cast<float>(metres);
        cameraObject->transform().setPosition(body->transform().position() +
                                              glm::vec3(0, static_cast<float>(metres), 0));
    }

    // Not a plain query: it runs Update, which also sets the size factor and moves the label. Both
    // flags must be on for the name to count as shown.
    static bool shown(LabelObject* label) {
        label->Update();
        return label->visible && label->meshRender->enabled;
    }

    // Declared first, so it is built before and destroyed after the members that point into its
    // scene.
    FixtureUniverse world;
    GameObject* third = nullptr;
    SpaceObject* thirdStar = nullptr;
    GameObject* cameraObject = nullptr;
    SpaceCamera* camera = nullptr;
};

// Only Start has run here, from SetUp. The text is the name of the parent object, not of the label
// object: "Ringed", not "Ringed label".
TEST_F(LabelObjectTest, StartShowsTheBodysNameInWhiteAtSize30) {
    LabelObject* label = labelOf(world.ringed);
    ASSERT_NE(label->meshRender, nullptr);
    EXPECT_EQ(label->parentComponent, world.ringed);
    EXPECT_EQ(label->meshRender->text, "Ringed");
    EXPECT_EQ(label->meshRender->fontSize, 30);
    EXPECT_EQ(label->meshRender->color, glm::vec4(1.0f));
    EXPECT_EQ(label->meshRender->anchor, TextLabel::Anchor::UpperCenter);
    EXPECT_EQ(labelOf(*world.binarySystem)->meshRender->text, "Binary");
}

TEST_F(LabelObjectTest, From300AUOnlyPlanetsWhoseTenOrbitsReachTheCameraAreNamed) {
    aimAt(world.sun, 300 * AU);
    // The view is 300 AU, so in the target's system ten times the axis must exceed that: 29 AU
    // gives 290 and fails, 31 AU gives 310 and passes. Close and Wanderer would pass by size but
    // belong to the other system.
    const struct {
        SpaceObject* body;
        double semimajorAxis;
        bool shown;
    } cases[] = {
        {world.inner, 5.79e10, false},
        {world.ringed, 29 * AU, false},
        {world.ringed, 31 * AU, true},
        {world.close, 31 * AU, false},      // another system's planet
        {world.wanderer, 100 * AU, false},  // another system's own planet
    };
    for (const auto& c : cases) {
        // Changed after loading and without moving the body, so the two rows for Ringed show that
        // Update reads the axis afresh.
        c.body->semimajorAxis = c.semimajorAxis;
        EXPECT_EQ(shown(labelOf(c.body)), c.shown)
            << c.body->gameObject().name << " a = " << c.semimajorAxis / AU << " AU";
    }
}

TEST_F(LabelObjectTest, TheTargetsOwnOrbitWidensTheViewExceptForMoons) {
    // The camera is close to Ringed, but the view spans its orbit of 1.43e12 m.
    aimAt(world.ringed, 1e8);
    // Measured before shown() moves the label; read afterwards it would be a different distance
    // from the one the size factor was worked out with.
    const float b = glm::length(cameraObject->transform().position() -
                                labelOf(world.moon)->transform().position());
    EXPECT_FALSE(shown(labelOf(world.inner)));  // 10 × 5.79e10 < 1.43e12
    EXPECT_TRUE(shown(labelOf(world.ringed)));
    // Against the widened view the moon would fail, as 1.22e10 < 1.43e12; for a moon the bare
    // camera distance counts.
    EXPECT_TRUE(shown(labelOf(world.moon)));  // 10 × 1.22e9 > 1e8
    EXPECT_TRUE(shown(labelOf(world.sun)));
    EXPECT_NEAR(labelOf(world.moon)->sizeFactor / (0.5f * b), 1.0f, 1e-5f);
}

TEST_F(LabelObjectTest, StarsAreNamedWithin200AUInTheirOwnSystem) {
    // In the last row 150 AU is within the 200 AU limit, yet Alpha stays unnamed: ten times its
    // axis is 1.7e13 m and the camera is 2.24e13 m away. A star with an orbit has to pass both
    // rules.
    const struct {
        SpaceObject* target;
        double distance;
        SpaceObject* star;
        bool shown;
    } cases[] = {
        {world.sun, 100 * AU, world.sun, true},      {world.sun, 250 * AU, world.sun, false},
        {world.sun, 100 * AU, world.alpha, false},    // another system
        {world.close, 1e12, world.alpha, true},       // 10 × 1.7e12 > 1e12
        {world.close, 150 * AU, world.alpha, false},  // 10 × 1.7e12 < 150 AU
    };
    for (const auto& c : cases) {
        aimAt(c.target, c.distance);
        EXPECT_EQ(shown(labelOf(c.star)), c.shown)
            << c.star->gameObject().name << " from " << c.distance / AU << " AU";
    }
}

TEST_F(LabelObjectTest, StarSystemsAreNamedFrom200AUTo4000LightYears) {
    LabelObject* own = labelOf(*world.sunSystem);
    const struct {
        double distance;
        bool picking;
        bool shown;
    } cases[] = {
        {100 * AU, false, false},  {250 * AU, false, true}, {3000 * Ly, false, true},
        {4100 * Ly, false, false}, {100 * AU, true, true},  {5000 * Ly, true, true},
    };
    for (const auto& c : cases) {
        // Picking a target lifts both ends of the band: 100 AU is named only with the flag set,
        // and 5000 ly is named although 4100 ly is not without it.
        Globals::selectSpaceshipTarget = c.picking;
        aimAt(world.sun, c.distance);
        EXPECT_EQ(shown(own), c.shown) << c.distance / Ly << " ly, picking " << c.picking;
        if (c.shown) {
            EXPECT_FLOAT_EQ(own->sizeFactor, static_cast<float>(c.distance));
        }
    }
    // Reached even after a failed row, since EXPECT does not leave the test.
    Globals::selectSpaceshipTarget = false;
}

TEST_F(LabelObjectTest, OtherSystemsAreNamedOnlyWhenFarEnoughApartOnTheSky) {
    LabelObject* solar = labelOf(*world.sunSystem);
    LabelObject* binary = labelOf(*world.binarySystem);
    LabelObject* lone = labelOf(*third);
    // The cases below take this separation as p, so the test stops here if the third system was
    // not placed about 10 ly from the Sun.
    const double toThird =
        glm::length(third->transform().position() - world.sunSystem->transform().position());
    ASSERT_NEAR(toThird, 10 * Ly, 0.01 * Ly);
    const struct {
        const char* what;
        SpaceObject* target;
        double distance;
        LabelObject* label;
        bool shown;
    } cases[] = {
        // From the Sun e is taken as 100 ly, so p (10 ly) decides.
        {"third from the Sun at 20 ly", world.sun, 20 * Ly, lone, true},
        {"third from the Sun at 60 ly", world.sun, 60 * Ly, lone, false},
        // System 1 is named only from system 2.
        {"binary from the Sun", world.sun, 5 * Ly, binary, false},
        {"binary from the third", thirdStar, 5 * Ly, binary, true},
        // From the third, the binary is 4.37 ly from the Sun: e caps the band at 21.85 ly.
        {"binary from the third at 25 ly", thirdStar, 25 * Ly, binary, false},
        {"the Solar System from the third", thirdStar, 20 * Ly, solar, true},
    };
    for (const auto& c : cases) {
        aimAt(c.target, c.distance);
        EXPECT_EQ(shown(c.label), c.shown) << c.what;
    }
    // Aims again so that this part does not depend on the last row of the table. Another system's
    // label takes 0.75 of its real distance b, while the target's system takes the camera
    // distance. Here b is about √(20² + 10²) = 22.4 ly, which gives 16.8 ly against 20 ly for the
    // third system.
    aimAt(thirdStar, 20 * Ly);
    ASSERT_TRUE(shown(solar));
    const double b =
        glm::length(cameraObject->transform().position() - solar->transform().position());
    EXPECT_NEAR(solar->sizeFactor / b, 0.75, 1e-4);
    ASSERT_TRUE(shown(lone));  // its own system: k = D
    EXPECT_FLOAT_EQ(lone->sizeFactor, static_cast<float>(20 * Ly));
}

TEST_F(LabelObjectTest, SkyLayersAreNamedInTheirOwnBands) {
    // Each pair of rows brackets one edge of a band: the galaxy limit lies between 1e22 and 2e23
    // m, and the universe starts between 4e26 and 5e26 m. A spaceship gets no name even at 1 km.
    const struct {
        spaceObjectType type;
        double distance;
        bool shown;
    } cases[] = {
        {spaceObjectType::GALAXY, 1e22, true},       {spaceObjectType::GALAXY, 2e23, false},
        {spaceObjectType::SUPERCLUSTER, 1e25, true}, {spaceObjectType::SUPERCLUSTER, 5e25, false},
        {spaceObjectType::UNIVERSE, 4e26, false},    {spaceObjectType::UNIVERSE, 5e26, true},
        {spaceObjectType::SPACESHIP, 1e3, false},
    };
    // Stands outside the universe root and is never loaded, so its label works from the object
    // type and the camera alone.
    GameObject& layer = world.scene.createObject("Layer");
    SpaceObject& body = layer.addComponent<SpaceObject>();
    LabelObject& label = layer.createChild("Label").addComponent<LabelObject>();
    // Called once, before a type is set, so the type has to be read on each Update for the rows to
    // differ.
    label.Start();
    for (const auto& c : cases) {
        body.objectType = c.type;
        aimAt(world.sun, c.distance);
        EXPECT_EQ(shown(&label), c.shown) << int(c.type) << " at " << c.distance;
        if (c.shown) {
            EXPECT_FLOAT_EQ(label.sizeFactor, static_cast<float>(c.distance));
        }
    }
}

TEST_F(LabelObjectTest, CinematicModeHidesEveryLabel) {
    // A distance at which the Sun is normally named, so the mode alone can hide it. The last check
    // confirms this once the mode is back to Inactive.
    aimAt(world.sun, 100 * AU);
    for (auto mode : {CinematicModeStatus::Active, CinematicModeStatus::Full}) {
        Globals::cinematicModeStatus = mode;
        EXPECT_FALSE(shown(labelOf(world.sun)));
    }
    Globals::cinematicModeStatus = CinematicModeStatus::Inactive;
    EXPECT_TRUE(shown(labelOf(world.sun)));
}

TEST_F(LabelObjectTest, AShownLabelHangsBelowItsBodyAlongTheCamerasUpAndFacesIt) {
    // The entered axis would keep Ringed unnamed: 1.43e13 m is less than 100 AU = 1.496e13 m. With
    // 1e13 the limit becomes 1e14 m.
    world.ringed->semimajorAxis = 1e13;
    aimAt(world.sun, 100 * AU);
    // A turn about a skew axis, so that a mixed-up or negated axis cannot pass by symmetry.
    const glm::quat turn = glm::angleAxis(0.9f, glm::normalize(glm::vec3(1.0f, 0.4f, -0.3f)));
    cameraObject->transform().setRotation(turn);
    LabelObject* label = labelOf(world.ringed);
    ASSERT_TRUE(shown(label));
    const glm::vec3 up = turn * glm::vec3(0, 1, 0);
    // For a radius of 5.8e7 m the label hangs about 7.0e7 m below the centre. The added 0.1 is far
    // smaller than the tolerance used here.
    const glm::vec3 expected = -1.2f * (world.ringed->radius + 0.1f) * up;
    const glm::vec3 at = label->transform().localPosition();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], expected[i], 1e-3f * world.ringed->radius);
    const float b =
        glm::length(cameraObject->transform().position() - label->transform().position());
    // The scale is 0.02 times the size factor, which for a planet is 0.75 of the distance b. It
    // grows with distance, so the text keeps its apparent size.
    EXPECT_NEAR(label->transform().localScale().x / (0.02f * 0.75f * b), 1.0f, 1e-4f);
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(label->transform().rotation(), turn)), 1.0f, 1e-5f);
}

}  // namespace
