#include "SpaceObjects/Trajectory.h"

#include "SpaceObjects/KeplerOrbit.h"

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LineSet.h"
#include "platform/scene/Polyline.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;

glm::vec3 toFloat(const glm::dvec3& v) {
    return glm::vec3(v);
}

}  // namespace

int Trajectory::bodyOrbitSteps(ConfigDetail detail) {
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

int Trajectory::craftOrbitSteps(ConfigDetail detail) {
    switch (detail) {
        case ConfigDetail::Low:
            return 120;
        case ConfigDetail::Medium:
            return 180;
        case ConfigDetail::High:
            return 240;
    }
    return 180;
}

// ---------------------------------------------------------------------------------------
// Construction of the three kinds of line
// ---------------------------------------------------------------------------------------

void Trajectory::init(SpaceObject* body, const glm::vec4& color) {
    baseColor = color;
    NUMBER_ANGLES = bodyOrbitSteps(Globals::config_trajectory);
    fullCircle = true;
    angleStart = 0;
    angleEnd = TwoPi;
    angleStep = TwoPi / NUMBER_ANGLES;
    points3D.clear();
    angleValues.clear();
    directionPoints_.clear();
    tempAngleIndex = -1;
    if (!body || body->semimajorAxis == 0) {
        removeLine();  // nothing moves, so nothing to draw
        return;
    }

    LENGTH_TAIL = NUMBER_ANGLES / 4;
    colorGradient = std::pow(colorAttenuation, 1.0f / static_cast<float>(LENGTH_TAIL));

    // N + 2 points: point 0 and point 1 both sit at ν = 0 so that the vertex search can
    // always look one point back and one point ahead; point N + 1 closes the ring at 2π.
    const int n = NUMBER_ANGLES;
    angleValues.reserve(n + 2);
    points3D.reserve(n + 2);
    directionPoints_.reserve(n + 2);
    angleValues.push_back(0.0);
    points3D.push_back(body->calculatePosition(0.0));
    for (int i = 1; i <= n + 1; ++i) {
        const double nu = (i - 1) * TwoPi / n;
        angleValues.push_back(nu);
        points3D.push_back(body->calculatePosition(nu));
    }
    // The direction of motion is read from the points at their own anomalies: the copies of
    // the start at index 0 and N would make it shrink to nothing just after periapsis and
    // just before completing the orbit.
    directionPoints_ = points3D;
    directionPoints_[0] = body->calculatePosition(-angleStep);
    points3D[n] = points3D[0];

    GameObject* parent = body->parentSpaceObject ? &body->parentSpaceObject->gameObject() : nullptr;
    buildLine(body->gameObject().name + "'s Trajectory", parent);
    // Hidden until the body's per-frame update decides to show it.
    setActive(false);
}

void Trajectory::init(SpaceObject* parent, const glm::vec4& color, double startingAngle,
                      double endAngle, double semimajorAxisM, double eccentricityValue,
                      double argPeriapsisRad, double longAscendingNodeRad, double inclinationRad) {
    baseColor = color;
    NUMBER_ANGLES = craftOrbitSteps(Globals::config_trajectory);
    fullCircle = false;
    LENGTH_TAIL = NUMBER_ANGLES / 6;
    colorGradient = 0.95f;
    semimajorAxis = semimajorAxisM;
    eccentricity = eccentricityValue;
    argPeriapsis = argPeriapsisRad;
    longAscendingNode = longAscendingNodeRad;
    inclination = inclinationRad;
    cosAscendingNode = std::cos(longAscendingNode);
    sinAscendingNode = std::sin(longAscendingNode);
    cosInclination = std::cos(inclination);
    sinInclination = std::sin(inclination);
    angleStart = startingAngle;
    angleEnd = endAngle;
    angleStep = (endAngle - startingAngle) / NUMBER_ANGLES;
    tempAngleIndex = -1;

    const int n = NUMBER_ANGLES;
    angleValues.assign(1, startingAngle);
    points3D.assign(1, arcPosition(startingAngle));
    directionPoints_.assign(1, arcPosition(startingAngle - angleStep));
    for (int i = 1; i <= n + 1; ++i) {
        const double nu = startingAngle + (endAngle - startingAngle) * (i - 1) / n;
        angleValues.push_back(nu);
        points3D.push_back(arcPosition(nu));
        directionPoints_.push_back(points3D.back());
    }
    buildLine(LinearName, parent ? &parent->gameObject() : nullptr);
}

void Trajectory::initLinearTrajectory(const glm::dvec3& start, const glm::dvec3& end,
                                      SpaceObject* parent, const glm::vec4& color) {
    baseColor = color;
    fullCircle = false;
    LENGTH_TAIL = 1;
    angleValues.clear();
    directionPoints_.clear();
    points3D = {start, start, end};
    directionVector = end - start;
    tempAngleIndex = -1;
    buildLine(LinearName, parent ? &parent->gameObject() : nullptr);
    if (line) line->setSegmentColor(0, baseColor);
}

void Trajectory::buildLine(const std::string& name, GameObject* parent) {
    parentSceneObject = parent;
    tailStart_ = -1;
    Scene* scene = parent ? parent->scene() : nullptr;
    // Without a parent in a scene there is no frame to draw in; the points stay available.
    if (!scene) {
        removeLine();
        return;
    }
    if (line && line->scene() != scene) removeLine();
    if (!line) line = &LineSet::of(*scene).create(name, parent->layer, &parent->transform());
    GameObject& object = line->gameObject();
    object.name = name;
    object.layer = parent->layer;
    line->relativeTo = &parent->transform();
    line->lineType = Polyline::LineType::Continuous;
    line->joins = Polyline::Joins::None;
    line->widthPixels = 2.0f;
    setActive(true);
    line->setColor(baseColor * 0.5f);
    std::vector<glm::vec3> points;
    points.reserve(points3D.size());
    for (const glm::dvec3& p : points3D) points.push_back(toFloat(p));
    line->setPoints(std::move(points));
}

void Trajectory::removeLine() {
    if (!line) return;
    if (Scene* scene = line->scene()) LineSet::of(*scene).remove(*line);
    line = nullptr;
    tempAngleIndex = -1;
    tailStart_ = -1;
}

KeplerOrbit Trajectory::arcOrbit() const {
    return KeplerOrbit::fromCachedAngles(semimajorAxis, eccentricity, cosAscendingNode,
                                         sinAscendingNode, cosInclination, sinInclination,
                                         argPeriapsis);
}

glm::dvec3 Trajectory::arcPosition(double nu) const {
    return arcOrbit().position(nu);
}

// ---------------------------------------------------------------------------------------
// Per-frame
// ---------------------------------------------------------------------------------------

void Trajectory::restoreReplacedPoint() {
    if (tempAngleIndex >= 0 && line) line->setPoint(tempAngleIndex, toFloat(tempPoint3D));
    tempAngleIndex = -1;
}

void Trajectory::update(double trueAnomaly, const glm::dvec3& currentPosition) {
    restoreReplacedPoint();
    const int n = NUMBER_ANGLES;
    // Legs have three points and move through updateLinearTrajectory instead.
    if (n < 1 || points3D.size() != static_cast<std::size_t>(n) + 2) return;
    if (!std::isfinite(trueAnomaly) || angleStep == 0) return;
    lastTrueAnomaly_ = trueAnomaly;
    lastPosition_ = currentPosition;

    const std::vector<glm::dvec3>& P = directionPoints_;
    double nu = trueAnomaly;
    int vertex = 0;
    if (angleStart <= angleEnd) {
        if (nu < 0)
            nu += TwoPi;
        else if (nu > TwoPi)
            nu -= TwoPi;
        nu = std::clamp(nu, angleStart, angleEnd);
        const int k = std::min(
            static_cast<int>(std::floor((nu - angleStart) * n / (angleEnd - angleStart))) + 1, n);
        const double f = (nu - (angleStart + angleStep * (k - 1))) / angleStep;
        directionVector = (P[k + 1] - P[k]) * f + (P[k] - P[k - 1]) * (1 - f);
        vertex = k;
    } else {
        nu = std::clamp(nu, angleEnd, angleStart);
        // At the very end of the range the step count reaches N, which would read past the
        // last point; the last step is the one that ends there.
        const int k =
            std::clamp(static_cast<int>(std::floor((nu - angleStart) / angleStep)), 0, n - 1);
        const double f = (nu - (angleStart + angleStep * k)) / angleStep;
        directionVector = (P[k + 2] - P[k + 1]) * f + (P[k + 1] - P[k]) * (1 - f);
        vertex = k + 1;
    }

    tempAngleIndex = vertex;
    if (!line) {
        tempPoint3D = points3D[vertex];
        return;
    }
    tempPoint3D = glm::dvec3(line->point(vertex));
    line->setPoint(vertex, toFloat(currentPosition));
    paintTail(vertex);
}

// Only the segments that change colour are touched: the last tail goes back to the resting
// colour and the new one is painted, which leaves the line as if it had been recoloured whole.
void Trajectory::paintTail(int vertex) {
    // The body has not moved on to another segment: the tail is already painted there.
    if (tailStart_ == vertex - 1) return;
    const glm::vec4 rest = baseColor * 0.5f;
    const int n = NUMBER_ANGLES;
    // Behind the body, wrapping round a closed orbit; an arc's tail ends at its start.
    auto walk = [&](int from, auto&& paint) {
        int s = from;
        for (int j = 0; j < LENGTH_TAIL; ++j, --s) {
            if (s < 0) {
                if (!fullCircle) break;
                s = n - 1;
            }
            paint(s, j);
        }
    };
    if (tailStart_ >= 0) walk(tailStart_, [&](int s, int) { line->setSegmentColor(s, rest); });
    glm::vec4 c = baseColor;
    walk(vertex - 1, [&](int s, int) {
        line->setSegmentColor(s, c);
        c *= colorGradient;
    });
    tailStart_ = vertex - 1;
}

// ---------------------------------------------------------------------------------------
// Straight legs
// ---------------------------------------------------------------------------------------

void Trajectory::updateLinearTrajectory(SpaceObject* parent, const glm::dvec3& start,
                                        const glm::dvec3& current, const glm::dvec3& end) {
    points3D = {start, current, end};
    if (parent) {
        parentSceneObject = &parent->gameObject();
        if (line) {
            line->relativeTo = &parent->transform();
            line->gameObject().layer = parent->gameObject().layer;
        }
    }
    if (!line) return;
    line->setPoint(0, toFloat(start));
    line->setPoint(1, toFloat(current));
    line->setPoint(2, toFloat(end));
}

void Trajectory::updateLinearTrajectory(const glm::dvec3& current) {
    if (points3D.size() != 3) return;
    points3D[1] = current;
    if (line) line->setPoint(1, toFloat(current));
}

// The double copy, not the line's float point: a leg's points can be light years long, where
// a float is off by thousands of kilometres.
glm::dvec3 Trajectory::getLinearTrajectoryPosition() const {
    return points3D.size() > 1 ? points3D[1] : glm::dvec3(0.0);
}

// ---------------------------------------------------------------------------------------
// Queries and visibility
// ---------------------------------------------------------------------------------------

glm::dvec3 Trajectory::getDirectionVector(double trueAnomaly) {
    const KeplerOrbit arc = arcOrbit();
    directionVector = arc.distanceFromFocus(trueAnomaly) * arc.alongDirection(trueAnomaly);
    return directionVector;
}

void Trajectory::setActive(bool active) {
    active_ = active;
    if (line) line->active = active;
}
