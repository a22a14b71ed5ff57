#pragma once
// Which text field of the interface holds the keyboard. While one does, keys are typing for
// that field: the shortcuts, the camera's keys and the back key leave them alone.

#include <cstddef>
#include <string>

class GameObject;
struct InputSnapshot;

class KeyboardFocus {
public:
    KeyboardFocus() = delete;

    /// Fields that take the keyboard update after every other component, so a key that
    /// closes a field (escape, enter) is still seen as typing by everything else that frame.
    static constexpr int ExecutionOrderTextEntry = 100;

    /// Some field holds the keyboard and is on the screen. A field whose screen was left
    /// (its object inactive) holds it for when it is shown again, but meanwhile the back key
    /// and the shortcuts work: hidden, nothing can close it.
    static bool held();
    /// This field holds it.
    static bool heldBy(const void* owner) { return owner && owner_ == owner; }
    /// The field takes the keyboard, from any field that had it; `shownBy` is the object
    /// whose being active shows the field (none: always shown).
    static void take(const void* owner, const GameObject* shownBy = nullptr) {
        owner_ = owner;
        shownBy_ = shownBy;
    }
    /// The field gives the keyboard back; nothing when another field holds it.
    static void release(const void* owner) {
        if (owner_ != owner) return;
        owner_ = nullptr;
        shownBy_ = nullptr;
    }

    /// Applies one frame's typing to a text: the typed characters are appended (control
    /// characters dropped), "backspace" removes the last character (a whole UTF-8 sequence).
    /// The text never grows beyond maxBytes. Returns whether the text changed.
    static bool applyTyping(std::string& text, const InputSnapshot& input, std::size_t maxBytes);

    /// No field holds the keyboard: where a run starts.
    static void reset() { owner_ = nullptr; }

private:
    static inline const void* owner_ = nullptr;
    static inline const GameObject* shownBy_ = nullptr;
};
