#pragma once
// Places the runs of a text in a rectangle: splits them into lines at '\n', measures each
// piece with the font's measure and aligns the block. Shared by the drawing pass and tests,
// so where text lands can be checked without a window.

#include "RichText.h"
#include "UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Where a text block sits in its rectangle (values as interface authors know them).
enum class TextAlignment : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct PlacedText {
    std::string text;         ///< one line's piece of one run, no '\n'
    glm::vec2 topLeft{0.0f};  ///< pixels, y up: the upper-left corner of the piece's line box
    float size = 0.0f;        ///< pixels (line height of the piece)
    float width = 0.0f;       ///< pixels
    glm::vec4 color{1.0f};
    bool bold = false;
};

class TextLayout {
public:
    /// Width in pixels of a piece of text (no '\n') at a size in pixels.
    using Measure = std::function<float(std::string_view text, float size, bool bold)>;

    /// A monospace estimate (0.6 of the size per character, counting UTF-8 code points),
    /// for layout without a font.
    static float monospaceWidth(std::string_view text, float size, bool bold);

    /// Lays the runs out in the rectangle. Runs without their own colour or size take the
    /// given ones. Lines are as tall as their tallest piece; an empty line is baseSize tall.
    static std::vector<PlacedText> layout(const std::vector<TextRun>& runs, const UiRect& rect,
                                          TextAlignment alignment, float baseSize,
                                          const glm::vec4& baseColor, const Measure& measure);
    /// The runs with line breaks put in place of the spaces where a line would grow wider
    /// than `width` pixels (runs without a size at baseSize). A word wider than the whole
    /// width keeps a line of its own and stays as wide as it is.
    static std::vector<TextRun> wrapped(const std::vector<TextRun>& runs, float width,
                                        float baseSize, const Measure& measure);
};
