#include "TimeFastForwardControl.h"

#include <algorithm>

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

namespace {

/// The camera's target when it is a spacecraft with a flight record; none otherwise.
const Spaceship* targetSpacecraft() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;
    if (!target || target->objectType != spaceObjectType::SPACESHIP) return nullptr;
    return target->spaceshipObject;
}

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
    if (targetIsSpacecraft()) {
        // A mission is fast-forwarded to the end of its phase, while that phase ends at all
        // and the spacecraft has not landed. A free flight's apsides are not tracked, so it
        // offers nothing to aim at.
        const Spaceship* s = targetSpacecraft();
        if (!s || s->freeFlightMode) return false;
        const SpaceshipTrajectory* t = s->currentTrajectory;
        return !t || (t->endDate < DateTime::maxValue() && s->flightPhase != FlightPhase::Landed);
    }
    return Globals::timeToNextLaunch > MinTimeToNextLaunch ||
           Globals::nextLaunchWindowDate >= Globals::date;
}

int64_t TimeFastForwardControl::wantedTimeScale() {
    // On a mission: the event is the phase's end, and the speed follows the nearer of the
    // phase's two ends, so it rises leaving one and falls nearing the next.
    if (const Spaceship* s = targetSpacecraft(); s && s->currentTrajectory) {
        const SpaceshipTrajectory& t = *s->currentTrajectory;
        const int64_t toEnd = t.endDate - Globals::date;
        const int64_t fromStart = Globals::date - t.startDate;
        return std::max<int64_t>(0, std::min(toEnd, fromStart) / DateTime::TicksPerSecond);
    }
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
