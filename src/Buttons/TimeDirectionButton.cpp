/*
 * Clicks on either picture reach the same static click(), which flips the sign of
 * Globals::timeDirection, and Update picks the picture from that sign each frame. The direction is
 * held only in Globals, so a change made elsewhere shows up as well.
 */
#include "TimeDirectionButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace {

void bindClick(GameObject* picture) {
    if (!picture) return;
    // A picture without a Button is still shown and hidden, but takes no clicks.
    if (auto* button = picture->getComponent<Button>())
        button->onClick.addListener([] { TimeDirectionButton::click(); });
}

}  // namespace

void TimeDirectionButton::Start() {
    buttonForward = gameObject().child(0);
    buttonBackward = gameObject().child(1);
    bindClick(buttonForward);
    bindClick(buttonBackward);
}

void TimeDirectionButton::Update() {
    const bool hidden = Globals::cinematicModeStatus == CinematicModeStatus::Full ||
                        Globals::timeLock || Globals::fastforward;
    // Both comparisons are strict, so a direction of 0 would show neither picture.
    setActiveIfPresent(buttonForward, !hidden && Globals::timeDirection > 0);
    setActiveIfPresent(buttonBackward, !hidden && Globals::timeDirection < 0);
}

void TimeDirectionButton::click() {
    Globals::timeDirection = -Globals::timeDirection;
    if (Globals::timeDirection < 0) {
        // Windows are searched forwards in time only; a date behind us would be misleading.
        Globals::nextLaunchWindowDate = DateTime::minValue();
        Globals::nextLaunchWindowEnd = DateTime::minValue();
    } else if (Universe::spaceCameraComponent && Universe::spaceCameraComponent->target) {
        // Runs after the sign has been flipped; without a camera target the window dates keep
        // their previous values.
        Utils::calculateNextLaunchWindow();
    }
}
