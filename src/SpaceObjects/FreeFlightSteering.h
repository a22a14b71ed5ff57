#pragma once
// Where each steering mode wants the nose of a craft in free flight, and the nose turning
// towards it. The nose is a unit vector in the universe root's frame; the model's +z axis is
// kept on it, and the engine pushes along it.

#include "SpaceObjects/FreeFlightDirection.h"

#include <glm/vec3.hpp>

class SpaceCamera;
class Spaceship;

class FreeFlightSteering {
public:
    FreeFlightSteering() = delete;

    /// The unit heading the mode asks for (root frame), from the craft's position relative to
    /// its parent, its velocity and its target; zero for Locked, and zero where the mode has
    /// no direction (no velocity for Forward, the craft at its target for Inward).
    /// Unlocked points along the camera's line of sight (none: zero).
    static glm::dvec3 heading(const Spaceship& craft, FreeFlightDirection mode,
                              const SpaceCamera* camera);
    /// Turns the nose a step towards the heading of the craft's mode: the share
    /// rotationSpeed / frame rate × |time scale| of the remaining angle, all of it at 1 or
    /// more. Then orients the model.
    static void steer(Spaceship& craft, const SpaceCamera* camera);
    /// Keeps the model's forward axis on the nose.
    static void orientModel(Spaceship& craft);
};
