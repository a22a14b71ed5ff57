#pragma once
// A body's obliquity: the angle between its spin axis and the normal of its orbit, the axial
// tilt people quote (Earth 23.44°). The stored tilt is not that once the load has folded it
// into the scene's frame, where Earth's axis is +y and its folded tilt 0.

#include <glm/vec3.hpp>

#include <cstdint>

class SpaceObject;

class Obliquity {
public:
    /// Unit spin axis in the scene frame for a folded tilt and node (radians): +y tipped by the
    /// tilt about the line of nodes (cos node, 0, sin node), the way the surface is turned.
    static glm::dvec3 rotationAxis(double axialTilt, double node);
    /// Unit normal, on the prograde side, of an orbit of that inclination and node (radians),
    /// the elements referred to a plane whose pole leans from +y towards −z by planeTilt.
    static glm::dvec3 orbitNormal(double inclination, double node, double planeTilt = 0);
    /// Angle between two directions, degrees 0..180 (exact for small angles too).
    static double angleDegrees(const glm::dvec3& a, const glm::dvec3& b);
    /// The body's obliquity in degrees (0..180; above 90 the body turns retrograde) at a clock
    /// time (ms since 0001-01-01): its surface's true spin axis against its orbit's normal.
    static double ofBody(const SpaceObject& body, int64_t timeMs);
};
