/*
 * Builds interface objects as children whose rectangles are fractions of their parent. The
 * builders create a child, lay it out through box() and add the components it needs; button()
 * nests a label() inside its own rectangle. The text helpers stand apart: columnsIn() turns a
 * pixel width into a column count of the kind wrap() takes as its limit.
 */
#include "OverlayLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>
#include <cmath>

namespace {

/// Characters of a UTF-8 text (its code points).
std::size_t characters(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "é" is the bytes C3 A9 and counts once.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

RectTransform& OverlayLayout::box(GameObject& object, float x0, float y0, float x1, float y1) {
    RectTransform& r = object.addComponent<RectTransform>();
    r.anchorMin = {x0, y0};
    r.anchorMax = {x1, y1};
    // With zero size and position offsets the box lies exactly on its anchors: 0.25 to 0.75 of a
    // parent 400 wide is 100 to 300.
    r.sizeDelta = glm::vec2(0.0f);
    r.anchoredPosition = glm::vec2(0.0f);
    return r;
}

GameObject& OverlayLayout::holder(GameObject& parent, const std::string& name, float x0, float y0,
                                  float x1, float y1) {
    GameObject& h = parent.createChild(name);
    box(h, x0, y0, x1, y1);
    return h;
}

GameObject& OverlayLayout::panel(GameObject& parent, const std::string& name) {
    return holder(parent, name, 0.0f, 0.0f, 1.0f, 1.0f);
}

GameObject& OverlayLayout::shade(GameObject& parent, const std::string& name, float x0, float y0,
                                 float x1, float y1, glm::vec4 colour) {
    GameObject& s = holder(parent, name, x0, y0, x1, y1);
    s.addComponent<Image>(colour);
    return s;
}

UiTextLabel& OverlayLayout::richLabel(GameObject& parent, const std::string& name,
                                      const std::string& text, float x0, float y0, float x1,
                                      float y1, TextAlignment alignment) {
    UiTextLabel& l = holder(parent, name, x0, y0, x1, y1).addComponent<UiTextLabel>(text);
    l.alignment = alignment;
    return l;
}

UiTextLabel& OverlayLayout::label(GameObject& parent, const std::string& name,
                                  const std::string& text, float x0, float y0, float x1, float y1,
                                  TextAlignment alignment) {
    GameObject& object = parent.createChild(name);
    box(object, x0, y0, x1, y1);
    UiTextLabel& l = object.addComponent<UiTextLabel>(text);
    l.alignment = alignment;
    // Names and typed text are shown as written: a body called "<b>" stays "<b>".
    l.richText = false;
    return l;
}

GameObject& OverlayLayout::button(GameObject& parent, const std::string& name,
                                  const std::string& caption, float x0, float y0, float x1,
                                  float y1, std::function<void()> onClick, glm::vec4 colour) {
    GameObject& object = holder(parent, name, x0, y0, x1, y1);
    object.addComponent<Image>(colour);
    // The caption is the first child made here, and SearchBox::refreshRows() finds it as child 0,
    // so nothing may be created under the button before it.
    object.addComponent<Button>().onClick.addListener(std::move(onClick));
    // A caption longer than its button (a narrow screen) is drawn smaller, not past its edges.
    label(object, "Text", caption, 0.0f, 0.0f, 1.0f, 1.0f, TextAlignment::MiddleCenter)
        .shrinkToWidth = true;
    return object;
}

// With 7 columns "one two three" becomes "one two" and "three": 3 + 1 + 3 still fits, 7 + 1 + 5
// does not. A space at the start of a line is dropped, because the separator is only written once
// the line has characters.
std::string OverlayLayout::wrap(const std::string& text, std::size_t columns) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            lineLength = 0;
            ++i;
            continue;
        }
        std::size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(i, end - i);
        const std::size_t length = characters(word);
        if (lineLength > 0 && lineLength + 1 + length > columns) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += length;
        // One space is skipped as the separator, but a newline is left for the next pass, which
        // copies it and resets the line length.
        i = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return out;
}

std::size_t OverlayLayout::columnsIn(float widthPixels, float fontSize) {
    // The interface font's advance is a little under 0.62 of its size.
    if (!(fontSize > 0.0f) || !(widthPixels > 0.0f)) return 1;
    // Rounds down so that the last column fits whole: 640 pixels at size 20 give 640 / 12.4 =
    // 51.6, so 51. The negated tests above also turn a NaN into 1 before it can reach the cast.
    return std::max<std::size_t>(1, static_cast<std::size_t>(widthPixels / (fontSize * 0.62f)));
}
