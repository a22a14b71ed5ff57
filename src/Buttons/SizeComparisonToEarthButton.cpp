/*
 * Each frame the camera's target is turned into a picture number, and TargetPicture::show switches
 * the button and its pictures to match. No result is kept between frames; only the child pointers
 * taken in Start are. A target that passes the cinematic-mode and reference checks is numbered
 * here if it is a star system, and by TargetPicture::ofKind otherwise.
 */
#include "SizeComparisonToEarthButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "TargetPicture.h"
#include "platform/scene/GameObject.h"

namespace {

// The bodies the comparison is made against are not compared with themselves.
bool isReference(const SpaceObject* target) {
    // Element 0 is read next, so an empty list has to leave first; nothing then counts as a
    // reference.
    if (Universe::solarSystems.empty()) return false;
    SolarSystem& home = Universe::solarSystems[0];
    return target == home.barycenter || target == home.getObject(0, -1, -1) ||
           target == home.getObject(2, -1) || target == home.getObject(2, 0);
}

}  // namespace

void SizeComparisonToEarthButton::Start() {
    commonButtonObject = gameObject().child(0);
    satelliteInfoObject = gameObject().child(1);
    planetInfoObject = gameObject().child(2);
    starInfoObject = gameObject().child(3);
}

int SizeComparisonToEarthButton::pictureFor(const SpaceObject* target) {
    if (!target || Globals::cinematicModeStatus != CinematicModeStatus::Inactive) return -1;
    if (isReference(target)) return -1;
    if (target->objectType == spaceObjectType::STAR_SYSTEM) {
        const int index = target->solarSystemIndex();
        // Both bounds are tested before the list is indexed, so an index outside it hides the
        // button.
        const bool oneStar = index >= 0 &&
                             index < static_cast<int>(Universe::solarSystems.size()) &&
                             Universe::solarSystems[index].stars.size() == 1;
        return oneStar ? 3 : -1;
    }
    return TargetPicture::ofKind(target);
}

void SizeComparisonToEarthButton::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const int picture = pictureFor(camera ? camera->targetComponent : nullptr);
    // The order carries the numbering: satellite 1, planet 2, star 3.
    TargetPicture::show(commonButtonObject, {satelliteInfoObject, planetInfoObject, starInfoObject},
                        picture);
}
