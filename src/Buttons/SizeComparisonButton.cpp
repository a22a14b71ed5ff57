#include "SizeComparisonButton.h"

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

const SolarSystem* systemOf(const SpaceObject& body) {
    const int index = body.solarSystemIndex();
    if (index < 0 || index >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[index];
}

}  // namespace

void SizeComparisonButton::Start() {
    commonButtonObject = childObject(transform(), 0);
    satelliteInfoObject = childObject(transform(), 1);
    planetInfoObject = childObject(transform(), 2);
    starInfoObject = childObject(transform(), 3);
    starSystemInfoObject = childObject(transform(), 4);
    starlessSystemInfoObject = childObject(transform(), 5);
}

int SizeComparisonButton::pictureFor(const SpaceObject* target) {
    if (!target || Globals::cinematicModeStatus != CinematicModeStatus::Inactive) return -1;
    const SolarSystem* system = systemOf(*target);
    const int stars = system ? static_cast<int>(system->stars.size()) : 0;
    const int planets = system ? system->getTotalPlanets() : 0;
    switch (target->objectType) {
        case spaceObjectType::SATELLITE:
            return 1;
        case spaceObjectType::PLANET:
            return stars > 0 ? 2 : -1;
        case spaceObjectType::STAR:
            return target->nChildren > 0 || (stars == 1 && planets > 0) ? 3 : -1;
        case spaceObjectType::STAR_SYSTEM:
            if (stars == 0) return planets >= 2 ? 5 : -1;
            if (stars > 1) return 4;
            return planets > 0 ? 3 : -1;
        default:
            return -1;
    }
}

void SizeComparisonButton::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const int picture = pictureFor(camera ? camera->targetComponent : nullptr);
    show(commonButtonObject, picture >= 0);
    show(satelliteInfoObject, picture == 1);
    show(planetInfoObject, picture == 2);
    show(starInfoObject, picture == 3);
    show(starSystemInfoObject, picture == 4);
    show(starlessSystemInfoObject, picture == 5);
}
