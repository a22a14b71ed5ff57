#include "TextLayout.h"

#include <algorithm>

namespace {

struct Line {
    std::vector<PlacedText> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace

float TextLayout::monospaceWidth(std::string_view text, float size, bool bold) {
    int codePoints = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++codePoints;
    return codePoints * size * 0.6f;
}

std::vector<PlacedText> TextLayout::layout(const std::vector<TextRun>& runs, const UiRect& rect,
                                           TextAlignment alignment, float baseSize,
                                           const glm::vec4& baseColor, const Measure& measure) {
    std::vector<Line> lines(1);
    for (const auto& run : runs) {
        const float size = run.size > 0.0f ? run.size : baseSize;
        const glm::vec4 color = run.color.value_or(baseColor);
        std::size_t start = 0;
        while (start <= run.text.size()) {
            const std::size_t nl = run.text.find('\n', start);
            const std::size_t end = nl == std::string::npos ? run.text.size() : nl;
            if (end > start) {
                PlacedText p;
                p.text = run.text.substr(start, end - start);
                p.size = size;
                p.color = color;
                p.bold = run.bold;
                p.width = measure ? measure(p.text, size, run.bold) : 0.0f;
                lines.back().width += p.width;
                lines.back().height = std::max(lines.back().height, size);
                lines.back().pieces.push_back(std::move(p));
            }
            if (nl == std::string::npos) break;
            // A line break inside a sized run makes the empty line as tall as that run.
            if (lines.back().pieces.empty())
                lines.back().height = std::max(lines.back().height, size);
            lines.emplace_back();
            start = nl + 1;
        }
    }

    float blockHeight = 0.0f;
    for (auto& line : lines) {
        if (line.height <= 0.0f) line.height = baseSize;
        blockHeight += line.height;
    }

    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = rect.max.y;
    if (row == 1) top = rect.center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.min.y + blockHeight;

    std::vector<PlacedText> out;
    for (auto& line : lines) {
        float x = rect.min.x;
        if (column == 1) x = rect.center().x - line.width * 0.5f;
        if (column == 2) x = rect.max.x - line.width;
        for (auto& p : line.pieces) {
            // Pieces of one line share its bottom, so a smaller run sits on the same base
            // line as the larger ones around it.
            p.topLeft = glm::vec2(x, top - line.height + p.size);
            x += p.width;
            out.push_back(std::move(p));
        }
        top -= line.height;
    }
    return out;
}

std::vector<TextRun> TextLayout::wrapped(const std::vector<TextRun>& runs, float width,
                                         float baseSize, const Measure& measure) {
    std::vector<TextRun> out = runs;
    float line = 0.0f;  // width of the current line up to its last break opportunity and after
    // The last space of the current line, where a break can go: its run and byte.
    std::size_t spaceRun = 0, spaceByte = std::string::npos;
    float beforeSpace = 0.0f;  // the line's width up to that space
    for (std::size_t r = 0; r < out.size(); ++r) {
        TextRun& run = out[r];
        const float size = run.size > 0 ? run.size : baseSize;
        std::size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                line = 0.0f;
                spaceByte = std::string::npos;
                ++i;
                continue;
            }
            // One word, or one space, at a time.
            std::size_t end = i;
            if (run.text[i] == ' ') {
                end = i + 1;
            } else {
                while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n')
                    ++end;
            }
            const float w = measure(std::string_view(run.text).substr(i, end - i), size, run.bold);
            if (run.text[i] == ' ') {
                spaceRun = r;
                spaceByte = i;
                beforeSpace = line;
                line += w;
            } else if (line + w > width && spaceByte != std::string::npos) {
                // The word goes to a new line, which starts after the last space.
                out[spaceRun].text[spaceByte] = '\n';
                line -= beforeSpace + measure(" ", out[spaceRun].size > 0 ? out[spaceRun].size : baseSize,
                                               out[spaceRun].bold);
                line += w;
                spaceByte = std::string::npos;
            } else {
                line += w;
            }
            i = end;
        }
    }
    return out;
}
