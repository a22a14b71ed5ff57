#pragma once
// The warp factor of the warp drive: a factor f means 10^f times the speed of light. The
// text reads "10 c" (just "c" at a factor of 0); the fill turns yellow from 2 and red from 4.
//
// Scene contract: as EngineSlider, with warpText for the text.

#include "platform/scene/Component.h"

#include <string>

class Image;
class Slider;
class UiTextLabel;

class WarpSlider : public ComponentOf<WarpSlider> {
public:
    Slider* sliderComponent = nullptr;
    UiTextLabel* warpText = nullptr;
    Image* fillAreaImage = nullptr;

    /// Factor 1 (10 c), slider at 0 until the first frame shows the factor.
    void Start() override;
    void Update() override;
    /// Globals::selectedWarpFactor = newValue, Globals::selectedWarpSpeed = 10^newValue c.
    void OnValueChanged(float newValue);
    /// "c" for a factor of exactly 0, else the speed in c: "10 c".
    static std::string warpSpeedText(float factor, float speed);
};
