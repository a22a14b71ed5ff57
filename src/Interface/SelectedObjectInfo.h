#pragma once
// The main view's block of live facts about the camera target: distance and brightness, then
// mass and temperature of a star, planet or moon, or the make-up of a star system. Every
// body block is 13 lines tall so that its first line keeps its place on the screen.

#include "platform/scene/Component.h"

#include <string>

class SpaceObject;
class Spaceship;
class UiTextLabel;

class SelectedObjectInfo : public ComponentOf<SelectedObjectInfo> {
public:
    /// Lines of every body block.
    static constexpr int BlockLines = 13;

    /// The label on this component's own object; none when the object has no label.
    UiTextLabel* textSelectedObjectInfo = nullptr;

    void Start() override;
    /// Empty in cinematic mode or while a spacecraft target is being picked; otherwise the
    /// target's block. Without a target, or for a galaxy, supercluster or the universe, the
    /// block keeps its text.
    void Update() override;

    /// The block for a target seen from a distance (metres); none (empty) for the kinds that
    /// keep the previous text. fontSize is passed to the mass text's size tags (pixels).
    static std::string bodyText(const SpaceObject& target, double distanceMetres, int fontSize);
    /// The lines after the distance for a spacecraft on a mission (its current phase set):
    /// status, the countdown to the next phase or the arrival, the engine's next stop or
    /// start, the distances, padded so the block keeps its height.
    static std::string missionText(const Spaceship& spaceship);
    /// The block of a spacecraft in free flight after its distance line: fuel, where it
    /// is, its distance from the parent (its altitude over a body), the orbit's escape and
    /// circular speeds, periapsis and apoapsis with the time to the nearer one, and its
    /// speeds; between the stars, time dilation and length contraction instead of the orbit.
    static std::string freeFlightText(const Spaceship& spaceship);
};
