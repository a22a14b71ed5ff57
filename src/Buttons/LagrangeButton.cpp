/*
 * Cycles a planet or moon through its Lagrange points. The choice lives in
 * Globals::selectedLagrangePoint: click advances it, and Update shows either the plain button or
 * the labelled one to match, clearing the choice when the target is no such body.
 */
#include "Buttons/LagrangeButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

namespace {

const SpaceObject* bodyTarget() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* t = camera ? camera->targetComponent : nullptr;
    if (!t) return nullptr;
    return t->objectType == spaceObjectType::PLANET || t->objectType == spaceObjectType::SATELLITE
               ? t
               : nullptr;
}

}  // namespace

void LagrangeButton::Start() {
    buttonLagrangePoints = gameObject().child(0);
    buttonLagrangeSelection = gameObject().child(1);
    if (buttonLagrangeSelection)
        if (GameObject* holder = buttonLagrangeSelection->child(0))
            textLagrangePoint = holder->getComponent<UiTextLabel>();
}

void LagrangeButton::Update() {
    if (!bodyTarget()) {
        setActiveIfPresent(buttonLagrangePoints, false);
        setActiveIfPresent(buttonLagrangeSelection, false);
        Globals::selectedLagrangePoint = LagrangePoint::None;
        return;
    }
    // Cinematic mode only hides the buttons; the chosen point is kept and shows again afterwards.
    const bool shown = Globals::cinematicModeStatus == CinematicModeStatus::Inactive;
    const LagrangePoint point = Globals::selectedLagrangePoint;
    setActiveIfPresent(buttonLagrangePoints, shown && point == LagrangePoint::None);
    setActiveIfPresent(buttonLagrangeSelection, shown && point != LagrangePoint::None);
    if (textLagrangePoint && point != LagrangePoint::None)
        textLagrangePoint->text = "L" + std::to_string(static_cast<int>(point));
}

void LagrangeButton::click() {
    if (!bodyTarget()) return;
    // Relies on None being 0 and L1 to L5 being 1 to 5: None gives 0 % 5 + 1 = 1, L4 gives 5, and
    // L5 gives 5 % 5 + 1 = 1 again.
    const int next = static_cast<int>(Globals::selectedLagrangePoint) % 5 + 1;
    Globals::selectedLagrangePoint = static_cast<LagrangePoint>(next);
}
