#pragma once
// Parses the interface's rich-text tags into runs of uniformly styled text.
//
// Tags: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA> … </color>; <size=N> … </size>
// (N pixels, 1 to 1000); <b> … </b>. Tags nest, each kind with its own stack; a tag left
// open styles the rest of the text. Anything else that looks like a tag — an unknown tag, a
// malformed value, a closing tag with nothing open — is shown literally.

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextRun {
    std::string text;                ///< UTF-8, may contain '\n'
    std::optional<glm::vec4> color;  ///< RGBA 0..1; none: the label's own colour
    float size = 0.0f;               ///< pixels; 0: the label's own size
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    /// Runs in text order; neighbouring runs always differ in style, and no run is empty.
    static std::vector<TextRun> parse(std::string_view text);
    /// The text as shown, tags removed (what a reader of the screen sees).
    static std::string plainText(std::string_view text);
    /// A colour name ("red", "cyan", …, case-insensitive) or "#RRGGBB" / "#RRGGBBAA".
    static std::optional<glm::vec4> parseColor(std::string_view value);
};
