// Rigidbody: makes its object (and the colliders on it and its children) a simulated body.
// Settings may be changed at any time, handlers included; a change of shape or mass is applied
// before the next step or query. Disabling the object takes the body out of the world; enabling
// puts it back where its transform is, with the velocity it had.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

namespace zen {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };

// Freezes motion along or about world axes.
enum RigidbodyConstraints : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float mass);
    [[nodiscard]] float drag() const { return drag_; }
    void setDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    [[nodiscard]] bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool kinematic);
    [[nodiscard]] uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t constraints);
    [[nodiscard]] RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    // Radians per second; faster spins are clamped after each step.
    [[nodiscard]] float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);
    // In the object's local space. Computed from the colliders until set.
    [[nodiscard]] vec3 centerOfMass() const;
    void setCenterOfMass(vec3 local);
    void resetCenterOfMass();

    // Metres per second and radians per second, world space.
    [[nodiscard]] vec3 velocity() const;
    void setVelocity(vec3 v);
    [[nodiscard]] vec3 angularVelocity() const;
    void setAngularVelocity(vec3 w);
    [[nodiscard]] vec3 position() const; // the simulated pose, not the drawn one
    [[nodiscard]] quat rotation() const;

    void sleep();
    void wakeUp();
    [[nodiscard]] bool isSleeping() const;

    void addForce(vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(vec3 force, vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `center` falling off linearly to nothing at `radius`; `upwardsModifier`
    // moves the centre down so bodies are thrown up as well as away.
    void addExplosionForce(float force, vec3 center, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);
    // For kinematic bodies: reach this pose at the next step, pushing dynamic bodies on the way.
    void movePosition(vec3 position);
    void moveRotation(quat rotation);

    [[nodiscard]] std::string typeName() const override { return "Rigidbody"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;

    struct Impl;
    [[nodiscard]] Impl& impl() const { return *impl_; }

private:
    void rebuild(); // shape or mass changed
    std::unique_ptr<Impl> impl_;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    uint32_t constraints_ = FreezeNone;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    float maxAngularVelocity_ = 7.f;
};

} // namespace zen
