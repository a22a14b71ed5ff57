#pragma once
// A glowing shell around a body's surface: brighter towards the limb on the day side.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

class AtmosphereEffect : public ComponentOf<AtmosphereEffect> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// Thickness of the shell over the unit sphere of the surface, object units
    /// (0.03 is 3 % of the body's radius when the surface is scaled by the radius).
    float height = 0.03f;
    glm::vec4 color{0.45f, 0.65f, 1.0f, 1.0f};  ///< RGBA 0..1; alpha scales the glow
    bool active = true;
    /// Bumped when the shell must be rebuilt after a change of height.
    int rebuilds = 0;
    void rebuildShells() { ++rebuilds; }
};
