#pragma once
// The main view's time-lock button: while locked, the time-scale slider leaves the speed
// alone. Its locked or unlocked picture shows the state; a press toggles it.

#include "platform/scene/Component.h"

class GameObject;

class TimeLockButton : public ComponentOf<TimeLockButton> {
public:
    GameObject* buttonLocked = nullptr;    ///< child 0, shown while locked
    GameObject* buttonUnlocked = nullptr;  ///< child 1, shown while unlocked

    /// Takes the two pictures and binds a click on either one's Button to click().
    void Start() override;
    /// Hides both pictures in full cinematic mode or while fast-forwarding; otherwise shows
    /// the one for the current state.
    void Update() override;

    /// Toggles Globals::timeLock.
    static void click();
};
