#pragma once
// The main view's time-direction button: its forward or backward picture shows which way
// time runs, and a press reverses it. No launch window is offered while time runs
// backwards; running forwards again recomputes the window.

#include "platform/scene/Component.h"

class GameObject;

class TimeDirectionButton : public ComponentOf<TimeDirectionButton> {
public:
    GameObject* buttonForward = nullptr;   ///< child 0, shown while time runs forwards
    GameObject* buttonBackward = nullptr;  ///< child 1, shown while time runs backwards

    /// Takes the two pictures and binds a click on either one's Button to click().
    void Start() override;
    /// Hides both pictures in full cinematic mode, while the time is locked or
    /// fast-forwarding; otherwise shows the one for the current direction.
    void Update() override;

    /// Negates Globals::timeDirection. Backwards clears the next launch window; forwards,
    /// with a camera target, recomputes it for the chosen origin and destination.
    static void click();
};
