#pragma once
// The flown spacecraft's view toggle: visible → cockpit (hidden) → hidden → visible for
// models with a cockpit, visible → hidden → visible for the Falcon Heavy.
//
// Scene contract: children 0 buttonSpaceshipCockpit, 1 buttonHideSpaceship,
// 2 buttonShowSpaceship.

#include "platform/scene/Component.h"

class GameObject;

class HideSpaceshipButton : public ComponentOf<HideSpaceshipButton> {
public:
    GameObject* buttonSpaceshipCockpit = nullptr;
    GameObject* buttonHideSpaceship = nullptr;
    GameObject* buttonShowSpaceship = nullptr;

    void Start() override;
    void Update() override;
    /// One step of the cycle for the spacecraft in view; nothing for any other target.
    static void click();
};
