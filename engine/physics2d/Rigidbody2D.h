// Rigidbody2D: a Box2D body in the world's x-y plane. Its colliders are the Collider2D components on
// its object and on children that have no body of their own. Angles are degrees about z.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

class b2Body;

namespace zen {

class Collider2D;
class Joint2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    [[nodiscard]] RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    // Kilograms, > 0. With useAutoMass the colliders' densities decide instead.
    [[nodiscard]] float mass() const;
    void setMass(float kg);
    [[nodiscard]] bool useAutoMass() const { return autoMass_; }
    void setUseAutoMass(bool autoMass);
    [[nodiscard]] float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    [[nodiscard]] float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    [[nodiscard]] bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies too (Box2D's bullet flag); fast, thin things.
    [[nodiscard]] bool continuous() const { return continuous_; }
    void setContinuous(bool continuous);
    [[nodiscard]] bool allowSleep() const { return allowSleep_; }
    void setAllowSleep(bool allow);

    [[nodiscard]] vec2 velocity() const;
    void setVelocity(vec2 velocity);
    [[nodiscard]] float angularVelocity() const; // degrees per second, counter-clockwise positive
    void setAngularVelocity(float degreesPerSecond);
    [[nodiscard]] vec2 position() const;
    [[nodiscard]] float rotation() const; // degrees
    [[nodiscard]] vec2 worldCenterOfMass() const;

    // Force in newtons (applied over the next step) or an impulse in N s (at once); torque in N m.
    void addForce(vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(vec2 force, vec2 position, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches the pose during the next step by velocity, so it pushes what is in the way; the
    // body's own velocity is restored afterwards.
    void movePosition(vec2 position);
    void moveRotation(float degrees);

    [[nodiscard]] bool isAwake() const;
    [[nodiscard]] bool isSleeping() const { return !isAwake(); }
    void sleep();
    void wakeUp();
    // In a world and taking part in the simulation.
    [[nodiscard]] bool isSimulated() const;

    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    friend class Joint2D;

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_; // attached to body_, in attach order
    bool registered_ = false;
    bool warnedNoWorld_ = false;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    bool autoMass_ = false;
    float linearDrag_ = 0.f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.f;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    bool allowSleep_ = true;
    vec2 velocity_{0.f};          // held while there is no body
    float angularVelocity_ = 0.f; // radians per second, likewise

    // Transform sync: the version we last wrote or read, and the tilt kept off the 2D angle.
    uint64_t syncedVersion_ = 0;
    quat tilt_{1.f, 0.f, 0.f, 0.f};
    bool tilted_ = false;
    vec2 writtenPosition_{0.f};
    float writtenAngle_ = 0.f;

    bool movePending_ = false;
    vec2 moveTarget_{0.f};
    bool rotatePending_ = false;
    float rotateTarget_ = 0.f; // radians
    vec2 savedVelocity_{0.f};
    float savedAngularVelocity_ = 0.f;
    bool moved_ = false;
};

[[nodiscard]] const char* name(RigidbodyType2D type);

} // namespace zen
