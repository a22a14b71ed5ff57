/*
 * The lock lives in Globals::timeLock alone: a click on either picture flips it, and Update
 * chooses the picture from it each frame.
 */
#include "TimeLockButton.h"

#include "Globals.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace {

void bindClick(GameObject* picture) {
    if (!picture) return;
    if (auto* button = picture->getComponent<Button>())
        button->onClick.addListener([] { TimeLockButton::click(); });
}

}  // namespace

void TimeLockButton::Start() {
    buttonLocked = gameObject().child(0);
    buttonUnlocked = gameObject().child(1);
    bindClick(buttonLocked);
    bindClick(buttonUnlocked);
}

void TimeLockButton::Update() {
    const bool hidden =
        Globals::cinematicModeStatus == CinematicModeStatus::Full || Globals::fastforward;
    // The two conditions exclude each other, so at most one picture is active; hiding both leaves
    // the lock itself unchanged.
    setActiveIfPresent(buttonLocked, !hidden && Globals::timeLock);
    setActiveIfPresent(buttonUnlocked, !hidden && !Globals::timeLock);
}

void TimeLockButton::click() {
    Globals::timeLock = !Globals::timeLock;
}
