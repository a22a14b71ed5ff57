#pragma once
// An orbit or path line: a body's closed orbit around its parent, a spacecraft's conic arc or
// a straight leg, in metres relative to the parent, with a bright tail behind the moving body.
//
// The line is a Polyline in the scene's LineSet, drawn relative to the parent body's transform.
// A line whose body is hidden only has its active flag cleared, so it costs nothing per frame.
// A copy refers to the same line; give each path its own Trajectory.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

enum class ConfigDetail : int;
class KeplerOrbit;
class GameObject;
class Polyline;
class SpaceObject;

class Trajectory {
public:
    int NUMBER_ANGLES = 120;                      ///< angular steps N
    double angleStep = 0.05235987755982988;       ///< rad, (angleEnd − angleStart) / N
    double angleStart = 0;                        ///< rad, true anomaly of the first point
    double angleEnd = 6.283185307179586;          ///< rad, true anomaly of the last point
    bool fullCircle = true;                       ///< a closed orbit rather than an arc or a leg
    std::vector<double> angleValues;              ///< rad, true anomaly of each point
    std::vector<glm::dvec3> points3D;             ///< metres relative to the parent
    glm::dvec3 tempPoint3D{0.0};                  ///< m, the line point the body replaced
    int tempAngleIndex = -1;                      ///< index of that point; −1 when none
    glm::dvec3 directionVector{0.0};              ///< direction of motion at the body (m)
    glm::vec4 baseColor{0.0f, 1.0f, 1.0f, 1.0f};  ///< tail colour; the rest of the line is half
    int LENGTH_TAIL = 30;                         ///< tail segments
    float colorGradient = 0.95f;                  ///< colour factor between tail segments
    float colorAttenuation = 0.5f;                ///< tail colour left after LENGTH_TAIL segments
    Polyline* line = nullptr;                     ///< the drawn line; nullptr when none exists
    GameObject* parentSceneObject = nullptr;      ///< the points are relative to its transform

    /// Elements of an arc (metres, radians) and their cached cos/sin.
    double semimajorAxis = 0, eccentricity = 0, argPeriapsis = 0, longAscendingNode = 0,
           inclination = 0;
    double cosAscendingNode = 1, sinAscendingNode = 0, cosInclination = 1, sinInclination = 0;

    /// Name of arc and leg lines.
    static constexpr const char* LinearName = "Linear Trajectory";

    /// Angular steps N of a body's closed orbit at a detail level (90, 120, 180).
    static int bodyOrbitSteps(ConfigDetail detail);
    /// Angular steps N of a spacecraft's arc or free-flight orbit (120, 180, 240): short
    /// and seen close up, they get more points than body orbits.
    static int craftOrbitSteps(ConfigDetail detail);

    /// The body's closed orbit around its parent, computed once from its converted elements.
    /// A body with semimajorAxis 0 gets no points and no line (only angleStep is set).
    void init(SpaceObject* body, const glm::vec4& color);
    /// An arc of the conic with these elements (m, rad) around parent, from startingAngle to
    /// endAngle (true anomaly, rad); endAngle < startingAngle gives an arc flown backwards.
    void init(SpaceObject* parent, const glm::vec4& color, double startingAngle, double endAngle,
              double semimajorAxis, double eccentricity, double argPeriapsis,
              double longAscendingNode, double inclination);
    /// A straight leg from start to end (m, relative to parent); the craft's point starts at
    /// start.
    void initLinearTrajectory(const glm::dvec3& start, const glm::dvec3& end, SpaceObject* parent,
                              const glm::vec4& color);

    /// Puts the line through the body at true anomaly trueAnomaly (rad) and offset
    /// currentPosition (m from the parent), and moves the fading tail behind it.
    /// A non-finite anomaly leaves the line as it was before the last update.
    void update(double trueAnomaly, const glm::dvec3& currentPosition);
    /// Re-anchors a leg on parent's transform with the points start, current, end (m).
    void updateLinearTrajectory(SpaceObject* parent, const glm::dvec3& start,
                                const glm::dvec3& current, const glm::dvec3& end);
    /// Moves the craft's point of a leg (m from the parent).
    void updateLinearTrajectory(const glm::dvec3& current);
    /// The craft's point of a leg (m from the parent).
    glm::dvec3 getLinearTrajectoryPosition() const;

    GameObject* getParentSceneObject() const { return parentSceneObject; }
    /// The direction of motion found by the last update (m per step, not normalised).
    glm::dvec3 getDirectionVector() const { return directionVector; }
    /// Direction of motion on an arc at true anomaly trueAnomaly (rad); also stored.
    glm::dvec3 getDirectionVector(double trueAnomaly);

    /// Active lines are drawn by the renderer every frame; update already marks changed points.
    void draw() {}
    void enable() { setActive(true); }
    void disable() { setActive(false); }

    bool hasLine() const { return line != nullptr; }
    /// The shown flag set by enable and disable, kept even while there is no line.
    bool isActive() const { return active_; }
    /// The last true anomaly (rad) and offset from the parent (m) given to update.
    double currentTrueAnomaly() const { return lastTrueAnomaly_; }
    glm::dvec3 currentPosition() const { return lastPosition_; }
    /// Removes the line from the scene. Call it before dropping a trajectory whose scene lives
    /// on (a spacecraft's path); a body's line lives as long as the scene.
    void removeLine();

private:
    void setActive(bool active);
    bool active_ = false;
    /// The conic of the stored arc elements.
    KeplerOrbit arcOrbit() const;
    /// Position on the stored arc elements at true anomaly nu, m from the parent.
    glm::dvec3 arcPosition(double nu) const;
    /// Makes or reuses the line for points3D, at half colour, relative to parent.
    void buildLine(const std::string& name, GameObject* parent);
    /// Gives the previous tail its resting colour and colours LENGTH_TAIL segments behind
    /// the point at index vertex.
    void paintTail(int vertex);
    void restoreReplacedPoint();

    /// The points at their own anomalies, angleStart + angleStep × (i − 1), including
    /// index 0 and the closing index N, which points3D holds as copies of the start.
    std::vector<glm::dvec3> directionPoints_;
    int tailStart_ = -1;  ///< first segment of the tail painted last, −1 when none
    double lastTrueAnomaly_ = 0;
    glm::dvec3 lastPosition_{0.0};
};
