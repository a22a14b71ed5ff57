/*
 * Copies the camera target's name into the label each frame, reading it afresh so a change of
 * target needs no notification.
 */
#include "SelectedObjectName.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

void SelectedObjectName::Start() {
    textSelectedObjectName = gameObject().getComponent<UiTextLabel>();
}

void SelectedObjectName::Update() {
    if (!textSelectedObjectName) return;
    if (Globals::cinematicModeStatus != CinematicModeStatus::Inactive) {
        textSelectedObjectName->text.clear();
        return;
    }
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    // Both pointers may be null, and then the last name stays.
    if (camera && camera->target) textSelectedObjectName->text = camera->target->name;
}
