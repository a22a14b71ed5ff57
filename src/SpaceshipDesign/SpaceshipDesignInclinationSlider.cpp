/*
 * Feeds the slider into the plan: a change stores the inclination, puts the delta-v budget back to
 * its default and recalculates, and a one-shot flag in Globals sends slider and inclination back
 * to zero.
 */
#include "SpaceshipDesign/SpaceshipDesignInclinationSlider.h"

#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

using Screen = SpaceshipDesignScreen;

void SpaceshipDesignInclinationSlider::Start() {
    sliderComponent = gameObject().getComponent<Slider>();
    Screen::orbitInclination = 0;
    if (!sliderComponent) return;
    // Zero is set before the listener is attached, so starting up does not recalculate the plan.
    sliderComponent->setValueWithoutNotify(0.0f);
    sliderComponent->onValueChanged.addListener([this](float v) { OnValueChanged(v); });
}

void SpaceshipDesignInclinationSlider::OnValueChanged(float newValue) {
    Screen::orbitInclination = newValue;
    Screen::deltaV = Screen::defaultDeltaV;
    if (SpaceshipDesign* design = Universe::spaceshipDesign) design->calculateTravelParameters();
}

void SpaceshipDesignInclinationSlider::Update() {
    if (!Globals::resetInclinationSlide) return;
    Globals::resetInclinationSlide = false;
    if (sliderComponent) sliderComponent->setValue(0.0f);
    Screen::orbitInclination = 0;
}
