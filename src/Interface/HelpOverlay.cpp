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

std::string HelpOverlay::helpText() {
    std::string text = "<b>Gestures</b>\n";
    for (const Entry& e : Gestures) text += std::string(e.input) + ": " + e.action + "\n";
    text += "\n<b>Keys</b>\n";
    for (const Entry& e : Shortcuts) text += std::string(e.input) + ": " + e.action + "\n";
    text += "\n<b>Flying a spacecraft</b>\n";
    for (const FlightShortcuts::Entry& e : FlightShortcuts::entries())
        text += std::string(e.input) + ": " + e.action + "\n";
    return text;
}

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
    UiTextLabel& text = OverlayLayout::label(panel, "Help Text", helpText(), (1 - TextWidth) * 0.5f,
                                             (1 - TextHeight) * 0.5f, (1 + TextWidth) * 0.5f,
                                             (1 + TextHeight) * 0.5f, TextAlignment::UpperLeft);
    text.richText = true;
    panel.setActive(false);
    return help;
}

void HelpOverlay::Start() {
    Transform& t = transform();
    if (Transform* b = t.child(0)) button_ = &b->gameObject();
    if (Transform* p = t.child(1)) panel_ = &p->gameObject();
    show(shown_);
}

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

void HelpOverlay::fitText(glm::vec2 screen) {
    Transform* child = panel_ ? panel_->transform().child(0) : nullptr;
    UiTextLabel* text = child ? child->gameObject().getComponent<UiTextLabel>() : nullptr;
    if (!text) return;
    // Every line of the list inside the panel's text box, on a laptop and on a phone alike:
    // the text takes the interface's size unless the box is too small for it.
    size_t lines = 1, longest = 0, current = 0;
    for (const char c : text->plainText()) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    const glm::vec2 box = screen * glm::vec2(PanelWidth * TextWidth, PanelHeight * TextHeight);
    const float byHeight = box.y / (float(lines) * 1.05f);
    const float byWidth = box.x / (float(std::max<size_t>(longest, 1)) * 0.62f);
    const int base = Globals::FONT_SIZE > 0 ? Globals::FONT_SIZE : 16;
    text->fontSize = std::max(6, std::min(base, int(std::min(byHeight, byWidth))));
}

void HelpOverlay::show(bool shown) {
    shown_ = shown;
    if (panel_) panel_->setActive(shown);
}
