#pragma once
// The design screen's inclination slider (degrees, for an orbit of the origin itself). Each
// change resets the budget to the model's default and recomputes the plan. Lives on the
// Slider's object.

#include "platform/scene/Component.h"

class Slider;

class SpaceshipDesignInclinationSlider : public ComponentOf<SpaceshipDesignInclinationSlider> {
public:
    Slider* sliderComponent = nullptr;

    /// Binds the slider, starts at an equatorial orbit.
    void Start() override;
    /// Honours Globals::resetInclinationSlide.
    void Update() override;
    /// The slider moved to newValue (degrees).
    void OnValueChanged(float newValue);
};
