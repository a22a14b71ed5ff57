/*
 * Turns slider movement into an orbit altitude on the design screen and replans at once. A reset
 * request raised elsewhere through Globals is picked up in Update, which puts slider and altitude
 * back to the minimum.
 */
#include "SpaceshipDesign/SpaceshipDesignAltitudeSlider.h"

#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

using Screen = SpaceshipDesignScreen;

void SpaceshipDesignAltitudeSlider::Start() {
    sliderComponent = gameObject().getComponent<Slider>();
    Screen::orbitAltitude = currentAltitude = Screen::minOrbitAltitude;
    if (!sliderComponent) return;
    sliderComponent->setValueWithoutNotify(0.0f);
    sliderComponent->onValueChanged.addListener([this](float v) { OnValueChanged(v); });
}

void SpaceshipDesignAltitudeSlider::OnValueChanged(float newValue) {
    const double v = newValue;
    Screen::deltaV = Screen::defaultDeltaV;
    // At v = 0.5 the altitude lies an eighth of the way up the range: limits of 200 and 1000 give
    // 300.
    Screen::orbitAltitude =
        Screen::minOrbitAltitude + (Screen::maxOrbitAltitude - Screen::minOrbitAltitude) * v * v * v;
    if (SpaceshipDesign* design = Universe::spaceshipDesign) design->calculateTravelParameters();
    currentAltitude = Screen::orbitAltitude;
}

void SpaceshipDesignAltitudeSlider::Update() {
    if (!Globals::resetAltitudeSlide) return;
    // Cleared first: the slider's change below recomputes the plan, which must not ask again.
    Globals::resetAltitudeSlide = false;
    if (sliderComponent) sliderComponent->setValue(0.0f);
    // Written outright, so the altitude and its copy reach the minimum even without a slider.
    Screen::orbitAltitude = currentAltitude = Screen::minOrbitAltitude;
}
