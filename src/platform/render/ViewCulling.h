#pragma once
// Decides per sphere whether a frame needs it and in how much detail: the view frustum's side
// planes, the sphere's radius on screen in pixels, and the mesh level that keeps the outline
// within a quarter of a pixel of a true circle.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

class Camera;

class ViewCulling {
public:
    /// The camera's view and projection for a screen of `size` pixels, mapping
    /// camera-relative world positions (the camera at the origin) to GL clip space.
    static glm::mat4 viewProjection(const Camera& camera, glm::ivec2 size);
    /// The culling of that camera's view.
    static ViewCulling of(const Camera& camera, glm::ivec2 size);

    /// Number of sphere meshes, finest first.
    static constexpr int Levels = 4;
    /// Slices around and stacks pole to pole of each level's sphere.
    static constexpr std::array<int, Levels> Slices{128, 64, 32, 16};
    static constexpr std::array<int, Levels> Stacks{80, 40, 20, 10};
    /// Spheres smaller than this on screen (radius, pixels) are left out: they would cover
    /// at most a pixel or two, and the system shows far bodies as flares anyway.
    static constexpr float MinPixelRadius = 0.5f;

    /// Everything visible, one pixel per unit at depth one (for a renderer not yet set up).
    ViewCulling() = default;
    /// viewProj maps camera-relative world positions (the camera at the origin) to GL clip
    /// space; focalPixels is the number of pixels a unit spans at a depth of one unit.
    ViewCulling(const glm::mat4& viewProj, float focalPixels);

    /// False when the sphere (camera-relative centre, radius in world units) lies wholly
    /// outside one of the frustum's four side planes, which also covers "behind the camera".
    bool visible(const glm::vec3& centre, float radius) const;
    /// The sphere's outline radius on screen, pixels; infinite when the camera is inside it.
    float pixelRadius(const glm::vec3& centre, float radius) const;
    /// The sphere mesh level (0 finest) for an outline of that many pixels' radius.
    static int sphereLevel(float pixelRadius);

private:
    bool culls_ = false;
    std::array<glm::dvec4, 4> planes_{};  // inward normals, unit length; d = 0 (camera at origin)
    double focal_ = 1;
};
