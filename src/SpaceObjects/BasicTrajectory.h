#pragma once
// The free-flight orbit line of a spacecraft: its whole conic around the body it orbits, in
// metres relative to that body, recomputed only when the orbit changes; a straight heading
// line through the craft when it flies between the stars.
//
// Like Trajectory, the line is a Polyline of the scene's LineSet drawn relative to the parent;
// a copy refers to the same line.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

class GameObject;
class KeplerOrbit;
class Polyline;
class SpaceObject;

class BasicTrajectory {
public:
    std::vector<glm::dvec3> points3D;             ///< N + 1 points, m relative to the parent
    glm::dvec3 tempPoint3D{0.0};                  ///< m, the line point the craft replaced
    glm::vec4 baseColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< the line is drawn at half this colour
    int NUMBER_ANGLES = 120;                      ///< angular steps N
    double angleStep = 0.05235987755982988;       ///< rad, 2π / N
    int LENGTH_TAIL = 30;                         ///< tail segments (kept; no tail is drawn)
    float colorGradient = 0.95f;                  ///< colour factor between tail segments
    Polyline* line = nullptr;                     ///< the drawn line; nullptr when none exists
    GameObject* parentSceneObject = nullptr;      ///< the points are relative to its transform
    std::vector<double> sinA, cosA;               ///< sin and cos of 2πk/N, k < N
    int tempAngleIndex = -1;                      ///< index of the replaced point; −1 when none
    glm::dvec3 directionVector{0.0};              ///< kept for the craft's use; not computed here

    /// Distance of each end of the heading line from the craft: 50 light years, in metres.
    static constexpr double HeadingHalfLength = 50 * 9.460731e15;
    /// Orbits at least this eccentric are not drawn from the body alone (single precision).
    static constexpr float MaxDrawnEccentricity = 0.99f;

    /// Sets up N from the detail setting, the tables and the line (named "<body>'s
    /// Trajectory"), then computes the orbit of body (the craft's SpaceObject).
    void init(SpaceObject* body, const glm::vec4& color);
    /// Recomputes every point from body's elements (m, rad) around its parent, when
    /// |e| < 0.99; otherwise leaves the line as it was.
    void recalculate(const SpaceObject& body);
    /// Recomputes the line of a craft in free flight. craft is the craft's SpaceObject,
    /// positionFromParent (m) and velocity (m/s) its state relative to its parent body.
    /// A bound orbit (|e| < Constants::MaxEccentricity) is drawn through the craft and shown;
    /// a more eccentric one is hidden around a body and, around a star system's barycentre,
    /// becomes a 100-light-year heading line along the velocity, centred on the craft.
    void recalculate(const SpaceObject& craft, const glm::dvec3& positionFromParent,
                     const glm::dvec3& velocity);
    /// Puts the line through the craft at true anomaly trueAnomaly (rad; negative values count
    /// from 2π) and offset currentPosition (m from the parent).
    void update(double trueAnomaly, const glm::dvec3& currentPosition);

    /// Active lines are drawn by the renderer every frame.
    void draw() {}
    void enable() { setActive(true); }
    void disable() { setActive(false); }

    bool hasLine() const { return line != nullptr; }
    /// The shown flag set by enable and disable, kept even while there is no line.
    bool isActive() const { return active_; }
    /// Removes the line from the scene; call it before dropping a line whose scene lives on.
    void removeLine();

private:
    void setActive(bool active);
    bool active_ = false;
    /// Orbit point k (k < N) of an orbit with periapsis axis P and in-plane axis Q, m from its
    /// focus.
    glm::dvec3 orbitPoint(const KeplerOrbit& orbit, const glm::dvec3& P, const glm::dvec3& Q,
                          int k) const;
    /// Anchors the line on the parent of body (or hides it when there is none) and hands it
    /// points3D.
    void attachAndUpload(const SpaceObject& body);
    void restoreReplacedPoint();
    /// The craft's point index for a true anomaly, in [0, N − 1].
    int pointIndexOf(double trueAnomaly) const;
};
