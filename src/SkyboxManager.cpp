#include "SkyboxManager.h"

#include "platform/scene/Transform.h"

// The sky images are drawn in galactic-ish texture coordinates; these three turns carry them
// onto the equatorial frame the bodies are placed in.
void SkyboxManager::Start() {
    transform().rotate(glm::vec3(0.0f, 0.0f, 60.2f), Space::Self);
    transform().rotate(glm::vec3(5.58f, 0.0f, 0.0f), Space::Self);
    transform().rotate(glm::vec3(0.0f, -266.42f, 0.0f), Space::Self);
}

glm::quat SkyboxManager::orientation() {
    const auto turn = [](float degrees, const glm::vec3& axis) {
        return glm::angleAxis(glm::radians(degrees), axis);
    };
    return turn(60.2f, {0, 0, 1}) * turn(5.58f, {1, 0, 0}) * turn(-266.42f, {0, 1, 0});
}
