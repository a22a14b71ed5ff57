/*
 * Shows the plan's mission as a word on the label of its own object. Start finds the label and
 * shows Orbit, and Update rewrites it only when the plan's mission changes.
 */
#include "SpaceshipDesign/SpaceshipDesignMission.h"

#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

const char* SpaceshipDesignMission::missionName(MissionType m) {
    switch (m) {
        case MissionType::Orbit:
            return "Orbit";
        case MissionType::Landing:
            return "Landing";
        default:
            return "Unknown";
    }
}

void SpaceshipDesignMission::Start() {
    textSpaceshipMission = gameObject().getComponent<UiTextLabel>();
    // Stored together with the text, so that Update's early return holds only while the label is
    // right.
    mission = MissionType::Orbit;
    if (textSpaceshipMission) textSpaceshipMission->text = "Orbit";
}

void SpaceshipDesignMission::Update() {
    if (SpaceshipDesignScreen::mission == mission) return;
    mission = SpaceshipDesignScreen::mission;
    if (textSpaceshipMission) textSpaceshipMission->text = missionName(mission);
}
