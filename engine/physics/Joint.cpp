/*
 * Joints register with the physics world on enable, and its flush turns their settings into Bullet
 * constraints. rebuildJoint fixes the anchor frames in the unscaled spaces of the joined objects.
 * From them it builds a six-axis constraint with limits, springs and motors or, for a SpringJoint,
 * only the anchors and rest length from which the world applies forces each step. The frames
 * outlive the constraint, so rebuilding a body does not move its joint. Both bodies must exist in
 * Bullet before the joint is built, and a constraint must go before a body it refers to.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

#include <cmath>

namespace zen {

using detail::fromBt;
using detail::toBt;

Joint::Joint() : impl_(std::make_unique<Impl>()) {}

// The world lists joints by raw pointer, so one that is still registered takes itself out before
// its memory goes. A world destroyed first has already cleared `world`.
Joint::~Joint() {
    if (impl_->world)
        impl_->world->impl().remove(*this);
}

bool Joint::broken() const {
    return impl_->broken;
}

// Registers even without a Rigidbody: rebuildJoint then returns early and leaves the joint dirty,
// so a later structural flush tries again.
void Joint::onEnable() {
    if (!object().get<Rigidbody>())
        ZEN_LOG_WARN("physics", "%s: %s needs a Rigidbody on its object; it holds nothing until one is added",
                     object().path().c_str(), typeName().c_str());
    if (PhysicsWorld* w = PhysicsWorld::find())
        w->impl().add(*this);
}

void Joint::onDisable() {
    if (impl_->world)
        impl_->world->impl().remove(*this);
}

// Drops the constraint at once and marks the structure dirty, since flush does not reach the
// joints while that flag is clear.
void Joint::changed() {
    impl_->dirty = true;
    if (impl_->world) {
        impl_->world->impl().removeConstraint(*this);
        impl_->world->impl().structureDirty = true;
    }
}

float HingeJoint::angle() const {
    btGeneric6DofSpring2Constraint* c = impl_->sixDof;
    if (!c)
        return 0.f;
    // Recomputes the relative pose from the bodies' current transforms instead of using what the
    // last solve left. Angle 0 is the turn about frame x, which rebuildJoint lays along the joint
    // axis.
    c->calculateTransforms();
    return c->getAngle(0) * kRad2Deg;
}

void HingeJoint::inspect(Inspector& out) const {
    out.field("angle", angle());
}

float SpringJoint::currentDistance() const {
    const Impl& ji = *impl_;
    Rigidbody* self = object().get<Rigidbody>();
    if (!ji.springReady || !ji.a || !self)
        return 0.f;
    // Anchors are stored from the object's origin, but Bullet's transform sits at the centre of
    // mass, so the centre is subtracted: an anchor at x = 2 with the centre at 0.5 lies 1.5 from
    // Bullet's origin.
    btVector3 pa = ji.a->getWorldTransform() * (ji.anchorInThis - toBt(self->impl().com));
    Rigidbody* other = connectedBody.get();
    btVector3 pb = ji.b && other ? ji.b->getWorldTransform() * (ji.anchorInOther - toBt(other->impl().com))
                                 : ji.anchorInOther;
    return (pb - pa).length();
}

namespace {

btTransform unscaledPose(const Transform& t) {
    return detail::toBt(t.position(), t.rotation());
}

// Expects a unit vector. Starts from y, or from x when the input lies nearly along y, and removes
// the part along the input, so the remainder is never close to zero length: (0, 1, 0) gives (1, 0,
// 0).
btVector3 anyPerpendicular(const btVector3& x) {
    btVector3 y = std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0);
    return (y - x * x.dot(y)).normalized();
}

float toRad(float degrees) {
    return degrees * kDeg2Rad;
}

// Indices 0 to 2 are linear and 3 to 5 angular, the latter in radians. Limited with both bounds at
// 0 holds as firmly as Locked.
void setAxis(btGeneric6DofSpring2Constraint& c, int index, JointMotion motion, float lo, float hi) {
    if (motion == JointMotion::Locked)
        c.setLimit(index, 0, 0);
    else if (motion == JointMotion::Free)
        c.setLimit(index, 1, -1); // lower above upper: free
    else
        c.setLimit(index, lo, hi);
}

} // namespace

// Leaves `configured` and the frames alone, so the next rebuild joins the bodies at the same
// relative pose. Bullet's world keeps a raw pointer, so the constraint is removed there before it
// is freed.
void PhysicsWorld::Impl::removeConstraint(Joint& j) {
    Joint::Impl& ji = j.impl();
    if (ji.constraint)
        world.removeConstraint(ji.constraint.get());
    ji.constraint.reset();
    ji.sixDof = nullptr;
    ji.springReady = false;
    ji.a = ji.b = nullptr;
    ji.dirty = true;
}

void PhysicsWorld::Impl::rebuildJoint(Joint& j) {
    removeConstraint(j);
    Joint::Impl& ji = j.impl();
    Rigidbody* self = j.object().get<Rigidbody>();
    if (!self || !self->impl().rb)
        return;
    // A connectedBody that was set but no longer resolves differs from one that was never set: the
    // first leaves the joint idle, the second ties it to the world.
    bool wantsOther = j.connectedBody.id().index != 0;
    Rigidbody* other = j.connectedBody.get();
    if (wantsOther && (!other || !other->impl().rb))
        return; // the connected body is gone or not simulated: nothing to hold on to
    if (other == self) {
        ZEN_LOG_WARN("physics", "%s: %s connected to its own body; ignored", j.object().path().c_str(),
                     j.typeName().c_str());
        ji.dirty = false;
        return;
    }
    if (ji.configured &&
        (ji.usedAnchor != j.anchor || ji.usedAxis != j.axis || ji.usedConnected != j.connectedBody.id()))
        ji.configured = false; // re-anchored where the bodies now stand
    ji.usedAnchor = j.anchor;
    ji.usedAxis = j.axis;
    ji.usedConnected = j.connectedBody.id();
    Transform& t = j.object().transform();
    btTransform selfPose = unscaledPose(t);
    btTransform otherPose = other ? unscaledPose(other->object().transform()) : btTransform::getIdentity();
    btRigidBody* a = self->impl().rb.get();
    btRigidBody* b = other ? other->impl().rb.get() : nullptr;

    if (auto* s = dynamic_cast<SpringJoint*>(&j)) {
        if (!ji.configured) {
            vec3 worldAnchor = t.transformPoint(j.anchor);
            // transformPoint applies scale and the pose does not, so the stored anchor carries the
            // scale: anchor (1, 0, 0) on an object scaled by 2 is kept as (2, 0, 0).
            ji.anchorInThis = selfPose.inverse() * toBt(worldAnchor);
            if (s->autoConfigureConnectedAnchor)
                ji.anchorInOther = other ? otherPose.inverse() * toBt(worldAnchor) : toBt(worldAnchor);
            else
                ji.anchorInOther =
                    other ? otherPose.inverse() *
                                toBt(other->object().transform().transformPoint(s->connectedAnchor))
                          : toBt(s->connectedAnchor);
            btVector3 pb = other ? otherPose * ji.anchorInOther : ji.anchorInOther;
            // Zero when the connected anchor was configured automatically, because both anchors
            // are then the same world point.
            ji.restLength = (pb - toBt(worldAnchor)).length();
            ji.configured = true;
        }
        ji.springReady = true;
        ji.a = a;
        ji.b = b;
        ji.dirty = false;
        return;
    }

    if (!ji.configured) {
        // The joint frame: x along the axis, y along the secondary axis, at the anchor.
        btVector3 x = toBt(t.transformDirection(j.axis));
        if (x.length2() < 1e-12f) {
            ZEN_LOG_WARN("physics", "%s: %s axis is zero; using x", j.object().path().c_str(),
                         j.typeName().c_str());
            x = toBt(t.transformDirection(vec3(1, 0, 0)));
        }
        // Bullet measures the angle of the first body against the second: flipping the axis makes
        // positive angles turn this body positively about `axis`.
        x = -x.normalized();
        btVector3 y = anyPerpendicular(x);
        if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
            // Keeps only the part of the secondary axis that is perpendicular to x. If the two are
            // parallel nothing is left, and the arbitrary perpendicular stands.
            btVector3 s = toBt(t.transformDirection(cj->secondaryAxis));
            s -= x * x.dot(s);
            if (s.length2() > 1e-8f)
                y = s.normalized();
        }
        btVector3 z = x.cross(y);
        // btMatrix3x3 takes its values row by row, so this order makes x, y and z the columns.
        btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        btTransform worldFrame(basis, toBt(t.transformPoint(j.anchor)));
        ji.frameInThis = selfPose.inverse() * worldFrame;
        ji.frameInOther = other ? otherPose.inverse() * worldFrame : worldFrame;
        ji.configured = true;
    }
    // Bullet's frames are about each body's centre of mass.
    btTransform inThis = btTransform(btQuaternion::getIdentity(), -toBt(self->impl().com)) * ji.frameInThis;
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    if (other) {
        btTransform inOther =
            btTransform(btQuaternion::getIdentity(), -toBt(other->impl().com)) * ji.frameInOther;
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*b, *a, inOther, inThis, RO_XYZ);
    } else {
        // Against the world: the fixed side's frame is where the joint was made.
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*a, inThis, RO_XYZ);
        c->setFrames(ji.frameInOther, inThis);
    }
    // All six axes start locked, which is all a FixedJoint needs. A hinge then opens or limits
    // axis 3, and a ConfigurableJoint sets each axis anew.
    for (int i = 0; i < 3; ++i)
        c->setLimit(i, 0, 0);
    for (int i = 3; i < 6; ++i)
        c->setLimit(i, 0, 0);
    if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
        if (h->useLimits)
            c->setLimit(3, toRad(std::min(h->limits.min, h->limits.max)),
                        toRad(std::max(h->limits.min, h->limits.max)));
        else
            c->setLimit(3, 1, -1);
        if (h->useSpring) {
            c->enableSpring(3, true);
            c->setStiffness(3, h->spring.spring);
            c->setDamping(3, h->spring.damper);
            c->setEquilibriumPoint(3, toRad(h->spring.targetPosition));
        }
        if (h->useMotor) {
            c->enableMotor(3, true);
            c->setTargetVelocity(3, toRad(h->motor.targetVelocity));
            c->setMaxMotorForce(3, h->motor.force);
        }
    } else if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
        float l = std::fabs(cj->linearLimit);
        setAxis(*c, 0, cj->xMotion, -l, l);
        setAxis(*c, 1, cj->yMotion, -l, l);
        setAxis(*c, 2, cj->zMotion, -l, l);
        setAxis(*c, 3, cj->angularXMotion, toRad(std::min(cj->angularXLimit.min, cj->angularXLimit.max)),
                toRad(std::max(cj->angularXLimit.min, cj->angularXLimit.max)));
        float ly = toRad(std::min(std::fabs(cj->angularYLimit), 89.f)); // y stays clear of the Euler pole
        float lz = toRad(std::fabs(cj->angularZLimit));
        setAxis(*c, 4, cj->angularYMotion, -ly, ly);
        setAxis(*c, 5, cj->angularZMotion, -lz, lz);
    }
    // Bullet compares impulses, which are force times step: a break force of 100 at a step of 0.02
    // gives a threshold of 2. An infinite or negative force sets no threshold.
    if (std::isfinite(j.breakForce) && j.breakForce >= 0.f)
        c->setBreakingImpulseThreshold(j.breakForce * dt);
    world.addConstraint(c.get(), !j.enableCollision);
    ji.sixDof = c.get();
    ji.constraint = std::move(c);
    ji.a = a;
    ji.b = b;
    ji.dirty = false;
}

} // namespace zen
