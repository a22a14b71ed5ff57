#include "SizeComparisonToEarthButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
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

// The bodies the comparison is made against are not compared with themselves.
bool isReference(const SpaceObject* target) {
    if (Universe::solarSystems.empty()) return false;
    SolarSystem& home = Universe::solarSystems[0];
    return target == home.barycenter || target == home.getObject(0, -1, -1) ||
           target == home.getObject(2, -1) || target == home.getObject(2, 0);
}

}  // namespace

void SizeComparisonToEarthButton::Start() {
    commonButtonObject = childObject(transform(), 0);
    satelliteInfoObject = childObject(transform(), 1);
    planetInfoObject = childObject(transform(), 2);
    starInfoObject = childObject(transform(), 3);
}

int SizeComparisonToEarthButton::pictureFor(const SpaceObject* target) {
    if (!target || Globals::cinematicModeStatus != CinematicModeStatus::Inactive) return -1;
    if (isReference(target)) return -1;
    switch (target->objectType) {
        case spaceObjectType::SATELLITE:
            return 1;
        case spaceObjectType::PLANET:
            return 2;
        case spaceObjectType::STAR:
            return 3;
        case spaceObjectType::STAR_SYSTEM: {
            const int index = target->solarSystemIndex();
            const bool oneStar = index >= 0 &&
                                 index < static_cast<int>(Universe::solarSystems.size()) &&
                                 Universe::solarSystems[index].stars.size() == 1;
            return oneStar ? 3 : -1;
        }
        default:
            return -1;
    }
}

void SizeComparisonToEarthButton::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const int picture = pictureFor(camera ? camera->targetComponent : nullptr);
    show(commonButtonObject, picture >= 0);
    show(satelliteInfoObject, picture == 1);
    show(planetInfoObject, picture == 2);
    show(starInfoObject, picture == 3);
}
