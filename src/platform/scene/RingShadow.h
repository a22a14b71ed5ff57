#pragma once
// The shadows between a planet and its rings: the planet's shadow across the rings and the
// rings' shadow on the planet, for the direction of the light.

#include "Component.h"

#include <glm/vec3.hpp>

class RingShadow : public ComponentOf<RingShadow> {
public:
    /// Ring radii in the planet surface's units (body radii), as for RingEffect.
    float innerRadius = 1.2f;
    float outerRadius = 2.3f;
    float strength = 0.8f;  ///< 0 no shadow .. 1 black
    /// Unit direction from the planet towards its star, world frame; (0, 0, 0) until the
    /// shadow is computed, which makes the renderer use its own light.
    glm::vec3 lightDirection{0.0f};
    bool active = true;
    int recomputations = 0;  ///< bumped by every recompute
    void recompute(const glm::vec3& towardsLight) {
        lightDirection = towardsLight;
        ++recomputations;
    }
};
