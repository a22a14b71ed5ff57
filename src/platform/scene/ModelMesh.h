#pragma once
// A procedural model drawn at its object, lit by the nearest star like a body's surface.
// The geometry is shared between copies of a template (instantiate does not copy it).

#include "Component.h"
#include "DrawableVisitor.h"
#include "ModelGeometry.h"

#include <map>
#include <memory>
#include <string>

class ModelMesh : public ComponentOf<ModelMesh> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    std::shared_ptr<const ModelGeometry> geometry;
    /// Multiplies the colours; alpha below 1 draws the model translucent (the heated shield).
    float brightness = 1.0f;
    /// Other paint jobs of the same piece, by the name of the spacecraft type it carries (a
    /// launcher in the colours of its payload's mission); shared like the geometry.
    std::map<std::string, std::shared_ptr<const ModelGeometry>> liveries;
};
