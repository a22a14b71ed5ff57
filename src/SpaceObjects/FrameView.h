#pragma once
// What a body needs to know of the frame it is placed in: the date and where the view is.
// The universe update builds one from the clock and the main camera and hands it down, so a
// body reads neither the clock's record nor the camera behind its caller's back.

#include "platform/runtime/DateTime.h"

#include <glm/vec3.hpp>

#include <cstdint>

class SpaceObject;
enum class CinematicModeStatus : int;

struct FrameView {
    DateTime date{};             ///< the simulation date the bodies are placed for (UTC)
    int64_t timeMs = 0;          ///< that date in whole milliseconds since 0001-01-01
    float scale = 1;             ///< scene units per metre (the universe root's scale)
    bool hasCamera = false;      ///< the main view's camera exists (object and component)
    glm::dvec3 cameraWorld{0.0};  ///< its world position, scene units; the origin without one
    double cameraDistance_m = 0;  ///< its distance to its target, metres; 0 without one
    const SpaceObject* target = nullptr;  ///< its target; none without a camera or target
    /// Orbit lines and labels hide in cinematic mode.
    CinematicModeStatus cinematic{};
};
