// The camera's gestures: one-finger drags and taps, two-finger pinches, mouse drags, clicks
// and wheel, and the keys that spin and zoom the view.

#include "SpaceCamera.h"

#include "Globals.h"
#include "Interface/KeyboardFocus.h"
#include "SpaceObjects/Universe.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace {

constexpr float KeyAzimuthStep = 0.0008f;  // radians per frame, added per key press
constexpr float KeyZoomStep = 0.000768f;   // zoom factor − 1 per frame, added per key press
constexpr float KeyTiltStep = 0.02f;       // radians per frame while an up/down arrow is held
constexpr float PixelsPerRadian = 200.0f;
constexpr float MinPinchSeparation = 10.0f;  // pixels: closer fingers zoom as if this far apart

/// The presses this frame of any of the keys: each adds its step.
int presses(const InputSnapshot& input, std::initializer_list<const char*> keys) {
    int n = 0;
    for (const char* k : keys) n += input.getKeyPresses(k);
    return n;
}

/// How long the finger has been down, in clock ticks: by the platform's event times when it
/// gives them, otherwise since the frame that saw it come down.
int64_t pressedFor(const Touch& touch, int64_t now) {
    if (touch.heldSeconds >= 0.0f)
        return int64_t(double(touch.heldSeconds) * double(DateTime::TicksPerSecond));
    return now - Globals::timeClickTicks;
}

}  // namespace

int64_t SpaceCamera::nowTicks() const {
    const Scene* s = scene();
    if (s && s->services().clock) return s->services().clock->nowTicks();
    return Globals::newTime;
}

void SpaceCamera::checkTouchInput() {
    const Scene* s = scene();
    const InputSnapshot* in = s ? s->services().input : nullptr;
    if (!in) return;
    // The same gesture must not also drive the camera while the interface owns it.
    if (Globals::movingSlider || Globals::pressingButton || Globals::selectLaunchWindow ||
        !Globals::mainScreenView) {
        touchPressSeen = mousePressSeen = false;
        return;
    }
    const InputSnapshot& input = *in;
    const int64_t now = nowTicks();

    if (input.touchCount() == 1) {
        const Touch& touch = input.touches[0];
        switch (touch.phase) {
            case TouchPhase::Began:
                posx = touch.position.x;
                posy = touch.position.y;
                Globals::timeClickTicks = now;
                touchPressSeen = true;
                break;
            case TouchPhase::Moved:
                if (pressedFor(touch, now) >= TIME_DRAG_TICKS) dragTo(touch.position);
                break;
            case TouchPhase::Ended:
                if (touchPressSeen && pressedFor(touch, now) < TIME_DRAG_TICKS)
                    tapAt(touch.position);
                touchPressSeen = false;
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
    } else if (input.touchCount() == 2) {
        Globals::selectedLagrangePoint = LagrangePoint::None;
        const Touch& a = input.touches[0];
        const Touch& b = input.touches[1];
        const float previous =
            glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float current = glm::length(a.position - b.position);
        if (!Globals::cockpitMode)
            zoom(std::max(current, MinPinchSeparation) / std::max(previous, MinPinchSeparation));
    }

    // Keys set speeds that last: the view keeps turning or zooming until the opposite key.
    // Letters and arrows typed into a text field are the field's.
    if (KeyboardFocus::held()) {
    } else {
        Vaz += KeyAzimuthStep * float(presses(input, {"d", "right"}) - presses(input, {"a", "left"}));
        Vzoom += KeyZoomStep * float(presses(input, {"w", "plus", "pageup"}) -
                                     presses(input, {"s", "minus", "pagedown"}));
    }
    if (!KeyboardFocus::held() && input.getKey("up") != input.getKey("down")) {
        Globals::selectedLagrangePoint = LagrangePoint::None;
        rotateCamera(input.getKey("up") ? KeyTiltStep : -KeyTiltStep, 0.0f);
    }

    const glm::vec2 pointer = input.mousePosition;
    if (input.getMouseButtonDown(MouseButton::Left)) {
        posx = pointer.x;
        posy = pointer.y;
        Globals::timeClickTicks = now;
        mousePressSeen = true;
    }
    if (input.getMouseButton(MouseButton::Left)) {
        Globals::selectedLagrangePoint = LagrangePoint::None;
        if (now - Globals::timeClickTicks >= TIME_DRAG_TICKS) dragTo(pointer);
    }
    if (input.getMouseButtonUp(MouseButton::Left)) {
        if (mousePressSeen && now - Globals::timeClickTicks < TIME_DRAG_TICKS) tapAt(pointer);
        mousePressSeen = false;
    }

    if (input.scroll.y != 0) {
        Globals::selectedLagrangePoint = LagrangePoint::None;
        if (!Globals::cockpitMode) {
            const float step = std::clamp(input.scroll.y, -10.0f, 10.0f) / 50.0f + 1.0f;
            zoom(step * step * step);
            doubleClick = false;
            Globals::movingCamera = false;
        }
    }
}

void SpaceCamera::dragTo(const glm::vec2& p) {
    rotateCamera((p.y - posy) / -PixelsPerRadian, (p.x - posx) / PixelsPerRadian);
    posx = p.x;
    posy = p.y;
    Globals::selectedLagrangePoint = LagrangePoint::None;
}

void SpaceCamera::tapAt(const glm::vec2& screenPoint) {
    // A fingertip's reach, in the screen's own pixels.
    const Scene* s = scene();
    const float ratio = s && s->services().input ? s->services().input->pixelRatio : 1.0f;
    GameObject* object = Universe::FindNearestObject(screenPoint, TAP_REACH_POINTS * ratio);
    if (!object) return;
    if (Globals::selectSpaceshipTarget) {
        setSpaceshipDestination(*object);
        Globals::selectSpaceshipTarget = false;
    } else {
        selectNewTarget(object);
    }
}
