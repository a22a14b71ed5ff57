#pragma once
// The main view's help: a panel, toggled by "h", "f1" or the "?" button and closed by a tap
// on it, that lists every gesture and keyboard shortcut of the main view.
//
// Children of the "Help Overlay" object (built by build()):
//   0 "Help Button"   toggles the panel
//   1 "Help Panel"    a button that closes itself; children 0 and 1 "Help Text", the list's
//                     two columns (the second empty where one column reads larger)

#include <glm/vec2.hpp>
#include "platform/scene/Component.h"

#include <span>
#include <string>
#include <vector>

class GameObject;
class UiTextLabel;

class HelpOverlay : public ComponentOf<HelpOverlay> {
public:
    /// One line of the help: what to do and what it does.
    struct Entry {
        const char* input;
        const char* action;
    };
    /// Touch and mouse gestures.
    static std::span<const Entry> gestures();
    /// Keys, with the key names as the input snapshot gives them.
    static std::span<const Entry> shortcuts();
    /// The whole help (rich text), one column, unwrapped.
    static std::string helpText();
    /// The help laid out in `count` columns (1 or 2) of at most `width` characters a line,
    /// rich text, one string a column: an entry too long for a line goes on indented below.
    static std::vector<std::string> columns(int count, std::size_t width);
    /// The panel's share of the screen and the text's share of the panel.
    static constexpr float PanelWidth = 0.7f, PanelHeight = 0.87f;
    static constexpr float TextWidth = 0.94f, TextHeight = 0.96f;
    /// Lays the list out in one or two columns at the largest text size (never larger than
    /// the interface's own) at which every line fits the panel on a screen of this size.
    void fitText(glm::vec2 screen);

    /// Adds a "Help Overlay" object with its button and panel under the parent.
    static HelpOverlay& build(GameObject& parent);

    void Start() override;
    /// Toggles on "h" or "f1" unless a text field holds the keyboard; hides the button in
    /// cinematic mode; closes when the main view is left.
    void Update() override;

    bool isShown() const { return shown_; }
    void show(bool shown);
    void toggle() { show(!shown_); }

private:
    bool shown_ = false;
    GameObject* button_ = nullptr;
    GameObject* panel_ = nullptr;
    glm::vec2 fittedScreen_{0.0f};
};
