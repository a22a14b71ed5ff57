#pragma once
// Text on the interface: a string with rich-text tags (see RichText), drawn in its object's
// layout rectangle with a colour, a size in pixels and an alignment. The tags are parsed once
// per distinct text, not every frame.

#include "RichText.h"
#include "TextLayout.h"
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

class UiTextLabel : public ComponentOf<UiTextLabel> {
public:
    UiTextLabel() = default;
    explicit UiTextLabel(std::string initialText) : text(std::move(initialText)) {}

    std::string text;       ///< UTF-8 with rich-text tags
    glm::vec4 color{1.0f};  ///< RGBA 0..1, for the runs without a colour tag
    int fontSize = 0;       ///< pixels; 0: the font size of the canvas above it
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;                  ///< false: tags are shown as written
    bool bold = false;                     ///< the whole text bold, as if wrapped in <b>
    std::string fontName = "unispace_rg";  ///< resource name of the font
    /// True: a text whose lines would run past the bottom of its box is drawn smaller, all
    /// its runs alike, until it fits (down to MinFitScale of its size), so it does not run
    /// into what lies below (a long list of facts on a phone turned on its side).
    bool shrinkToFit = false;
    /// True: likewise for a line that would run past the sides of its box (a caption in a
    /// narrow button, a row of facts on a narrow screen).
    bool shrinkToWidth = false;
    static constexpr float MinFitScale = 0.6f;
    /// True: a line wider than the box is broken at spaces onto the next line (a message that
    /// comes at run time, whose length the layout cannot know), before any shrinking to fit.
    bool wrap = false;

    /// The runs of the current text (parsed again only when the text changed).
    const std::vector<TextRun>& runs() const;
    /// The text without its tags.
    std::string plainText() const;
    /// The size the runs without a size tag are drawn at, pixels.
    float effectiveFontSize() const;
    /// Where the text goes in its box, as the interface draws it (shrunk to fit when asked).
    std::vector<PlacedText> place(const UiRect& rect, const TextLayout::Measure& measure) const;

private:
    mutable std::string parsedText_;
    mutable bool parsedRich_ = true;
    mutable bool parsedBold_ = false;
    mutable bool parsed_ = false;
    mutable std::vector<TextRun> runs_;
};
