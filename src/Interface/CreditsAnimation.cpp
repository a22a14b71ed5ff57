#include "CreditsAnimation.h"

#include "Globals.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void CreditsAnimation::Start() {
    init();
}

void CreditsAnimation::init() {
    creditsObject = &gameObject();
    setHeight(StartHeight);
}

float CreditsAnimation::height() const {
    return creditsObject ? creditsObject->transform().localPosition().y : StartHeight;
}

void CreditsAnimation::Update() {
    if (!creditsObject) return;
    // An unmeasured frame rate would move the block by infinity; it then stands still.
    const float step = Globals::fps > 0.0f ? Speed / Globals::fps : 0.0f;
    float y = height() + step;
    if (y > EndHeight) y = StartHeight;
    setHeight(y);
}

void CreditsAnimation::setHeight(float y) {
    creditsObject->transform().setLocalPosition(glm::vec3(0.0f, y, 0.0f));
    // The interface lays out by rectangles, not by the transform's position.
    if (auto* rect = creditsObject->getComponent<RectTransform>())
        rect->anchoredPosition.y = y * pixelsPerUnit;
}
