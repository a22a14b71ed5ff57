/*
 * Turns the published plan into the summary texts and into the decision whether it can be
 * launched. Start finds the labels by child index and writes placeholder texts. Update then
 * compares the plan's numbers and date with the copies last shown and rewrites the texts that
 * differ. A warp ship bound for its own system takes a separate branch that blanks most texts and
 * disables the launch; every other plan is judged on arrival date, propellant and busy launch
 * dates. The static checks read the plan's shared static fields and can be called without an
 * instance.
 */
#include "SpaceshipDesign/SpaceshipDesignManager.h"

#include "Globals.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTextLabel.h"

#include <cctype>
#include <cmath>

namespace {

using Screen = SpaceshipDesignScreen;

// A null parent, a null child or a child without a label all give null, which write() then skips.
UiTextLabel* labelOf(GameObject* parent, std::size_t i) {
    GameObject* child = parent ? parent->child(i) : nullptr;
    return child ? child->getComponent<UiTextLabel>() : nullptr;
}

void write(UiTextLabel* label, const std::string& text) {
    if (label) label->text = text;
}

bool sameSystem() {
    return Screen::originSolarSystemIndex == Screen::destinationSolarSystemIndex;
}

// Planet and moon indices are compared only within one system, since the same index in another
// system is another body. With origin and destination both at planet 2 and moon -1 this is true; a
// destination moon of 0 makes it false.
bool sameBody() {
    return sameSystem() && Screen::originPlanetIndex == Screen::destinationPlanetIndex &&
           Screen::originSatelliteIndex == Screen::destinationSatelliteIndex;
}

bool interstellarOnly() {
    return Screen::spaceshipModelType == SpaceshipModelType::WarpShip && sameSystem();
}

std::string red(const std::string& text) {
    return "<color=red>" + text + "</color>";
}

}  // namespace

// The launcher's own propellant is left out; it has its own text. For example, 6e8 + 3e8 + 2e8 kg
// gives 1.1e9 kg, which is over MaxTrajectoryFuel.
double SpaceshipDesignManager::trajectoryFuelMass() {
    return Screen::transitFuelMass + Screen::captureFuelMass + Screen::landingFuelMass;
}

bool SpaceshipDesignManager::arrivalRepresentable() {
    // Compared in seconds as doubles: the sum of a date near the end of time and a travel time
    // of billions of years does not fit in the ticks.
    const double liftOff = static_cast<double>(Screen::liftOffDate.ticks()) /
                           static_cast<double>(DateTime::TicksPerSecond);
    // Both sides are seconds on the same scale, so the travel time can be added directly. A
    // lift-off 100 s before the last date passes with a travel time of 100 s and fails with 101 s.
    const double latest =
        static_cast<double>(DateTime::MaxTicks) / static_cast<double>(DateTime::TicksPerSecond);
    return liftOff + Screen::travelTime <= latest;
}

// Without a fleet list no date counts as busy.
bool SpaceshipDesignManager::busyLaunchDate(DateTime liftOff) {
    return Universe::spaceshipList && Universe::spaceshipList->busyLaunchDate(liftOff);
}

std::string SpaceshipDesignManager::launchRefusal() {
    std::string why = SpaceshipManager::launchRefusal().value_or("");
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // The empty check leaves a plan with no refusal as an empty string.
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    return why;
}

