#pragma once
// Text shown at its object's projected position as screen-space glyphs. Its size follows
// the object's world scale and distance, as a text mesh of that size in the world would.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

class TextLabel : public ComponentOf<TextLabel> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// Which point of the text box sits at the projected position.
    enum class Anchor : int { UpperCenter = 0, MiddleCenter = 1, LowerCenter = 2, UpperLeft = 3 };

    std::string text;       ///< UTF-8; one line
    glm::vec4 color{1.0f};  ///< RGBA 0..1
    int fontSize = 30;      ///< points of the text mesh
    /// Height of one text line per font point, object units: the world height of the text is
    /// fontSize × characterSize × the object's world scale.
    float characterSize = 0.1f;
    Anchor anchor = Anchor::UpperCenter;
    float minPixels = 0.0f;    ///< labels projected smaller than this are skipped, pixels
    float maxPixels = 200.0f;  ///< projected text height is capped here, pixels
    std::string fontName = "unispace_rg";  ///< resource name; a system font stands in
    /// A layout pass has placed the text on the screen: drawn centred in this box (pixels,
    /// origin lower left, y up) at its height instead of at the projected position.
    bool screenPlaced = false;
    glm::vec2 screenMin{0.0f}, screenMax{0.0f};
};
