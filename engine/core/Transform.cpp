/*
 * Holds the local position, rotation and scale as the source values and derives world values by
 * walking up the owners' parents. The local setters end in markDirty, which flags the subtree;
 * localToWorld rebuilds a cached matrix at the next read, parents first. The world setters turn
 * their argument into the parent's space and go through the local setters, so a world change takes
 * the same dirty path.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/matrix.hpp>

namespace zen {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// The version rises even on a dirty transform, so a second change before the next read still
// shows.
void Transform::markDirty() {
    ++version_;
    // Holds because localToWorld cleans a parent before its child.
    if (dirty_)
        return; // a dirty transform's children are dirty already
    dirty_ = true;
    for (size_t i = 0; i < owner_->childCount(); ++i)
        owner_->child(i).transform().markDirty();
}

void Transform::setLocalPosition(vec3 p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(quat q) {
    // Normalised on each write, since rotate multiplies onto the stored value and rounding would
    // build up.
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(vec3 s) {
    localScale_ = s;
    markDirty();
}

const mat4& Transform::localToWorld() const {
    if (dirty_) {
        mat4 local = trs(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

uint64_t Transform::version() const {
    uint64_t v = version_;
    // The early return in markDirty leaves a dirty child's own count alone, so the parents' counts
    // are added in. Child 3 and parent 5 give 8; another parent change while both are dirty gives
    // 9.
    for (Transform* p = parent(); p; p = p->parent())
        v += p->version_;
    return v;
}

vec3 Transform::position() const {
    return vec3(localToWorld()[3]);
}

quat Transform::rotation() const {
    quat q = localRotation_;
    // Multiplies rotations only, so scale in the chain cannot distort the result.
    for (Transform* p = parent(); p; p = p->parent())
        q = p->localRotation_ * q;
    return glm::normalize(q);
}

vec3 Transform::lossyScale() const {
    const mat4& m = localToWorld();
    quat r = rotation();
    // Undo the world rotation; what remains on the diagonal is the scale.
    glm::mat3 s = glm::mat3_cast(glm::inverse(r)) * glm::mat3(m);
    // A local scale of 3 under an unrotated parent scaled by 2 reads 6.
    return {s[0][0], s[1][1], s[2][2]};
}

void Transform::setPosition(vec3 p) {
    Transform* parentT = parent();
    // With an unrotated, unscaled parent at x = 10, a world x of 12 is stored as 2.
    setLocalPosition(parentT ? vec3(parentT->worldToLocal() * vec4(p, 1.f)) : p);
}

void Transform::setRotation(quat q) {
    Transform* parentT = parent();
    setLocalRotation(parentT ? glm::inverse(parentT->rotation()) * q : q);
}

void Transform::setPositionAndRotation(vec3 p, quat q) {
    setPosition(p);
    setRotation(q);
}

vec3 Transform::forward() const {
    return glm::normalize(rotation() * vec3(0, 0, 1));
}
vec3 Transform::right() const {
    return glm::normalize(rotation() * vec3(1, 0, 0));
}
vec3 Transform::up() const {
    return glm::normalize(rotation() * vec3(0, 1, 0));
}

void Transform::translate(vec3 delta, Space space) {
    // transformDirection leaves scale out, so delta keeps its length in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(vec3 eulerDegrees, Space space) {
    quat r = quatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotate(vec3 axis, float degrees, Space space) {
    quat r = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(vec3 point, vec3 axis, float degrees) {
    quat r = angleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(vec3 target, vec3 worldUp) {
    vec3 d = target - position();
    // A target at this position gives no direction to face, so the rotation stays.
    if (glm::length(d) < 1e-9f)
        return;
    setRotation(lookRotation(d, worldUp));
}

vec3 Transform::transformPoint(vec3 p) const {
    return vec3(localToWorld() * vec4(p, 1.f));
}
vec3 Transform::inverseTransformPoint(vec3 p) const {
    return vec3(worldToLocal() * vec4(p, 1.f));
}
vec3 Transform::transformDirection(vec3 d) const {
    return rotation() * d;
}
vec3 Transform::inverseTransformDirection(vec3 d) const {
    return glm::inverse(rotation()) * d;
}
vec3 Transform::transformVector(vec3 v) const {
    // The w of 0 drops the translation, which the 1 in transformPoint lets in.
    return vec3(localToWorld() * vec4(v, 0.f));
}
vec3 Transform::inverseTransformVector(vec3 v) const {
    return vec3(worldToLocal() * vec4(v, 0.f));
}

} // namespace zen
