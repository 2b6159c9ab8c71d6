/*
 * Drives one Bullet body for a scene object, and holds its state while no such body exists.
 * Changes to mass, gravity use, kinematic state or centre of mass go through rebuild(), which
 * marks flags for the world to act on later; drag, velocities and constraints are written straight
 * to a live body. Without a body, velocity setters store their values, linear impulses add to the
 * saved velocity, and forces wait in pending sums. The force methods flush the world first, so
 * that a push meets the current settings.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

#include <cmath>

namespace zen {

using detail::fromBt;
using detail::toBt;

namespace {
// One NaN or infinite component handed to the solver would spread into velocities and poses, so
// vectors are tested whole before they are stored or passed on.
bool finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) {
    // The proxy points back at this component, so the component must keep its address for as long
    // as the proxy is in use.
    impl_->proxy.body = this;
}

Rigidbody::~Rigidbody() {
    // A null world means the body is not registered, so there is nothing to take out. Otherwise
    // the world must let go before the members it refers to are destroyed.
    if (impl_->world)
        impl_->world->impl().remove(*this);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::find())
        w->impl().add(*this);
    else
        ZEN_LOG_WARN("physics", "%s: Rigidbody enabled with no PhysicsWorld system; it will not move",
                     object().path().c_str());
}

void Rigidbody::onDisable() {
    if (impl_->world)
        impl_->world->impl().remove(*this);
}

// Nothing is rebuilt on the spot. The body's own flag says what changed, and the world's flag says
// that something did, so several setters called in a row can share one rebuild.
void Rigidbody::rebuild() {
    impl_->dirty = true;
    if (impl_->world)
        impl_->world->impl().structureDirty = true;
}

void Rigidbody::setMass(float mass) {
    // Zero is refused as well as negatives, because Bullet treats a body of zero mass as static.
    // The old mass stays in force.
    if (!std::isfinite(mass) || mass <= 0.f) {
        ZEN_LOG_WARN("physics", "%s: mass %g rejected (expected > 0); keeping %g", object().path().c_str(),
                     double(mass), double(mass_));
        return;
    }
    mass_ = mass;
    rebuild();
}

// Negative or non-finite drag becomes 0. Damping can be changed on a live Bullet body, so no
// rebuild is needed; without one the value is just kept.
void Rigidbody::setDrag(float drag) {
    drag_ = std::isfinite(drag) ? std::max(drag, 0.f) : 0.f;
    if (impl_->rb && impl_->world)
        impl_->world->impl().applyDamping(*this);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.f) : 0.f;
    if (impl_->rb && impl_->world)
        impl_->world->impl().applyDamping(*this);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    rebuild();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    // Setting the same value again must not cost a rebuild.
    if (kinematic == kinematic_)
        return;
    kinematic_ = kinematic;
    rebuild();
}

void Rigidbody::setConstraints(uint32_t constraints) {
    // Bits outside the six freeze flags are dropped. Each flag then turns into a factor of 0
    // (frozen) or 1 (free) for its axis.
    constraints_ = constraints & FreezeAll;
    if (impl_->rb) {
        btRigidBody& rb = *impl_->rb;
        auto f = [&](uint32_t bit) { return (constraints_ & bit) ? 0.f : 1.f; };
        btVector3 lf(f(FreezePositionX), f(FreezePositionY), f(FreezePositionZ));
        btVector3 af(f(FreezeRotationX), f(FreezeRotationY), f(FreezeRotationZ));
        rb.setLinearFactor(lf);
        rb.setAngularFactor(af);
        // The factors scale later pushes but leave present motion alone, so the velocities are cut
        // here too. With FreezePositionY set, a velocity of (3, -5, 0) becomes (3, 0, 0);
        // otherwise the body would go on falling.
        rb.setLinearVelocity(rb.getLinearVelocity() * lf);
        rb.setAngularVelocity(rb.getAngularVelocity() * af);
    } else {
        rebuild();
    }
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // Negative limits become 0, and a non-finite one falls back to 7, the field's default. The
    // value is only stored here.
    maxAngularVelocity_ = std::isfinite(radiansPerSecond) ? std::max(radiansPerSecond, 0.f) : 7.f;
}

vec3 Rigidbody::centerOfMass() const {
    // A centre set by the user is reported at once, even while the rebuild is still waiting;
    // position() goes on using com until then.
    return impl_->comSet ? impl_->comUser : impl_->com;
}

void Rigidbody::setCenterOfMass(vec3 local) {
    impl_->comSet = true;
    impl_->comUser = local;
    rebuild();
}

void Rigidbody::resetCenterOfMass() {
    impl_->comSet = false;
    rebuild();
}

vec3 Rigidbody::velocity() const {
    // Without a Bullet body this reads the same saved value that setVelocity() and linear impulses
    // write, so callers see one consistent velocity.
    return impl_->rb ? fromBt(impl_->rb->getLinearVelocity()) : impl_->savedVelocity;
}

void Rigidbody::setVelocity(vec3 v) {
    if (!finite(v)) {
        ZEN_LOG_WARN("physics", "%s: a non-finite velocity rejected", object().path().c_str());
        return;
    }
    if (impl_->rb) {
        // Bullet does not apply the linear factor when a velocity is set directly, so frozen axes
        // are masked here.
        impl_->rb->setLinearVelocity(toBt(v) * impl_->rb->getLinearFactor());
        // Setting a velocity does not wake a sleeping body, and a sleeping body is not moved.
        impl_->rb->activate(true);
    } else {
        impl_->savedVelocity = v;
    }
}

vec3 Rigidbody::angularVelocity() const {
    return impl_->rb ? fromBt(impl_->rb->getAngularVelocity()) : impl_->savedAngularVelocity;
}

void Rigidbody::setAngularVelocity(vec3 w) {
    if (!finite(w)) {
        ZEN_LOG_WARN("physics", "%s: a non-finite angular velocity rejected", object().path().c_str());
        return;
    }
    if (impl_->rb) {
        impl_->rb->setAngularVelocity(toBt(w) * impl_->rb->getAngularFactor());
        impl_->rb->activate(true);
    } else {
        impl_->savedAngularVelocity = w;
    }
}

vec3 Rigidbody::position() const {
    if (!impl_->rb)
        return object().transform().position();
    const btTransform& t = impl_->rb->getWorldTransform();
    // Bullet places a body's origin at its centre of mass, so the rotated offset is taken off to
    // get back to the object's origin. With com (0, 0.5, 0), no rotation and a Bullet origin at
    // height 2, the object is at height 1.5.
    return fromBt(t.getOrigin() - t.getBasis() * toBt(impl_->com));
}

quat Rigidbody::rotation() const {
    if (!impl_->rb)
        return object().transform().rotation();
    return fromBt(impl_->rb->getWorldTransform().getRotation());
}

void Rigidbody::sleep() {
    if (!impl_->rb)
        return;
    impl_->rb->setLinearVelocity(btVector3(0, 0, 0));
    impl_->rb->setAngularVelocity(btVector3(0, 0, 0));
    // A kinematic body just loses its velocities; its activation state is left as it was.
    if (!kinematic_)
        impl_->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (impl_->rb)
        impl_->rb->activate(true);
}

bool Rigidbody::isSleeping() const {
    return impl_->rb && impl_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::addForce(vec3 force, ForceMode mode) {
    if (!finite(force)) {
        ZEN_LOG_WARN("physics", "%s: a non-finite force rejected", object().path().c_str());
        return;
    }
    if (kinematic_)
        return;
    // Applies waiting changes first. The body pointer is read after this call, so that a body
    // rebuilt during the flush is the one that gets the push.
    if (impl_->world)
        impl_->world->impl().flush();
    btRigidBody* rb = impl_->rb.get();
    switch (mode) {
    case ForceMode::Force:
        if (rb)
            rb->applyCentralForce(toBt(force));
        else
            impl_->pendingForce += force;
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels the division Bullet makes later, so bodies of different
        // mass gain the same speed.
        if (rb)
            rb->applyCentralForce(toBt(force * mass_));
        else
            impl_->pendingForce += force * mass_;
        break;
    case ForceMode::Impulse:
        // Without a body the impulse is turned into velocity right away: an impulse of 10 on a
        // mass of 2 adds 5.
        if (rb)
            rb->applyCentralImpulse(toBt(force));
        else
            impl_->savedVelocity += force / mass_;
        break;
    case ForceMode::VelocityChange:
        // Bullet's own force and impulse calls apply the linear factor, but this direct write has
        // to do it itself.
        if (rb)
            rb->setLinearVelocity(rb->getLinearVelocity() + toBt(force) * rb->getLinearFactor());
        else
            impl_->savedVelocity += force;
        break;
    }
    if (rb)
        rb->activate(true);
}

void Rigidbody::addRelativeForce(vec3 localForce, ForceMode mode) {
    // The direction is turned by the transform, not by the simulated pose that rotation() returns.
    addForce(object().transform().transformDirection(localForce), mode);
}

void Rigidbody::addTorque(vec3 torque, ForceMode mode) {
    if (!finite(torque)) {
        ZEN_LOG_WARN("physics", "%s: a non-finite torque rejected", object().path().c_str());
        return;
    }
    if (kinematic_)
        return;
    if (impl_->world)
        impl_->world->impl().flush();
    btRigidBody* rb = impl_->rb.get();
    if (!rb) {
        impl_->pendingTorque += torque; // applied as a force-mode torque at the next step
        return;
    }
    // Acceleration and VelocityChange ignore the inertia, as the names promise.
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rb->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // The angular acceleration is integrated here over one step, without the inertia: 10
        // rad/s² with a dt of 0.02 adds 0.2 rad/s.
        rb->setAngularVelocity(rb->getAngularVelocity() +
                               t * rb->getAngularFactor() * impl_->world->impl().dt);
        break;
    case ForceMode::Impulse:
        rb->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
        break;
    }
    rb->activate(true);
}

void Rigidbody::addForceAtPosition(vec3 force, vec3 worldPoint, ForceMode mode) {
    if (!finite(force) || !finite(worldPoint)) {
        ZEN_LOG_WARN("physics", "%s: a non-finite force or point rejected", object().path().c_str());
        return;
    }
    if (kinematic_)
        return;
    if (impl_->world)
        impl_->world->impl().flush();
    btRigidBody* rb = impl_->rb.get();
    if (!rb) {
        vec3 com = object().transform().position();
        addForce(force, mode);
        vec3 torque = glm::cross(worldPoint - com, force);
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
            impl_->pendingTorque += mode == ForceMode::Acceleration ? torque * mass_ : torque;
        return;
    }
    // Bullet expects the lever arm from the centre of mass, in world axes; the body's origin is
    // that centre.
    btVector3 rel = toBt(worldPoint) - rb->getWorldTransform().getOrigin();
    btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        rb->applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        // Scaling by the mass makes the linear part independent of it, while the spin still
        // depends on the body's inertia.
        rb->applyForce(f * mass_, rel);
        break;
    case ForceMode::Impulse:
        rb->applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        rb->applyImpulse(f * mass_, rel);
        break;
    }
    rb->activate(true);
}

void Rigidbody::addExplosionForce(float force, vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || radius <= 0.f || !finite(center)) {
        ZEN_LOG_WARN("physics", "%s: explosion force %g radius %g rejected (expected finite, radius > 0)",
                     object().path().c_str(), double(force), double(radius));
        return;
    }
    vec3 com = position() + rotation() * impl_->com;
    vec3 origin = center - vec3(0.f, upwardsModifier, 0.f);
    vec3 d = com - origin;
    // Strength is measured from the real centre, and only the direction uses the lowered one. With
    // force 100, radius 10 and distance 4 the push is 100 * (1 - 0.4) = 60.
    float dist = glm::length(com - center);
    if (dist >= radius)
        return;
    float len = glm::length(d);
    // A body sitting on the origin has no direction away from it, so it is pushed straight up
    // instead of dividing by zero.
    vec3 dir = len > 1e-6f ? d / len : vec3(0.f, 1.f, 0.f);
    addForce(dir * (force * (1.f - dist / radius)), mode);
}

void Rigidbody::movePosition(vec3 p) {
    if (!finite(p))
        return;
    if (!kinematic_) { // a dynamic body teleports, as if its transform were set
        object().transform().setPosition(p);
        return;
    }
    // The target is only noted here, and a second call before it is used replaces the first.
    // Rotation has its own flag, so either can be moved alone.
    impl_->moveP = true;
    impl_->targetP = p;
}

void Rigidbody::moveRotation(quat q) {
    if (!kinematic_) {
        object().transform().setRotation(glm::normalize(q));
        return;
    }
    impl_->moveR = true;
    // Normalized because only a unit quaternion is a pure rotation.
    impl_->targetR = glm::normalize(q);
}

void Rigidbody::inspect(Inspector& out) const {
    out.field("velocity", velocity());
    out.field("angularVelocity", angularVelocity());
    out.field("isKinematic", kinematic_);
    out.field("sleeping", isSleeping());
    out.field("mass", mass_);
}

} // namespace zen
