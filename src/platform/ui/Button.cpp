#include "Button.h"

glm::vec4 Button::currentTint() const {
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : normalTint;
}

bool Button::press() {
    if (!interactable) return false;
    // Listeners may disable the button (a launch button that turns itself off), and then a
    // click no longer counts, or destroy it, and then it must not be touched again.
    const auto alive = lifetime();
    onPointerDown.invoke();
    if (alive.expired() || !interactable) return true;
    onPointerUp.invoke();
    if (!alive.expired() && interactable) onClick.invoke();
    return true;
}
