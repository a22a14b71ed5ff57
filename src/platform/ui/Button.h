#pragma once
// A pressable area of the interface. A press fires pointer-down; the release fires
// pointer-up, and a click too when the pointer is still over the button. A button that is
// not interactable ignores presses and is drawn faded.

#include "UiEvent.h"
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <memory>

class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    /// The box takes at least a fingertip (Canvas::fingertipPixels) each way. False for the
    /// cells of a grid, pressed where they are drawn and touching their neighbours.
    bool fingertipSized = true;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onClick;

    glm::vec4 normalTint{1.0f};                         ///< multiplies the button's picture
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};   ///< while held
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};  ///< while not interactable

    /// Held by a pointer right now (set by the input pass).
    bool pressed() const { return pressed_; }
    /// The tint for the current state.
    glm::vec4 currentTint() const;

    /// A whole press as a finger would make it, for named presses from a script: down, up
    /// and click, when the button is interactable. Returns whether it was.
    bool press();

    /// Expires when this button is destroyed, so code that called its listeners (which may
    /// destroy it) can tell whether it may still touch it.
    std::weak_ptr<void> lifetime() const { return life_.token; }

private:
    friend class UiInput;
    /// A fresh token per button, also for copies.
    struct Life {
        std::shared_ptr<int> token = std::make_shared<int>(0);
        Life() = default;
        Life(const Life&) {}
        Life& operator=(const Life&) { return *this; }
    };
    bool pressed_ = false;
    Life life_;
};
