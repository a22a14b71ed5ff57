#pragma once
// The design screen's orbit-altitude slider: 0..1 spans the destination's lowest to highest
// orbit, cubically, so most of the track is given to the low orbits. Each change resets the
// budget to the model's default and recomputes the plan. Lives on the Slider's object.

#include "platform/scene/Component.h"

class Slider;

class SpaceshipDesignAltitudeSlider : public ComponentOf<SpaceshipDesignAltitudeSlider> {
public:
    Slider* sliderComponent = nullptr;
    double currentAltitude = 0;  ///< m, follows the plan's altitude

    /// Binds the slider, starts at the lowest orbit.
    void Start() override;
    /// Honours Globals::resetAltitudeSlide.
    void Update() override;
    /// The slider moved to newValue (0..1).
    void OnValueChanged(float newValue);
};
