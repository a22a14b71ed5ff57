#include "SpaceObjects/FreeFlightSteering.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

glm::dvec3 unitOrZero(const glm::dvec3& v) {
    const double length = glm::length(v);
    return length > 1e-5 && std::isfinite(length) ? v / length : glm::dvec3(0.0);
}

const glm::dvec3 Up(0.0, 1.0, 0.0);

/// The normal of the plane of position and velocity, r̂ × v̂. A craft moving straight up or
/// down (or not at all) has no such plane; it then gets the one whose normal is the scene's
/// down axis, the plane of a counter-clockwise equatorial orbit.
glm::dvec3 planeNormal(const glm::dvec3& r, const glm::dvec3& v) {
    const glm::dvec3 n = glm::cross(r, v);
    if (glm::length(n) >= 0.1) return glm::normalize(n);
    const glm::dvec3 fallback = -Up - r * glm::dot(-Up, r);
    const glm::dvec3 u = unitOrZero(fallback);
    return glm::length(u) > 0 ? u : glm::dvec3(0.0, 0.0, 1.0);
}

}  // namespace

glm::dvec3 FreeFlightSteering::heading(const Spaceship& craft, FreeFlightDirection mode,
                                       const SpaceCamera* camera) {
    const glm::dvec3 r = unitOrZero(craft.freeFlightPosition());
    const glm::dvec3 v = unitOrZero(craft.freeFlightVelocity());
    switch (mode) {
        case FreeFlightDirection::Locked:
            return glm::dvec3(0.0);
        case FreeFlightDirection::Unlocked: {
            if (!camera) return glm::dvec3(0.0);
            // Away from the camera: the camera sits behind the craft, looking where it heads.
            const double alt = camera->angle_alt, az = camera->angle_az;
            return -glm::dvec3(std::cos(alt) * std::cos(az), -std::sin(alt),
                               std::cos(alt) * std::sin(az));
        }
        case FreeFlightDirection::Forward:
            return v;
        case FreeFlightDirection::Backward:
            return -v;
        case FreeFlightDirection::Inward:
        case FreeFlightDirection::Outward: {
            const SpaceObject* parent = craft.getParent();
            const SpaceObject* target = craft.destinationObject;
            if (!parent || !target) return glm::dvec3(0.0);
            const glm::dvec3 here =
                glm::dvec3(parent->transform().localPosition()) + craft.freeFlightPosition();
            const glm::dvec3 away =
                unitOrZero(here - glm::dvec3(target->transform().localPosition()));
            return mode == FreeFlightDirection::Inward ? -away : away;
        }
        case FreeFlightDirection::CounterClockwise:
        case FreeFlightDirection::Clockwise: {
            // The tangent whose sense about the up axis is the mode's, whichever way the craft
            // moves now: counter-clockwise is r̂ × ŷ on the equator.
            glm::dvec3 n = planeNormal(r, v);
            if (n.y > 0) n = -n;
            const glm::dvec3 ccw = unitOrZero(glm::cross(n, r));
            return mode == FreeFlightDirection::CounterClockwise ? ccw : -ccw;
        }
        case FreeFlightDirection::Normal:
            return planeNormal(r, v);
        case FreeFlightDirection::Antinormal:
            return -planeNormal(r, v);
        default:
            return glm::dvec3(0.0);
    }
}

void FreeFlightSteering::steer(Spaceship& craft, const SpaceCamera* camera) {
    const glm::dvec3 wanted = heading(craft, craft.freeFlightLockedDirection, camera);
    if (glm::length(wanted) > 0) {
        const float fps = Globals::fps > 0 ? Globals::fps : 1.0f;
        const double k = std::min(
            1.0, double(craft.rotationSpeed) / fps * std::abs(double(Globals::timeScale)));
        glm::dvec3 nose = unitOrZero(glm::dvec3(craft.noseDirection));
        if (glm::length(nose) == 0) nose = wanted;
        const double angle = std::acos(std::clamp(glm::dot(nose, wanted), -1.0, 1.0));
        if (k >= 1 || angle < 1e-9) {
            nose = wanted;
        } else {
            // Turn in the plane of the two directions; about any perpendicular when they are
            // opposite.
            glm::dvec3 axis = glm::cross(nose, wanted);
            if (glm::length(axis) < 1e-12) {
                axis = glm::cross(nose, std::abs(nose.y) < 0.9 ? Up : glm::dvec3(1, 0, 0));
            }
            const glm::dquat turn = glm::angleAxis(angle * k, glm::normalize(axis));
            nose = glm::normalize(turn * nose);
        }
        craft.noseDirection = glm::vec3(nose);
    }
    orientModel(craft);
}

void FreeFlightSteering::orientModel(Spaceship& craft) {
    if (!craft.spaceshipModelObject) return;
    const glm::vec3 nose = craft.noseDirection;
    if (!(glm::length(nose) > 0)) return;
    const glm::vec3 f = glm::normalize(nose);
    const glm::vec3 up = std::abs(f.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The model is a child of the universe root (or of a surface once landed): its local
    // rotation takes +z onto the nose in that frame.
    craft.spaceshipModelObject->transform().setLocalRotation(glm::quatLookAtLH(f, up));
}
