#include "UiTextLabel.h"

#include "Canvas.h"

#include <algorithm>

const std::vector<TextRun>& UiTextLabel::runs() const {
    if (parsed_ && parsedText_ == text && parsedRich_ == richText && parsedBold_ == bold)
        return runs_;
    if (richText) {
        runs_ = RichText::parse(text);
    } else {
        runs_.clear();
        if (!text.empty()) runs_.push_back(TextRun{text, std::nullopt, 0.0f, false});
    }
    if (bold)
        for (auto& r : runs_) r.bold = true;
    parsedText_ = text;
    parsedRich_ = richText;
    parsedBold_ = bold;
    parsed_ = true;
    return runs_;
}

std::string UiTextLabel::plainText() const {
    std::string out;
    for (const auto& r : runs()) out += r.text;
    return out;
}

float UiTextLabel::effectiveFontSize() const {
    return static_cast<float>(fontSize > 0 ? fontSize : Canvas::fontSizeOf(gameObject()));
}

std::vector<PlacedText> UiTextLabel::place(const UiRect& rect,
                                           const TextLayout::Measure& measure) const {
    const float size = effectiveFontSize();
    std::vector<PlacedText> placed =
        TextLayout::layout(runs(), rect, alignment, size, color, measure);
    if (!shrinkToFit || placed.empty()) return placed;
    float top = placed.front().topLeft.y, bottom = top;
    for (const PlacedText& p : placed) {
        top = std::max(top, p.topLeft.y);
        bottom = std::min(bottom, p.topLeft.y - p.size);
    }
    const float tall = top - bottom;
    if (tall <= rect.height() || tall <= 0.0f) return placed;
    // Every line's height scales with its pieces' sizes, so one factor fits the whole block.
    const float scale = std::max(MinFitScale, rect.height() / tall);
    std::vector<TextRun> smaller = runs();
    for (TextRun& r : smaller) r.size *= scale;
    return TextLayout::layout(smaller, rect, alignment, size * scale, color, measure);
}
