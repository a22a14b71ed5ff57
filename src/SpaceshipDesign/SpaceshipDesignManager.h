#pragma once
// The design screen's summary: the spacecraft's masses, engine and budget, the travel time
// and propellant, the launch date and what the launch itself needs, and the two orbit
// groups (inclination for an orbit of the origin, altitude for an orbit mission). A text is
// written again only when its value changed. It also decides whether the plan can be
// launched (Globals::launchDisabled).
//
// Scene contract: child 2 of the component's object is spaceshipDesignTexts, child 3
// spaceshipDesignButtons. spaceshipDesignTexts' children, each with a text label: 0 empty
// mass, 1 propulsion, 2 fuel, 3 specific impulse, 4 delta-v, 5 travel time, 6 launch date,
// 7 delta-v for launch, 8 fuel for launch, 9 total mass, 10 the inclination group and 11 the
// altitude group (the label on the group object, its Slider somewhere below it).

#include "platform/runtime/DateTime.h"
#include "platform/scene/Component.h"

#include <string>

class GameObject;
class Slider;
class UiTextLabel;

class SpaceshipDesignManager : public ComponentOf<SpaceshipDesignManager> {
public:
    /// The plan's trajectory (transit, capture, landing) may need at most this propellant.
    static constexpr double MaxTrajectoryFuel = 1.01e9;  // kg

    GameObject* spaceshipDesignTexts = nullptr;
    GameObject* spaceshipDesignButtons = nullptr;
    UiTextLabel* textEmptyMass = nullptr;
    UiTextLabel* textPropulsion = nullptr;
    UiTextLabel* textFuel = nullptr;
    UiTextLabel* textSpecificImpulse = nullptr;
    UiTextLabel* textDeltaV = nullptr;
    UiTextLabel* textTravelTime = nullptr;
    UiTextLabel* textLaunchDate = nullptr;
    UiTextLabel* textLaunchDeltaV = nullptr;
    UiTextLabel* textLaunchFuel = nullptr;
    UiTextLabel* textTotalMass = nullptr;
    GameObject* inclinationGroup = nullptr;
    UiTextLabel* textInclination = nullptr;
    Slider* inclinationSlider = nullptr;
    GameObject* altitudeGroup = nullptr;
    UiTextLabel* textAltitude = nullptr;
    Slider* altitudeSlider = nullptr;
    /// Optional: a label for the reason a refused plan cannot be launched.
    UiTextLabel* textRefusal = nullptr;

    // The values last shown (−1 and the earliest date force a rewrite).
    double emptyMass = 78000;
    double specificImpulse = 455;
    double deltaV = 1;            ///< m/s
    double travelTime = 0;        ///< s
    double trajectoryFuel = 0;    ///< kg
    DateTime liftOffDate{};
    double launchDeltaV = 0;      ///< m/s
    double launchFuel = 0;        ///< kg
    double totalMass = 0;         ///< kg

    /// Finds the texts and writes the texts shown before the first plan.
    void Start() override;
    /// Rewrites the texts whose values changed and sets Globals::launchDisabled.
    void Update() override;

    /// The reason the published plan cannot be launched, as a sentence (the fleet's rules);
    /// empty when it can.
    static std::string launchRefusal();
    /// Whether the fleet already has a lift-off within one second of this date.
    static bool busyLaunchDate(DateTime liftOff);
    /// Whether the plan's arrival lies within the representable dates.
    static bool arrivalRepresentable();
    /// Transit, capture and landing propellant of the published plan, kg.
    static double trajectoryFuelMass();
};
