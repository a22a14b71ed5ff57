#include "SpaceObjects/BasicTrajectory.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Trajectory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LineSet.h"
#include "platform/scene/Polyline.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double TwoPi = 6.283185307179586;

}  // namespace

void BasicTrajectory::init(SpaceObject* body, const glm::vec4& color) {
    baseColor = color;
    NUMBER_ANGLES = Trajectory::craftOrbitSteps(Globals::config_trajectory);
    LENGTH_TAIL = NUMBER_ANGLES / 6;
    angleStep = TwoPi / NUMBER_ANGLES;
    tempAngleIndex = -1;
    points3D.assign(NUMBER_ANGLES + 1, glm::dvec3(0.0));
    // The orbit is recomputed whenever the craft's orbit changes; the tables keep that to
    // two multiplications per point instead of two trigonometric calls.
    sinA.resize(NUMBER_ANGLES);
    cosA.resize(NUMBER_ANGLES);
    for (int k = 0; k < NUMBER_ANGLES; ++k) {
        sinA[k] = std::sin(TwoPi * k / NUMBER_ANGLES);
        cosA[k] = std::cos(TwoPi * k / NUMBER_ANGLES);
    }
    if (!body) return;

    GameObject* parent = body->parentSpaceObject ? &body->parentSpaceObject->gameObject() : nullptr;
    Scene* scene = parent ? parent->scene() : body->gameObject().scene();
    if (scene && !line) {
        line = &LineSet::of(*scene).create("", 0, parent ? &parent->transform() : nullptr);
        line->lineType = Polyline::LineType::Continuous;
        line->joins = Polyline::Joins::None;
        line->widthPixels = 2.0f;
        setActive(true);
    }
    if (line) {
        line->gameObject().name = body->gameObject().name + "'s Trajectory";
        line->setColor(baseColor * 0.5f);
    }
    attachAndUpload(*body);
    recalculate(*body);
}

glm::dvec3 BasicTrajectory::orbitPoint(const KeplerOrbit& orbit, const glm::dvec3& P,
                                       const glm::dvec3& Q, int k) const {
    // r_k (cos ν_k P + sin ν_k Q) from the tables: two multiplications a point, no
    // trigonometry, however often the orbit changes.
    const double e = orbit.eccentricity();
    const double r = orbit.semiLatusRectum() / (1 + e * cosA[k]);
    return r * (cosA[k] * P + sinA[k] * Q);
}

void BasicTrajectory::recalculate(const SpaceObject& body) {
    if (!(std::abs(static_cast<float>(body.eccentricity)) < MaxDrawnEccentricity)) return;
    if (static_cast<int>(cosA.size()) != NUMBER_ANGLES) return;  // not initialised
    const KeplerOrbit orbit = body.orbit();
    const glm::dvec3 P = orbit.axisP(), Q = orbit.axisQ();
    for (int k = 0; k < NUMBER_ANGLES; ++k) points3D[k] = orbitPoint(orbit, P, Q, k);
    points3D[NUMBER_ANGLES] = points3D[0];
    // Every point of the line is new, so a point saved by the last update is no longer the
    // one to put back.
    tempAngleIndex = -1;
    attachAndUpload(body);
}

void BasicTrajectory::recalculate(const SpaceObject& craft, const glm::dvec3& positionFromParent,
                                  const glm::dvec3& velocity) {
    if (static_cast<int>(cosA.size()) != NUMBER_ANGLES) return;  // not initialised
    const int n = NUMBER_ANGLES;
    tempAngleIndex = -1;
    if (std::abs(craft.eccentricity) < Constants::MaxEccentricity) {
        const int c = pointIndexOf(craft.trueAnomaly);
        const KeplerOrbit orbit = craft.orbit();
        const glm::dvec3 P = orbit.axisP(), Q = orbit.axisQ();
        for (int k = 0; k < n; ++k)
            if (k != c) points3D[k] = orbitPoint(orbit, P, Q, k);
        // The craft's own point is where the craft is, so the line passes through it. Point 0
        // counts too: skipping it would leave the previous orbit's vertex in the line.
        points3D[c] = positionFromParent;
        points3D[n] = points3D[0];
        attachAndUpload(craft);
        if (line) line->setColor(baseColor * 0.5f);
        setActive(true);
        return;
    }
    const SpaceObject* parent = craft.parentSpaceObject;
    if (!parent || parent->objectType != spaceObjectType::STAR_SYSTEM) {
        setActive(false);
        return;
    }
    // Between the stars the orbit means nothing; show the heading instead.
    const double speed = glm::length(velocity);
    const glm::dvec3 u = speed > 0 && std::isfinite(speed) ? velocity / speed : glm::dvec3(0.0);
    points3D[0] = positionFromParent - u * HeadingHalfLength;
    for (int k = 1; k < n; ++k) points3D[k] = positionFromParent;
    points3D[n] = positionFromParent + u * HeadingHalfLength;
    attachAndUpload(craft);
    setActive(true);
}

void BasicTrajectory::attachAndUpload(const SpaceObject& body) {
    if (!line) return;
    if (const SpaceObject* parent = body.parentSpaceObject) {
        parentSceneObject = &parent->gameObject();
        line->relativeTo = &parent->transform();
        line->gameObject().layer = parent->gameObject().layer;
    }
    std::vector<glm::vec3> points;
    points.reserve(points3D.size());
    for (const glm::dvec3& p : points3D) points.emplace_back(p);
    line->setPoints(std::move(points));
}

void BasicTrajectory::restoreReplacedPoint() {
    if (tempAngleIndex >= 0 && line) line->setPoint(tempAngleIndex, glm::vec3(tempPoint3D));
    tempAngleIndex = -1;
}

int BasicTrajectory::pointIndexOf(double trueAnomaly) const {
    double nu = std::fmod(trueAnomaly, TwoPi);
    if (nu < 0) nu += TwoPi;
    const int c = static_cast<int>(std::floor(nu * NUMBER_ANGLES / TwoPi));
    return std::clamp(c, 0, NUMBER_ANGLES - 1);
}

void BasicTrajectory::update(double trueAnomaly, const glm::dvec3& currentPosition) {
    restoreReplacedPoint();
    if (!line || !std::isfinite(trueAnomaly) || points3D.empty()) return;
    const int c = pointIndexOf(trueAnomaly);
    tempPoint3D = glm::dvec3(line->point(c));
    tempAngleIndex = c;
    line->setPoint(c, glm::vec3(currentPosition));
    // No tail on a free-flight orbit; the whole line keeps its resting colour, and
    // recolouring every segment is only needed when something changed it.
    const glm::vec4 rest = baseColor * 0.5f;
    if (line->color() != rest) line->setColor(rest);
}

void BasicTrajectory::setActive(bool active) {
    active_ = active;
    if (line) line->active = active;
}

void BasicTrajectory::removeLine() {
    if (!line) return;
    if (Scene* scene = line->scene()) LineSet::of(*scene).remove(*line);
    line = nullptr;
    tempAngleIndex = -1;
}
