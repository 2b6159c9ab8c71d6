// The 2D world: component bookkeeping, the step and transform sync, contact events, queries.
//
// [SECTION] world and settings
// [SECTION] bodies and colliders
// [SECTION] joints
// [SECTION] the step
// [SECTION] contact events
// [SECTION] queries
#include "engine/physics2d/PhysicsWorld2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/World2DImpl.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace zen {

// [SECTION] world and settings

namespace detail {

// Turns a 3D transform into what Box2D can hold, a position and an angle in radians about z. The
// angle lies within one full turn either way and is not reduced further, so two equal rotations
// can come out 2 pi apart; code that compares angles takes std::remainder first.
Pose2D poseOf(const Transform& t) {
    Pose2D p;
    vec3 pos = t.position();
    p.position = {pos.x, pos.y};
    quat q = t.rotation();
    if (std::abs(q.x) < 1e-7f && std::abs(q.y) < 1e-7f) { // rotation about z alone: the usual 2D case
        // For a turn about z alone the quaternion holds the sine and cosine of half the angle in z
        // and w. At 90 degrees both are 0.7071, atan2 gives pi/4, and doubling it gives pi/2.
        p.angle = 2.f * std::atan2(q.z, q.w);
        return p;
    }
    // A rotation out of the plane is split: the z part drives the body, and the x and y part is
    // kept as a tilt that afterStep multiplies back in. Without it the first simulated move would
    // flatten the object.
    vec3 e = eulerFromQuat(q);
    p.angle = e.z * kDeg2Rad;
    p.tilt = quatFromEuler({e.x, e.y, 0.f});
    p.tilted = true;
    return p;
}

} // namespace detail

// Box2D reports contacts, asks about filtering and announces destroyed joints and fixtures through
// this object. The ground body comes from a default definition, so it is static at the origin and
// stands in for the world in joints without a connected body. The full masks let each layer
// collide with all layers until ignoreLayerCollision clears bits.
PhysicsWorld2D::Impl::Impl(const PhysicsSettings2D& s) : settings(s), world(detail::toB2(s.gravity)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
    collideMask.fill(0xffffffffu);
}

PhysicsWorld2D::Impl::~Impl() {
    // The b2World frees its bodies itself; the components must stop pointing at them.
    for (Rigidbody2D* rb : bodies) {
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->world_ = nullptr;
        rb->registered_ = false;
    }
    for (Collider2D* c : colliders) {
        c->fixtures_.clear();
        c->body_ = c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->world_ = nullptr;
        c->registered_ = false;
    }
    for (Joint2D* j : joints) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->registered_ = false;
    }
    // The b2World is a member, so it is torn down after this body has run. The listeners are
    // cleared first so that no callback reaches state that is already going away.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

PhysicsWorld2D::PhysicsWorld2D(PhysicsSettings2D settings) : impl_(std::make_unique<Impl>(settings)) {
    setIterations(settings.velocityIterations, settings.positionIterations);
    // The settings as they stand at construction are kept apart, so registerSettings can offer
    // them as defaults even after gravity or the iterations have been changed.
    defaults_ = impl_->settings;
}

// The entries go through the public getters and setters, so a value set here is checked and
// applied like one set from code. They capture this, so they must not be called once the world is
// gone.
void PhysicsWorld2D::registerSettings(ProcessSettings& settings) {
    settings.add<vec2>(
        "gravity2D", [this] { return gravity(); }, [this](vec2 g) { setGravity(g); }, defaults_.gravity);
    settings.add<std::pair<int, int>>(
        "iterations2D",
        [this] {
            return std::pair{velocityIterations(), positionIterations()};
        },
        [this](std::pair<int, int> n) { setIterations(n.first, n.second); },
        std::pair{defaults_.velocityIterations, defaults_.positionIterations});
    settings.add<bool>(
        "queriesHitTriggers2D", [this] { return queriesHitTriggers(); },
        [this](bool hit) { setQueriesHitTriggers(hit); }, defaults_.queriesHitTriggers);
}

int PhysicsWorld2D::velocityIterations() const {
    return impl_->settings.velocityIterations;
}
int PhysicsWorld2D::positionIterations() const {
    return impl_->settings.positionIterations;
}

PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D* PhysicsWorld2D::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsWorld2D>() : nullptr;
}

vec2 PhysicsWorld2D::gravity() const {
    return impl_->settings.gravity;
}

// Box2D does not wake bodies when gravity changes, so a sleeping body would stay where it is under
// the new gravity. An unchanged value returns early and lets sleeping bodies sleep.
void PhysicsWorld2D::setGravity(vec2 gravity) {
    if (gravity == impl_->settings.gravity)
        return;
    impl_->settings.gravity = gravity;
    impl_->world.SetGravity(detail::toB2(gravity));
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody)
            b->SetAwake(true);
}

// Both counts are taken or neither: 8 and 0 is rejected as a whole, so the 8 is not stored either.
void PhysicsWorld2D::setIterations(int velocity, int position) {
    if (velocity < 1 || position < 1) {
        ZEN_LOG_ERROR("physics2d", "iterations %d/%d rejected (expected >= 1); keeping %d/%d", velocity,
                      position, impl_->settings.velocityIterations, impl_->settings.positionIterations);
        return;
    }
    impl_->settings.velocityIterations = velocity;
    impl_->settings.positionIterations = position;
}

bool PhysicsWorld2D::queriesHitTriggers() const {
    return impl_->settings.queriesHitTriggers;
}
void PhysicsWorld2D::setQueriesHitTriggers(bool hit) {
    impl_->settings.queriesHitTriggers = hit;
}

namespace {
// A layer is a bit index into a 32-bit mask, and shifting by a number outside 0..31 is undefined,
// so callers check here before they shift or index.
bool validLayer(int layer, const char* what) {
    if (layer >= 0 && layer <= 31)
        return true;
    ZEN_LOG_ERROR("physics2d", "%s: layer %d out of range (expected 0..31)", what, layer);
    return false;
}
} // namespace

