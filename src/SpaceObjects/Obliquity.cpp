#include "SpaceObjects/Obliquity.h"

#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"

#include <glm/geometric.hpp>

#include <cmath>

glm::dvec3 Obliquity::rotationAxis(double axialTilt, double node) {
    const double st = std::sin(axialTilt);
    return {st * std::sin(node), std::cos(axialTilt), -st * std::cos(node)};
}

glm::dvec3 Obliquity::orbitNormal(double inclination, double node, double planeTilt) {
    // The orbit's pole is where an axis tipped by the inclination about the line of nodes
    // points: the offset formula's two in-plane directions are both perpendicular to it.
    const glm::dvec3 n = rotationAxis(inclination, node);
    if (planeTilt == 0) return n;
    // The element plane turned into the scene as the positions are.
    const double c = std::cos(planeTilt), s = std::sin(planeTilt);
    return {n.x, n.y * c + n.z * s, n.z * c - n.y * s};
}

double Obliquity::angleDegrees(const glm::dvec3& a, const glm::dvec3& b) {
    // atan2 of cross and dot, since acos loses small angles near 1.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * 57.29577951308232;
}

double Obliquity::ofBody(const SpaceObject& body, int64_t timeMs) {
    const double node = body.longAscendingNode;
    const glm::dvec3 normal = orbitNormal(body.inclination, node, body.orbitPlaneTilt);
    // The surface knows the true spin axis; the entered tilt only approximates it.
    if (body.surfaceComponent) return angleDegrees(body.surfaceComponent->spinAxis(timeMs), normal);
    return angleDegrees(rotationAxis(body.axialTilt, node), normal);
}
