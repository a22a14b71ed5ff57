#pragma once
// A 2D polyline in screen pixels (the logarithmic sliders), drawn over the 3D scene.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

class ScreenLine : public ComponentOf<ScreenLine> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// Pixels from the bottom-left corner of the screen; segment k joins points k and k+1.
    std::vector<glm::vec2> points;
    glm::vec4 color{1.0f};     ///< RGBA 0..1
    float widthPixels = 2.0f;  ///< screen pixels
    bool active = true;
};
