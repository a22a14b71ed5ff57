/*
 * Shows the one picture of three that matches the published plan. Update derives the mission from
 * the plan on each frame, and show() switches the pictures only when the result changes.
 */
#include "SpaceshipDesign/SpaceshipDesignMissionButtons.h"

#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"

using Screen = SpaceshipDesignScreen;

SelectedMission SpaceshipDesignMissionButtons::currentMission() {
    // Tested first, so a landing on the origin body itself still gives TRANSIT_TO_LANDING; the
    // bodies are compared only for the other missions.
    if (Screen::mission == MissionType::Landing) return SelectedMission::TRANSIT_TO_LANDING;
    const bool sameBody = Screen::originSolarSystemIndex == Screen::destinationSolarSystemIndex &&
                          Screen::originPlanetIndex == Screen::destinationPlanetIndex &&
                          Screen::originSatelliteIndex == Screen::destinationSatelliteIndex;
    return sameBody ? SelectedMission::LAUNCH_TO_ORBIT : SelectedMission::TRANSIT_TO_ORBIT;
}

void SpaceshipDesignMissionButtons::show(SelectedMission m) {
    selectedMission = m;
    setActiveIfPresent(launchToOrbit, m == SelectedMission::LAUNCH_TO_ORBIT);
    setActiveIfPresent(transitToOrbit, m == SelectedMission::TRANSIT_TO_ORBIT);
    setActiveIfPresent(transitToLanding, m == SelectedMission::TRANSIT_TO_LANDING);
}

void SpaceshipDesignMissionButtons::Start() {
    launchToOrbit = gameObject().child(0);
    transitToOrbit = gameObject().child(1);
    transitToLanding = gameObject().child(2);
    // Called outright because selectedMission already holds this value: Update would see no change
    // and leave the pictures as the scene had them.
    show(SelectedMission::LAUNCH_TO_ORBIT);
}

void SpaceshipDesignMissionButtons::Update() {
    const SelectedMission m = currentMission();
    if (m != selectedMission) show(m);
}
