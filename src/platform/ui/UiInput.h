#pragma once
// Routes each frame's pointers (the mouse and every touch) to the interface: hit-tests them
// against the active widgets from the topmost down, fires the widgets' events, and tells
// the rest of the program that a gesture belongs to the interface — a button, toggle or
// drop-down held, a slider dragged — through the flags it is given (UiGestureFlags), so the
// camera leaves that gesture alone.
//
// The frame loop runs process() once per frame, after the input snapshot is filled and
// before the scene's components update, and hands named presses from a script to
// pressWidget().

#include "UiRect.h"
#include "UiTree.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

class Button;
class Component;
class Dropdown;
class GameObject;
class Scene;
class Slider;
class Toggle;
struct InputSnapshot;

/// Where the interface writes that a gesture is its own, at the moment it begins and ends.
/// Flags left null are not told.
struct UiGestureFlags {
    bool* buttonHeld = nullptr;     ///< a button, toggle or drop-down is held
    bool* sliderDragged = nullptr;  ///< a slider is being dragged
};

class UiInput {
public:
    /// The flags this input writes from now on.
    void setGestureFlags(UiGestureFlags flags) { flags_ = flags; }

    /// What a press at a point would reach.
    struct Hit {
        GameObject* target = nullptr;  ///< the topmost object that stops presses there
        Component* widget = nullptr;   ///< the button, slider, toggle or drop-down that handles it
        std::optional<int>
            option;  ///< an option row of an open drop-down (widget is the drop-down)
    };

    /// The mouse's pointer id; touches use their finger ids (0 and up).
    static constexpr int MousePointer = -1;

    /// Handles this frame's presses, drags and releases. A mouse press the interface took is
    /// gone from the input afterwards, with a release in the same frame: a click quicker than
    /// a frame on a button is not also a click on what lies under the button.
    void process(Scene& scene, InputSnapshot& input);
    /// An open drop-down list takes the back key (escape, the back gesture) before anything
    /// else can: the list closes and the key is gone from this frame's input, so it neither
    /// leaves the screen nor closes a field. Runs before process(). Whether a list took it.
    bool takeBackKey(Scene& scene, InputSnapshot& input);

    /// A whole press of the active widget with this name (the first in drawing order):
    /// a button is pressed and clicked, a toggle flipped, a drop-down opened or closed.
    /// "NAME=VALUE" sets a value instead: a slider's number, a toggle's on/off (also
    /// 1/0, true/false), a drop-down's option by index or by its text. False, with a
    /// message, when there is no such active widget, it is not interactable or the value
    /// does not fit it.
    bool pressWidget(Scene& scene, const std::string& name, glm::vec2 screenSize,
                     std::string* error);

    /// What a press at a screen point (pixels, y up) would reach among these nodes.
    static Hit hitTest(const std::vector<UiTree::Node>& nodes, glm::vec2 point);

    /// True while any pointer holds a press that began on the interface.
    bool holding() const { return !presses_.empty(); }

private:
    enum class Kind : int {
        Button = 0,
        Slider = 1,
        Toggle = 2,
        Dropdown = 3,
        Option = 4,
        Swallowed = 5
    };
    struct Press {
        int pointer = 0;
        Kind kind = Kind::Swallowed;
        Component* widget = nullptr;   ///< nullptr for a swallowed press
        int option = 0;                ///< the option row pressed (Kind::Option)
        bool holdsButtonFlag = false;  ///< counts for the button-held flag while held
    };

    void begin(int pointer, glm::vec2 point, const std::vector<UiTree::Node>& nodes);
    void move(Press& press, glm::vec2 point, const std::vector<UiTree::Node>& nodes);
    void release(std::size_t index, glm::vec2 point, bool completed,
                 const std::vector<UiTree::Node>& nodes);
    /// Drops presses whose widget left the interface (hidden or destroyed) since last frame.
    void forgetVanished(Scene& scene, const std::vector<UiTree::Node>& nodes);
    /// Clears the flags the finished press held, unless another press still holds them.
    void releaseFlags(const Press& finished) const;
    Press* find(int pointer);

    std::vector<Press> presses_;
    UiGestureFlags flags_;
    void setButtonHeld(bool held) const {
        if (flags_.buttonHeld) *flags_.buttonHeld = held;
    }
    void setSliderDragged(bool dragged) const {
        if (flags_.sliderDragged) *flags_.sliderDragged = dragged;
    }
};
