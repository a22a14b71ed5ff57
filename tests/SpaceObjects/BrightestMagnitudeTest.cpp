// The brightest magnitude in view when the target planet hides its star: the sky must not be
// dimmed by a Sun the planet covers.

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/CameraProjection.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A pinhole camera at the origin looking along +z onto an 800×600 screen.
class ForwardProjection : public CameraProjection {
public:
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const override {
        const float depth = std::max(std::abs(world.z), 1e-6f);
        return {400.0f + 300.0f * world.x / depth, 300.0f + 300.0f * world.y / depth, world.z};
    }
    glm::vec3 cameraPosition() const override { return glm::vec3(0.0f); }
    glm::vec2 screenSize() const override { return {800.0f, 600.0f}; }
};

TEST(BrightestMagnitudeTest, TheSunBehindTheTargetPlanetLeavesThePlanetsOwnMagnitude) {
    FixtureUniverse world;
    GameObject& cameraObject = world.scene.createObject("Main Camera");
    SpaceCamera& camera = cameraObject.addComponent<SpaceCamera>();
    ASSERT_TRUE(Universe::LoadUniverse(*world.root));
    Universe::mainCamera = &cameraObject;
    Universe::spaceCameraComponent = &camera;
    ForwardProjection projection;
    Universe::mainCameraComponent = &projection;
    Globals::Scale = 1;
    world.root->transform().setLocalScale(glm::vec3(1.0f));

    SpaceObject* planet = world.ringed;  // radius 5.8e7 m
    camera.target = &planet->gameObject();
    camera.targetComponent = planet;
    cameraObject.transform().setPosition(glm::vec3(0.0f));
    planet->transform().setPosition(glm::vec3(0, 0, 1e9f));
    world.sun->apparentMagnitude = -26.0f;

    const struct {
        const char* what;
        glm::vec3 sun;
        float planetMagnitude;
        float expected;
    } cases[] = {
        {"straight behind the planet", {0, 0, 1e12f}, 0.5f, 0.5f},
        {"behind, within one planet radius of the line", {4e10f, 0, 1e12f}, 0.5f, 0.5f},
        {"behind, but fainter than the threshold", {0, 0, 1e12f}, 14.0f, 12.0f},
        {"beside the planet, in view", {3e11f, 0, 1e12f}, 0.5f, -26.0f},
        // On the same line but nearer than the planet: the star is in front and shines.
        {"in front of the planet, on the same line", {0, 0, 5e8f}, 0.5f, -26.0f},
    };
    for (const auto& c : cases) {
        world.sun->transform().setPosition(c.sun);
        planet->apparentMagnitude = c.planetMagnitude;
        EXPECT_EQ(Universe::calculateBrightestObjectMagnitude(), c.expected) << c.what;
    }
    Universe::clear();
}

}  // namespace
