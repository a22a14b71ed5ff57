// The far flare of a body: the distance bands in which it shows, its colour and fade, its
// size factor from the brightness, and the constant angular size facing the camera.

#include "SpaceObjects/FarFlareObject.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Places a body and a camera at chosen distances, runs the body's flare for one update and checks
// whether it shows, with what colour, size and rotation. Two distances are independent here: the
// one between body and camera, set through their transforms, and the camera's distance from its
// target, set by aimAt. The flare reads global state from Universe, Globals and Utils, so the
// fixture fills it before each test and clears what must not leak afterwards. Start has to run
// before Update, because it finds the body and sets up the sprite.
constexpr double Ly = 9.4607306e15;

// Searches only the direct children of the body, as the flare sits on a child object of its own,
// and returns the first one found or null.
FarFlareObject* flareOf(SpaceObject* body) {
    Transform& t = body->gameObject().transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (auto* f = t.child(i)->gameObject().getComponent<FarFlareObject>()) return f;
    return nullptr;
}

class FarFlareObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        cameraObject = &world.scene.createObject("Main Camera");
        camera = &cameraObject->addComponent<SpaceCamera>();
        ASSERT_TRUE(Universe::LoadUniverse(*world.root));
        Universe::mainCamera = cameraObject;
        Universe::spaceCameraComponent = camera;
        Utils::initBlinkingValues();
        Utils::blinkingTime = 0;
        // With both scales at 1, scene units are metres, which lets viewFrom use its distance
        // directly as a position.
        Globals::Scale = 1;
        world.root->transform().setLocalScale(glm::vec3(1.0f));
        // Far below the 30000 light years at which every flare hides, so that rule stays out of
        // the other tests.
        aimAt(world.sun, 1e9);
        // A turned camera: the sprite must take this rotation, not the default one.
        cameraObject->transform().setRotation(
            glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))));
    }

    void TearDown() override {
        Universe::clear();
        // Two tests switch the real stars off, and the setting is global, so it would carry over
        // into the next test.
        Globals::config_stars = true;
    }

    void aimAt(SpaceObject* body, float metres) {
        camera->target = &body->gameObject();
        camera->targetComponent = body;
        camera->distanceFromTarget_m = metres;
    }

    /// Puts the body at the origin and the camera `metres` away along +x, then runs the flare.
    FarFlareObject& viewFrom(SpaceObject* body, double metres) {
        body->transform().setPosition(glm::vec3(0.0f));
        cameraObject->transform().setPosition(glm::vec3(static_cast<float>(metres), 0, 0));
        FarFlareObject* flare = flareOf(body);
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns a reference.
        EXPECT_NE(flare, nullptr);
        // Start draws a new twinkle offset, so it runs only once; a test that sets blinkingIndex
        // by hand after its own Start keeps that value.
        if (!flare->spriteRender) flare->Start();
        flare->Update();
        return *flare;
    }

    FixtureUniverse world;
    GameObject* cameraObject = nullptr;
    SpaceCamera* camera = nullptr;
};

TEST_F(FarFlareObjectTest, StartTakesTheBodyAWhiteSpriteAndATwinkleOffsetFromTheScene) {
    Random random(42);
    Services services;
    services.random = &random;
    world.scene.setServices(services);
    // The Sun must stay first in this list. Its offset is then the first draw from seed 42, the
    // same draw that the second generator gives it below.
    for (SpaceObject* body : {world.sun, world.inner, world.moon, world.beta}) {
        FarFlareObject* flare = flareOf(body);
        ASSERT_NE(flare, nullptr);
        flare->Start();
        EXPECT_EQ(flare->parentComponent, body);
        ASSERT_NE(flare->spriteRender, nullptr);
        EXPECT_EQ(flare->spriteRender, flare->gameObject().getComponent<SpriteRenderer>());
        EXPECT_EQ(flare->spriteRender->color, glm::vec4(1.0f));
        EXPECT_GE(flare->blinkingIndex, 0);
        EXPECT_LT(flare->blinkingIndex, 100);
    }
    // The same seed draws the same offsets, so runs repeat.
    Random again(42);
    services.random = &again;
    world.scene.setServices(services);
    const short first = flareOf(world.sun)->blinkingIndex;
    flareOf(world.sun)->Start();
    EXPECT_EQ(flareOf(world.sun)->blinkingIndex, first);
}