// Keeps the layer matrix symmetric, because ShouldCollide reads a single row and Box2D decides
// which fixture comes first. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5;
// with a equal to b both lines touch the same bit.
void PhysicsWorld2D::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a, "ignoreLayerCollision") || !validLayer(b, "ignoreLayerCollision"))
        return;
    auto& m = impl_->collideMask;
    uint32_t before = m[a];
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    // Since the rows mirror each other, an unchanged row a means an unchanged row b, and the walk
    // over all fixtures can be skipped.
    if (m[a] == before)
        return;
    // Existing contacts are filtered again on the next step.
    for (b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

// A layer out of range is logged and reported as not ignored, while layerCollisionMask answers 0
// for it, a layer that collides with nothing.
bool PhysicsWorld2D::layerCollisionIgnored(int a, int b) const {
    if (!validLayer(a, "layerCollisionIgnored") || !validLayer(b, "layerCollisionIgnored"))
        return false;
    return (impl_->collideMask[a] & (1u << b)) == 0;
}

uint32_t PhysicsWorld2D::layerCollisionMask(int layer) const {
    return validLayer(layer, "layerCollisionMask") ? impl_->collideMask[layer] : 0u;
}

// Counts Box2D bodies, not components: the static bodies that attach makes for colliders without a
// Rigidbody2D are included, and so are sleeping bodies. The ground body is left out.
size_t PhysicsWorld2D::simulatedBodyCount() const {
    size_t n = 0;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        if (b != impl_->ground && b->IsEnabled())
            ++n;
    return n;
}

// [SECTION] bodies and colliders

bool PhysicsWorld2D::Impl::canSimulate(const Component& c) {
    return c.enabled() && !c.isDestroyed() && !c.object().isDestroyed() && c.object().activeInHierarchy();
}

// Finds the body a collider's shapes belong to by walking from its own object up through the
// parents; the nearest usable one wins. A disabled body is passed over, so the collider falls to a
// body further up. Null means the collider needs a static body of its own.
Rigidbody2D* PhysicsWorld2D::Impl::bodyFor(const Collider2D& c) {
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody2D*>(&o->component(i)))
                if (rb->registered_ && rb->body_ && rb->body_->IsEnabled() && canSimulate(*rb))
                    return rb;
    return nullptr;
}

// Serves both a new body and one coming back from disableBody, which still has its b2Body. The
// body must exist and be enabled before rehome runs at the end, as bodyFor and tryCreate skip it
// otherwise.
void PhysicsWorld2D::Impl::addBody(Rigidbody2D& rb) {
    if (!rb.registered_) {
        rb.registered_ = true;
        bodies.push_back(&rb);
    }
    detail::Pose2D pose = detail::poseOf(rb.transform());
    rb.tilt_ = pose.tilt;
    rb.tilted_ = pose.tilted;
    if (rb.body_) { // back from being disabled: where the transform is now, with its old motion
        rb.body_->SetEnabled(true);
        rb.body_->SetTransform(detail::toB2(pose.position), pose.angle);
    } else {
        b2BodyDef def;
        def.type = detail::toB2Type(rb.type_);
        def.position = detail::toB2(pose.position);
        def.angle = pose.angle;
        def.linearVelocity = detail::toB2(rb.velocity_);
        def.angularVelocity = rb.angularVelocity_;
        def.linearDamping = rb.linearDrag_;
        def.angularDamping = rb.angularDrag_;
        def.gravityScale = rb.gravityScale_;
        def.fixedRotation = rb.freezeRotation_;
        def.bullet = rb.continuous_;
        def.allowSleep = rb.allowSleep_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = world.CreateBody(&def);
        applyMass(rb);
    }
    // Remembers the pose and transform version the two sides now agree on. afterStep compares
    // against the pose to see whether the simulation moved the body, and flush compares against
    // the version to see whether code moved the transform.
    rb.writtenPosition_ = pose.position;
    rb.writtenAngle_ = pose.angle;
    rb.syncedVersion_ = rb.transform().version();
    // Colliders on this object and below may now have a nearer body than before, and joints may
    // have been waiting for this one.
    rehome(rb.object());
}

// Switches the body off but keeps the b2Body, so addBody can bring it back without building it
// again. The motion is copied into the component first.
void PhysicsWorld2D::Impl::disableBody(Rigidbody2D& rb) {
    if (!rb.body_)
        return;
    rb.velocity_ = detail::fromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity();
    // This has to come before the colliders are rebuilt: bodyFor passes over a disabled body, and
    // would otherwise hand each collider straight back to this one.
    rb.body_->SetEnabled(false);
    // Colliders that stay live (only the body was switched off) go to the next body up, or static.
    std::vector<Collider2D*> attached = rb.colliders_;
    // The loop runs over a copy because rebuild detaches the collider, which erases it from
    // rb.colliders_.
    for (Collider2D* c : attached)
        if (canSimulate(*c))
            rebuild(*c);
}

// Saves the motion so that addBody can start a new b2Body with it, takes the colliders off,
// destroys the body and then finds the live colliders a new home. Does nothing when there is no
// body, so it can be called again for the same component.
void PhysicsWorld2D::Impl::destroyBody(Rigidbody2D& rb) {
    if (!rb.body_)
        return;
    rb.velocity_ = detail::fromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity();
    std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached)
        detach(*c);
    b2Body* body = rb.body_;
    // Cleared before the colliders are attached again, so that bodyFor cannot return the body that
    // is being destroyed.
    rb.body_ = nullptr;
    world.DestroyBody(body); // its joints say goodbye and wait for a body again
    for (Collider2D* c : attached)
        if (c->registered_ && canSimulate(*c))
            attach(*c);
}

// A component that is being destroyed gives up its b2Body; one that was merely switched off keeps
// it, disabled, for its return.
void PhysicsWorld2D::Impl::removeBody(Rigidbody2D& rb) {
    if (rb.isDestroyed() || rb.object().isDestroyed())
        destroyBody(rb);
    else
        disableBody(rb);
}

