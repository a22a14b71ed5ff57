#pragma once
// Input from a script file instead of a window: each line names a frame and what a person
// does then (a tap, a drag, a pinch, a key, a press of a named widget). The format is
// documented in docs/CLI.md. Coordinates are pixels, origin bottom-left, y up.

#include "InputSnapshot.h"

#include <optional>
#include <string>
#include <vector>

class ScriptedInput {
public:
    struct Event {
        int frame = 0;     ///< frame index, 0-based, at which the event starts
        std::string kind;  ///< "tap", "drag", "pinch", "mouse", "scroll", "key", "keydown",
                           ///< "keyup", "back", "quit", "widget", "text"
        std::vector<std::string> args;  ///< the words after the kind, quotes removed
        int line = 0;                   ///< line in the file, 1-based, for messages
    };

    /// Parses the script; none with a message "line N: …" on the first malformed entry.
    static std::optional<ScriptedInput> parse(const std::string& text, std::string* error);
    /// Reads and parses a file; messages start with the path.
    static std::optional<ScriptedInput> load(const std::string& path, std::string* error);

    /// Applies this frame's events on top of the snapshot's held state (call after
    /// snapshot.beginFrame()). Frames must be filled in increasing order for touches to
    /// carry their movement from one frame to the next; each frame then costs only the events
    /// acting on it. Not to be called from two threads at once.
    void fill(int frame, InputSnapshot& snapshot) const;
    /// Widget presses for this frame ("widget NAME"), in file order, for the interface layer.
    std::vector<std::string> widgetPresses(int frame) const;
    /// The last frame on which any event still acts (a drag's release, a key's release);
    /// -1 for an empty script.
    int lastFrame() const;
    const std::vector<Event>& events() const { return events_; }

private:
    enum class Action : int {
        Tap = 0,
        Drag = 1,
        Pinch = 2,
        MouseDown = 3,
        MouseMove = 4,
        MouseUp = 5,
        Scroll = 6,
        Key = 7,
        KeyDown = 8,
        KeyUp = 9,
        Back = 10,
        Quit = 11,
        Widget = 12,
        Text = 13,
    };

    /// One event with its frame span worked out: start..end inclusive.
    struct Gesture {
        Action action = Action::Back;
        int start = 0;
        int end = 0;
        int steps = 1;                ///< frames of movement of a drag or pinch
        glm::vec2 from{0.0f};         ///< pixels: touch or mouse position, drag start, pinch centre
        glm::vec2 to{0.0f};           ///< pixels: drag end; scroll steps for a scroll
        float fromSeparation = 0.0f;  ///< pixels between the two pinch fingers at the start
        float toSeparation = 0.0f;    ///< and at the end
        int button = 0;               ///< MouseButton as int
        std::string name;             ///< key, widget or typed text
        int fingers[2] = {0, 1};      ///< finger ids of the touches this gesture makes
    };

    static std::optional<Gesture> toGesture(const Event& event, std::string* error);
    void assignFingers();
    void index();
    void applyTouch(const Gesture& g, int frame, InputSnapshot& snapshot) const;

    std::vector<Event> events_;
    std::vector<Gesture> gestures_;  ///< one per event, same order
    std::vector<size_t> byStart_;    ///< gesture indices by start frame, file order within one
    // Where fill() has got to: the next gesture to start and those started and not yet ended.
    mutable size_t cursor_ = 0;
    mutable std::vector<size_t> active_;
    mutable int lastFilled_ = -1;
};
