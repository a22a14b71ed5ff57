#pragma once
// A point light: what the renderer lights a star's planets and moons with.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

class Light : public ComponentOf<Light> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    glm::vec4 color{1.0f};  ///< RGBA, 0..1
    float range = 10.0f;    ///< scene units
    float intensity = 1.0f;
};
