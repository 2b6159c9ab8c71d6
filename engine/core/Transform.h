// Transform: local position, rotation and scale of a SceneObject, and the world values derived
// from its parents. The world matrix is cached and recomputed only after a change up the chain.
#pragma once

#include "engine/core/Math.h"

namespace zen {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    [[nodiscard]] SceneObject& object() const { return *owner_; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] quat localRotation() const { return localRotation_; }
    [[nodiscard]] vec3 localScale() const { return localScale_; }
    [[nodiscard]] vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(vec3 p);
    void setLocalRotation(quat q);
    void setLocalScale(vec3 s);
    void setLocalEulerAngles(vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

    [[nodiscard]] vec3 position() const;
    [[nodiscard]] quat rotation() const;
    [[nodiscard]] vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    [[nodiscard]] vec3 lossyScale() const; // world scale, exact when there is no skew
    void setPosition(vec3 p);
    void setRotation(quat q);
    void setEulerAngles(vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    void setPositionAndRotation(vec3 p, quat q);

    [[nodiscard]] vec3 forward() const;
    [[nodiscard]] vec3 right() const;
    [[nodiscard]] vec3 up() const;

    void translate(vec3 delta, Space space = Space::Self);
    void rotate(vec3 eulerDegrees, Space space = Space::Self);
    void rotate(vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(vec3 point, vec3 axis, float degrees);
    void lookAt(vec3 target, vec3 worldUp = vec3(0, 1, 0));

    [[nodiscard]] vec3 transformPoint(vec3 p) const;
    [[nodiscard]] vec3 inverseTransformPoint(vec3 p) const;
    [[nodiscard]] vec3 transformDirection(vec3 d) const; // rotation only
    [[nodiscard]] vec3 inverseTransformDirection(vec3 d) const;
    [[nodiscard]] vec3 transformVector(vec3 v) const; // rotation and scale
    [[nodiscard]] vec3 inverseTransformVector(vec3 v) const;

    [[nodiscard]] const mat4& localToWorld() const;
    [[nodiscard]] mat4 worldToLocal() const;
    // Bumped on every change of this transform or a parent's; renderers and physics compare it.
    [[nodiscard]] uint64_t version() const;

private:
    friend class SceneObject;
    void markDirty();

    SceneObject* owner_;
    vec3 localPosition_{0.f};
    quat localRotation_{1.f, 0.f, 0.f, 0.f};
    vec3 localScale_{1.f};
    mutable mat4 world_{1.f};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 1;
};

} // namespace zen