// Must run after each change to a body's fixtures, since Box2D then works out the mass from their
// densities and a mass set by hand is lost. Bodies that are not dynamic have no mass to set.
void PhysicsWorld2D::Impl::applyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody)
        return;
    b->ResetMassData();
    if (rb.autoMass_)
        return;
    b2MassData md;
    b->GetMassData(&md);
    // The inertia is scaled with the mass so the body turns as its shapes suggest. If the shapes
    // weigh 2 with an inertia of 0.5 and the set mass is 6, k is 3 and the inertia becomes 1.5.
    // Without shapes that have mass there is nothing to scale, so the mass sits at the body's
    // origin with no inertia.
    if (md.mass > 0.f) {
        float k = rb.mass_ / md.mass;
        md.I *= k;
    } else {
        md.center.SetZero();
        md.I = 0.f;
    }
    md.mass = rb.mass_;
    b->SetMassData(&md);
}

void PhysicsWorld2D::Impl::addCollider(Collider2D& c) {
    if (!c.registered_) {
        c.registered_ = true;
        // The serial is given once and kept when the collider is removed and added again. It
        // identifies the collider in the contact pairs and puts query results in creation order; 0
        // means none has been given yet.
        if (c.serial_ == 0)
            c.serial_ = nextSerial++;
        colliders.push_back(&c);
    }
    attach(c);
}

void PhysicsWorld2D::Impl::removeCollider(Collider2D& c) {
    detach(c);
    c.registered_ = false;
    std::erase(colliders, &c);
}

// Builds the collider's fixtures on the nearest body, or on a static body of its own, and records
// the pose, scale, layer and transform version they were built from. flush compares against these
// to decide between moving, filtering again and rebuilding. A collider that is already attached is
// left alone.
void PhysicsWorld2D::Impl::attach(Collider2D& c) {
    if (c.body_)
        return;
    Rigidbody2D* rb = bodyFor(c);
    detail::Pose2D shapePose = detail::poseOf(c.transform());
    detail::Pose2D bodyPose;
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
        bodyPose = detail::poseOf(rb->transform());
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = detail::toB2(shapePose.position);
        def.angle = shapePose.angle;
        c.ownBody_ = world.CreateBody(&def);
        body = c.ownBody_;
        bodyPose = shapePose;
    }
    // The shapes are placed relative to the body's pose, so the body's transform and the
    // collider's are both needed. For a collider with its own static body the two poses are the
    // same.
    detail::ShapeBuilder2D builder(*body, bodyPose, c.transform(), c, c.fixtures_);
    c.buildShapes(builder);
    c.body_ = body;
    c.attached_ = rb;
    c.layer_ = c.object().layer();
    c.syncedVersion_ = c.transform().version();
    vec2 rel = shapePose.position - bodyPose.position;
    float cs = std::cos(-bodyPose.angle), sn = std::sin(-bodyPose.angle);
    // The collider's pose in the body's frame: the offset turned back by the body's angle. With
    // the body at (2, 0) turned 90 degrees and the collider at (2, 1) with the same angle, the
    // offset (0, 1) becomes (1, 0) and the relative angle 0.
    c.builtPose_ = {cs * rel.x - sn * rel.y, sn * rel.x + cs * rel.y, shapePose.angle - bodyPose.angle};
    vec3 s = c.transform().lossyScale();
    c.builtScale_ = {s.x, s.y};
    if (rb) {
        rb->colliders_.push_back(&c);
        applyMass(*rb);
    }
}

// Takes the collider out of the simulation but leaves it registered, so rebuild or addCollider can
// attach it again. Destroying the fixtures ends their contacts, and EndContact then marks the pair
// for an Exit event.
void PhysicsWorld2D::Impl::detach(Collider2D& c) {
    if (!c.body_)
        return;
    // The list is moved out first because destroying a whole body calls SayGoodbye for each
    // fixture, which erases from c.fixtures_.
    std::vector<b2Fixture*> fixtures = std::move(c.fixtures_);
    c.fixtures_.clear();
    if (c.ownBody_) {
        // The static body takes its fixtures with it. On a shared body they are destroyed one by
        // one, as other colliders may have theirs there.
        world.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else {
        for (b2Fixture* f : fixtures)
            c.body_->DestroyFixture(f);
    }
    c.body_ = nullptr;
    if (Rigidbody2D* rb = c.attached_) {
        c.attached_ = nullptr;
        std::erase(rb->colliders_, &c);
        applyMass(*rb);
    }
}

// Detaches, then attaches again if the collider may still simulate; otherwise it stays detached.
// Contacts do not survive this, so callers first check that something really changed.
void PhysicsWorld2D::Impl::rebuild(Collider2D& c) {
    detach(c);
    if (c.registered_ && canSimulate(c))
        attach(c);
}

// Rebuilds just the colliders whose nearest body is no longer the one they are attached to, then
// gives every joint still waiting another chance.
void PhysicsWorld2D::Impl::rehome(SceneObject& root) {
    for (Collider2D* c : root.getAllInChildren<Collider2D>())
        if (c->registered_ && canSimulate(*c) && bodyFor(*c) != c->attached_)
            rebuild(*c);
    for (Joint2D* j : joints)
        if (!j->joint_)
            tryCreate(*j);
}

// [SECTION] joints

void PhysicsWorld2D::Impl::addJoint(Joint2D& j) {
    // The joint is listed even if it cannot be made yet; flush and rehome try again until its
    // bodies exist.
    if (!j.registered_) {
        j.registered_ = true;
        joints.push_back(&j);
    }
    tryCreate(j);
}

// The component's pointer is cleared before the joint is freed. Box2D calls SayGoodbye for joints
// that die with a body, not for this call, so nothing else would clear it.
void PhysicsWorld2D::Impl::destroyJoint(Joint2D& j) {
    if (!j.joint_)
        return;
    b2Joint* joint = j.joint_;
    j.joint_ = nullptr;
    world.DestroyJoint(joint);
}

void PhysicsWorld2D::Impl::removeJoint(Joint2D& j) {
    destroyJoint(j);
    j.registered_ = false;
    std::erase(joints, &j);
}

// Makes the Box2D joint if both ends are ready, and returns false if not or if the joint already
// exists, so it can be called at any time. This end must be a Rigidbody2D on the joint's own
// object; parents are not searched.
bool PhysicsWorld2D::Impl::tryCreate(Joint2D& j) {
    if (j.joint_ || !j.registered_ || !canSimulate(j))
        return false;
    Rigidbody2D* self = j.object().get<Rigidbody2D>();
    if (!self || !self->body_ || !self->body_->IsEnabled() || !canSimulate(*self))
        return false;
    Rigidbody2D* other = j.connected_.get();
    if (j.hadConnected_ && !other)
        return false; // its partner is gone: the joint stays inert
    // A body cannot be joined to itself: Box2D requires two different bodies.
    if (other && (!other->body_ || !other->body_->IsEnabled() || !canSimulate(*other) || other == self))
        return false;
    detail::JointFrame2D frame;
    frame.world = &world;
    frame.self = self->body_;
    frame.other = other ? other->body_ : ground;
    vec3 a = j.transform().transformPoint(vec3(j.anchor_, 0.f));
    frame.selfAnchor = {a.x, a.y};
    // With auto configuration both anchors are the same world point, and connectedAnchor_ is
    // overwritten with that point in the other body's local space. An anchor at world (3, 1) and
    // an unrotated, unscaled body at (2, 0) give (1, 1). Without a connected body the world point
    // itself is stored.
    if (j.autoAnchor_) {
        frame.otherAnchor = frame.selfAnchor;
        vec3 local = other ? other->transform().inverseTransformPoint(a) : a;
        j.connectedAnchor_ = {local.x, local.y};
    } else {
        vec3 w = other ? other->transform().transformPoint(vec3(j.connectedAnchor_, 0.f))
                       : vec3(j.connectedAnchor_, 0.f);
        frame.otherAnchor = {w.x, w.y};
    }
    frame.collide = j.collide_;
    j.joint_ = j.create(frame);
    // The way back from the Box2D joint to its component, which SayGoodbye needs when a body takes
    // the joint down with it.
    if (j.joint_)
        j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    return j.joint_ != nullptr;
}

// Called when a body is destroyed with this joint on it. The component stays registered with no
// joint, which is the state tryCreate looks for.
void PhysicsWorld2D::Impl::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
        j->joint_ = nullptr;
}

