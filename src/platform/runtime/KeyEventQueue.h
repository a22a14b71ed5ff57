#pragma once
// The keyboard's events in the order they came, handed to the frames one key at a time.
//
// A frame's input holds sets of keys and a string of typed text, which lose the order of what
// came within the frame. Typed quickly, a key that opens a text field ("/" for the search) and
// the letters after it can come in one frame: the shortcuts would read the letters as commands
// before the field opened. So a key pressed after another in the same frame waits for the
// next frame, with the characters and releases after it: each frame reads its keys knowing
// what the keys before them did.

#include "InputSnapshot.h"

#include <cstddef>
#include <deque>
#include <string>

class KeyEventQueue {
public:
    void press(const KeyName& key) { events_.push_back({Kind::Press, key}); }
    void release(const KeyName& key) { events_.push_back({Kind::Release, key}); }
    /// A typed character, as UTF-8.
    void type(std::string text) { events_.push_back({Kind::Text, std::move(text)}); }
    /// Appends the UTF-8 encoding of a typed code point.
    void typeCodePoint(unsigned int codePoint);

    /// Applies the events that came first to the frame's input, up to the first press of
    /// another key than the first one pressed: that press and all after it stay for the next
    /// frame (presses of one key in a row all count in this frame). Escape also sets the back
    /// key.
    void deliver(InputSnapshot& input);
    /// Nothing waits for a frame.
    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }

private:
    enum class Kind { Press, Release, Text };
    struct Event {
        Kind kind;
        std::string value;  ///< the key's name or the typed text
    };
    std::deque<Event> events_;
};
