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
    const std::vector<TextRun> lines =
        wrap ? TextLayout::wrapped(runs(), rect.width(), size, measure) : runs();
    std::vector<PlacedText> placed = TextLayout::layout(lines, rect, alignment, size, color, measure);
    if ((!shrinkToFit && !shrinkToWidth) || placed.empty()) return placed;
    // How far the text overruns its box: the factor its height and its widest line must
    // take to fit (1 or more when it fits).
    auto room = [this, &rect](const std::vector<PlacedText>& pieces) {
        if (pieces.empty()) return 1.0f;
        float top = pieces.front().topLeft.y, bottom = top;
        float left = pieces.front().topLeft.x, right = left;
        for (const PlacedText& p : pieces) {
            top = std::max(top, p.topLeft.y);
            bottom = std::min(bottom, p.topLeft.y - p.size);
            left = std::min(left, p.topLeft.x);
            right = std::max(right, p.topLeft.x + p.width);
        }
        const float tall = top - bottom, wide = right - left;
        return std::min(shrinkToFit && tall > 0.0f ? rect.height() / tall : 1.0f,
                        shrinkToWidth && wide > 0.0f ? rect.width() / wide : 1.0f);
    };
    const float first = room(placed);
    if (first >= 1.0f) return placed;
    auto at = [&](float scale) {
        std::vector<TextRun> smaller = runs();
        for (TextRun& r : smaller) r.size *= scale;
        if (wrap) smaller = TextLayout::wrapped(smaller, rect.width(), size * scale, measure);
        return TextLayout::layout(smaller, rect, alignment, size * scale, color, measure);
    };
    // Heights and widths scale with the pieces' sizes, so one factor fits a block of fixed
    // lines; wrapped anew, a smaller text may take fewer lines, so the largest factor that fits
    // is looked for between that one and the full size.
    float low = std::max(MinFitScale, first);
    std::vector<PlacedText> best = at(low);
    if (!wrap || room(best) < 1.0f) return best;
    float high = 1.0f;
    for (int step = 0; step < 6; ++step) {
        const float mid = 0.5f * (low + high);
        std::vector<PlacedText> tried = at(mid);
        if (room(tried) >= 1.0f) {
            low = mid;
            best = std::move(tried);
        } else {
            high = mid;
        }
    }
    return best;
}
