#pragma once
// What the page sees of the user, added to each frame's input snapshot: the canvas's touches
// (through the html5 touch callbacks, never the browser's mouse emulation), the mouse and
// wheel, text from the page's hidden text field (which brings up a phone's on-screen
// keyboard) and the browser's back gesture as the back key. It also keeps the canvas at the
// size it is shown at, in device pixels, so the picture stays sharp on a 3x screen and
// follows rotation and resizes.
//
// Positions arrive in CSS pixels from the canvas's top-left corner; the snapshot takes
// device pixels from the bottom-left, like the desktop's.

#include "platform/runtime/InputSnapshot.h"

#include <deque>

class BrowserInput {
public:
    /// Registers the callbacks on the page's canvas ("#canvas").
    void attach();

    /// Resizes the canvas when its shown size or the pixel ratio changed, then adds what
    /// happened since the last frame to the snapshot (after the window's own events).
    void fill(InputSnapshot& input);

    /// A text field of the program holds the keyboard: the page's text field takes the
    /// focus (and a phone shows its keyboard) while this is true.
    void setKeyboardWanted(bool wanted);

    /// Device pixels per CSS pixel, as of the last fill().
    double pixelRatio() const { return pixelRatio_; }

    /// One finger's change, in the order the page reported it.
    struct TouchEvent {
        enum class Kind { Start, Move, End, Cancel } kind;
        int fingerId;
        double cssX, cssY;  ///< CSS pixels from the canvas's top-left corner
    };
    /// The page's touch callbacks land here; public so a test can feed the same queue.
    void queue(const TouchEvent& event) { pending_.push_back(event); }
    /// Applies the queued touch events to the snapshot's touches. A finger that began this
    /// frame and ends in the same frame keeps its end (and every later event) for the next
    /// frame, so a quick tap is still seen as Began, then Ended.
    static void applyTouches(std::deque<TouchEvent>& pending, InputSnapshot& input,
                             double pixelRatio, int screenHeight);

    // Mouse state written by the page's mouse callbacks.
    struct Mouse {
        bool present = false;
        double cssX = 0, cssY = 0;
        bool down[3] = {false, false, false};
        bool up[3] = {false, false, false};
        bool held[3] = {false, false, false};
        double wheelY = 0;  ///< wheel steps, positive away from the user
    };
    Mouse& mouse() { return mouse_; }

private:
    std::deque<TouchEvent> pending_;
    Mouse mouse_;
    double pixelRatio_ = 1.0;
    bool keyboardWanted_ = false;
};
