#pragma once
// The main view's button to the size comparison of the target with its neighbours: shown
// while cinematic mode is off for a target that has neighbours to compare with, with the
// picture of what will be laid out.
//
// Scene contract: children 0 commonButtonObject (the button), 1 satelliteInfoObject,
// 2 planetInfoObject, 3 starInfoObject, 4 starSystemInfoObject, 5 starlessSystemInfoObject.

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;

class SizeComparisonButton : public ComponentOf<SizeComparisonButton> {
public:
    GameObject* commonButtonObject = nullptr;
    GameObject* satelliteInfoObject = nullptr;
    GameObject* planetInfoObject = nullptr;
    GameObject* starInfoObject = nullptr;
    GameObject* starSystemInfoObject = nullptr;
    GameObject* starlessSystemInfoObject = nullptr;

    void Start() override;
    /// Shows the button and the picture for the camera's current target.
    void Update() override;

    /// The child index of the picture to show (1 moon, 2 planet, 3 star or one-star system,
    /// 4 several stars, 5 starless system); -1 when the button is hidden.
    ///
    /// Shown for: a moon; a planet of a system with a star; a star with child bodies, or
    /// whose system has exactly one star and planets; a star system with several stars, with
    /// one star and planets, or with no star and at least two planets (fewer leave nothing
    /// to compare).
    static int pictureFor(const SpaceObject* target);
};
