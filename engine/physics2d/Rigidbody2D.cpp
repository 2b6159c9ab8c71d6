/*
 * Keeps the physics settings of a component in its own fields and mirrors them into a b2Body
 * whenever one exists, so setters work before the body is made as well as after. onEnable finds
 * the world and hands the component to addBody; onDisable and onDestroy take it out again. Getters
 * that track motion read the live body and fall back to a stored value or the transform. Forces
 * are dropped without a body, while movePosition and moveRotation just leave a target and a
 * pending flag. Angles are degrees in the public functions and radians in the fields.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/World2DImpl.h"

#include <cmath>

namespace zen {

using detail::fromB2;
using detail::toB2;

const char* name(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return "Dynamic";
    case RigidbodyType2D::Kinematic:
        return "Kinematic";
    case RigidbodyType2D::Static:
        return "Static";
    }
    return "?";
}

namespace {
// NaN and the infinities fail before any comparison. With min 0, a strict check refuses 0, as mass
// needs, while the drags accept it. On false the setters return and the old value stays in force.
bool finiteAtLeast(const Rigidbody2D& rb, const char* what, float v, float min, bool strict) {
    if (std::isfinite(v) && (strict ? v > min : v >= min))
        return true;
    ZEN_LOG_ERROR("physics2d", "%s: Rigidbody2D %s %g rejected (expected %s %g)", rb.object().path().c_str(),
                  what, double(v), strict ? ">" : ">=", double(min));
    return false;
}
bool finite(vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

Rigidbody2D::~Rigidbody2D() {
    // Freed without its lifecycle (a scene torn down early): the world must not keep it.
    if (world_ && registered_) {
        world_->impl_->destroyBody(*this);
        // The list holds raw pointers, so an entry left here would dangle once this object is
        // gone.
        std::erase(world_->impl_->bodies, this);
    }
}

void Rigidbody2D::onEnable() {
    // The world found is kept for later enables. When there is none, each enable looks again but
    // the warning is logged once.
    if (!world_)
        world_ = object().scene().engine().system<PhysicsWorld2D>();
    if (!world_) {
        if (!warnedNoWorld_)
            ZEN_LOG_WARN("physics2d", "%s: no PhysicsWorld2D system; the Rigidbody2D is not simulated",
                         object().path().c_str());
        warnedNoWorld_ = true;
        return;
    }
    world_->impl_->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_ && registered_)
        world_->impl_->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
    if (world_ && registered_) {
        world_->impl_->destroyBody(*this);
        // Cleared so that the destructor does not destroy the body a second time.
        registered_ = false;
        std::erase(world_->impl_->bodies, this);
    }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    type_ = type;
    if (body_) {
        body_->SetType(detail::toB2Type(type));
        // SetType makes Box2D recompute the mass from the fixtures' densities, so the configured
        // mass has to be put back.
        world_->impl_->applyMass(*this);
    }
}

float Rigidbody2D::mass() const {
    // Box2D reports zero mass for static and kinematic bodies; for those the configured value is
    // returned.
    if (body_ && type_ == RigidbodyType2D::Dynamic)
        return body_->GetMass();
    return mass_;
}

void Rigidbody2D::setMass(float kg) {
    if (!finiteAtLeast(*this, "mass", kg, 0.f, true))
        return;
    mass_ = kg;
    if (body_)
        world_->impl_->applyMass(*this);
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    autoMass_ = autoMass;
    if (body_)
        world_->impl_->applyMass(*this);
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (!finiteAtLeast(*this, "linearDrag", drag, 0.f, false))
        return;
    linearDrag_ = drag;
    if (body_)
        body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!finiteAtLeast(*this, "angularDrag", drag, 0.f, false))
        return;
    angularDrag_ = drag;
    if (body_)
        body_->SetAngularDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        ZEN_LOG_ERROR("physics2d", "%s: Rigidbody2D gravityScale must be finite", object().path().c_str());
        return;
    }
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Changing the scale does not wake a body, and a sleeping one would ignore the new
        // gravity.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // SetFixedRotation also resets the mass data from the fixtures, hence the second call.
        world_->impl_->applyMass(*this);
    }
}

void Rigidbody2D::setContinuous(bool continuous) {
    continuous_ = continuous;
    if (body_)
        body_->SetBullet(continuous);
}

void Rigidbody2D::setAllowSleep(bool allow) {
    allowSleep_ = allow;
    if (body_)
        body_->SetSleepingAllowed(allow);
}

vec2 Rigidbody2D::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(vec2 velocity) {
    if (!finite(velocity)) {
        ZEN_LOG_ERROR("physics2d", "%s: Rigidbody2D velocity must be finite", object().path().c_str());
        return;
    }
    velocity_ = velocity;
    if (body_)
        body_->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    // Both sources are in radians per second; pi comes out as 180.
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        ZEN_LOG_ERROR("physics2d", "%s: Rigidbody2D angularVelocity must be finite", object().path().c_str());
        return;
    }
    angularVelocity_ = degreesPerSecond * kDeg2Rad;
    if (body_)
        body_->SetAngularVelocity(angularVelocity_);
}

vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : detail::poseOf(transform()).angle) * kRad2Deg;
}

vec2 Rigidbody2D::worldCenterOfMass() const {
    // There is no centre of mass without a body, so the position stands in.
    return body_ ? fromB2(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::addForce(vec2 force, ForceMode2D mode) {
    if (!body_ || !finite(force))
        return;
    // The final true wakes a sleeping body; Box2D discards a force applied to one that stays
    // asleep.
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(toB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
}

// The position is a world point, and a push off the centre of mass also turns the body: (0, 10)
// applied 2 m to its right adds a torque of 20.
void Rigidbody2D::addForceAtPosition(vec2 force, vec2 position, ForceMode2D mode) {
    if (!body_ || !finite(force) || !finite(position))
        return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(toB2(force), toB2(position), true);
    else
        body_->ApplyLinearImpulse(toB2(force), toB2(position), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque))
        return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::movePosition(vec2 position) {
    if (!finite(position))
        return;
    // Nothing moves here and no body is needed. A second call while the first is pending replaces
    // its target.
    movePending_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!std::isfinite(degrees))
        return;
    rotatePending_ = true;
    rotateTarget_ = degrees * kDeg2Rad;
}

bool Rigidbody2D::isAwake() const {
    // A disabled body counts as not awake, so isSleeping() is true for it and for a missing body.
    return body_ && body_->IsEnabled() && body_->IsAwake();
}

void Rigidbody2D::sleep() {
    // Box2D zeroes the velocities and pending forces of a body put to sleep, so waking it does not
    // resume its motion.
    if (body_)
        body_->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
    if (body_)
        body_->SetAwake(true);
}

bool Rigidbody2D::isSimulated() const {
    return body_ && body_->IsEnabled();
}

void Rigidbody2D::inspect(Inspector& out) const {
    out.field("velocity", velocity());
    out.field("angularVelocity", angularVelocity());
    out.field("bodyType", name(type_));
}

} // namespace zen
