#include "KeyEventQueue.h"

void KeyEventQueue::typeCodePoint(unsigned int cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    type(std::move(s));
}

void KeyEventQueue::deliver(InputSnapshot& input) {
    // Presses of the same key in a row all go into one frame, where each counts: five
    // presses of "." in a slow frame must not take five more slow frames to act.
    // The back key stays one a frame: a frame knows only whether it was pressed.
    std::string first;
    while (!events_.empty()) {
        Event& e = events_.front();
        if (e.kind == Kind::Press) {
            if (!first.empty() && (first != e.value || first == "escape")) break;
            first = e.value;
            input.pressKey(e.value);
        } else if (e.kind == Kind::Release) {
            input.releaseKey(e.value);
        } else {
            input.textTyped += e.value;
        }
        events_.pop_front();
    }
}
