#pragma once
// An engine's flame: a glowing cone out of the object's origin along its −z axis (the nozzle
// exit), as long and as bright as the throttle makes it. The renderer draws it additively;
// the system only sets the throttle.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

class Transform;

class ThrusterFlame : public ComponentOf<ThrusterFlame> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// 0 = off, 1 = full; values above 1 lengthen the flame further (free flight's overdrive).
    float throttle = 0.0f;
    float length = 10.0f;  ///< object units at full throttle
    float radius = 1.0f;   ///< object units at the nozzle exit
    glm::vec4 color{1.0f, 0.75f, 0.4f, 1.0f};  ///< RGBA 0..1 of the hot core
    /// The ground the flame beats on (the pad under a lifting-off rocket): the x–y plane
    /// through that object's origin, its +z up. The flame ends at the plane and spreads over
    /// it instead of passing through; none in flight.
    const Transform* ground = nullptr;
};
