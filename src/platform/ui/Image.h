#pragma once
// A picture on the interface: a sprite (by resource name) or a plain rectangle, tinted by a
// colour whose alpha fades it. It fills its object's layout rectangle.

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>

class Image : public ComponentOf<Image> {
public:
    Image() = default;
    explicit Image(glm::vec4 tint, std::string sprite = {})
        : color(tint), spriteName(std::move(sprite)) {}

    glm::vec4 color{1.0f};   ///< RGBA 0..1; multiplies the sprite; alpha 0 hides it
    std::string spriteName;  ///< resource name of a texture; empty: a plain rectangle
    /// Whether a press on the picture stops at it. A press on a picture inside a button
    /// still reaches the button; a picture with no widget above it just swallows the press.
    bool raycastTarget = true;
};
