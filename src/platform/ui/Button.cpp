#include "Button.h"

glm::vec4 Button::currentTint() const {
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : normalTint;
}

bool Button::press() {
    if (!interactable) return false;
    onPointerDown.invoke();
    onPointerUp.invoke();
    // A listener of the release may have disabled the button (a launch button that turns
    // itself off); a click on it then no longer counts.
    if (interactable) onClick.invoke();
    return true;
}
