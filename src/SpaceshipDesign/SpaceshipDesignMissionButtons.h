#pragma once
// The design screen's mission picture: a launch to orbit of the origin, a transfer to an
// orbit elsewhere, or a transfer and landing; exactly one is shown.
//
// Scene contract: children 0 launchToOrbit, 1 transitToOrbit, 2 transitToLanding.

#include "platform/scene/Component.h"

class GameObject;

enum class SelectedMission : int { LAUNCH_TO_ORBIT = 0, TRANSIT_TO_ORBIT = 1, TRANSIT_TO_LANDING = 2 };

class SpaceshipDesignMissionButtons : public ComponentOf<SpaceshipDesignMissionButtons> {
public:
    GameObject* launchToOrbit = nullptr;
    GameObject* transitToOrbit = nullptr;
    GameObject* transitToLanding = nullptr;
    SelectedMission selectedMission = SelectedMission::LAUNCH_TO_ORBIT;  ///< shown now

    void Start() override;
    void Update() override;

    /// What the published plan is: a landing first, then an orbit of the origin itself.
    static SelectedMission currentMission();

private:
    void show(SelectedMission m);
};
