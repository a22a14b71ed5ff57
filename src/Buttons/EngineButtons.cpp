/*
 * Decides each frame which engine and warp controls a craft in free flight gets, from the camera
 * target and the state kept in Globals. Start caches the child objects, Update asks flownCraft and
 * engineUsable and switches the controls, and engineClick toggles the throttle through
 * SpaceshipManager. Update also writes shared state: it can zero the throttle or begin to stop the
 * warp.
 */
#include "Buttons/EngineButtons.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void EngineButtons::Start() {
    engineButtonObject = gameObject().child(0);
    warpButtons = gameObject().child(1);
    if (engineButtonObject) {
        engineButton = engineButtonObject->child(0);
        engineOnPicture = engineButtonObject->child(1);
        engineSlider = engineButtonObject->child(2);
        if (engineOnPicture) engineOnImage = engineOnPicture->getComponent<Image>();
    }
    if (warpButtons) {
        warpStart = warpButtons->child(0);
        warpStop = warpButtons->child(1);
        warpSlider = warpButtons->child(2);
    }
}

Spaceship* EngineButtons::flownCraft() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* t = camera ? camera->targetComponent : nullptr;
    if (!t || t->objectType != spaceObjectType::SPACESHIP) return nullptr;
    Spaceship* s = t->spaceshipObject;
    return s && s->freeFlightMode && s->spaceshipFlying ? s : nullptr;
}

// Used delta-v equal to the maximum already counts as empty; the ramjet passes whatever it has
// used. While a target is being picked, no engine is usable.
bool EngineButtons::engineUsable(const Spaceship* s) {
    return s && !Globals::selectSpaceshipTarget &&
           (s->usedDeltaV < s->MaxDeltaV ||
            s->spaceshipModelType == SpaceshipModelType::BussardRamjet);
}

void EngineButtons::Update() {
    const Spaceship* s = flownCraft();
    // Does not ask for remaining delta-v, so a warp ship keeps its warp controls when its engine
    // can no longer fire.
    const bool warpShip = s && !Globals::selectSpaceshipTarget &&
                          s->spaceshipModelType == SpaceshipModelType::WarpShip;
    const WarpState warp = Globals::warpState;
    const bool full = Globals::cinematicModeStatus == CinematicModeStatus::Full;
    const bool engineShown = !full && engineUsable(s) && warp == WarpState::Warp_Off;

    setActiveIfPresent(engineButtonObject, engineShown);
    setActiveIfPresent(engineButton, engineShown);
    setActiveIfPresent(engineOnPicture, engineShown);
    setActiveIfPresent(engineSlider, engineShown);
    if (engineShown) {
        // The lit picture's opacity follows the throttle: 1 g gives 0.2, 5 g gives full opacity.
        if (engineOnImage) engineOnImage->color.a = Globals::engineAcceleration / 5.0f;
    } else {
        // Hidden controls mean no thrust: full cinematic mode, target picking, a warp or spent
        // fuel each cut the throttle, and it stays at 0 until the controls return.
        Globals::engineAcceleration = 0;
    }

    const bool warpShown = !full && warpShip;
    const bool warping = warp == WarpState::Warp_Starting || warp == WarpState::Warp_On;
    setActiveIfPresent(warpButtons, warpShown);
    setActiveIfPresent(warpStart, warpShown && !warping);
    setActiveIfPresent(warpStop, warpShown && warping);
    // During Warp_Stopping the start button is back, but the slider waits for Warp_Off.
    setActiveIfPresent(warpSlider, warpShown && warp == WarpState::Warp_Off);

    // The camera left the warp ship during a warp: the drive winds down from where it is.
    const bool warpShipInView = s && s->spaceshipModelType == SpaceshipModelType::WarpShip;
    // Tests warpShipInView rather than warpShip, because picking a target must not end the warp.
    // Warp_Stopping makes warping false on the next frame, so this runs once per departure.
    if (!warpShipInView && warping) {
        Utils::updateWarpDate();
        Globals::warpState = WarpState::Warp_Stopping;
    }
}

void EngineButtons::engineClick() {
    SpaceshipManager::ActivateEngine(!(Globals::engineAcceleration > 0));
}
