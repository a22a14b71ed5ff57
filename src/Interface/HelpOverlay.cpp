/*
 * Shows a help panel that lists gestures and keys in the largest text that fits the screen. The
 * sections come from the two tables here and from FlightShortcuts; columns turns them into one or
 * two wrapped texts, and fitText tries both layouts and writes the better one into the panel's two
 * labels. build makes the objects, Start finds them again by child index, and Update then follows
 * the keys and the screen size. Opening and closing go through show, which also forces a new fit.
 */
#include "HelpOverlay.h"

#include "Globals.h"
#include "Interface/FlightShortcuts.h"
#include "Interface/KeyboardFocus.h"
#include "Interface/OverlayLayout.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>

namespace {

constexpr HelpOverlay::Entry Gestures[] = {
    {"Drag", "turn the view around the target"},
    {"Pinch, mouse wheel", "zoom in and out"},
    {"Tap a body", "glide to it"},
    {"Tap the target again", "zoom in on it"},
    {"Search button", "find a body or star system by name"},
    {"Date button", "jump the clock to a date"},
    {"Plan a mission", "design a flight from the body in view"},
    {"Free flight", "fly a spacecraft yourself from the planet or moon in view"},
    {"Cinematic", "hide the controls, then more, then show them again"},
    {"? button", "this help; tap it to close"},
};

constexpr HelpOverlay::Entry Shortcuts[] = {
    {"a / d, left / right", "keep turning the view (the other key slows it)"},
    {"w / s, plus / minus, pageup / pagedown", "keep zooming in or out"},
    {"up / down (held)", "tilt the view"},
    {"period (.)", "time faster"},
    {"comma (,)", "time slower"},
    {"space", "real time; again: back to the scale before"},
    {"r", "reverse time"},
    {"t", "now: the clock back to the present"},
    {"g", "go to a date (ISO 8601, or now)"},
    {"slash (/)", "search; up / down and enter pick, escape closes"},
    {"n", "next planet"},
    {"home", "back to Earth"},
    {"m", "plan a mission from the planet or moon in view"},
    {"c", "cinematic mode: hide the controls, then more, then show them again"},
    {"p, f12", "screenshot into the data folder"},
    {"h, f1", "show or hide this help"},
    {"escape, back", "close a field, leave cinematic mode, or go to the main menu"},
};

}  // namespace

std::span<const HelpOverlay::Entry> HelpOverlay::gestures() {
    return Gestures;
}

std::span<const HelpOverlay::Entry> HelpOverlay::shortcuts() {
    return Shortcuts;
}

