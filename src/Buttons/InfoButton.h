#pragma once
// The main view's button to the object information screen: shown for a star, planet or moon
// target while cinematic mode is off, with the picture of the target's kind.
//
// Scene contract: children 0 commonButtonObject (the button), 1 satelliteInfoObject,
// 2 planetInfoObject, 3 starInfoObject.

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;

class InfoButton : public ComponentOf<InfoButton> {
public:
    GameObject* commonButtonObject = nullptr;
    GameObject* satelliteInfoObject = nullptr;
    GameObject* planetInfoObject = nullptr;
    GameObject* starInfoObject = nullptr;

    void Start() override;
    /// Shows the button and the picture for the camera's current target.
    void Update() override;

    /// The child index of the picture to show for a target (1 moon, 2 planet, 3 star); -1
    /// when the button is hidden (no target, another kind, cinematic mode on).
    static int pictureFor(const SpaceObject* target);
};
