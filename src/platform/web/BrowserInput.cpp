/*
 * Collects the browser's touch, mouse and wheel events as they arrive and hands them to the
 * program once a frame as an InputSnapshot. attach() registers the canvas callbacks, which reach
 * the object through their user pointer and just store what happened. fill() then sizes the
 * canvas, converts CSS pixels with y down into drawn pixels with y up, and empties what was
 * stored. Touches wait in a queue that applyTouches() replays in order, sometimes keeping a
 * remainder for the next frame. Outside Emscripten, fill() does nothing but replay that queue.
 */
#include "BrowserInput.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>

namespace {

const char* const CanvasSelector = "#canvas";

// Typed text and the back gesture are gathered by the page (index.html) between frames.
EM_JS(char*, takeTypedText, (), {
    var text = Module["takeTypedText"] ? Module["takeTypedText"]() : "";
    return allocateUTF8(text);
});
EM_JS(int, takeBackRequest, (), {
    return Module["takeBackRequest"] ? (Module["takeBackRequest"]() ? 1 : 0) : 0;
});
EM_JS(void, focusKeyboard, (int wanted), {
    if (Module["setKeyboardWanted"]) Module["setKeyboardWanted"](!!wanted);
});

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<BrowserInput*>(user);
    using Kind = BrowserInput::TouchEvent::Kind;
    Kind kind = Kind::Move;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: kind = Kind::Start; break;
        case EMSCRIPTEN_EVENT_TOUCHEND: kind = Kind::End; break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: kind = Kind::Cancel; break;
        default: kind = Kind::Move; break;
    }
    // The event's own time (on the page's clock) is when the finger touched or left the
    // screen, however late a busy page runs the callback: a quick tap stays quick.
    const double now = e->timestamp > 0 ? e->timestamp : emscripten_get_now();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists all current touches, including fingers that did nothing; queuing those
        // would give them false moves.
        if (!t.isChanged) continue;
        self->queue({kind, int(t.identifier), double(t.targetX), double(t.targetY), now});
    }
    // Handled: no scrolling, no zooming of the page and no emulated mouse events.
    return EM_TRUE;
}

int buttonIndex(unsigned short button) {
    // The page numbers the middle button 1 and the right one 2; the snapshot swaps them.
    if (button == 1) return 2;
    if (button == 2) return 1;
    // Further buttons give -1, which keeps onMouse() from indexing outside the three-button
    // arrays.
    return button == 0 ? 0 : -1;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    BrowserInput::Mouse& m = static_cast<BrowserInput*>(user)->mouse();
    m.present = type != EMSCRIPTEN_EVENT_MOUSELEAVE;
    m.cssX = e->targetX;
    m.cssY = e->targetY;
    const int b = buttonIndex(e->button);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && b >= 0) {
        // down and held are kept apart so that a click shorter than a frame is not lost: after
        // press and release, down and up are both set while held is false.
        m.down[b] = true;
        m.held[b] = true;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && b >= 0) {
        m.up[b] = true;
        m.held[b] = false;
    }
    // True suppresses the browser's default action; plain moves leave it in place.
    return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // One notch of a wheel is about 100 pixels (or 3 lines) in every browser.
    double steps = e->deltaY;
    if (e->deltaMode == DOM_DELTA_PIXEL) steps /= 100.0;
    else if (e->deltaMode == DOM_DELTA_LINE) steps /= 3.0;
    // The page's deltaY grows downward, so it is subtracted: 200 pixels of downward scrolling
    // becomes -2 steps. Several events in a frame add up.
    static_cast<BrowserInput*>(user)->mouse().wheelY -= steps;
    return EM_TRUE;
}

}  // namespace