void PhysicsWorld2D::Impl::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = colliderOf(fixture))
        std::erase(c->fixtures_, fixture);
}

// [SECTION] the step

void PhysicsWorld2D::Impl::teleport(Rigidbody2D& rb) {
    detail::Pose2D pose = detail::poseOf(rb.transform());
    rb.tilt_ = pose.tilt;
    rb.tilted_ = pose.tilted;
    const b2Vec2& p = rb.body_->GetPosition();
    // The version can change without the 2D pose changing, for example through a move along z, so
    // the body is touched just when the pose differs. Box2D's angle keeps growing over full turns
    // while the transform's does not: 6.383 and 0.1 are the same rotation and must not count as a
    // teleport.
    if (pose.position != detail::fromB2(p) ||
        std::abs(std::remainder(pose.angle - rb.body_->GetAngle(), 2.f * kPi)) > 1e-6f)
        rb.body_->SetTransform(detail::toB2(pose.position), pose.angle);
    rb.writtenPosition_ = pose.position;
    // Taken from the body, not from the pose, because afterStep compares it with GetAngle exactly
    // and the two may be a full turn apart.
    rb.writtenAngle_ = rb.body_->GetAngle();
    rb.syncedVersion_ = rb.transform().version();
}

// Brings Box2D up to date with the components, before each step and before each query, so a ray
// cast right after a move sees the new place. The order matters: destroyed components go first,
// then bodies move, then colliders are checked against them, and joints come last because they are
// made from the anchors' current world positions.
void PhysicsWorld2D::Impl::flush() {
    // Destroyed components leave the world now, not at the end of the frame, so they stop colliding.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (Rigidbody2D* rb = bodies[i]; rb->body_ && (rb->isDestroyed() || rb->object().isDestroyed()))
            destroyBody(*rb);
    for (size_t i = 0; i < colliders.size(); ++i)
        if (Collider2D* c = colliders[i]; c->body_ && (c->isDestroyed() || c->object().isDestroyed()))
            detach(*c);

    // Transforms moved by code since the last step are teleports.
    for (Rigidbody2D* rb : bodies)
        if (rb->body_ && rb->body_->IsEnabled() && rb->transform().version() != rb->syncedVersion_)
            teleport(*rb);
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D& c = *colliders[i];
        if (!c.body_)
            continue;
        // ShouldCollide reads the stored layer, so it is renewed before the fixtures are marked
        // for filtering.
        if (c.layer_ != c.object().layer()) {
            c.layer_ = c.object().layer();
            for (b2Fixture* f : c.fixtures_)
                f->Refilter();
        }
        uint64_t version = c.transform().version();
        if (version == c.syncedVersion_)
            continue;
        c.syncedVersion_ = version;
        detail::Pose2D shapePose = detail::poseOf(c.transform());
        vec3 s = c.transform().lossyScale();
        bool sameScale = std::abs(s.x - c.builtScale_.x) < 1e-5f && std::abs(s.y - c.builtScale_.y) < 1e-5f;
        if (c.ownBody_) {
            // Scale is baked into the shapes and needs new ones, while a move or turn of a
            // collider with its own body is a plain SetTransform that keeps the fixtures.
            if (!sameScale) {
                rebuild(c);
                continue;
            }
            const b2Transform& xf = c.ownBody_->GetTransform();
            if (shapePose.position != detail::fromB2(xf.p) ||
                std::abs(std::remainder(shapePose.angle - c.ownBody_->GetAngle(), 2.f * kPi)) > 1e-6f)
                c.ownBody_->SetTransform(detail::toB2(shapePose.position), shapePose.angle);
            continue;
        }
        // A collider on a Rigidbody2D is judged by its pose relative to that body. If the two
        // moved together by 5 metres the relative pose is unchanged and the fixtures still fit;
        // rebuilding here would end and restart every contact for nothing.
        detail::Pose2D bodyPose = detail::poseOf(c.attached_->transform());
        vec2 rel = shapePose.position - bodyPose.position;
        float cs = std::cos(-bodyPose.angle), sn = std::sin(-bodyPose.angle);
        vec3 pose{cs * rel.x - sn * rel.y, sn * rel.x + cs * rel.y, shapePose.angle - bodyPose.angle};
        float dAngle = std::remainder(pose.z - c.builtPose_.z, 2.f * kPi);
        if (!sameScale || std::abs(pose.x - c.builtPose_.x) > 1e-5f ||
            std::abs(pose.y - c.builtPose_.y) > 1e-5f || std::abs(dAngle) > 1e-5f)
            rebuild(c);
    }
    for (size_t i = 0; i < joints.size(); ++i)
        if (!joints[i]->joint_)
            tryCreate(*joints[i]);
}

