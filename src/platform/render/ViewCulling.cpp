#include "platform/render/ViewCulling.h"

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include <cmath>
#include <limits>

glm::mat4 ViewCulling::viewProjection(const Camera& cam, glm::ivec2 size) {
    // The scene's frame is left-handed (+z forward); GL's eye space looks down −z, so the
    // view flips z in this one place.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    const float aspect = float(size.x) / float(std::max(size.y, 1));
    const glm::mat4 proj =
        glm::perspective(glm::radians(cam.fieldOfView), aspect, cam.nearClip, cam.farClip);
    return proj * flip * glm::mat4_cast(glm::conjugate(cam.gameObject().transform().rotation()));
}

ViewCulling ViewCulling::of(const Camera& camera, glm::ivec2 size) {
    return ViewCulling(viewProjection(camera, size), camera.focalPixels());
}

ViewCulling::ViewCulling(const glm::mat4& viewProj, float focalPixels)
    : culls_(true), focal_(focalPixels) {
    // Gribb and Hartmann's extraction: clip-space |x| <= w and |y| <= w as world planes.
    // The view is camera-relative, so every side plane passes through the origin and only
    // its normal matters; the near plane is left out, the side planes already reject what
    // lies behind the camera.
    const glm::dmat4 m(viewProj);
    const glm::dvec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::dvec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::dvec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::dvec4 raw[4] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1};
    for (int i = 0; i < 4; ++i) {
        const double length = glm::length(glm::dvec3(raw[i]));
        planes_[i] = length > 0 ? raw[i] / length : glm::dvec4(0.0);
    }
}

bool ViewCulling::visible(const glm::vec3& centre, float radius) const {
    if (!culls_) return true;
    // Doubles: camera-relative distances reach 1e30 and their squares would overflow floats.
    const glm::dvec3 c(centre);
    for (const glm::dvec4& p : planes_)
        if (glm::dot(glm::dvec3(p), c) + p.w < -double(radius)) return false;
    return true;
}

float ViewCulling::pixelRadius(const glm::vec3& centre, float radius) const {
    const double d = glm::length(glm::dvec3(centre));
    const double r = std::abs(double(radius));
    if (!(d > r)) return std::numeric_limits<float>::infinity();
    // The tangent of the outline's angular radius, written with r/d so huge d cannot overflow.
    const double k = r / d;
    return float(k / std::sqrt(1.0 - k * k) * focal_);
}

int ViewCulling::sphereLevel(float pixelRadius) {
    // A polygon of n sides strays r (1 − cos(π/n)) from its circle; these bounds keep that
    // under a quarter pixel at each level's largest size.
    if (pixelRadius > 200.0f) return 0;
    if (pixelRadius > 50.0f) return 1;
    if (pixelRadius > 12.0f) return 2;
    return 3;
}
