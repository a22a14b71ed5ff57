#include "SpaceObjects/Trajectory.h"

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;

int bodyOrbitSteps(ConfigDetail detail) {
    switch (detail) {
        case ConfigDetail::Low:
            return 90;
        case ConfigDetail::Medium:
            return 120;
        case ConfigDetail::High:
            return 180;
    }
    return 120;
}

}  // namespace

void Trajectory::init(SpaceObject* body, const glm::vec4& color) {
    baseColor = color;
    NUMBER_ANGLES = bodyOrbitSteps(Globals::config_trajectory);
    fullCircle = true;
    angleStart = 0;
    angleEnd = TwoPi;
    angleStep = TwoPi / NUMBER_ANGLES;
    points3D.clear();
    angleValues.clear();
    tempAngleIndex = -1;
    if (!body || body->semimajorAxis == 0) return;  // nothing moves, so nothing to draw

    LENGTH_TAIL = NUMBER_ANGLES / 4;
    colorGradient = std::pow(colorAttenuation, 1.0f / static_cast<float>(LENGTH_TAIL));

    // N + 2 points: point 0 and point 1 both sit at ν = 0 so that the vertex search of the
    // renderer can always look one point back and one point ahead.
    const int n = NUMBER_ANGLES;
    angleValues.reserve(n + 2);
    points3D.reserve(n + 2);
    angleValues.push_back(0.0);
    points3D.push_back(body->calculatePosition(0.0));
    for (int i = 1; i <= n + 1; ++i) {
        const double nu = (i - 1) * TwoPi / n;
        angleValues.push_back(nu);
        points3D.push_back(body->calculatePosition(nu));
    }
    points3D[n] = points3D[0];

    lineName = body->gameObject().name + "'s Trajectory";
    parentSceneObject = body->parentSpaceObject ? &body->parentSpaceObject->gameObject() : nullptr;
    layer = parentSceneObject ? parentSceneObject->layer : body->gameObject().layer;
}

void Trajectory::update(double trueAnomaly, const glm::dvec3& currentPosition) {
    if (!hasLine()) return;
    lastTrueAnomaly = trueAnomaly;
    lastPosition = currentPosition;
}

void Trajectory::draw() {
    if (hasLine() && active) drawPending = true;
}
