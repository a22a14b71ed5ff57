/*
 * The button's visibility is worked out afresh each frame from the camera's target, so a change of
 * target needs no notification.
 */
#include "WikipediaButton.h"

#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

void WikipediaButton::Start() {
    Transform* child = transform().child(0);
    buttonObject = child ? &child->gameObject() : nullptr;
}

void WikipediaButton::Update() {
    if (buttonObject) buttonObject->setActive(shown());
}

bool WikipediaButton::shown() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;
    // A missing camera arrives here as a null target and hides the button.
    return target && !target->infoUrl.empty();
}
