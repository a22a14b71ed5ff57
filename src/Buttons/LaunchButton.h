#pragma once
// The main view's button to the mission design screen: shown while the camera looks at a
// planet or a moon (a body a mission can start from: not an irregular one) and cinematic
// mode is off.
//
// Scene contract: child 0 buttonObject (the button).

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;

class LaunchButton : public ComponentOf<LaunchButton> {
public:
    GameObject* buttonObject = nullptr;

    void Start() override;
    /// Shows the button for the camera's current target.
    void Update() override;

    /// Whether a mission can be designed from this target now (none: no).
    static bool offeredFor(const SpaceObject* target);
    /// What the button does: the design screen opens with the plan on the body in view
    /// and the destination list on its star system.
    static void click();
};
