#include "InfoButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

namespace {

GameObject* childObject(Transform& t, std::size_t i) {
    Transform* c = t.child(i);
    return c ? &c->gameObject() : nullptr;
}

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void InfoButton::Start() {
    commonButtonObject = childObject(transform(), 0);
    satelliteInfoObject = childObject(transform(), 1);
    planetInfoObject = childObject(transform(), 2);
    starInfoObject = childObject(transform(), 3);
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
    show(commonButtonObject, picture >= 0);
    show(satelliteInfoObject, picture == 1);
    show(planetInfoObject, picture == 2);
    show(starInfoObject, picture == 3);
}