void SpaceshipDesignManager::Start() {
    spaceshipDesignTexts = gameObject().child(2);
    spaceshipDesignButtons = gameObject().child(3);
    textEmptyMass = labelOf(spaceshipDesignTexts, 0);
    textPropulsion = labelOf(spaceshipDesignTexts, 1);
    textFuel = labelOf(spaceshipDesignTexts, 2);
    textSpecificImpulse = labelOf(spaceshipDesignTexts, 3);
    textDeltaV = labelOf(spaceshipDesignTexts, 4);
    textTravelTime = labelOf(spaceshipDesignTexts, 5);
    textLaunchDate = labelOf(spaceshipDesignTexts, 6);
    textLaunchDeltaV = labelOf(spaceshipDesignTexts, 7);
    textLaunchFuel = labelOf(spaceshipDesignTexts, 8);
    textTotalMass = labelOf(spaceshipDesignTexts, 9);
    inclinationGroup = spaceshipDesignTexts ? spaceshipDesignTexts->child(10) : nullptr;
    altitudeGroup = spaceshipDesignTexts ? spaceshipDesignTexts->child(11) : nullptr;
    if (inclinationGroup) {
        textInclination = inclinationGroup->getComponent<UiTextLabel>();
        inclinationSlider = inclinationGroup->getComponentInChildren<Slider>();
    }
    if (altitudeGroup) {
        textAltitude = altitudeGroup->getComponent<UiTextLabel>();
        altitudeSlider = altitudeGroup->getComponentInChildren<Slider>();
    }

    // 78000 and 455 are also the initial values of emptyMass and specificImpulse, so the first
    // Update leaves these two texts alone unless the plan differs. Change the literals and the
    // fields together.
    write(textEmptyMass, "Empty mass: " + Utils::massToString(78000));
    write(textPropulsion, "Propulsion: Liquid-Fuel Rocket");
    write(textFuel, "Fuel: Liquid Oxygen/Hydrogen");
    write(textSpecificImpulse, compositeFormat("Specific Impulse: {0:f0} s", {455.0}));
    write(textDeltaV, "Delta-v: " + Utils::speedToString(1000));
    write(textTravelTime, "Travel time: Unknown");
    write(textLaunchDate, "Launch Date: Unknown");
    write(textLaunchDeltaV, "Delta-v required for launch: Unknown");
    write(textLaunchFuel, "Fuel required for launch: Unknown");
    write(textTotalMass, "Total Mass: Unknown");
    write(textInclination, "Inclination:\n Unknown");
    write(textAltitude, "Altitude:\n Unknown");
}