// Carries out pending moves as velocities, so the body sweeps to its target and meets what is in
// the way instead of jumping. A target 0.5 m away with a dt of 0.02 gives 25 m/s. The real
// velocity is put aside for afterStep, and dt must be above zero.
void PhysicsWorld2D::Impl::applyMoves(float dt) {
    for (Rigidbody2D* rb : bodies) {
        if (!rb->body_ || !rb->body_->IsEnabled() || (!rb->movePending_ && !rb->rotatePending_))
            continue;
        b2Body* b = rb->body_;
        rb->savedVelocity_ = detail::fromB2(b->GetLinearVelocity());
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        if (rb->movePending_)
            b->SetLinearVelocity(detail::toB2((rb->moveTarget_ - detail::fromB2(b->GetPosition())) / dt));
        // The remainder picks the shorter way round: from 3.0 to -3.0 radians the difference of
        // -6.0 becomes about 0.283.
        if (rb->rotatePending_)
            b->SetAngularVelocity(std::remainder(rb->rotateTarget_ - b->GetAngle(), 2.f * kPi) / dt);
        // A sleeping body is not moved by the step, and a zero velocity alone does not wake it.
        b->SetAwake(true);
        rb->movePending_ = rb->rotatePending_ = false;
        rb->moved_ = true;
    }
}

void PhysicsWorld2D::Impl::afterStep() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled())
            continue;
        if (rb->moved_) {
            // Gives back the velocity from before the move, so being moved leaves no momentum
            // behind.
            b->SetLinearVelocity(detail::toB2(rb->savedVelocity_));
            b->SetAngularVelocity(rb->savedAngularVelocity_);
            rb->moved_ = false;
        }
        const b2Transform& xf = b->GetTransform();
        float angle = b->GetAngle();
        vec2 p = detail::fromB2(xf.p);
        // An exact comparison is right here: a body the step did not move returns the very same
        // values, and its transform is then not written and keeps its version.
        if (p == rb->writtenPosition_ && angle == rb->writtenAngle_)
            continue;
        rb->writtenPosition_ = p;
        rb->writtenAngle_ = angle;
        Transform& t = rb->transform();
        // Half-angle from the rotation Box2D already holds: no trigonometry per body.
        float w = std::sqrt(std::max(0.f, 0.5f * (1.f + xf.q.c)));
        // With w kept at zero or above, the sign of the sine goes to z. At -90 degrees the cosine
        // is 0, so w is 0.7071 and z is -0.7071. The max guards against a cosine that rounding has
        // pushed past 1, whose square root would be NaN.
        float z = std::copysign(std::sqrt(std::max(0.f, 0.5f * (1.f - xf.q.c))), xf.q.s);
        quat q(w, 0.f, 0.f, z);
        if (rb->tilted_)
            q = rb->tilt_ * q;
        // The simulated pose is in world space. For an object without a parent local and world are
        // the same, so the local setters do. Box2D knows nothing of z, so the transform's own z is
        // kept.
        if (rb->object().parent()) {
            t.setPosition(vec3(p, t.position().z));
            t.setRotation(q);
        } else {
            t.setLocalPosition(vec3(p, t.localPosition().z));
            t.setLocalRotation(q);
        }
        uint64_t version = t.version();
        // Records the version this write produced, also for colliders on the same object;
        // otherwise the next flush would take the simulation's own movement for a teleport by
        // code.
        rb->syncedVersion_ = version;
        for (Collider2D* c : rb->colliders_)
            if (&c->object() == &rb->object())
                c->syncedVersion_ = version;
    }
}

// Clears fresh before the step, since BeginContact and PostSolve fill it during Step; it then
// holds the contacts of this step alone. The pairs are not cleared, so they collect changes over
// several steps until deliverContacts runs.
void PhysicsWorld2D::fixedStep(float dt) {
    Impl& w = *impl_;
    w.flush();
    w.applyMoves(dt);
    w.fresh.clear();
    w.world.Step(dt, w.settings.velocityIterations, w.settings.positionIterations);
    w.afterStep();
}

// [SECTION] contact events

void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b)
        return;
    // Two colliders may touch through several fixtures, each with its own b2Contact. They share
    // one pair, keyed by the serials, so handlers hear of one collision per pair of colliders.
    Pair& p = pairs[pairKey(a->serial_, b->serial_)];
    bool aIsLo = a->serial_ < b->serial_;
    if (!p.lo) {
        p.lo = Ref<Collider2D>(aIsLo ? a : b);
        p.hi = Ref<Collider2D>(aIsLo ? b : a);
    }
    p.loPtr = aIsLo ? a : b;
    p.hiPtr = aIsLo ? b : a;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // The first contact marks the beginning; later ones join it. The stored velocity is that of hi
    // relative to lo whichever fixture Box2D put first: if lo falls at (0, -5) onto a hi at rest,
    // it is (0, 5).
    if (p.contacts.empty()) {
        p.began = true;
        // The speed of the impact, taken before the solver takes it away.
        vec2 va = detail::fromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        vec2 vb = detail::fromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
        p.beginVelocity = aIsLo ? vb - va : va - vb;
    }
    p.contacts.push_back(contact);
    fresh.push_back({contact, {0.f, 0.f}});
}

// Box2D can solve a contact more than once in a step, so the largest impulse at each point is
// kept. Contacts that did not begin in this step are not in fresh and are passed over.
void PhysicsWorld2D::Impl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    for (Fresh& f : fresh)
        if (f.contact == contact)
            for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i)
                f.impulse[i] = std::max(f.impulse[i], impulse->normalImpulses[i]);
}

// Also runs when a fixture is destroyed or its body disabled between steps. Box2D reuses the
// contact after this call, so pointers to it are dropped here, but the pair itself stays until
// deliver has reported the Exit.
void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b)
        return;
    auto it = pairs.find(pairKey(a->serial_, b->serial_));
    if (it == pairs.end())
        return;
    Pair& p = it->second;
    std::erase(p.contacts, contact);
    std::erase_if(fresh, [&](const Fresh& f) { return f.contact == contact; });
    if (p.contacts.empty())
        p.ended = true;
}

