#pragma once
// Loops of glowing gas standing on a star's limb.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

#include <cstdint>

class ProminenceEffect : public ComponentOf<ProminenceEffect> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    glm::vec4 color{1.0f, 0.6f, 0.3f, 0.8f};  ///< RGBA 0..1
    float brightness = 2.0f;                  ///< multiplies the colour
    int count = 6;                            ///< loops around the limb
    float height = 0.15f;                     ///< loop height, object units (star radii)
    uint32_t seed = 0;                        ///< where the loops stand
    bool active = true;
    int refreshes = 0;  ///< bumped when lookup table, materials and shells are refreshed
    void refresh() { ++refreshes; }
};
