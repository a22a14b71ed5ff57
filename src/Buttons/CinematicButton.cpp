/*
 * Shows one of three child pictures according to the global cinematic mode, while a press changes
 * only that mode, so the picture follows at the next Update.
 */
#include "Buttons/CinematicButton.h"

#include "Globals.h"
#include "platform/scene/GameObject.h"

void CinematicButton::Start() {
    buttonCinematicInactive = gameObject().child(0);
    buttonCinematicActive = gameObject().child(1);
    buttonCinematicFull = gameObject().child(2);
}

void CinematicButton::Update() {
    const CinematicModeStatus mode = Globals::cinematicModeStatus;
    setActiveIfPresent(buttonCinematicActive, mode == CinematicModeStatus::Active);
    setActiveIfPresent(buttonCinematicFull, mode == CinematicModeStatus::Full);
    setActiveIfPresent(buttonCinematicInactive, mode != CinematicModeStatus::Active &&
                                                    mode != CinematicModeStatus::Full);
}

void CinematicButton::click() {
    // The cycle relies on the states having the values 0 to 2: from 2, (2 + 1) % 3 wraps to 0.
    const int next = (static_cast<int>(Globals::cinematicModeStatus) + 1) % 3;
    Globals::cinematicModeStatus = static_cast<CinematicModeStatus>(next);
}
