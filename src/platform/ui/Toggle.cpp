/*
 * Stores an on/off state, tells listeners when it changes, and copies it to the optional checkmark
 * object on each update.
 */
#include "Toggle.h"

#include "UiTree.h"
#include "platform/scene/GameObject.h"

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(on);
}

bool Toggle::press() {
    if (!interactable) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::Update() {
    if (GameObject* mark = UiTree::follow(transform(), checkmarkPath)) mark->setActive(isOn_);
}
