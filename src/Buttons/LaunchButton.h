#pragma once
// The main view's button to the mission design screen: shown while the camera looks at a
// planet or a moon (a body a mission can start from: not an irregular one) and cinematic
// mode is off.
//
// Scene contract: child 0 buttonObject (the button).

#include "platform/scene/Component.h"

class GameObject;
class Spaceship;
class SpaceObject;

class LaunchButton : public ComponentOf<LaunchButton> {
public:
    GameObject* buttonObject = nullptr;
    /// The mission just launched from the design screen, followed by the camera from its
    /// lift-off (until then the camera stays on the origin); none when there is none.
    Spaceship* followAtLiftOff = nullptr;

    void Start() override;
    /// Shows the button for the camera's current target; at the lift-off of the mission just
    /// launched, the camera takes the spacecraft if it still looks at the origin.
    void Update() override;

    /// Whether a mission can be designed from this target now (none: no).
    static bool offeredFor(const SpaceObject* target);
    /// What the button does: the design screen opens with the plan on the body in view
    /// and the destination list on its star system.
    static void click();
};
