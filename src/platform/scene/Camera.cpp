#include "platform/scene/Camera.h"

#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

glm::mat4 Camera::worldToCamera() const {
    // Scale is left out on purpose: a scaled camera object would otherwise shrink the view.
    const Transform& t = gameObject().transform();
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    return glm::translate(rotation, -t.position());
}

float Camera::focalPixels() const {
    const float halfAngle = glm::radians(fieldOfView) * 0.5f;
    return screenPixels.y * 0.5f / std::tan(halfAngle);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 c = worldToCamera() * glm::vec4(world, 1.0f);
    // A point exactly in the camera's plane has no projection; keep it finite and far off
    // screen rather than dividing by zero.
    const float z = std::abs(c.z) < 1e-30f ? (c.z < 0 ? -1e-30f : 1e-30f) : c.z;
    const float f = focalPixels();
    return {screenPixels.x * 0.5f + f * c.x / z, screenPixels.y * 0.5f + f * c.y / z, c.z};
}

glm::vec3 Camera::cameraPosition() const {
    return gameObject().transform().position();
}
