#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/scene/GameObject.h"

namespace {

constexpr glm::vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// z first, then x, then y: the rightmost factor acts first on a vector.
glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), kRight);
    const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), kUp);
    const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), kForward);
    return qy * qx * qz;
}

float wrapDegrees(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0.0) a += 360.0;
    // Just below 360 (from fmod of a tiny negative, or in the narrowing) rounds to 360.
    const float f = static_cast<float>(a);
    return f >= 360.0f ? 0.0f : f;
}

// Inverse of quatFromEuler. With R = Ry Rx Rz, the middle row of R is (cx sz, cx cz, -sx)
// and its last column is the forward vector (cx sy, -sx, cx cy). Done in double so the
// round trip survives near the poles.
glm::vec3 eulerFromQuat(const glm::quat& q) {
    const glm::dmat3 m = glm::mat3_cast(glm::dquat(q.w, q.x, q.y, q.z));
    // glm is column-major: m[column][row].
    const double sx = std::clamp(-m[2][1], -1.0, 1.0);
    double x = std::asin(sx);
    double y = 0.0;
    double z = 0.0;
    if (std::abs(sx) < 1.0 - 1e-7) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis, so z is taken as 0 and y carries
        // the whole turn; row 0 of Ry Rx is then (cy, *, sy) and row 2 is (-sy, *, cy).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::vec3(wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
                     wrapDegrees(glm::degrees(z)));
}

glm::mat4 localMatrix(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    glm::mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p, 1.0f);
    return m;
}

// Zero scale has no inverse; mapping it to zero keeps world-to-local finite (a flattened
// object maps every point onto its plane) instead of filling the frame with NaN.
float safeReciprocal(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}

glm::mat4 localInverseMatrix(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    const glm::mat3 rt = glm::transpose(glm::mat3_cast(r));
    glm::mat3 m = rt;
    // S^-1 R^T: scale the rows.
    const glm::vec3 inv(safeReciprocal(s.x), safeReciprocal(s.y), safeReciprocal(s.z));
    for (int c = 0; c < 3; ++c) m[c] *= inv;
    glm::mat4 out(m);
    out[3] = glm::vec4(-(m * p), 1.0f);
    return out;
}

bool isUsableAxis(const glm::vec3& axis) {
    const float len2 = glm::dot(axis, axis);
    return std::isfinite(len2) && len2 > 1e-20f;
}

}  // namespace

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
}

void Transform::setLocalRotation(const glm::quat& q) {
    // Callers hand in products of many turns; renormalising keeps drift from growing into
    // scale. A zero or non-finite quaternion carries no rotation and is ignored.
    const float len = glm::length(q);
    if (!std::isfinite(len) || len < 1e-12f) return;
    localRotation_ = q / len;
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
}

glm::vec3 Transform::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(quatFromEuler(degrees));
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(quatFromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    // Undo the world rotation; what is left is scale (plus skew, which is dropped). This is
    // right even when a child is turned inside a non-uniformly scaled parent.
    const glm::mat3 m =
        glm::transpose(glm::mat3_cast(rotation())) * glm::mat3(localToWorldMatrix());
    return glm::vec3(m[0][0], m[1][1], m[2][2]);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const glm::mat4 local = localMatrix(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const glm::mat4 inv = localInverseMatrix(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    return p ? inv * p->worldToLocalMatrix() : inv;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat q = quatFromEuler(eulerDegrees);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo) {
    if (!isUsableAxis(axis)) return;
    const glm::quat q = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees) {
    if (!isUsableAxis(axis)) return;
    const glm::quat q = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position();
    if (!isUsableAxis(dir)) return;
    const glm::vec3 f = glm::normalize(dir);
    const glm::vec3 side = glm::cross(up, f);
    if (!isUsableAxis(side) || glm::length(side) < 1e-4f * glm::length(up)) {
        // `up` is parallel to the view (or zero): no roll is implied, so turn forward by the
        // shortest arc and let the current roll carry over. Looking straight up from level
        // flight then pitches the nose up, with the top of the object ending up facing back.
        setRotation(glm::rotation(forward(), f) * rotation());
        return;
    }
    // Columns right, up, forward with right x up = forward, a proper rotation.
    const glm::vec3 r = glm::normalize(side);
    const glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::translate(const glm::vec3& delta, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? transformDirection(delta) : delta));
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

bool Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) return target != nullptr || self.scene_ != nullptr;
    if (newParent && newParent->isChildOf(*this)) return false;
    auto* from = self.ownerList();
    if (!from) return false;
    Scene* destScene = target ? target->scene_ : self.scene_;
    if (!target && !destScene) return false;

    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    auto it = std::find_if(from->begin(), from->end(),
                           [&](const std::unique_ptr<GameObject>& o) { return o.get() == &self; });
    std::unique_ptr<GameObject> holder = std::move(*it);
    from->erase(it);
    self.parent_ = target;
    self.ownerList()->push_back(std::move(holder));
    self.setSceneRecursive(destScene);

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        if (newParent) {
            const glm::vec3 ps = newParent->lossyScale();
            setLocalScale(glm::vec3(worldScale.x * safeReciprocal(ps.x),
                                    worldScale.y * safeReciprocal(ps.y),
                                    worldScale.z * safeReciprocal(ps.z)));
        } else {
            setLocalScale(worldScale);
        }
    }
    return true;
}

std::size_t Transform::childCount() const {
    return owner_->children_.size();
}

Transform* Transform::child(std::size_t i) const {
    const auto& kids = owner_->children_;
    return i < kids.size() ? &kids[i]->transform_ : nullptr;
}

std::size_t Transform::siblingIndex() const {
    const auto* list = owner_->ownerList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner_) return i;
    return 0;
}

void Transform::setSiblingIndex(std::size_t index) {
    auto* list = owner_->ownerList();
    if (!list || list->empty()) return;
    const std::size_t from = siblingIndex();
    const std::size_t to = std::min(index, list->size() - 1);
    // A rotate shifts the others by one and leaves their relative order untouched.
    if (from < to)
        std::rotate(list->begin() + from, list->begin() + from + 1, list->begin() + to + 1);
    else if (to < from)
        std::rotate(list->begin() + to, list->begin() + from, list->begin() + from + 1);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::find(const std::string& name) const {
    for (const auto& kid : owner_->children_)
        if (kid->name == name) return &kid->transform_;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return t;
}
