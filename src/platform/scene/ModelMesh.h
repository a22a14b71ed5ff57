#pragma once
// A procedural model drawn at its object, lit by the nearest star like a body's surface.
// The geometry is shared between copies of a template (instantiate does not copy it).

#include "Component.h"
#include "DrawableVisitor.h"
#include "ModelGeometry.h"

#include <memory>

class ModelMesh : public ComponentOf<ModelMesh> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    std::shared_ptr<const ModelGeometry> geometry;
    /// Multiplies the colours; alpha below 1 draws the model translucent (the heated shield).
    float brightness = 1.0f;
};
