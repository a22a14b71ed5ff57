#pragma once
// The glowing halo around a star's disc, fading outwards through a colour gradient.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

class CoronaEffect : public ComponentOf<CoronaEffect> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    glm::vec4 color{1.0f, 0.9f, 0.7f, 0.5f};  ///< RGBA 0..1; alpha is the overall strength
    /// Density gradient: the colour at the disc's edge (0) and at the outer rim (1).
    glm::vec4 innerColor{1.0f};
    glm::vec4 outerColor{1.0f, 0.9f, 0.7f, 1.0f};
    float size = 2.5f;  ///< outer radius, object units (star radii on the surface)
    bool active = true;
    int refreshes = 0;  ///< bumped when material and mesh are refreshed
    void refresh() { ++refreshes; }
};
