// The sky background's one-time turn onto the equatorial frame.

#include "SkyboxManager.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float rad(float degrees) {
    return degrees * 3.14159265f / 180.0f;
}

// The three turns worked by hand: about y (+z towards +x), then x (+y towards +z), then z
// (+x towards +y), applied to a vector in that order because each turn is about the
// object's own, already turned axes.
glm::vec3 turnedByHand(glm::vec3 v) {
    const float y = rad(-266.42f), x = rad(5.58f), z = rad(60.2f);
    v = {v.x * std::cos(y) + v.z * std::sin(y), v.y, -v.x * std::sin(y) + v.z * std::cos(y)};
    v = {v.x, v.y * std::cos(x) - v.z * std::sin(x), v.y * std::sin(x) + v.z * std::cos(x)};
    v = {v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    return v;
}

TEST(SkyboxManagerTest, StartTurnsTheSkyOnceOntoTheEquatorialFrame) {
    Scene scene;
    GameObject& sky = scene.createObject("Sky");
    sky.addComponent<SkyboxManager>();
    for (int frame = 0; frame < 3; ++frame) scene.update();  // turned on the first frame only

    const glm::vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const glm::vec3& axis : axes) {
        const glm::vec3 got = sky.transform().rotation() * axis;
        const glm::vec3 want = turnedByHand(axis);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f);
        const glm::vec3 published = SkyboxManager::orientation() * axis;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(published[i], want[i], 1e-5f);
    }
}

}  // namespace
