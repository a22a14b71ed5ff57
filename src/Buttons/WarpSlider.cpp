/*
 * Slider movements become a warp factor and a speed in Globals, and each frame the slider, text
 * and fill are redrawn from those two values. Update sets the slider without notifying, so
 * redrawing does not run OnValueChanged again.
 */
#include "Buttons/WarpSlider.h"

#include "Buttons/EngineSlider.h"
#include "Globals.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTextLabel.h"

#include <cmath>

namespace {

// Speed of light in metres per second.
constexpr float C = 299792448.0f;

}  // namespace

void WarpSlider::Start() {
    sliderComponent = gameObject().getComponent<Slider>();
    warpText = gameObject().getComponentInChildren<UiTextLabel>();
    if (GameObject* area = gameObject().child(1)) fillAreaImage = area->getComponentInChildren<Image>();
    Globals::selectedWarpFactor = 1;
    // Ten times C, matching the factor of 1 above; the text is made from the speed and the slider
    // from the factor, so the two must agree.
    Globals::selectedWarpSpeed = 2.9979244e9f;
    if (!sliderComponent) return;
    // Silent, so that this 0 does not replace the starting factor of 1.
    sliderComponent->setValueWithoutNotify(0.0f);
    sliderComponent->onValueChanged.addListener([this](float v) { OnValueChanged(v); });
}

void WarpSlider::OnValueChanged(float newValue) {
    Globals::selectedWarpFactor = newValue;
    Globals::selectedWarpSpeed = static_cast<float>(std::pow(10.0f, newValue) * C);
}

std::string WarpSlider::warpSpeedText(float factor, float speed) {
    if (factor == 0) return "c";
    // Rounded to whole multiples: a factor of 0.5 gives about 3.16 and reads "3 c".
    return compositeFormat("{0:f0} c", {speed / C});
}

void WarpSlider::Update() {
    const float f = Globals::selectedWarpFactor;
    if (sliderComponent) {
        sliderComponent->setValueWithoutNotify(f);
        sliderComponent->fillColor = EngineSlider::fillColour(f);
    }
    if (warpText) warpText->text = warpSpeedText(f, Globals::selectedWarpSpeed);
    if (fillAreaImage) fillAreaImage->color = EngineSlider::fillColour(f);
}
