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