TEST_F(FarFlareObjectTest, AStarFadesBetweenOneAndTwoHundredLightYears) {
    // The real stars off: from afar the Sun itself is otherwise one of their points, its
    // sprite left out.
    Globals::config_stars = false;
    world.sun->color = glm::vec4(0.8f, 0.6f, 0.4f, 1.0f);
    world.sun->apparentMagnitude = 2.0f;
    // Full colour up to 100 light years, then a linear fall to nothing at 200: 150 gives 2 - 1.5 =
    // 0.5 and 190 gives 0.1. At exactly 200 the flare is already hidden.
    const struct {
        double distance;  // m
        bool shown;
        float intensity;  // of the star's colour
    } cases[] = {
        {50 * Ly, true, 1.0f},
        {150 * Ly, true, 0.5f},
        {190 * Ly, true, 0.1f},
        {200 * Ly, false, 0},
        {250 * Ly, false, 0},
        {500.0 * 6.957e8, false, 0},  // within 1000 radii the star's own surface shows
    };
    for (const auto& c : cases) {
        FarFlareObject& flare = viewFrom(world.sun, c.distance);
        EXPECT_EQ(flare.visible, c.shown) << c.distance / Ly << " ly";
        EXPECT_EQ(flare.spriteRender->enabled, c.shown) << c.distance / Ly << " ly";
        if (!c.shown) continue;
        // The fade scales alpha along with the colour, so all four components are compared.
        const glm::vec4 expected = glm::vec4(0.8f, 0.6f, 0.4f, 1.0f) * c.intensity;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(flare.spriteRender->color[i], expected[i], 1e-4f) << c.distance / Ly;
    }
}

TEST_F(FarFlareObjectTest, AStarsSizeFollowsItsMagnitudeAndTwinkle) {
    Globals::config_stars = false;  // as above: the Sun's own sprite stands for the star
    // Ten light years is inside the range of full intensity, so only magnitude and twinkle vary.
    const double b = 10 * Ly;
    FarFlareObject* flare = flareOf(world.sun);
    flare->Start();
    flare->blinkingIndex = 17;
    const float twinkle = Utils::getBlinkingValue(17);
    // The size grows by 0.004 for each magnitude brighter than 12: magnitude 2 gives 0.04 and -1.5
    // gives 0.054, before the twinkle. Magnitude 30 would give about -0.072, so the floor of 0.01
    // applies.
    const struct {
        float magnitude;
        float size;
    } cases[] = {
        {2.0f, (12.0f - 2.0f + twinkle) * 0.004f},
        {-1.5f, (12.0f + 1.5f + twinkle) * 0.004f},
        {30.0f, 0.01f},  // fainter than the sky still leaves a findable dot
    };
    for (const auto& c : cases) {
        world.sun->apparentMagnitude = c.magnitude;
        viewFrom(world.sun, b);
        EXPECT_NEAR(flare->sizeFactor, c.size, 1e-6f) << c.magnitude;
    }
}

