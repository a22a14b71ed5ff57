#pragma once
// What the page sees of the user, added to each frame's input snapshot: the canvas's touches
// (through the html5 touch callbacks, never the browser's mouse emulation), the mouse and
// wheel, text from the page's hidden text field (which brings up a phone's on-screen
// keyboard) and the browser's back gesture as the back key. It also keeps the canvas at the
// size it is shown at, in drawn pixels (device pixels up to twice the CSS pixels), so the
// picture stays sharp and follows rotation and resizes.
//
// Positions arrive in CSS pixels from the canvas's top-left corner; the snapshot takes
// device pixels from the bottom-left, like the desktop's.

#include "platform/runtime/InputSnapshot.h"

#include <deque>
#include <map>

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

    /// Drawn pixels per CSS pixel, as of the last fill().
    double pixelRatio() const { return pixelRatio_; }

    /// The canvas is drawn at no more than twice its CSS size. A phone's 3x screen shows no
    /// more detail to the eye at arm's length than at 2x, and 3x costs 2.25 times the pixels
    /// of every frame (a software renderer's frame rate falls by as much).
    static constexpr double MaxPixelRatio = 2.0;
    /// Drawn pixels per CSS pixel for a screen of this device pixel ratio: at least 1, at
    /// most MaxPixelRatio.
    static double drawnPixelRatio(double devicePixelRatio);

    /// One finger's change, in the order the page reported it.
    struct TouchEvent {
        enum class Kind { Start, Move, End, Cancel } kind;
        int fingerId;
        double cssX, cssY;  ///< CSS pixels from the canvas's top-left corner
        double timeMs = 0;  ///< when the page reported it, milliseconds on the page's clock
    };
    /// The page's touch callbacks land here; public so a test can feed the same queue.
    void queue(const TouchEvent& event) { pending_.push_back(event); }
    /// Applies the queued touch events to the snapshot's touches. A finger that began this
    /// frame and ends in the same frame keeps its end (and every later event) for the next
    /// frame, so a quick tap is still seen as Began, then Ended. Each touch's heldSeconds
    /// comes from the events' times; pressedAtMs keeps when each finger came down.
    static void applyTouches(std::deque<TouchEvent>& pending, InputSnapshot& input,
                             double pixelRatio, int screenHeight,
                             std::map<int, double>& pressedAtMs);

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
    std::map<int, double> pressedAtMs_;
    Mouse mouse_;
    double pixelRatio_ = 1.0;
    bool keyboardWanted_ = false;
};