// Replaces Box2D's own category and group filter with the layer matrix. One row is enough because
// ignoreLayerCollision keeps the matrix symmetric; a fixture without a collider collides with
// everything.
bool PhysicsWorld2D::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = colliderOf(fa);
    const Collider2D* b = colliderOf(fb);
    if (!a || !b)
        return true;
    return (collideMask[a->layer_] & (1u << b->layer_)) != 0;
}

// Tells whether the collider's object, or that of its body, has an active Behaviour, so pairs
// nobody listens to cost no events. The answer is kept for one delivery, marked by the stamp that
// deliver raises, as a collider may be in many pairs.
bool PhysicsWorld2D::Impl::hasReceivers(Collider2D& c) {
    if (c.receiverStamp_ == deliveryStamp)
        return c.hasReceivers_;
    c.receiverStamp_ = deliveryStamp;
    c.hasReceivers_ = false;
    const SceneObject* objects[2] = {&c.object(), c.attached_ ? &c.attached_->object() : nullptr};
    for (const SceneObject* o : objects) {
        if (!o)
            continue;
        for (size_t i = 0; i < o->componentCount() && !c.hasReceivers_; ++i)
            c.hasReceivers_ = o->component(i).isActiveAndEnabled() && isBehaviour(o->component(i));
    }
    return c.hasReceivers_;
}

// Remembers the result of the dynamic_cast for each type, as the question comes up for each
// component of each event. The type is compared by address; a second address for the same type
// would just add another entry with the same answer.
bool PhysicsWorld2D::Impl::isBehaviour(const Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [t, yes] : behaviourTypes)
        if (t == type)
            return yes;
    bool yes = dynamic_cast<const Behaviour*>(&c) != nullptr;
    behaviourTypes.emplace_back(type, yes);
    return yes;
}

// Appends the pair's contact points to the buffer all events share and notes the event's range in
// it, so an event needs no vector of its own. Contacts without manifold points add nothing.
void PhysicsWorld2D::Impl::gatherPoints(Pair& pair, Event& e) {
    e.firstPoint = static_cast<uint32_t>(points.size());
    for (b2Contact* contact : pair.contacts) {
        const b2Manifold* m = contact->GetManifold();
        if (m->pointCount == 0)
            continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to B; ours is stored from lo to hi.
        bool aIsLo = colliderOf(contact->GetFixtureA()) == pair.loPtr;
        vec2 n = detail::fromB2(wm.normal) * (aIsLo ? 1.f : -1.f);
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = detail::fromB2(wm.points[i]);
            cp.normal = n;
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            // For a contact that began in this step the manifold may hold less than the peak, so
            // the larger of it and the impulse caught by PostSolve is reported.
            for (const Fresh& f : fresh)
                if (f.contact == contact)
                    cp.normalImpulse = std::max(cp.normalImpulse, f.impulse[i]);
            points.push_back(cp);
        }
    }
    e.pointCount = static_cast<uint32_t>(points.size()) - e.firstPoint;
}

namespace {
// Static bodies are not counted, so a crate asleep on the floor is at rest and stops sending Stay
// events.
bool anyAwake(const std::vector<b2Contact*>& contacts) {
    for (const b2Contact* c : contacts) {
        const b2Body* a = c->GetFixtureA()->GetBody();
        const b2Body* b = c->GetFixtureB()->GetBody();
        if ((a->GetType() != b2_staticBody && a->IsAwake()) ||
            (b->GetType() != b2_staticBody && b->IsAwake()))
            return true;
    }
    return false;
}

// Velocity of the collider's surface at a world point: the body's own plus what its spin adds. At
// 2 radians per second a point 1 m to the right of the centre of mass gains (0, 2). Without a
// simulated body it is zero.
vec2 velocityAt(const Collider2D& c, vec2 point) {
    Ref<Rigidbody2D> rb = c.attachedRigidbody();
    if (!rb || !rb->isSimulated())
        return vec2(0.f);
    vec2 center = rb->worldCenterOfMass();
    float w = rb->angularVelocity() * kDeg2Rad;
    vec2 r = point - center;
    return rb->velocity() + vec2(-w * r.y, w * r.x);
}

// Stops an exception from a handler here, so the remaining handlers and events still run. The
// component is disabled so that it does not throw again on every delivery.
template <class F> void guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ZEN_LOG_ERROR("physics2d", "%s: %s %s threw '%s'; the component is disabled",
                      c.object().path().c_str(), c.typeName().c_str(), hook, e.what());
        c.setEnabled(false);
    } catch (...) {
        ZEN_LOG_ERROR("physics2d", "%s: %s %s threw; the component is disabled", c.object().path().c_str(),
                      c.typeName().c_str(), hook);
        c.setEnabled(false);
    }
}
} // namespace