TEST_F(FarFlareObjectTest, APlanetShowsOnlyBetween200And1e10RadiiWithinItsOrbitsReach) {
    SpaceObject* planet = world.ringed;  // radius 5.8e7 m, a = 1.43e12 m
    const double R = planet->radius;
    world.sun->color = glm::vec4(1.0f, 0.9f, 0.7f, 1.0f);
    // Each hidden row is meant to fail one limit. At 1.5e6 radii the camera is 8.7e13 m away, just
    // past 60 × 1.43e12 = 8.58e13 m. The rows with an axis of 1e30 m put the orbit limit out of
    // reach, leaving the 1e10 radii limit to decide. Beyond 1000 radii the size follows the
    // absolute magnitude, between 0.1 and 0.25.
    const struct {
        const char* what;
        double radii;          // camera distance in planet radii
        float H;               // absolute magnitude
        double semimajorAxis;  // m
        bool shown;
        float size;
    } cases[] = {
        {"within 200 radii the body is seen", 150, 0.0f, 1.43e12, false, 0},
        {"just beyond 200 radii", 250, 0.0f, 1.43e12, true, 0.25f},
        {"beyond 1000 radii, faint", 5000, 5.0f, 1.43e12, true, 0.1f},
        {"beyond 1000 radii, bright", 5000, -4.0f, 1.43e12, true, 0.2f},
        {"beyond 1000 radii, very bright", 5000, -8.0f, 1.43e12, true, 0.25f},
        {"farther than 60 orbits", 1.5e6, 0.0f, 1.43e12, false, 0},
        {"beyond 1e10 radii", 2e10, 0.0f, 1e30, false, 0},
        {"just within 1e10 radii", 5e9, 0.0f, 1e30, true, 0.1f},
    };
    for (const auto& c : cases) {
        planet->absoluteMagnitude = c.H;
        planet->semimajorAxis = c.semimajorAxis;
        FarFlareObject& flare = viewFrom(planet, c.radii * R);
        EXPECT_EQ(flare.visible, c.shown) << c.what;
        EXPECT_EQ(flare.spriteRender->enabled, c.shown) << c.what;
        if (!c.shown) continue;
        EXPECT_NEAR(flare.sizeFactor, c.size, 1e-6f) << c.what;
        // A planet's flare takes the colour of its star, unfaded, so exact equality holds.
        EXPECT_EQ(flare.spriteRender->color, world.sun->color) << c.what;
    }
}

TEST_F(FarFlareObjectTest, AShownFlareKeepsItsAngularSizeAndFacesTheCamera) {
    world.inner->absoluteMagnitude = 0;
    for (float scale : {1.0f, 1e-6f}) {
        Globals::Scale = scale;
        // Globals::Scale and the root's scale must change together, and the camera position below
        // is scaled to match, so both passes show the same view.
        world.root->transform().setLocalScale(glm::vec3(scale));
        const double b = 1e4 * world.inner->radius;  // m
        world.inner->transform().setPosition(glm::vec3(0.0f));
        cameraObject->transform().setPosition(glm::vec3(0, 0, static_cast<float>(b * scale)));
        FarFlareObject* flare = flareOf(world.inner);
        flare->Start();
        flare->Update();
        ASSERT_TRUE(flare->visible) << scale;
        // s × b × Scale / |parent's world scale|, the same on every axis.
        const float expected = static_cast<float>(0.1 * b * scale / (std::sqrt(3.0) * scale));
        // The local scale is divided by the length of the parent's scale vector, which is √3 ×
        // scale for three equal axes. The scale cancels, so both passes expect 0.1 × b / √3. The
        // values are large, so their ratio is compared.
        const glm::vec3 local = flare->transform().localScale();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(local[i] / expected, 1.0f, 1e-4f) << scale;
        const glm::quat q = flare->transform().rotation();
        const glm::quat c = cameraObject->transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, c)), 1.0f, 1e-5f) << scale;
    }
}

// The Sun stays 10 light years from the camera in both halves; only the camera's distance from its
// target changes, from 31000 to 29000 light years. The real stars are not switched off here, so
// the check is on the flag and not on the sprite.
TEST_F(FarFlareObjectTest, EveryFlareHidesWhenTheViewIsBeyond30000LightYears) {
    world.sun->apparentMagnitude = 2;
    aimAt(world.sun, static_cast<float>(31000 * Ly));
    EXPECT_FALSE(viewFrom(world.sun, 10 * Ly).visible);
    aimAt(world.sun, static_cast<float>(29000 * Ly));
    EXPECT_TRUE(viewFrom(world.sun, 10 * Ly).visible);
}

TEST_F(FarFlareObjectTest, ABodyThatIsNotInitialisedLeavesItsSpriteAlone) {
    // Created after the universe was loaded, so the body has a type and a radius but was never
    // initialised.
    GameObject& stray = world.scene.createObject("Stray");
    SpaceObject& body = stray.addComponent<SpaceObject>();
    body.objectType = spaceObjectType::STAR;
    body.radius = 7e8f;
    GameObject& child = stray.createChild("flare");
    FarFlareObject& flare = child.addComponent<FarFlareObject>();
    flare.Start();
    // Switched on by hand, so that an Update which hid the sprite would be noticed.
    flare.spriteRender->enabled = true;
    flare.Update();
    EXPECT_TRUE(flare.spriteRender->enabled);
    EXPECT_FALSE(flare.visible);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