// The callbacks keep this pointer, so the object must stay alive and at the same address while
// they are registered.
void BrowserInput::attach() {
    emscripten_set_touchstart_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(CanvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(CanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(CanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(CanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_mouseenter_callback(CanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(CanvasSelector, this, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(CanvasSelector, this, EM_TRUE, onWheel);
}

void BrowserInput::setKeyboardWanted(bool wanted) {
    // Calls into the page are made on a change, so this can be called each frame.
    if (wanted == keyboardWanted_) return;
    keyboardWanted_ = wanted;
    focusKeyboard(wanted ? 1 : 0);
}

void BrowserInput::fill(InputSnapshot& input) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
    pixelRatio_ = drawnPixelRatio(emscripten_get_device_pixel_ratio());
    // A canvas 400.5 CSS pixels wide at ratio 2 is drawn 801 wide. At least 1 pixel is kept when
    // the element has no size.
    const int width = std::max(1, int(std::lround(cssWidth * pixelRatio_)));
    const int height = std::max(1, int(std::lround(cssHeight * pixelRatio_)));
    int shownWidth = 0, shownHeight = 0;
    emscripten_get_canvas_element_size(CanvasSelector, &shownWidth, &shownHeight);
    // Setting a canvas's size clears it, even to the same value, so it is done on a real change.
    if (width != shownWidth || height != shownHeight)
        emscripten_set_canvas_element_size(CanvasSelector, width, height);
    input.screenWidth = width;
    input.screenHeight = height;
    input.pixelRatio = float(pixelRatio_);

    // Comes after the sizing, because flipping y needs this frame's height and ratio.
    applyTouches(pending_, input, pixelRatio_, height, pressedAtMs_);

    input.mousePresent = mouse_.present;
    input.mousePosition = glm::vec2(float(mouse_.cssX * pixelRatio_),
                                    float(height - mouse_.cssY * pixelRatio_));
    // down and up report a single frame's change and are cleared once copied; held lasts until the
    // button is released.
    for (int b = 0; b < 3; ++b) {
        input.mouseDown[b] = mouse_.down[b];
        input.mouseUp[b] = mouse_.up[b];
        input.mouseHeld[b] = mouse_.held[b];
        mouse_.down[b] = mouse_.up[b] = false;
    }
    input.scroll.y += float(mouse_.wheelY);
    mouse_.wheelY = 0;

    if (char* typed = takeTypedText()) {
        input.textTyped += typed;
        std::free(typed);
    }
    if (takeBackRequest()) {
        // Pressed and released within one frame, so the key does not stay held.
        input.pressKey("escape");
        input.releaseKey("escape");
    }
}
#else
void BrowserInput::attach() {}
void BrowserInput::setKeyboardWanted(bool wanted) { keyboardWanted_ = wanted; }
// The caller must have set screenHeight already, since it is used here to flip y.
void BrowserInput::fill(InputSnapshot& input) {
    applyTouches(pending_, input, pixelRatio_, input.screenHeight, pressedAtMs_);
}
#endif

double BrowserInput::drawnPixelRatio(double devicePixelRatio) {
    // Written as a negation so that NaN also ends up as 1.0, along with ratios of 1 or less.
    if (!(devicePixelRatio > 1.0)) return 1.0;
    return std::min(devicePixelRatio, MaxPixelRatio);
}

void BrowserInput::applyTouches(std::deque<TouchEvent>& pending, InputSnapshot& input,
                                double pixelRatio, int screenHeight,
                                std::map<int, double>& pressedAtMs) {
    // Seconds since the finger came down: pressed at 1000 ms and now at 1250 ms gives 0.25.
    // Without a known press time it gives -1, and a clock running backwards counts as 0.
    auto held = [&pressedAtMs](const TouchEvent& e) {
        auto at = pressedAtMs.find(e.fingerId);
        return at == pressedAtMs.end() ? -1.0f : float(std::max(0.0, e.timeMs - at->second) / 1000.0);
    };
    auto find = [&input](int id) -> Touch* {
        for (Touch& t : input.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    while (!pending.empty()) {
        const TouchEvent& e = pending.front();
        const glm::vec2 position(float(e.cssX * pixelRatio),
                                 float(screenHeight - e.cssY * pixelRatio));
        Touch* touch = find(e.fingerId);
        if (e.kind == TouchEvent::Kind::Start) {
            // The same finger lifted and came down again within one frame: the lift is
            // this frame's news, the new press the next frame's.
            if (touch) break;
            Touch t;
            t.fingerId = e.fingerId;
            t.position = position;
            t.phase = TouchPhase::Began;
            t.heldSeconds = 0.0f;
            pressedAtMs[e.fingerId] = e.timeMs;
            input.touches.push_back(t);
        } else if (!touch) {
            // A finger the program never saw come down (it began before the page listened).
        } else if (e.kind == TouchEvent::Kind::Move) {
            // Added before position is overwritten, so several moves in one frame sum up: x from
            // 10 to 14 to 20 gives 10. A touch that began this frame stays Began.
            touch->deltaPosition += position - touch->position;
            touch->position = position;
            touch->heldSeconds = held(e);
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
        } else {
            // A tap that starts and ends between two frames shows as Began now; its lift, and
            // whatever is queued behind it, waits for the next call. That relies on the touch no
            // longer being Began by then.
            if (touch->phase == TouchPhase::Began) break;
            touch->deltaPosition += position - touch->position;
            touch->position = position;
            touch->heldSeconds = held(e);
            // Erased after held() has read the press time for the final duration.
            pressedAtMs.erase(e.fingerId);
            touch->phase =
                e.kind == TouchEvent::Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        pending.pop_front();
    }
}