// Works in two passes: the first turns the pairs into events and brings their state up to date,
// the second calls the handlers. A handler may destroy bodies, which changes pairs and contacts,
// so the second pass reads nothing but the copied events and points.
void PhysicsWorld2D::Impl::deliver() {
    ++deliveryStamp;
    events.clear();
    points.clear();
    // Everything is read out of Box2D before the first handler runs, as handlers may change it.
    for (auto it = pairs.begin(); it != pairs.end();) {
        Pair& p = it->second;
        bool touching = !p.contacts.empty();
        // While the pair touches, its fixtures exist and the plain pointers hold. Once it has
        // parted a collider may be gone, so the Ref is asked and may come back empty, in which
        // case no event is made.
        Collider2D* lo = touching ? p.loPtr : p.lo.get();
        Collider2D* hi = touching ? p.hiPtr : p.hi.get();
        if (lo && (lo->isDestroyed() || lo->object().isDestroyed()))
            lo = nullptr;
        if (hi && (hi->isDestroyed() || hi->object().isDestroyed()))
            hi = nullptr;
        bool wanted = lo && hi && (hasReceivers(*lo) || hasReceivers(*hi));
        auto push = [&](Phase phase) {
            if (!wanted)
                return;
            Event e{p.lo, p.hi, phase, p.trigger, vec2(0.f), 0, 0};
            if (!p.trigger && phase != Phase::Exit)
                gatherPoints(p, e);
            if (phase == Phase::Enter) {
                e.relativeVelocity = p.beginVelocity;
            } else if (!p.trigger) {
                // Stay and Exit measure the velocity of hi relative to lo now, at the first
                // contact point. An Exit has no points, so the middle between the two objects
                // serves instead.
                vec2 at = e.pointCount
                              ? points[e.firstPoint].point
                              : 0.5f * (vec2(hi->transform().position()) + vec2(lo->transform().position()));
                e.relativeVelocity = velocityAt(*hi, at) - velocityAt(*lo, at);
            }
            events.push_back(e);
        };
        if (touching) {
            // Compares what handlers were last told with what holds now. A pair that parted and
            // met again since then gets Exit and Enter, and one that came and went in between gets
            // Enter and Exit, so the calls stay balanced even if several steps ran.
            if (!p.delivered) {
                push(Phase::Enter);
            } else if (p.ended) {
                push(Phase::Exit);
                push(Phase::Enter);
            } else if (anyAwake(p.contacts)) { // resting, sleeping pairs say nothing
                push(Phase::Stay);
            }
        } else if (p.delivered) {
            push(Phase::Exit);
        } else if (p.began) {
            push(Phase::Enter);
            push(Phase::Exit);
        }
        // The state advances even when nobody listens, so a receiver added later does not get an
        // Enter for an old contact. Parted pairs are erased once their Exit is queued.
        p.delivered = touching;
        p.began = p.ended = false;
        it = touching ? std::next(it) : pairs.erase(it);
    }

    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (Collider2D* lo = e.lo.get(); lo)
            if (Collider2D* hi = e.hi.get(); hi)
                deliverSide(*lo, *hi, e, true);
        // Looked up afresh, because the handlers on the first side may have destroyed either
        // collider.
        if (Collider2D* lo = e.lo.get(); lo)
            if (Collider2D* hi = e.hi.get(); hi)
                deliverSide(*hi, *lo, e, false);
    }
}

// Calls the hooks for one side of the event, on the collider's object and then on its body's
// object if that is another one. The collision data is rebuilt for each side in a shared member,
// as the normal and velocity depend on who is asking.
void PhysicsWorld2D::Impl::deliverSide(Collider2D& self, Collider2D& other, const Event& e, bool selfIsLo) {
    if (!hasReceivers(self))
        return;
    Ref<Collider2D> selfRef(self), otherRef(other);
    Trigger2D trigger;
    if (e.trigger) {
        trigger.object = Ref<SceneObject>(other.object());
        trigger.collider = Ref<Component>(other);
    } else {
        collision.object = Ref<SceneObject>(other.object());
        collision.collider = Ref<Component>(other);
        collision.body = other.attached_ ? Ref<Component>(*other.attached_) : Ref<Component>();
        collision.contacts.clear();
        // Seen from this side the normal points from the other collider toward this one.
        float toward = selfIsLo ? -1.f : 1.f;
        for (uint32_t k = 0; k < e.pointCount; ++k) {
            ContactPoint2D cp = points[e.firstPoint + k];
            cp.normal *= toward;
            collision.contacts.push_back(cp);
        }
        // Each side sees the other's velocity relative to itself. With lo falling at (0, -5) onto
        // a hi at rest, lo receives (0, 5) and hi receives (0, -5).
        collision.relativeVelocity = selfIsLo ? e.relativeVelocity : -e.relativeVelocity;
    }
    SceneObject* targets[2] = {&self.object(), nullptr};
    if (self.attached_ && &self.attached_->object() != &self.object())
        targets[1] = &self.attached_->object();
    for (SceneObject* o : targets) {
        if (!o)
            continue;
        // The count is taken before the loop, so components a handler adds to this object are not
        // called for the event that added them.
        for (size_t i = 0, n = o->componentCount(); i < n; ++i) {
            if (!selfRef || !otherRef)
                return; // one side was destroyed by an earlier handler
            Component& c = o->component(i);
            if (!c.isActiveAndEnabled() || !isBehaviour(c))
                continue;
            if (e.trigger) {
                switch (e.phase) {
                case Phase::Enter:
                    guarded(c, "onTriggerEnter2D", [&] { c.onTriggerEnter2D(trigger); });
                    break;
                case Phase::Stay:
                    guarded(c, "onTriggerStay2D", [&] { c.onTriggerStay2D(trigger); });
                    break;
                case Phase::Exit:
                    guarded(c, "onTriggerExit2D", [&] { c.onTriggerExit2D(trigger); });
                    break;
                }
            } else {
                switch (e.phase) {
                case Phase::Enter:
                    guarded(c, "onCollisionEnter2D", [&] { c.onCollisionEnter2D(collision); });
                    break;
                case Phase::Stay:
                    guarded(c, "onCollisionStay2D", [&] { c.onCollisionStay2D(collision); });
                    break;
                case Phase::Exit:
                    guarded(c, "onCollisionExit2D", [&] { c.onCollisionExit2D(collision); });
                    break;
                }
            }
        }
    }
}

// Kept apart from fixedStep because Box2D locks its world while Step runs the contact callbacks;
// handlers called from there could not create or destroy bodies.
void PhysicsWorld2D::deliverContacts() {
    impl_->deliver();
}

// [SECTION] queries

namespace {

struct Hit {
    Collider2D* collider;
    b2Vec2 point, normal;
    float fraction;
};

// Shared test of the queries. It also turns away fixtures without a collider and colliders already
// marked as destroyed.
bool accepts(const Collider2D* c, const b2Fixture* f, uint32_t mask, bool triggers) {
    return c && !c->isDestroyed() && !c->object().isDestroyed() &&
           (mask & (1u << c->object().layer())) != 0 && (triggers || !f->IsSensor());
}

class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(uint32_t mask, bool triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {}
    // The return value steers Box2D's cast: -1 passes over this fixture, 1 goes on with the full
    // ray, and the fraction cuts the ray at this hit so that just nearer ones follow. Hits do not
    // arrive in order of distance.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = detail::colliderOf(f);
        if (!accepts(c, f, mask_, triggers_))
            return -1.f;
        hits.push_back({c, point, normal, fraction});
        return all_ ? 1.f : fraction;
    }
    std::vector<Hit> hits;

private:
    uint32_t mask_;
    bool triggers_, all_;
};

