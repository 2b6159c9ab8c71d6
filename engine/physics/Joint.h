// Joints tie a Rigidbody on the same object to another body or to the world. The settings are read
// when the joint is built (on enable); after editing a live joint call changed(). The frames are
// fixed where the bodies stand when first joined and kept until anchor, axis or connectedBody
// change. A joint whose break force is exceeded is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <limits>
#include <memory>

namespace zen {

class Rigidbody;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // Empty: fixed to the world.
    Ref<Rigidbody> connectedBody;
    vec3 anchor{0.f};         // in this object's local space
    vec3 axis{1.f, 0.f, 0.f}; // in this object's local space
    float breakForce = std::numeric_limits<float>::infinity();
    bool enableCollision = false; // between the two joined bodies
    [[nodiscard]] bool broken() const;

    void onEnable() override;
    void onDisable() override;
    // Re-reads the settings at the next step.
    void changed();

    struct Impl;
    [[nodiscard]] Impl& impl() const { return *impl_; }

protected:
    std::unique_ptr<Impl> impl_;
};

struct JointLimits {
    float min = 0.f; // degrees
    float max = 0.f;
};
struct JointSpring {
    float spring = 0.f; // torque per radian away from the target
    float damper = 0.f;
    float targetPosition = 0.f; // degrees
};
struct JointMotor {
    float targetVelocity = 0.f; // degrees per second
    float force = 0.f;
};

class HingeJoint final : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;
    // Degrees of this body about the axis relative to the connected body, from where it was joined.
    [[nodiscard]] float angle() const;
    [[nodiscard]] std::string typeName() const override { return "HingeJoint"; }
    void inspect(Inspector& out) const override;
};

class FixedJoint final : public Joint {
public:
    [[nodiscard]] std::string typeName() const override { return "FixedJoint"; }
};

// Pulls the anchors together once they are further apart than maxDistance (or pushes once they are
// nearer than minDistance). With both left at -1 the distance when joined is the rest length.
class SpringJoint final : public Joint {
public:
    float spring = 10.f;
    float damper = 0.2f;
    float minDistance = -1.f;
    float maxDistance = -1.f;
    vec3 connectedAnchor{0.f}; // in the connected body's local space, or world space when none
    bool autoConfigureConnectedAnchor = true;
    [[nodiscard]] float currentDistance() const;
    [[nodiscard]] std::string typeName() const override { return "SpringJoint"; }
};

enum class JointMotion { Locked, Limited, Free };

class ConfigurableJoint final : public Joint {
public:
    vec3 secondaryAxis{0.f, 1.f, 0.f};
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    float linearLimit = 0.f;   // metres either side, for Limited linear axes
    JointLimits angularXLimit; // degrees
    float angularYLimit = 0.f; // degrees either side
    float angularZLimit = 0.f;
    [[nodiscard]] std::string typeName() const override { return "ConfigurableJoint"; }
};

} // namespace zen
