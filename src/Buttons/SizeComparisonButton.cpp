/*
 * Chooses the size comparison picture from the target's kind and from how many stars and planets
 * its system holds. Update passes the number from pictureFor to TargetPicture each frame; -1
 * stands for nothing to compare.
 */
#include "SizeComparisonButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "TargetPicture.h"
#include "platform/scene/GameObject.h"

namespace {

// An index outside the list gives null, which pictureFor counts as no stars and no planets.
const SolarSystem* systemOf(const SpaceObject& body) {
    const int index = body.solarSystemIndex();
    if (index < 0 || index >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[index];
}

}  // namespace

void SizeComparisonButton::Start() {
    commonButtonObject = gameObject().child(0);
    satelliteInfoObject = gameObject().child(1);
    planetInfoObject = gameObject().child(2);
    starInfoObject = gameObject().child(3);
    starSystemInfoObject = gameObject().child(4);
    starlessSystemInfoObject = gameObject().child(5);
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
            // A star without children still qualifies as the only star of a system with planets;
            // in a two-star system it needs children of its own.
            return target->nChildren > 0 || (stars == 1 && planets > 0) ? 3 : -1;
        case spaceObjectType::STAR_SYSTEM:
            // Without a star, at least two planets are needed: one gives -1, two give 5. With
            // several stars planets do not matter, and a single star with planets uses the star
            // picture, 3.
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
    // The order of the list must follow children 1 to 5, since pictureFor returns those indices.
    TargetPicture::show(commonButtonObject,
                        {satelliteInfoObject, planetInfoObject, starInfoObject,
                         starSystemInfoObject, starlessSystemInfoObject},
                        picture);
}