class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(uint32_t mask, bool triggers, std::function<bool(b2Fixture*)> test)
        : mask_(mask), triggers_(triggers), test_(std::move(test)) {}
    // Box2D calls this for fixtures whose bounding boxes overlap the area, so the test decides
    // whether the shape itself does. A collider already found is not tested again through its
    // other fixtures. Returning true keeps the query going.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = detail::colliderOf(f);
        if (accepts(c, f, mask_, triggers_) && std::find(found.begin(), found.end(), c) == found.end() &&
            test_(f))
            found.push_back(c);
        return true;
    }
    std::vector<Collider2D*> found;

private:
    uint32_t mask_;
    bool triggers_;
    std::function<bool(b2Fixture*)> test_;
};

} // namespace

std::vector<RaycastHit2D> PhysicsWorld2D::raycastAll(vec2 origin, vec2 direction, float distance,
                                                     uint32_t layerMask, QueryTriggers2D triggers) {
    std::vector<RaycastHit2D> out;
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as negated comparisons so that NaN is rejected too. An infinite distance passes and
    // is replaced below.
    if (!(len > 0.f) || !std::isfinite(len) || !(distance > 0.f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y)) {
        ZEN_LOG_ERROR("physics2d",
                      "raycast from (%g, %g) along (%g, %g) for %g rejected (expected a finite "
                      "origin, a non-zero direction and a distance > 0)",
                      double(origin.x), double(origin.y), double(direction.x), double(direction.y),
                      double(distance));
        return out;
    }
    impl_->flush();
    // The direction is normalised, so its length does not matter: along (0, 5) with a distance of
    // 3 the ray ends 3 above the origin.
    vec2 dir = direction / len;
    // Box2D needs an end point; an endless ray is a very long one.
    float reach = std::isfinite(distance) ? distance : 1e6f;
    RayCollector cb(layerMask, impl_->triggersFor(triggers), true);
    impl_->world.RayCast(&cb, detail::toB2(origin), detail::toB2(origin + dir * reach));
    // Nearest first, and equal distances in creation order, so results do not depend on Box2D's
    // tree. The loop below relies on this order to keep the nearest hit of each collider.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const Hit& a, const Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial_ < b.collider->serial_;
    });
    for (const Hit& h : cb.hits) {
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit2D& r) { return r.collider.get() == h.collider; }))
            continue; // a split polygon reports each piece; the nearest stands for the collider
        RaycastHit2D r;
        r.collider = Ref<Collider2D>(h.collider);
        r.rigidbody = h.collider->attached_ ? Ref<Rigidbody2D>(h.collider->attached_) : Ref<Rigidbody2D>();
        r.point = detail::fromB2(h.point);
        r.normal = detail::fromB2(h.normal);
        r.distance = glm::length(r.point - origin); // exact even along the stand-in for an endless ray
        r.fraction = h.fraction;
        out.push_back(r);
    }
    return out;
}

std::optional<RaycastHit2D> PhysicsWorld2D::raycast(vec2 origin, vec2 direction, float distance,
                                                    uint32_t layerMask, QueryTriggers2D triggers) {
    // Gathering all keeps ties between equally near colliders in creation order.
    std::vector<RaycastHit2D> all = raycastAll(origin, direction, distance, layerMask, triggers);
    // Empty for a miss and also for rejected input, which raycastAll has already logged.
    if (all.empty())
        return std::nullopt;
    return all.front();
}

// Returns the oldest of the colliders that contain the point, or an empty Ref. The tiny box merely
// finds candidates and TestPoint decides; Box2D's edge and chain shapes have no inside, so they
// are not found this way.
Ref<Collider2D> PhysicsWorld2D::overlapPoint(vec2 point, uint32_t layerMask, QueryTriggers2D triggers) {
    impl_->flush();
    b2Vec2 p = detail::toB2(point);
    OverlapCollector cb(layerMask, impl_->triggersFor(triggers),
                        [&](b2Fixture* f) { return f->TestPoint(p); });
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    impl_->world.QueryAABB(&cb, box);
    auto best =
        std::min_element(cb.found.begin(), cb.found.end(),
                         [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    return best == cb.found.end() ? Ref<Collider2D>() : Ref<Collider2D>(*best);
}

std::vector<Ref<Collider2D>> PhysicsWorld2D::overlapCircleAll(vec2 center, float radius, uint32_t layerMask,
                                                              QueryTriggers2D triggers) {
    std::vector<Ref<Collider2D>> out;
    if (!(radius > 0.f) || !std::isfinite(radius)) {
        ZEN_LOG_ERROR("physics2d", "overlapCircle radius %g rejected (expected > 0)", double(radius));
        return out;
    }
    impl_->flush();
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf(detail::toB2(center), b2Rot(0.f));
    OverlapCollector cb(layerMask, impl_->triggersFor(triggers), [&](b2Fixture* f) {
        // A chain shape has one child for each edge, and Box2D's overlap test takes one child at a
        // time, so all of them are tried.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform()))
                return true;
        return false;
    });
    b2AABB box;
    // The square around the circle gathers candidates; those that reach just its corners are then
    // turned away by the exact test.
    box.lowerBound = xf.p - b2Vec2(radius, radius);
    box.upperBound = xf.p + b2Vec2(radius, radius);
    impl_->world.QueryAABB(&cb, box);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    for (Collider2D* c : cb.found)
        out.emplace_back(c);
    return out;
}

// The list is in creation order, so this is the oldest overlapping collider, not the nearest. A
// bad radius gives an empty Ref.
Ref<Collider2D> PhysicsWorld2D::overlapCircle(vec2 center, float radius, uint32_t layerMask,
                                              QueryTriggers2D triggers) {
    std::vector<Ref<Collider2D>> all = overlapCircleAll(center, radius, layerMask, triggers);
    return all.empty() ? Ref<Collider2D>() : all.front();
}

} // namespace zen
