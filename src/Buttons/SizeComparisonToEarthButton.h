#pragma once
// The main view's button to the size comparison of the target with Earth (or the Moon, the
// Sun or a giant planet): shown while cinematic mode is off for a planet, a moon, a star or a
// one-star system other than the Solar System's barycentre, the Sun, the Earth and the Moon.
//
// Scene contract: children 0 commonButtonObject (the button), 1 satelliteInfoObject,
// 2 planetInfoObject, 3 starInfoObject.

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;

class SizeComparisonToEarthButton : public ComponentOf<SizeComparisonToEarthButton> {
public:
    GameObject* commonButtonObject = nullptr;
    GameObject* satelliteInfoObject = nullptr;
    GameObject* planetInfoObject = nullptr;
    GameObject* starInfoObject = nullptr;

    void Start() override;
    /// Shows the button and the picture for the camera's current target.
    void Update() override;

    /// The child index of the picture to show (1 moon, 2 planet, 3 star or one-star system);
    /// -1 when the button is hidden.
    static int pictureFor(const SpaceObject* target);
};
