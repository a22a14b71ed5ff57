/*
 * Re-evaluates each frame whether the camera target has a page to link to, and switches the button
 * to match.
 */
#include "NasaButton.h"

#include "Globals.h"

#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

void NasaButton::Start() {
    Transform* child = transform().child(0);
    buttonObject = child ? &child->gameObject() : nullptr;
}

void NasaButton::Update() {
    if (buttonObject) buttonObject->setActive(shown());
}

// Only the Full stage hides the button; the other cinematic stages leave it in place.
bool NasaButton::shown() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;
    // The fullest cinematic stage shows nothing but the sky.
    return target && !target->infoUrlNasa.empty() &&
           Globals::cinematicModeStatus != CinematicModeStatus::Full;
}