namespace {

struct Section {
    const char* title;
    std::vector<HelpOverlay::Entry> entries;
};

// The order matters to columns, which moves the section at index 1 into the second column when
// there are two.
std::vector<Section> sections() {
    std::vector<HelpOverlay::Entry> flying;
    for (const FlightShortcuts::Entry& e : FlightShortcuts::entries())
        flying.push_back({e.input, e.action});
    return {{"Gestures", {std::begin(Gestures), std::end(Gestures)}},
            {"Keys", {std::begin(Shortcuts), std::end(Shortcuts)}},
            {"Flying a spacecraft", std::move(flying)}};
}

// "input: action", broken at spaces into lines of at most `width` characters, the lines
// after the first indented so that each entry still starts at the margin.
std::string entryLines(const HelpOverlay::Entry& e, std::size_t width) {
    const std::string line = std::string(e.input) + ": " + e.action;
    if (width == 0) return line + "\n";
    // Wrapping is narrowed by the indent so that an indented line still fits: a width of 40 wraps
    // at 38. Subtracting at most width - 1 keeps the unsigned result from passing below zero, so
    // widths 1 and 2 both wrap at 1.
    constexpr std::size_t Indent = 2;
    const std::string wrapped =
        OverlayLayout::wrap(line, std::max<std::size_t>(width - std::min(width - 1, Indent), 1));
    std::string out;
    for (const char c : wrapped)
        out += c == '\n' ? std::string("\n") + std::string(Indent, ' ') : std::string(1, c);
    return out + "\n";
}

std::string sectionText(const Section& section, std::size_t width) {
    std::string text = std::string("<b>") + section.title + "</b>\n";
    for (const HelpOverlay::Entry& e : section.entries) text += entryLines(e, width);
    return text;
}

// Newlines plus one is the right count only because columns strips the trailing newlines first.
std::size_t lineCount(const std::string& text) {
    return std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

std::string HelpOverlay::helpText() {
    return columns(1, 0).front();
}

std::vector<std::string> HelpOverlay::columns(int count, std::size_t width) {
    const std::vector<Section> all = sections();
    std::vector<std::string> out(std::size_t(std::clamp(count, 1, 2)));
    // Two columns: the keys, the longest section, beside the gestures and the flying keys.
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string& column = out[out.size() == 2 && i == 1 ? 1 : 0];
        // sectionText ends in a newline, so the one added here leaves a blank line between
        // sections.
        if (!column.empty()) column += "\n";
        column += sectionText(all[i], width);
    }
    for (std::string& column : out)
        while (!column.empty() && column.back() == '\n') column.pop_back();
    return out;
}

// The creation order is a contract: Start takes child 0 as the button and child 1 as the panel,
// and fitText takes the panel's first two children as the columns. The click handlers hold a
// reference to the component, which sits on the parent object of both.
HelpOverlay& HelpOverlay::build(GameObject& parent) {
    GameObject& root = parent.createChild("Help Overlay");
    OverlayLayout::box(root, 0.0f, 0.0f, 1.0f, 1.0f);
    HelpOverlay& help = root.addComponent<HelpOverlay>();
    OverlayLayout::button(root, "Help Button", "?", 0.74f, 0.87f, 0.79f, 0.925f,
                          [&help] { help.toggle(); });
    GameObject& panel = root.createChild("Help Panel");
    OverlayLayout::box(panel, 0.5f - PanelWidth * 0.5f, 0.05f, 0.5f + PanelWidth * 0.5f,
                       0.05f + PanelHeight);
    // Nearly opaque: a list this long is read line by line, and the buttons and names under
    // it showed through the lighter shade of the other overlays as a second layer of text.
    panel.addComponent<Image>(glm::vec4(glm::vec3(OverlayLayout::PanelShade), 0.95f));
    panel.addComponent<Button>().onClick.addListener([&help] { help.show(false); });
    for (int column = 0; column < 2; ++column) {
        UiTextLabel& text = OverlayLayout::label(
            panel, "Help Text", column == 0 ? helpText() : std::string(), (1 - TextWidth) * 0.5f,
            (1 - TextHeight) * 0.5f, (1 + TextWidth) * 0.5f, (1 + TextHeight) * 0.5f,
            TextAlignment::UpperLeft);
        text.richText = true;
    }
    panel.setActive(false);
    return help;
}

// Applies the state held in shown_, since a call of show before the panel was found could only
// record it.
void HelpOverlay::Start() {
    Transform& t = transform();
    if (Transform* b = t.child(0)) button_ = &b->gameObject();
    if (Transform* p = t.child(1)) panel_ = &p->gameObject();
    show(shown_);
}

// Leaving the main view closes the panel, and the keys do nothing there. The fit comes before the
// focus test, so a resized screen is laid out again even while the keyboard is held elsewhere. It
// also comes before the key test, so a panel opened by a key is fitted in the next Update.
void HelpOverlay::Update() {
    if (button_) button_->setActive(Globals::cinematicModeStatus == CinematicModeStatus::Inactive);
    if (!Globals::mainScreenView) {
        if (shown_) show(false);
        return;
    }
    const Scene* s = scene();
    const InputSnapshot* input = s ? s->services().input : nullptr;
    if (!input) return;
    if (shown_) fitText(glm::vec2(float(input->screenWidth), float(input->screenHeight)));
    if (KeyboardFocus::held()) return;
    if (input->getKeyDown("h") || input->getKeyDown("f1")) toggle();
}

// Does nothing while the screen size is the one last fitted. The size is recorded only after both
// labels and boxes are found, so a failed lookup is tried again in the next call.
void HelpOverlay::fitText(glm::vec2 screen) {
    if (!panel_ || screen == fittedScreen_) return;
    UiTextLabel* texts[2] = {};
    RectTransform* boxes[2] = {};
    for (int i = 0; i < 2; ++i) {
        Transform* child = panel_->transform().child(i);
        if (!child) return;
        texts[i] = child->gameObject().getComponent<UiTextLabel>();
        boxes[i] = child->gameObject().getComponent<RectTransform>();
        if (!texts[i] || !boxes[i]) return;
    }
    fittedScreen_ = screen;
    // The largest size at which every line fits, on a laptop (two columns side by side read
    // larger than one long one) and on a phone upright (one column reads larger there).
    const glm::vec2 box = screen * glm::vec2(PanelWidth * TextWidth, PanelHeight * TextHeight);
    constexpr float Gap = 0.04f;  // between the columns, of the text's width
    const int base = Globals::FONT_SIZE > 0 ? Globals::FONT_SIZE : 16;
    int bestSize = 0, bestCount = 1;
    std::vector<std::string> best = columns(1, 0);
    // For each column count the size falls from base until the tallest column fits, taking 1.05
    // times the font size per line: at size 16 a box 600 high holds 35 lines. Size 6 is accepted
    // even when the text overflows. Two columns win only with a strictly larger size, so a tie
    // keeps one.
    for (int count = 1; count <= 2; ++count) {
        const float columnWidth = box.x * (1.0f - Gap * float(count - 1)) / float(count);
        for (int size = base; size >= 6; --size) {
            std::vector<std::string> laid =
                columns(count, OverlayLayout::columnsIn(columnWidth, float(size)));
            std::size_t lines = 0;
            for (const std::string& column : laid) lines = std::max(lines, lineCount(column));
            if (float(lines) * 1.05f * float(size) > box.y && size > 6) continue;
            if (size > bestSize) {
                bestSize = size;
                bestCount = count;
                best = std::move(laid);
            }
            break;
        }
    }
    // The anchors are shares of the panel's width. Two columns get 0.48 of the text width each
    // with 0.04 between; with one, the second label is emptied and its box closed to zero width.
    const float x0 = (1 - TextWidth) * 0.5f, x1 = (1 + TextWidth) * 0.5f;
    const float columnShare = (x1 - x0) * (1.0f - Gap * float(bestCount - 1)) / float(bestCount);
    for (int i = 0; i < 2; ++i) {
        texts[i]->text = i < int(best.size()) ? best[std::size_t(i)] : std::string();
        texts[i]->fontSize = bestSize;
        const float left = x0 + float(i) * (columnShare + (x1 - x0) * Gap);
        boxes[i]->anchorMin.x = left;
        boxes[i]->anchorMax.x = i < bestCount ? left + columnShare : left;
    }
}

// A zero fittedScreen_ differs from any real screen size, so the next fitText does not return
// early.
void HelpOverlay::show(bool shown) {
    shown_ = shown;
    fittedScreen_ = glm::vec2(0.0f);  // laid out afresh: the text size may have changed
    if (panel_) panel_->setActive(shown);
}
