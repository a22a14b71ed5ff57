/*
 * Maps a target's type to a picture number and switches scene objects by that number, keeping no
 * state of its own.
 */
#include "TargetPicture.h"

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

namespace TargetPicture {

int ofKind(const SpaceObject* target) {
    if (!target || Globals::cinematicModeStatus != CinematicModeStatus::Inactive) return -1;
    switch (target->objectType) {
        case spaceObjectType::SATELLITE:
            return 1;
        case spaceObjectType::PLANET:
            return 2;
        case spaceObjectType::STAR:
            return 3;
        // Star systems end here too, so a caller that accepts them must number them before
        // calling.
        default:
            return -1;
    }
}

void show(GameObject* button, std::initializer_list<GameObject*> pictures, int picture) {
    setActiveIfPresent(button, picture >= 0);
    int number = 1;
    // With picture 2 of three, the states are off, on, off; -1 matches none.
    for (GameObject* each : pictures) setActiveIfPresent(each, picture == number++);
}

}  // namespace TargetPicture
