#pragma once
// A camera-facing square sprite centred on its object (far flares, spacecraft markers): its
// side is `size` object units, so the object's world scale sets how big it looks.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

#include <string>

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// The procedural image drawn when no texture is named.
    enum class Shape : int {
        Flare = 0,  ///< bright core with soft falloff and faint spikes
        Glow = 1,   ///< soft round falloff only
        Disc = 2,   ///< a filled circle with an anti-aliased rim
    };

    glm::vec4 color{1.0f};  ///< RGBA 0..1, multiplies the image; additive for Flare and Glow
    float size = 1.0f;      ///< side of the square, object units
    Shape shape = Shape::Flare;
    std::string textureName;  ///< resource name of an image; empty: the procedural shape
    /// Its size varies by itself (a star's twinkle): a view that otherwise holds still is not
    /// drawn again for it, and keeps the size it was last drawn with.
    bool twinkles = false;
};
