/*
 * Steps the view of a spacecraft through its stages, using two shared flags,
 * Globals::hideSpaceships and Globals::cockpitMode. Update derives from them the one button that
 * announces the next stage, and click moves the flags and the camera to that stage.
 */
#include "Buttons/HideSpaceshipButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

namespace {

// Takes spacecraft whether or not they are in free flight, but leaves out artificial satellites.
const Spaceship* flownCraft() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* t = camera ? camera->targetComponent : nullptr;
    if (!t || t->objectType != spaceObjectType::SPACESHIP) return nullptr;
    const Spaceship* s = t->spaceshipObject;
    if (!s || s->spaceshipModelType == SpaceshipModelType::ArtificialSatellite) return nullptr;
    return s;
}

}  // namespace

void HideSpaceshipButton::Start() {
    buttonSpaceshipCockpit = gameObject().child(0);
    buttonHideSpaceship = gameObject().child(1);
    buttonShowSpaceship = gameObject().child(2);
}

void HideSpaceshipButton::Update() {
    const Spaceship* s = flownCraft();
    bool cockpit = false, hide = false, show = false;
    if (!s || Globals::selectSpaceshipTarget) {
        // Clears both flags without a craft or during target picking, so the next craft starts out
        // visible.
        Globals::hideSpaceships = false;
        Globals::cockpitMode = false;
    } else if (Globals::cinematicModeStatus != CinematicModeStatus::Full) {
        const bool falcon = s->spaceshipModelType == SpaceshipModelType::FalconHeavy;
        if (!Globals::hideSpaceships) {
            (falcon ? hide : cockpit) = true;
        } else if (falcon) {
            // The Falcon Heavy has no cockpit stage, so a cockpit flag left over from another
            // model is dropped here.
            Globals::cockpitMode = false;
            show = true;
        } else {
            (Globals::cockpitMode ? hide : show) = true;
        }
    }
    setActiveIfPresent(buttonSpaceshipCockpit, cockpit);
    setActiveIfPresent(buttonHideSpaceship, hide);
    setActiveIfPresent(buttonShowSpaceship, show);
}

void HideSpaceshipButton::click() {
    const Spaceship* s = flownCraft();
    SpaceCamera* camera = Universe::spaceCameraComponent;
    if (!s || !camera) return;
    // With a cockpit, the flags (hidden, cockpit) run from (false, false) to (true, true), then
    // (true, false), then back. This branch leaves hideSpaceships set: the camera moves out, but
    // the craft stays hidden until the next press.
    if (Globals::hideSpaceships && Globals::cockpitMode) {
        Globals::cockpitMode = false;
        camera->exitCockpitMode();
        camera->zoomMax();
    } else if (Globals::hideSpaceships) {
        Globals::hideSpaceships = false;
    } else {
        Globals::hideSpaceships = true;
        if (s->spaceshipModelType != SpaceshipModelType::FalconHeavy) {
            Globals::cockpitMode = true;
            camera->zoomCockpit();
        }
    }
}
