#pragma once
// How the main view's camera maps world points to the screen; the renderer implements it,
// tests fake it, and tap selection and the brightness of the view read it.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class CameraProjection {
public:
    virtual ~CameraProjection() = default;

    /// A world point on the screen: x, y in pixels from the bottom-left corner, z the depth
    /// in front of the camera in world units (negative behind it).
    virtual glm::vec3 worldToScreenPoint(const glm::vec3& world) const = 0;
    /// The camera's world position.
    virtual glm::vec3 cameraPosition() const = 0;
    /// Screen size in pixels.
    virtual glm::vec2 screenSize() const = 0;

    /// True when the point is in front of the camera and inside the screen rectangle.
    bool isOnScreen(const glm::vec3& world) const {
        const glm::vec3 p = worldToScreenPoint(world);
        const glm::vec2 size = screenSize();
        return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
    }
};
