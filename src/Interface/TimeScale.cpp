/*
 * Keeps the label in step with the signed time speed, rewriting it only when that differs from
 * storedTimeScale.
 */
#include "TimeScale.h"

#include "Globals.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

int64_t TimeScale::signedTimeScale() {
    return Globals::timeScale * Globals::timeDirection;
}

void TimeScale::Start() {
    textTimeScale = gameObject().getComponent<UiTextLabel>();
    show();
}

void TimeScale::Update() {
    if (Globals::cinematicModeStatus == CinematicModeStatus::Full) {
        if (textTimeScale) textTimeScale->text.clear();
        storedTimeScale = 0;
        return;
    }
    if (signedTimeScale() != storedTimeScale) show();
}

// Stores the value even without a label, so Update does not call this again each frame.
void TimeScale::show() {
    storedTimeScale = signedTimeScale();
    if (textTimeScale) textTimeScale->text = compositeFormat("Time speed x {0}", {storedTimeScale});
}
