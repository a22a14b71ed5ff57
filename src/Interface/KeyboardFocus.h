#pragma once
// Which text field of the interface holds the keyboard. While one does, keys are typing for
// that field: the shortcuts, the camera's keys and the back key leave them alone.

#include <cstddef>
#include <string>

struct InputSnapshot;

class KeyboardFocus {
public:
    KeyboardFocus() = delete;

    /// Fields that take the keyboard update after every other component, so a key that
    /// closes a field (escape, enter) is still seen as typing by everything else that frame.
    static constexpr int ExecutionOrderTextEntry = 100;

    /// Some field holds the keyboard.
    static bool held() { return owner_ != nullptr; }
    /// This field holds it.
    static bool heldBy(const void* owner) { return owner && owner_ == owner; }
    /// The field takes the keyboard, from any field that had it.
    static void take(const void* owner) { owner_ = owner; }
    /// The field gives the keyboard back; nothing when another field holds it.
    static void release(const void* owner) {
        if (owner_ == owner) owner_ = nullptr;
    }

    /// Applies one frame's typing to a text: the typed characters are appended (control
    /// characters dropped), "backspace" removes the last character (a whole UTF-8 sequence).
    /// The text never grows beyond maxBytes. Returns whether the text changed.
    static bool applyTyping(std::string& text, const InputSnapshot& input, std::size_t maxBytes);

private:
    static inline const void* owner_ = nullptr;
};
