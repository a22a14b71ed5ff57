#pragma once
// A planet's ring system: a banded, translucent annulus in the planet's equatorial plane.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

#include <cstdint>

class RingEffect : public ComponentOf<RingEffect> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// Radii in the object's units; on a surface scaled by the body's radius these are body
    /// radii (ring radius in metres / body radius in metres).
    float innerRadius = 1.2f;
    float outerRadius = 2.3f;
    glm::vec4 color{0.85f, 0.78f, 0.62f, 0.8f};  ///< RGBA 0..1; alpha is the opacity
    uint32_t seed = 0;                           ///< band pattern
    bool active = true;
    /// Bumped when mesh, material and segments must be rebuilt.
    int rebuilds = 0;
    void rebuild() { ++rebuilds; }
};
