/*
 * Ties the throttle slider to Globals::engineAcceleration in both directions. A drag reaches the
 * global through OnValueChanged, and Update copies the global back to the slider, text and colours
 * each frame, so changes made elsewhere show up too.
 */
#include "Buttons/EngineSlider.h"

#include "Globals.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTextLabel.h"

void EngineSlider::Start() {
    sliderComponent = gameObject().getComponent<Slider>();
    engineAccelerationText = gameObject().getComponentInChildren<UiTextLabel>();
    if (GameObject* area = gameObject().child(1)) fillAreaImage = area->getComponentInChildren<Image>();
    // Comes before the early return, so the engine starts off even where no slider is found.
    Globals::engineAcceleration = 0;
    if (!sliderComponent) return;
    sliderComponent->setValueWithoutNotify(0.0f);
    sliderComponent->onValueChanged.addListener([this](float v) { OnValueChanged(v); });
}

void EngineSlider::OnValueChanged(float newValue) {
    Globals::engineAcceleration = newValue;
}

// The limits belong to the upper band: 1.9 is green, 2 is yellow, 4 is red.
glm::vec4 EngineSlider::fillColour(float value) {
    if (value < 2) return {0.0f, 1.0f, 0.0f, 1.0f};
    if (value < 4) return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    return {1.0f, 0.0f, 0.0f, 1.0f};
}

void EngineSlider::Update() {
    const float a = Globals::engineAcceleration;
    if (sliderComponent) {
        // Set without notifying, so that showing the throttle does not call OnValueChanged and
        // write the global again.
        sliderComponent->setValueWithoutNotify(a);
        sliderComponent->fillColor = fillColour(a);
    }
    if (engineAccelerationText) engineAccelerationText->text = compositeFormat("{0:f1} g", {a});
    if (fillAreaImage) fillAreaImage->color = fillColour(a);
}
