// Joints between a Rigidbody2D on this object and a connected body (none: the world). Anchors are
// in each object's local space; a connected anchor with no connected body is a world point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class b2Joint;

namespace zen {

class PhysicsWorld2D;
class Rigidbody2D;
namespace detail {
struct JointFrame2D; // the two Box2D bodies and world anchors a joint is made from
}

struct JointAngleLimits2D {
    float min = 0.f; // degrees, relative to the angle between the bodies when the joint was made
    float max = 0.f;
};

struct JointMotor2D {
    float motorSpeed = 0.f; // degrees per second
    float maxMotorTorque = 10000.f;
};

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.f; // Hz
    float angle = 90.f;    // world direction of travel when the joint is made, degrees
};

class Joint2D : public Component {
public:
    // Hinges and wheels share one world point by default; distance joints reach the other's origin.
    explicit Joint2D(bool autoConfigureConnectedAnchor = true) : autoAnchor_(autoConfigureConnectedAnchor) {}
    ~Joint2D() override;

    [[nodiscard]] Ref<Rigidbody2D> connectedBody() const { return connected_; }
    void setConnectedBody(Ref<Rigidbody2D> body);
    [[nodiscard]] vec2 anchor() const { return anchor_; }
    void setAnchor(vec2 anchor);
    [[nodiscard]] vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(vec2 anchor);
    // On: the connected anchor is placed where this anchor is when the joint is made.
    [[nodiscard]] bool autoConfigureConnectedAnchor() const { return autoAnchor_; }
    void setAutoConfigureConnectedAnchor(bool autoAnchor);
    [[nodiscard]] bool enableCollision() const { return collide_; }
    void setEnableCollision(bool collide);

    // In the world: both bodies exist.
    [[nodiscard]] bool isActive() const { return joint_ != nullptr; }
    [[nodiscard]] vec2 reactionForce() const;

    void onEnable() override;
    void onDisable() override;

protected:
    [[nodiscard]] virtual b2Joint* create(const detail::JointFrame2D& frame) = 0;
    // Geometry changed: the joint is made again.
    void rebuild();
    b2Joint* joint_ = nullptr;

private:
    friend class PhysicsWorld2D;
    Ref<Rigidbody2D> connected_;
    bool hadConnected_ = false; // a connected body was set: losing it leaves the joint inert
    vec2 anchor_{0.f};
    vec2 connectedAnchor_{0.f};
    bool autoAnchor_ = true;
    bool collide_ = false;
    PhysicsWorld2D* world_ = nullptr;
    bool registered_ = false;
};

class HingeJoint2D final : public Joint2D {
public:
    [[nodiscard]] bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    [[nodiscard]] JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits); // min <= max
    [[nodiscard]] bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    [[nodiscard]] JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);
    // This body's angle relative to the connected one, from the angle at creation; degrees.
    [[nodiscard]] float jointAngle() const;
    [[nodiscard]] float jointSpeed() const;

protected:
    b2Joint* create(const detail::JointFrame2D& frame) override;

private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

// Keeps the anchors at a fixed distance, or at most that far apart with maxDistanceOnly.
class DistanceJoint2D final : public Joint2D {
public:
    DistanceJoint2D() : Joint2D(false) {}
    [[nodiscard]] float distance() const { return distance_; }
    void setDistance(float distance); // > 0
    [[nodiscard]] bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool autoDistance);
    [[nodiscard]] bool maxDistanceOnly() const { return maxOnly_; }
    void setMaxDistanceOnly(bool maxOnly);

protected:
    b2Joint* create(const detail::JointFrame2D& frame) override;

private:
    float distance_ = 1.f;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

// A spring toward a rest distance; frequency 0 makes it rigid.
class SpringJoint2D final : public Joint2D {
public:
    SpringJoint2D() : Joint2D(false) {}
    [[nodiscard]] float distance() const { return distance_; }
    void setDistance(float distance);
    [[nodiscard]] bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool autoDistance);
    [[nodiscard]] float frequency() const { return frequency_; }
    void setFrequency(float hz); // >= 0
    [[nodiscard]] float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio); // >= 0

protected:
    b2Joint* create(const detail::JointFrame2D& frame) override;

private:
    void applySpring();
    float distance_ = 1.f;
    bool autoDistance_ = true;
    float frequency_ = 1.f;
    float dampingRatio_ = 0.f;
};

// On a chassis, with the wheel as the connected body: the wheel spins freely and rides a spring
// along the suspension direction.
class WheelJoint2D final : public Joint2D {
public:
    [[nodiscard]] JointSuspension2D suspension() const { return suspension_; }
    void setSuspension(JointSuspension2D suspension);
    [[nodiscard]] bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    [[nodiscard]] JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);
    // The wheel's travel from the anchor along the suspension direction, metres.
    [[nodiscard]] float jointTranslation() const;
    [[nodiscard]] float jointSpeed() const; // the wheel's spin relative to the chassis, degrees/s

protected:
    b2Joint* create(const detail::JointFrame2D& frame) override;

private:
    void applySpring();
    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

} // namespace zen