void SpaceshipDesignManager::Update() {
    if (Screen::emptyMass != emptyMass) {
        emptyMass = Screen::emptyMass;
        write(textEmptyMass, "Empty mass: " + Utils::massToString(emptyMass));
    }
    // The two names have no stored copy to compare with, so they are written on each frame.
    write(textPropulsion, "Propulsion: " + Screen::spacecraftPropulsionMethodName);
    write(textFuel, "Fuel: " + Screen::spacecraftPropulsionFuelName);
    if (Screen::spacecraftSpecificImpulse != specificImpulse) {
        specificImpulse = Screen::spacecraftSpecificImpulse;
        write(textSpecificImpulse,
              "Specific Impulse: " + Utils::specificImpulseToString(specificImpulse));
    }
    if (Screen::deltaV != deltaV) {
        deltaV = Screen::deltaV;
        // A budget of 0 shows as an empty text. Otherwise the same number is labelled as a delta-v
        // within one system and as a maximum speed between systems.
        if (deltaV == 0)
            write(textDeltaV, "");
        else
            write(textDeltaV, std::string(sameSystem() ? "Delta-v: " : "Max Speed: ") +
                                  Utils::speedToString(deltaV));
    }

    // Read once per frame, so that the date text and launchDisabled below work from the same
    // answer.
    const bool busy = busyLaunchDate(Screen::liftOffDate);
    if (interstellarOnly()) {
        write(textTravelTime, "");
        write(textLaunchDeltaV, "");
        write(textLaunchFuel, "");
        write(textTotalMass, "");
        write(textDeltaV, "");
        write(textLaunchDate, "This spaceship is only intended for interstellar travel");
        // These values differ from those of an ordinary plan, so the travel time, both delta-v
        // texts and the launch date are written again once this branch no longer applies. Until
        // then the delta-v block above may refill its text on each frame, which is why textDeltaV
        // is cleared after it.
        launchDeltaV = deltaV = travelTime = -1;
        liftOffDate = DateTime::minValue();
        Globals::launchDisabled = true;
        write(textRefusal, launchRefusal());
    } else {
        const double fuel = trajectoryFuelMass();
        const bool representable = arrivalRepresentable();
        const bool tooMuchFuel = fuel > MaxTrajectoryFuel;
        if (Screen::travelTime != travelTime || fuel != trajectoryFuel) {
            travelTime = Screen::travelTime;
            trajectoryFuel = fuel;
            const std::string time =
                "Travel time: " + Utils::timeToString(static_cast<int64_t>(travelTime));
            const std::string propellant = "Fuel required: " + Utils::massToString(fuel);
            // Each half turns red for its own reason, and the comma only when both do, so that the
            // line then reads as one red run. With 1.02e9 kg and an arrival that fits, only the
            // propellant is red.
            write(textTravelTime, (representable ? time : red(time)) +
                                      (!representable && tooMuchFuel ? red(", ") : ", ") +
                                      (tooMuchFuel ? red(propellant) : propellant));
        }
        if (Screen::liftOffDate != liftOffDate) {
            liftOffDate = Screen::liftOffDate;
            // The difference is in ticks; it is divided by TicksPerSecond before being shown as a
            // duration.
            const int64_t wait = liftOffDate - Globals::date;
            const std::string date = liftOffDate.format("R");
            // Tested before busy, so a lift-off this close to the current date reads NOW even when
            // the date is taken; busy still disables the launch below.
            if (std::llabs(wait) <= 9'999'999)
                write(textLaunchDate, "Launch date: " + date + " (NOW)");
            else if (busy)
                write(textLaunchDate, red("Launch date: " + date + " (Busy launch date)"));
            else
                write(textLaunchDate, "Launch date: " + date + " (in " +
                                          Utils::timeToString(wait / DateTime::TicksPerSecond) +
                                          ")");
        }
        const double forLaunch = Screen::minLiftOffDeltaV + Screen::minLaunchDeltaV;
        if (forLaunch != launchDeltaV) {
            launchDeltaV = forLaunch;
            write(textLaunchDeltaV,
                  "Delta-v required for launch: " + Utils::speedToString(launchDeltaV));
        }
        if (Screen::launcherFuelMass != launchFuel) {
            launchFuel = Screen::launcherFuelMass;
            write(textLaunchFuel, "Fuel required for launch: " + Utils::massToString(launchFuel));
        }
        if (Screen::totalMass != totalMass) {
            totalMass = Screen::totalMass;
            write(textTotalMass, "Total Mass: " + Utils::massToString(totalMass));
        }
        // Set on each frame, outside the change checks, because the fleet's busy dates can change
        // while the plan stays the same.
        Globals::launchDisabled = !representable || tooMuchFuel || busy;
        write(textRefusal, launchRefusal());
    }

    // The two orbit groups. Setting a hidden group's slider back to 0 runs its value-changed
    // operation, which returns the plan's inclination or altitude to its start.
    const bool inclinationShown = sameBody();
    // The label sits on the group object itself, so hiding the group hides its text as well. Both
    // groups show together for an orbit of the origin body.
    setActiveIfPresent(inclinationGroup, inclinationShown);
    if (inclinationShown)
        write(textInclination, compositeFormat("Inclination:\n {0:f2}°", {Screen::orbitInclination}));
    else if (inclinationSlider)
        inclinationSlider->setValue(0.0f);
    const bool altitudeShown = Screen::mission == MissionType::Orbit;
    setActiveIfPresent(altitudeGroup, altitudeShown);
    if (altitudeShown)
        write(textAltitude, "Altitude:\n " + Utils::distanceToString(Screen::orbitAltitude));
    else if (altitudeSlider)
        altitudeSlider->setValue(0.0f);
}
