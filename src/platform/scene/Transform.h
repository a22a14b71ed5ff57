#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
//
// The frame is left-handed with y up: +x right, +y up, +z forward. Euler angles are in
// degrees and apply z first, then x, then y (rotation = Ry * Rx * Rz). Positive angles
// turn +z towards +x about +y, +y towards +z about +x, +x towards +y about +z.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

class GameObject;

enum class Space : int { Self = 0, World = 1 };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local placement, relative to the parent (or the world for a root).
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    /// Degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World placement, derived from the ancestors.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    /// World scale, ignoring any skew that rotated non-uniform scales would make.
    glm::vec3 lossyScale() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;  ///< rotation only
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    glm::vec3 forward() const;  ///< world +z of this object
    glm::vec3 up() const;       ///< world +y of this object
    glm::vec3 right() const;    ///< world +x of this object

    /// Turns by Euler angles (degrees, z then x then y) about the object's own axes
    /// (Space::Self) or the world axes.
    void rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    /// Turns by an angle (degrees) about an axis given in the chosen space.
    void rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo = Space::Self);
    /// Turns about a world axis through a world point, moving the object with it.
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees);
    /// Points forward at the world target with up as close to `up` as possible. Does
    /// nothing when the target is the object's own position.
    void lookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    void translate(const glm::vec3& delta, Space relativeTo = Space::Self);

    // Hierarchy. Child order is stable: children keep the order in which they were added.
    Transform* parent() const;
    /// Moves this object under a new parent (none: a root of its scene) at the end of the
    /// parent's children. With worldPositionStays the world placement is kept, otherwise
    /// the local values are kept. Refuses (returns false) to make an object its own ancestor,
    /// and to move a detached root (hand it to Scene::adopt) or to make a root of a tree that
    /// has no scene (nobody would own it). The current parent again is a no-op (true).
    bool setParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const;
    /// The i-th child; nullptr past the end.
    Transform* child(std::size_t i) const;
    /// Position among the parent's children (or the scene's roots).
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    /// True when `ancestor` is this transform or one of its ancestors.
    bool isChildOf(const Transform& ancestor) const;
    /// The first direct child with this name, or nullptr.
    Transform* find(const std::string& name) const;
    /// The topmost ancestor (this transform for a root).
    Transform* root();

private:
    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};
