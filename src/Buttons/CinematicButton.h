#pragma once
// The on-screen switch of cinematic mode (the C key's twin, for touch): one picture per
// state, the one for the current state shown; a press moves to the next state.
//
// Scene contract: children 0 buttonCinematicInactive, 1 buttonCinematicActive,
// 2 buttonCinematicFull.

#include "platform/scene/Component.h"

class GameObject;

class CinematicButton : public ComponentOf<CinematicButton> {
public:
    GameObject* buttonCinematicInactive = nullptr;
    GameObject* buttonCinematicActive = nullptr;
    GameObject* buttonCinematicFull = nullptr;

    void Start() override;
    /// Shows exactly the picture of Globals::cinematicModeStatus.
    void Update() override;
    /// Inactive → Active → Full → Inactive.
    static void click();
};
