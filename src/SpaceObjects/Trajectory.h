#pragma once
// The orbit line of a body: the closed ellipse around its parent, in metres relative to the
// parent, with the body's vertex and tail moved every frame while shown.
//
// This holds the line's data and state; the polyline itself is drawn by the renderer.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

class GameObject;
class SpaceObject;

class Trajectory {
public:
    int NUMBER_ANGLES = 120;                      ///< angular steps N
    double angleStep = 0.05235987755982988;       ///< rad, (angleEnd − angleStart) / N
    double angleStart = 0;                        ///< rad, true anomaly of the first point
    double angleEnd = 6.283185307179586;          ///< rad, true anomaly of the last point
    bool fullCircle = true;                       ///< a closed orbit rather than an arc
    std::vector<double> angleValues;              ///< rad, true anomaly of each point
    std::vector<glm::dvec3> points3D;             ///< metres relative to the parent
    glm::dvec3 tempPoint3D{0.0};                  ///< the point the body's position replaced
    int tempAngleIndex = -1;                      ///< index of that point; −1 when none
    glm::dvec3 directionVector{0.0};              ///< direction of motion at the body
    glm::vec4 baseColor{0.0f, 1.0f, 1.0f, 1.0f};  ///< tail colour; the rest of the line is half
    int LENGTH_TAIL = 30;                         ///< tail segments
    float colorGradient = 0.95f;                  ///< colour factor between tail segments
    float colorAttenuation = 0.5f;                ///< tail colour left after LENGTH_TAIL segments
    GameObject* parentSceneObject = nullptr;      ///< the points are relative to its transform
    std::string lineName;                         ///< "<body>'s Trajectory"
    int layer = 0;                                ///< scene layer of the line (the parent's)

    /// The body's closed orbit, computed once from its converted elements (radians).
    /// A body with semimajorAxis 0 gets no line (hasLine() stays false).
    void init(SpaceObject* body, const glm::vec4& color);

    /// Stores the body's true anomaly (rad) and its offset from the parent (m) for the
    /// renderer. Does nothing when there is no line.
    void update(double trueAnomaly, const glm::dvec3& currentPosition);
    /// Marks the line to be drawn this frame (the renderer clears the mark when it draws).
    void draw();
    void enable() { active = true; }
    void disable() { active = false; }

    bool hasLine() const { return !points3D.empty(); }
    bool isActive() const { return active; }
    /// The last values given to update.
    double currentTrueAnomaly() const { return lastTrueAnomaly; }
    glm::dvec3 currentPosition() const { return lastPosition; }
    GameObject* getParentSceneObject() const { return parentSceneObject; }
    glm::dvec3 getDirectionVector() const { return directionVector; }
    bool drawRequested() const { return drawPending; }
    void clearDrawRequest() { drawPending = false; }

private:
    bool active = false;
    bool drawPending = false;
    double lastTrueAnomaly = 0;
    glm::dvec3 lastPosition{0.0};
};
