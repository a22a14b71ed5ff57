#pragma once
// The perspective camera of a view: looks along its object's +z with +y up, with a vertical
// field of view and a screen size. It maps world points to the screen for tap selection and
// the brightness of the view, and the renderer draws through it.

#include "CameraProjection.h"
#include "Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

class Camera : public ComponentOf<Camera>, public CameraProjection {
public:
    Camera() = default;
    Camera(const Camera& other) = default;

    float fieldOfView = 60.0f;                     ///< vertical, degrees
    float nearClip = 1e-6f;                        ///< world units in front of the camera
    float farClip = 1e30f;                         ///< world units in front of the camera
    glm::vec2 screenPixels{1280, 720};             ///< set by whoever renders the view
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};  ///< RGBA 0..1

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const override;
    glm::vec3 cameraPosition() const override;
    glm::vec2 screenSize() const override { return screenPixels; }

    /// World → camera space: x right, y up, z forward (the scene's left-handed frame).
    glm::mat4 worldToCamera() const;
    /// Pixels per world unit at a depth of one world unit (the focal length in pixels).
    float focalPixels() const;
};
