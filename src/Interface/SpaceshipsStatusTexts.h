#pragma once
// The main view's spacecraft panel: the on-board date of the spacecraft the camera follows,
// the target of a free flight, the countdown to the next planned lift-off or, when none is
// planned, to the next launch window of the body in view. It also decides whether the
// launch-window list is offered, and publishes the time to the next lift-off in
// Globals::timeToNextLaunch (ticks; 0 when none is pending).
//
// Scene contract: children 0 textSelectedSpaceship, 1 textNextLaunchLine1,
// 2 textNextLaunchLine2, 3 textMinDistance, 4 spaceshipLabel (each a text label), 5 the
// launch-window list's object (with its LaunchWindowDropdown).

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

class GameObject;
class LaunchWindowDropdown;
class Spaceship;
class SpaceObject;
class UiTextLabel;

class SpaceshipsStatusTexts : public ComponentOf<SpaceshipsStatusTexts> {
public:
    UiTextLabel* textSelectedSpaceship = nullptr;
    UiTextLabel* textNextLaunchLine1 = nullptr;
    UiTextLabel* textNextLaunchLine2 = nullptr;
    UiTextLabel* textMinDistance = nullptr;
    UiTextLabel* spaceshipLabel = nullptr;
    GameObject* launchWindowSceneObject = nullptr;
    LaunchWindowDropdown* launchWindowDropdownObject = nullptr;
    int launchWindowTarget = -1;  ///< kept for the selector; not used here

    /// Takes the labels, colours them and hides the spacecraft caption.
    void Start() override;
    void Update() override;

    /// Whether the launch-window list applies to this target now: the clock runs forwards,
    /// cinematic mode is off, and the target is a planet or a moon whose parent has at least
    /// two children.
    static bool launchWindowsOffered(const SpaceObject* target);
    /// The line under the target's distances that says when to burn for it from a coasting
    /// orbit inside its own ("Transfer burn in …", then "Burn prograde now"); empty when
    /// there is no such window.
    static std::string transferLine(const Spaceship& s);
    /// The line under it during a burn towards such a target: throttle down as the distance
    /// at apoapsis nears the target's reach, then cut the engine once it is well inside it or
    /// grows again (previousMiss: the distance at apoapsis a frame before, NoMiss if none).
    static std::string burnLine(const Spaceship& s, float previousMiss);
    static constexpr float NoMiss = 4.4e26f;

private:
    float lastMissAtApoapsis_ = NoMiss;
    void writeLines(const Spaceship* followed, bool freeFlight, int64_t untilLiftOff,
                    const Spaceship* next);
};
