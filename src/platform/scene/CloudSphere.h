#pragma once
// A translucent, lit cloud layer just above a body's surface.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

#include <cstdint>

class CloudSphere : public ComponentOf<CloudSphere> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    float radius = 1.0025f;  ///< relative to the surface's unit sphere, object units
    glm::vec4 color{1.0f};   ///< RGBA 0..1; alpha is the densest cover's opacity
    uint32_t seed = 0;       ///< procedural cloud pattern
    bool active = true;
    /// Bumped when the cloud model must be rebuilt after a change of radius.
    int rebuilds = 0;
    void rebuildModels() { ++rebuilds; }
};
