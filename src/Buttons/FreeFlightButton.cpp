/*
 * Offers a launcher near a planet or moon and, once it is pressed, the row of spacecraft models.
 * Update re-evaluates offeredFor each frame, while freeFlightSelected remembers between frames
 * whether the row is open.
 */
#include "Buttons/FreeFlightButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "platform/scene/GameObject.h"

void FreeFlightButton::Start() {
    freeFlightMode = gameObject().child(0);
    for (int i = 0; i < MODELS; ++i) modelButtons[static_cast<size_t>(i)] = gameObject().child(i + 1);
}

// A distance exactly equal to the Hill sphere radius still counts as inside; without a camera the
// answer is no.
bool FreeFlightButton::offeredFor(const SpaceObject* t) {
    if (!t || Globals::cinematicModeStatus != CinematicModeStatus::Inactive) return false;
    if (t->objectType != spaceObjectType::PLANET && t->objectType != spaceObjectType::SATELLITE)
        return false;
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    return camera && camera->distanceFromTarget_m <= t->realHillSphereRadius;
}

void FreeFlightButton::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const bool offered = offeredFor(camera ? camera->targetComponent : nullptr);
    // Closes the row when the offer lapses, so it does not reappear already open at the next body.
    if (!offered) freeFlightSelected = false;
    setActiveIfPresent(freeFlightMode, offered);
    for (GameObject* b : modelButtons) setActiveIfPresent(b, offered && freeFlightSelected);
}

void FreeFlightButton::freeFlightClick() {
    freeFlightSelected = !freeFlightSelected;
}

void FreeFlightButton::launchModel(int i) {
    using M = SpaceshipManager;
    // The order must match the model buttons, children 1 to 9: index 0 is the shuttle on child 1,
    // index 8 the warp ship on child 9. An index outside 0 to 8 launches nothing.
    Spaceship* (*const launches[MODELS])() = {
        &M::launchFreeFlightShuttle, &M::launchFreeFlightFalconHeavy, &M::launchFreeFlightFerry,
        &M::launchFreeFlightLewisIonRocket, &M::launchFreeFlightOrion, &M::launchFreeFlightDaedalus,
        &M::launchFreeFlightAntimatter, &M::launchFreeFlightRamjet, &M::launchFreeFlightWarpship};
    if (i >= 0 && i < MODELS) launches[i]();
}
