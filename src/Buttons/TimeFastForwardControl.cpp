#include "TimeFastForwardControl.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

namespace {

GameObject* childObject(Transform& parent, std::size_t index) {
    Transform* child = parent.child(index);
    return child ? &child->gameObject() : nullptr;
}

void show(GameObject* picture, bool visible) {
    if (picture) picture->setActive(visible);
}

bool targetIsSpacecraft() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    return camera && camera->targetComponent &&
           camera->targetComponent->objectType == spaceObjectType::SPACESHIP;
}

}  // namespace

void TimeFastForwardControl::Start() {
    fastForwardButtonInactive = childObject(transform(), 0);
    fastForwardButtonActive = childObject(transform(), 1);
    show(fastForwardButtonInactive, false);
    show(fastForwardButtonActive, false);
}

bool TimeFastForwardControl::offered() {
    if (Globals::timeLock || Globals::timeDirection < 0 ||
        Globals::cinematicModeStatus == CinematicModeStatus::Full)
        return false;
    // Fast-forwarding a spacecraft to its next apsis or phase needs the fleet's flight
    // records; until they exist a spacecraft target offers nothing to aim at.
    if (targetIsSpacecraft()) return false;
    return Globals::timeToNextLaunch > MinTimeToNextLaunch ||
           Globals::nextLaunchWindowDate >= Globals::date;
}

int64_t TimeFastForwardControl::wantedTimeScale() {
    if (Globals::timeToNextLaunch > 0) return Globals::timeToNextLaunch / DateTime::TicksPerSecond;
    if (Globals::nextLaunchWindowDate > Globals::date)
        return (Globals::nextLaunchWindowDate.ticks() - Globals::date.ticks()) /
               DateTime::TicksPerSecond;
    return Globals::timeScale;
}

void TimeFastForwardControl::Update() {
    if (!offered()) {
        show(fastForwardButtonInactive, false);
        show(fastForwardButtonActive, false);
        if (Globals::fastforward) Globals::timeScale = 1;
        Globals::fastforward = false;
        return;
    }
    show(fastForwardButtonInactive, !Globals::fastforward);
    show(fastForwardButtonActive, Globals::fastforward);
    const int64_t wanted = Globals::fastforward ? wantedTimeScale() : Globals::timeScale;
    // One ladder step per frame: the speed climbs while the event is far and comes down
    // smoothly as it nears, instead of jumping past it.
    if (Globals::timeScale < wanted)
        Universe::increaseTimeScale();
    else if (Globals::timeScale > wanted)
        Universe::reduceTimeScale();
}
