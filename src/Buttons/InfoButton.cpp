#include "InfoButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

void InfoButton::Start() {
    commonButtonObject = gameObject().child(0);
    satelliteInfoObject = gameObject().child(1);
    planetInfoObject = gameObject().child(2);
    starInfoObject = gameObject().child(3);
}

int InfoButton::pictureFor(const SpaceObject* target) {
    if (!target || Globals::cinematicModeStatus != CinematicModeStatus::Inactive) return -1;
    switch (target->objectType) {
        case spaceObjectType::SATELLITE:
            return 1;
        case spaceObjectType::PLANET:
            return 2;
        case spaceObjectType::STAR:
            return 3;
        default:
            return -1;
    }
}

void InfoButton::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const int picture = pictureFor(camera ? camera->targetComponent : nullptr);
    setActiveIfPresent(commonButtonObject, picture >= 0);
    setActiveIfPresent(satelliteInfoObject, picture == 1);
    setActiveIfPresent(planetInfoObject, picture == 2);
    setActiveIfPresent(starInfoObject, picture == 3);
}
