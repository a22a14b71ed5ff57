#pragma once
// The glare of a bright light source, drawn by the renderer over the scene.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

class LensFlare : public ComponentOf<LensFlare> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    glm::vec4 color{1.0f};  ///< RGBA, 0..1
    float brightness = 1.0f;
};
