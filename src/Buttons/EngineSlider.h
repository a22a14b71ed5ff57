#pragma once
// The throttle of the flown spacecraft's engine, in g: the slider shows the throttle the
// engine has (the engine button, the keys and running out of fuel change it too), its text
// reads "1.0 g", and the fill turns from green through yellow (2 g) to red (4 g).
//
// Scene contract: the slider sliderComponent on this object; engineAccelerationText the
// first text label below it; fillAreaImage the first image below its child 1.

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

class Image;
class Slider;
class UiTextLabel;

class EngineSlider : public ComponentOf<EngineSlider> {
public:
    Slider* sliderComponent = nullptr;
    UiTextLabel* engineAccelerationText = nullptr;
    Image* fillAreaImage = nullptr;

    /// Engine off, slider at 0, and the slider's changes bound to OnValueChanged.
    void Start() override;
    void Update() override;
    /// Globals::engineAcceleration = newValue.
    void OnValueChanged(float newValue);
    /// The fill colour of a value: green below 2, yellow below 4, red from 4.
    static glm::vec4 fillColour(float value);
};
