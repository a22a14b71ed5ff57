#pragma once
// Input from a script file instead of a window: each line names a frame and an event.
// The format is documented in docs/CLI.md.

#include "InputSnapshot.h"

#include <optional>
#include <string>
#include <vector>

class ScriptedInput {
public:
    struct Event {
        int frame = 0;             ///< frame index, 0-based, at which the event happens
        std::string kind;          ///< "tap", "down", "move", "up", "drag", "scroll", "key", "keydown", "keyup", "back", "quit", "widget"
        std::vector<std::string> args;
        int line = 0;              ///< line in the file, for messages
    };

    /// Parses the script; none with a message naming the line on a malformed entry.
    static std::optional<ScriptedInput> parse(const std::string& text, std::string* error);
    static std::optional<ScriptedInput> load(const std::string& path, std::string* error);

    /// Fills the snapshot for this frame (after snapshot.beginFrame()).
    void fill(int frame, InputSnapshot& snapshot);
    /// Widget presses for this frame ("widget NAME"), for the interface layer.
    std::vector<std::string> widgetPresses(int frame) const;
    /// The last frame that has an event.
    int lastFrame() const;
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    std::vector<Event> pending_;  ///< multi-frame gestures expanded on parse
};
