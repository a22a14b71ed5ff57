#include "TimeFastForwardControl.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

namespace {

bool targetIsSpacecraft() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    return camera && camera->targetComponent &&
           camera->targetComponent->objectType == spaceObjectType::SPACESHIP;
}

}  // namespace

void TimeFastForwardControl::Start() {
    fastForwardButtonInactive = gameObject().child(0);
    fastForwardButtonActive = gameObject().child(1);
    setActiveIfPresent(fastForwardButtonInactive, false);
    setActiveIfPresent(fastForwardButtonActive, false);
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
        setActiveIfPresent(fastForwardButtonInactive, false);
        setActiveIfPresent(fastForwardButtonActive, false);
        if (Globals::fastforward) Globals::timeScale = 1;
        Globals::fastforward = false;
        return;
    }
    setActiveIfPresent(fastForwardButtonInactive, !Globals::fastforward);
    setActiveIfPresent(fastForwardButtonActive, Globals::fastforward);
    const int64_t wanted = Globals::fastforward ? wantedTimeScale() : Globals::timeScale;
    // One ladder step per frame: the speed climbs while the event is far and comes down
    // smoothly as it nears, instead of jumping past it.
    if (Globals::timeScale < wanted)
        Universe::increaseTimeScale();
    else if (Globals::timeScale > wanted)
        Universe::reduceTimeScale();
}
