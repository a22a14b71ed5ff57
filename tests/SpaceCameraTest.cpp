// The main camera's distance keeping: init at a distance, zoom limits and the scale cap.

#include "SpaceCamera.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

class SpaceCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::Scale = 1;
        Globals::config_galaxies = true;
        GameObject& root = scene.createObject("Universe");
        Universe::observableUniverse = &root;
        target = &root.createChild("Body");
        body = &target->addComponent<SpaceObject>();
        body->radius = 6.4e6f;
        camera = &scene.createObject("Camera").addComponent<SpaceCamera>();
    }
    void TearDown() override {
        Universe::clear();
        Globals::Scale = 1;
        Globals::config_galaxies = true;
    }

    /// The camera's distance from its target in metres.
    double metres() const { return camera->distanceFromTarget / double(Globals::Scale); }

    Scene scene;
    GameObject* target = nullptr;
    SpaceObject* body = nullptr;
    SpaceCamera* camera = nullptr;
};

TEST_F(SpaceCameraTest, InitKeepsTheMetresAndMovesTheCameraToItsUsualDistance) {
    camera->init(target, body->radius * Globals::Scale * 2.5f);
    EXPECT_FLOAT_EQ(camera->distanceFromTarget, Constants::DefaultCameraDistance);
    EXPECT_NEAR(metres() / (2.5 * body->radius), 1.0, 1e-6);
    EXPECT_NEAR(glm::length(camera->getCameraPosition()), Constants::DefaultCameraDistance, 1e-5);
}

TEST_F(SpaceCameraTest, ZoomStaysBetweenTheNearestAndFarthestDistances) {
    const struct {
        const char* what;
        bool galaxies;
        double startMetres;
        float factor;
        double expectedMetres;
    } cases[] = {
        {"in, no nearer than 2.5 radii", true, 2.5 * 6.4e6, 2.0f, 2.5 * 6.4e6},
        {"in, halfway there", true, 8 * 2.5 * 6.4e6, 1.2599211f, 4 * 2.5 * 6.4e6},
        {"out by a factor of 8", true, 1e9, 0.5f, 8e9},
        {"out, no farther than 1.1e27 m", true, 1e26, 0.1f, 1.1e27},
        {"out without galaxies, 150,000 ly", false, 1e20, 0.1f, 1.4191096e21},
    };
    for (const auto& c : cases) {
        Globals::config_galaxies = c.galaxies;
        camera->init(target, static_cast<float>(c.startMetres * Globals::Scale));
        ASSERT_NEAR(metres() / c.startMetres, 1.0, 1e-5) << c.what;
        camera->zoom(c.factor);
        EXPECT_NEAR(metres() / c.expectedMetres, 1.0, 1e-5) << c.what;
    }
}

TEST_F(SpaceCameraTest, ASmallBodyBringsTheCameraCloserInsteadOfPassingTheScaleCap) {
    body->radius = 10;  // 2.5 radii is 25 m: 1.06 units would need a scale of 0.0424
    camera->init(target, body->radius * Globals::Scale * 2.5f);
    EXPECT_FLOAT_EQ(Globals::Scale, Constants::MaxScale);
    EXPECT_LT(camera->distanceFromTarget, Constants::DefaultCameraDistance);
    EXPECT_NEAR(metres(), 25.0, 1e-3);
}

}  // namespace
