#include "platform/scene/Camera.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 60° camera on a 1280×720 screen: the focal length is 360 / tan 30° pixels.
class CameraTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject& object = scene.createObject("Main Camera");
    Camera& camera = object.addComponent<Camera>();
    const float focal = 360.0f / std::tan(glm::radians(30.0f));
};

TEST_F(CameraTest, ProjectsPointsInFrontOfTheCameraOntoPixels) {
    struct Case {
        glm::vec3 world;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 10}, {640, 360, 10}},                 // straight ahead: the centre
        {{1, 0, 10}, {640 + 0.1f * focal, 360, 10}},  // +x is right
        {{0, 1, 10}, {640, 360 + 0.1f * focal, 10}},  // +y is up (pixels from the bottom)
        {{-2, -1, 4}, {640 - 0.5f * focal, 360 - 0.25f * focal, 4}},
        {{0, 0, 1e20f}, {640, 360, 1e20f}},  // far away stays finite
    };
    for (const Case& c : cases) {
        const glm::vec3 p = camera.worldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.expected.x, 1e-2f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(p.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(p.z, c.expected.z, c.expected.z * 1e-6f);
    }
}

TEST_F(CameraTest, FollowsItsObjectsPlacementAndIgnoresItsScale) {
    object.transform().setPosition({5, 0, 0});
    object.transform().lookAt({5, 0, 10});
    object.transform().setLocalScale({3, 3, 3});
    const glm::vec3 p = camera.worldToScreenPoint({6, 0, 10});
    EXPECT_NEAR(p.x, 640 + 0.1f * focal, 1e-2f);
    EXPECT_NEAR(p.z, 10, 1e-4f);
    EXPECT_EQ(camera.cameraPosition(), glm::vec3(5, 0, 0));

    // Turned to look along +x, a point ahead on +x is at the centre and +z is on the left.
    object.transform().lookAt({100, 0, 0});
    const glm::vec3 ahead = camera.worldToScreenPoint({15, 0, 0});
    EXPECT_NEAR(ahead.x, 640, 1e-2f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_LT(camera.worldToScreenPoint({15, 0, 2}).x, 640);
}

TEST_F(CameraTest, PointsBehindOrOutsideAreNotOnScreen) {
    struct Case {
        glm::vec3 world;
        bool onScreen;
    };
    const Case cases[] = {
        {{0, 0, 10}, true},   {{0, 0, -10}, false},  // behind has negative depth
        {{20, 0, 10}, false}, {{0, 7, 10}, false},   // beyond the right and top edges
        {{0, 0, 0}, false},                          // the camera's own position
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera.isOnScreen(c.world), c.onScreen)
            << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_LT(camera.worldToScreenPoint({0, 0, -10}).z, 0);
}

TEST_F(CameraTest, ScreenSizeAndFieldOfViewSetTheScale) {
    camera.screenPixels = {800, 600};
    camera.fieldOfView = 90.0f;
    const glm::vec3 p = camera.worldToScreenPoint({0, 1, 1});  // 45° up: the top edge
    EXPECT_NEAR(p.y, 600, 1e-2f);
    EXPECT_EQ(camera.screenSize(), glm::vec2(800, 600));
}

}  // namespace
