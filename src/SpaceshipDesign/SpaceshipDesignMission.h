#pragma once
// The design screen's mission name: "Orbit" or "Landing". Lives on the label's object.

#include "SpaceshipDesign/MissionType.h"
#include "platform/scene/Component.h"

class UiTextLabel;

class SpaceshipDesignMission : public ComponentOf<SpaceshipDesignMission> {
public:
    UiTextLabel* textSpaceshipMission = nullptr;
    MissionType mission = MissionType::Orbit;  ///< the mission last shown

    void Start() override;
    void Update() override;

    /// "Orbit", "Landing", or "Unknown" for any other value.
    static const char* missionName(MissionType mission);
};
