// The world: registration, structural flushes, the step, transform sync, contacts and queries.
//
// [SECTION] filters and material callback
// [SECTION] registration
// [SECTION] flush: applying structural changes
// [SECTION] the step
// [SECTION] contacts and events
// [SECTION] queries
// [SECTION] the System face
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace zen {

using detail::BodyKind;
using detail::fromBt;
using detail::PairKey;
using detail::PairState;
using detail::Proxy;
using detail::toBt;

namespace {

constexpr float kTouchDistance = 0.01f;   // contact points further apart than this are not touching
constexpr float kSlidingSpeed = 0.05f;    // below this, static friction holds
constexpr float kMaxQueryDistance = 1e5f; // Bullet's ray maths loses precision past this

// [SECTION] filters and material callback

Proxy* proxyOf(const btCollisionObject* o) {
    // The cast relies on each object in the world having a Proxy as its user pointer, which
    // rebuildBody and rebuildStandalone set before adding it. An object without one gives null,
    // and callers test for that.
    return static_cast<Proxy*>(o->getUserPointer());
}

// Decides whether two objects become a broadphase pair; a refused pair gets no manifold, so it can
// cause neither a push nor an event. The matrix pointer refers to the array inside
// PhysicsWorld::Impl and is not owned, so an edit there counts for the next pair that forms.
struct LayerFilter final : btOverlapFilterCallback {
    const uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        if (!(matrix[a->layer] & (1u << b->layer)))
            return false;
        // The null test matters: two static colliders both have a null body and must not pass for
        // parts of the same one.
        if (a->body && a->body == b->body) // a body's own trigger does not report the body
            return false;
        if (a->kind == BodyKind::Empty || b->kind == BodyKind::Empty)
            return false;
        // A trigger pair needs a body on at least one side. A static trigger lying in static
        // ground reports nothing, while a kinematic body that enters the same trigger does.
        if (a->trigger || b->trigger)
            return a->body || b->body;
        // Solid pairs need something the solver can push, so static against kinematic and
        // kinematic against kinematic are dropped here and raise no collision events either.
        return a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic;
    }
};

// Velocity of the object's material at world point p, spin included. Anything that is not a
// btRigidBody, such as a static collider, counts as standing still.
btVector3 pointVelocity(const btCollisionObject* o, const btVector3& p) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    return rb ? rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Bullet multiplies frictions; ours follows the colliders' combine modes and picks static or
// dynamic friction by how fast the surfaces slide.
bool materialCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                      const btCollisionObjectWrapper* w1, int, int i1) {
    const Collider* c0 = detail::colliderOf(w0->getCollisionObject(), i0);
    const Collider* c1 = detail::colliderOf(w1->getCollisionObject(), i1);
    // Without a collider on both sides there is no material to combine, and the point keeps the
    // values Bullet gave it.
    if (!c0 || !c1)
        return false;
    const PhysicMaterial& m0 = c0->material();
    const PhysicMaterial& m1 = c1->material();
    bool sliding = false;
    // When both materials have equal static and dynamic friction, the two branches below give the
    // same number, so the velocity work is skipped.
    if (m0.staticFriction != m0.dynamicFriction || m1.staticFriction != m1.dynamicFriction) {
        btVector3 rel = pointVelocity(w0->getCollisionObject(), cp.getPositionWorldOnA()) -
                        pointVelocity(w1->getCollisionObject(), cp.getPositionWorldOnB());
        // Taking out the part along the normal leaves the sliding speed, so a hard head-on hit
        // does not count as sliding. With normal (0, 1, 0) and a relative velocity of (0.03, -2,
        // 0.03), what remains is (0.03, 0, 0.03). Its squared length of 0.0018 is under 0.05
        // squared, 0.0025, so static friction is used.
        btVector3 tangential = rel - cp.m_normalWorldOnB * rel.dot(cp.m_normalWorldOnB);
        sliding = tangential.length2() > kSlidingSpeed * kSlidingSpeed;
    }
    cp.m_combinedFriction =
        sliding
            ? combineMaterial(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine)
            : combineMaterial(m0.staticFriction, m0.frictionCombine, m1.staticFriction, m1.frictionCombine);
    cp.m_combinedRestitution =
        combineMaterial(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

// Counts disabled behaviours too. syncBeforeStep caches this answer against component counts,
// which enabling does not change; whether a behaviour is enabled is tested at delivery, in
// eachBehaviour.
bool hasBehaviour(const SceneObject& o) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (dynamic_cast<const Behaviour*>(&o.component(i)))
            return true;
    return false;
}

// Removes the first match and keeps the order of the rest, since the lists are kept in the order
// components were enabled. A pointer that is not in the list is ignored.
template <class T> void eraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end())
        v.erase(it);
}

// Pose of a collider that has its own Bullet object. A btTransform built this way carries no
// scale, so the scale has to go into the shape, through ensureShape.
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.object().transform();
    return detail::toBt(t.transformPoint(c.center()), t.rotation());
}

// Compares each axis with a small tolerance, so rounding in a world scale is not taken for a
// rescale, which would cost a rebuild of shapes and body.
bool sameScale(vec3 a, vec3 b) {
    return glm::all(glm::lessThan(glm::abs(a - b), vec3(1e-5f)));
}

} // namespace

// Sets up a world in which every layer pair collides. The filter is installed before anything can
// be added, because pairs are judged as they form. The contact callback is a Bullet global shared
// by all worlds in the process; that works because materialCallback reads what it needs from the
// two objects and uses no world state.
PhysicsWorld::Impl::Impl(const PhysicsSettings& s) {
    auto f = std::make_unique<LayerFilter>();
    f->matrix = layerMatrix;
    filter = std::move(f);
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), 0xFFFFFFFFu);
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    world.setGravity(toBt(s.gravity));
    world.getSolverInfo().m_numIterations = std::max(s.solverIterations, 1);
    gContactAddedCallback = materialCallback;
}

// Takes things out in order of dependence: constraints refer to bodies, and bodies point at shapes
// that the colliders own. The components can outlive the world, so their back pointers are
// cleared; the colliders keep their shapes.
PhysicsWorld::Impl::~Impl() {
    for (Joint* j : joints) {
        removeConstraint(*j);
        j->impl().registered = false;
        j->impl().world = nullptr;
    }
    for (Rigidbody* b : bodies) {
        removeBodyFromWorld(*b);
        b->impl().registered = false;
        b->impl().world = nullptr;
    }
    for (Collider* c : colliders) {
        removeStandalone(*c);
        c->impl().body = nullptr;
        c->impl().registered = false;
        c->impl().world = nullptr;
    }
}

// [SECTION] registration

void PhysicsWorld::Impl::add(Rigidbody& b) {
    Rigidbody::Impl& bi = b.impl();
    // Enabling twice is harmless. A body is in the list at most once, which remove relies on, as
    // it erases a single entry.
    if (bi.registered)
        return;
    bi.registered = true;
    bi.world = self;
    // Adding only queues the work. The Bullet body is made at the next flush, when the colliders
    // that belong to it are known, so components may be enabled in any order.
    bi.dirty = true;
    bodies.push_back(&b);
    structureDirty = true;
}

// Takes the body out and frees its colliders to find another owner. The next flush attaches them
// to a body further up the hierarchy, or makes them static when there is none.
void PhysicsWorld::Impl::remove(Rigidbody& b) {
    Rigidbody::Impl& bi = b.impl();
    if (!bi.registered)
        return;
    removeBodyFromWorld(b);
    for (Collider* c : colliders)
        if (c->impl().body == &b) {
            // A trigger riding on this body has its own Bullet object, whose proxy points at the
            // body. It must go now, before that pointer can dangle.
            removeStandalone(*c);
            c->impl().body = nullptr;
            c->impl().dirty = true;
        }
    eraseOne(bodies, &b);
    bi.registered = false;
    bi.world = nullptr;
    structureDirty = true;
}

void PhysicsWorld::Impl::add(Collider& c) {
    Collider::Impl& ci = c.impl();
    if (ci.registered)
        return;
    ci.registered = true;
    ci.world = self;
    ci.dirty = true;
    colliders.push_back(&c);
    structureDirty = true;
}

void PhysicsWorld::Impl::remove(Collider& c) {
    Collider::Impl& ci = c.impl();
    if (!ci.registered)
        return;
    removeStandalone(c);
    if (ci.body)
        removeBodyFromWorld(*ci.body); // its compound holds our shape
    ci.body = nullptr;
    eraseOne(colliders, &c);
    // The shape and its triangle data are freed only now, after the standalone object and the body
    // that pointed at them have gone.
    ci.shape.reset();
    ci.mesh.reset();
    ci.registered = false;
    ci.world = nullptr;
    ci.dirty = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::add(Joint& j) {
    Joint::Impl& ji = j.impl();
    if (ji.registered)
        return;
    ji.registered = true;
    ji.world = self;
    ji.dirty = true;
    joints.push_back(&j);
    structureDirty = true;
}

void PhysicsWorld::Impl::remove(Joint& j) {
    Joint::Impl& ji = j.impl();
    if (!ji.registered)
        return;
    // Nothing else is built from a joint, so removing its constraint is enough and no flush is
    // asked for.
    removeConstraint(j);
    eraseOne(joints, &j);
    ji.registered = false;
    ji.world = nullptr;
}

// [SECTION] flush: applying structural changes

Rigidbody* PhysicsWorld::Impl::ownerBody(const Collider& c) const {
    // Walks from the collider's own object towards the root and takes the nearest registered body.
    // Registration is what counts: a collider under a disabled body that sits under an enabled one
    // joins the enabled one.
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (Rigidbody* rb = o->get<Rigidbody>(); rb && rb->impl().registered)
            return rb;
    return nullptr;
}

// Brings Bullet in line with the components: drops destroyed ones, works out which body owns each
// collider, then rebuilds bodies, standalone objects and joints. The step and the queries call it
// first; with nothing marked, it costs one pass over the lists.
void PhysicsWorld::Impl::flush() {
    // Destroyed components leave the simulation at once, though their memory lives to frame end.
    auto gone = [](const Component* c) { return c->isDestroyed() || c->object().isDestroyed(); };
    // These loops run backwards because remove erases the entry at i, which shifts only entries
    // already visited. They also come before the early return below, since a destroyed component
    // may be the sole change.
    for (size_t i = joints.size(); i-- > 0;)
        if (gone(joints[i]))
            remove(*joints[i]);
    for (size_t i = colliders.size(); i-- > 0;)
        if (gone(colliders[i]))
            remove(*colliders[i]);
    for (size_t i = bodies.size(); i-- > 0;)
        if (gone(bodies[i]))
            remove(*bodies[i]);
    if (!structureDirty)
        return;
    // Cleared before the work, so that anything marked while the rebuilds run stays marked for the
    // next flush.
    structureDirty = false;

    // Which body each collider rides on; bodies whose parts change leave the world first, so no
    // compound points at a shape that is about to be rebuilt.
    std::vector<Collider*> standalone;
    for (Collider* c : colliders) {
        Collider::Impl& ci = c->impl();
        Rigidbody* want = ownerBody(*c);
        bool layerChanged = ci.proxy.layer != c->object().layer();
        // A collider is up to date when owner, layer and shape are unchanged and it is present in
        // the right form: with its own object, or as a solid part of a body. A solid part that has
        // just become a trigger has no object of its own, so it fails the last test and is
        // rebuilt.
        if (want == ci.body && !ci.dirty && !layerChanged && (ci.object || (want && !c->isTrigger())))
            continue;
        removeStandalone(*c);
        if (ci.body)
            removeBodyFromWorld(*ci.body);
        // The body being joined needs a rebuild as well as the one being left: its compound,
        // centre of mass and inertia all change.
        if (want && want != ci.body)
            removeBodyFromWorld(*want);
        ci.body = want;
        ci.dirty = true;
        if (!want || c->isTrigger())
            standalone.push_back(c);
    }
    // Bodies come before joints because a constraint is built on btRigidBody pointers, and those
    // are new after a rebuild.
    for (Rigidbody* b : bodies)
        if (b->impl().dirty || !b->impl().rb)
            rebuildBody(*b);
    for (Collider* c : standalone)
        rebuildStandalone(*c);
    // Counts colliders that have both an object and a body, so syncAfterStep can skip its trigger
    // pass when there are none.
    ridingTriggers = 0;
    for (Collider* c : colliders)
        ridingTriggers += c->impl().object && c->impl().body;
    // A joint that broke stays out; without the test a rebuild of one of its bodies would bring it
    // back until it is destroyed.
    for (Joint* j : joints)
        if (j->impl().dirty && !j->impl().broken)
            rebuildJoint(*j);
}

// Destroys the Bullet body but keeps its motion, so a rebuild caused by, say, a new collider does
// not stop it in mid-air. Marking comes before the early return, so a body that has no Bullet side
// yet is still queued.
void PhysicsWorld::Impl::removeBodyFromWorld(Rigidbody& b) {
    Rigidbody::Impl& bi = b.impl();
    bi.dirty = true;
    structureDirty = true;
    if (!bi.rb)
        return;
    // A constraint holds references to its bodies and has to go before them. Marking the joint
    // dirty has the flush build it again on the new body.
    for (Joint* j : joints)
        if (j->impl().a == bi.rb.get() || (j->impl().b && j->impl().b == bi.rb.get())) {
            removeConstraint(*j);
            j->impl().dirty = true;
        }
    bi.savedVelocity = fromBt(bi.rb->getLinearVelocity());
    bi.savedAngularVelocity = fromBt(bi.rb->getAngularVelocity());
    // The world holds a raw pointer to the body, and the body one to the compound, hence the
    // order: leave the world, free the body, free the compound.
    world.removeRigidBody(bi.rb.get());
    bi.rb.reset();
    bi.compound.reset();
}

void PhysicsWorld::Impl::applyDamping(Rigidbody& b) {
    btRigidBody* rb = b.impl().rb.get();
    if (!rb)
        return;
    // Drag takes away drag * dt of the speed each step; Bullet's damping is per second.
    auto perSecond = [&](float drag) {
        // Bullet multiplies speed by (1 - damping)^dt in a step, so the wanted factor is raised to
        // 1 / dt. With drag 2 and dt 0.02 a step keeps 0.96 of the speed; 0.96^50 is about 0.13,
        // so the damping is 0.87. Once drag * dt reaches 1, nothing is kept and full damping is
        // returned.
        float keep = std::max(0.f, 1.f - drag * dt);
        return keep <= 0.f ? 1.f : 1.f - std::pow(keep, 1.f / dt);
    };
    rb->setDamping(perSecond(b.drag()), perSecond(b.angularDrag()));
    // The damping depends on the step length, so the length is remembered and syncBeforeStep
    // converts again when it changes.
    b.impl().dampingDt = dt;
}

// Builds a new Bullet body from the object's pose and the solid colliders that belong to it.
// Bullet puts a body's origin at its centre of mass, so parts are measured from the object first
// and then shifted by bi.com. Triggers are left out: they have objects of their own.
void PhysicsWorld::Impl::rebuildBody(Rigidbody& b) {
    removeBodyFromWorld(b);
    Rigidbody::Impl& bi = b.impl();
    bi.children.clear();
    bi.childVersions.clear();
    Transform& t = b.object().transform();
    vec3 P = t.position();
    quat R = t.rotation();
    // The conjugate equals the inverse only for a unit quaternion, so this counts on the
    // transform's rotation being normalised.
    quat Rinv = glm::conjugate(R);
    bool dynamic = !b.isKinematic();

    struct Part {
        Collider* c;
        vec3 p;
        quat q;
    };
    std::vector<Part> parts;
    float totalVolume = 0.f;
    vec3 weighted{0.f};
    for (Collider* c : colliders) {
        if (c->impl().body != &b || c->isTrigger())
            continue;
        Transform& ct = c->object().transform();
        detail::ensureShape(*c, ct.lossyScale(), dynamic);
        // Undoes the body's position and rotation but not its scale, so part offsets and the
        // centre of mass are in world-sized units along the body's axes.
        vec3 p = Rinv * (ct.transformPoint(c->center()) - P);
        parts.push_back({c, p, glm::normalize(Rinv * ct.rotation())});
        bi.children.push_back(c);
        c->impl().proxy.layer = c->object().layer();
        // Weights each part's centre by volume, as if all parts had the same density. Volumes 1
        // and 3 centred at x = 0 and x = 4 put the centre of mass at 12 / 4 = 3.
        totalVolume += c->impl().volume;
        weighted += p * c->impl().volume;
        // Holds entries only for colliders on other objects, in the order of bi.children. The
        // loops that later walk both lists step k only for such colliders and depend on this
        // match.
        if (&c->object() != &b.object())
            bi.childVersions.push_back(ct.version());
    }
    // A centre set by the user wins. A body without colliders has no volume to weigh and uses its
    // object's origin.
    bi.com = bi.comSet ? bi.comUser : (totalVolume > 0.f ? weighted / totalVolume : vec3(0.f));

    // Zero mass is how Bullet marks a body that forces do not move.
    float mass = dynamic ? b.mass() : 0.f;
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = &bi.empty;
    // A single part that sits on the centre of mass, unrotated, can be the body's shape directly,
    // without a compound. The absolute value is needed because q and -q are the same rotation, so
    // w may be near -1.
    if (parts.size() == 1 && glm::length(parts[0].p - bi.com) < 1e-5f &&
        std::fabs(parts[0].q.w) > 1.f - 1e-6f) {
        shape = parts[0].c->impl().shape.get();
        if (dynamic)
            shape->calculateLocalInertia(mass, inertia);
    } else if (!parts.empty()) {
        bi.compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
        for (const Part& part : parts) {
            bi.compound->addChildShape(btTransform(toBt(part.q), toBt(part.p - bi.com)),
                                       part.c->impl().shape.get());
            if (!dynamic)
                continue;
            // Each part's share of the mass goes by its volume; its inertia is moved to the centre.
            float m = mass * part.c->impl().volume / totalVolume;
            btVector3 local;
            part.c->impl().shape->calculateLocalInertia(m, local);
            // Gives the diagonal of the part's inertia after turning it into the body's axes.
            // Bullet takes a diagonal inertia only, so the off-diagonal terms are not worked out.
            btMatrix3x3 rot(toBt(part.q));
            vec3 d = part.p - bi.com;
            for (int i = 0; i < 3; ++i) {
                float v = 0.f;
                for (int k = 0; k < 3; ++k)
                    v += rot[i][k] * rot[i][k] * local[k];
                // The second term is the parallel axis rule. For mass 10 split over volumes 1 and
                // 3 at x = 0 and x = 4, the first part has m = 2.5 and d = (-3, 0, 0): it adds 2.5
                // * (9 - 9) = 0 about x and 2.5 * 9 = 22.5 about y and z.
                inertia[i] += v + m * (glm::dot(d, d) - d[i] * d[i]);
            }
        }
        shape = bi.compound.get();
    } else if (dynamic) {
        // Bullet treats zero inertia as infinite, so without this value a torque could not turn a
        // body that has no colliders.
        inertia = btVector3(0.1f, 0.1f, 0.1f) * mass; // a bare body spins like a small ball
    }

    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    // Moves from the object's origin to the centre of mass. syncAfterStep does the reverse when it
    // writes the transform, so the two formulas must stay in step.
    info.m_startWorldTransform = btTransform(toBt(R), toBt(P + R * bi.com));
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    bi.rb = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *bi.rb;
    rb.setUserPointer(&bi.proxy);
    // Bullet calls materialCallback only for contacts in which at least one object has this flag.
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (!dynamic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kept from sleeping, because a kinematic body is moved from outside and Bullet stops
        // following the motion of one that sleeps.
        rb.setActivationState(DISABLE_DEACTIVATION);
    }
    // Has to be set before addRigidBody, which otherwise gives the body the world's gravity. It
    // also makes later changes of the world's gravity pass this body by.
    if (!b.useGravity())
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bi.proxy.body = &b;
    bi.proxy.collider = nullptr;
    bi.proxy.layer = b.object().layer();
    // Empty makes the layer filter and the queries ignore a body without solid parts. Such a body
    // still moves under forces and can carry triggers.
    bi.proxy.kind = parts.empty() ? BodyKind::Empty : dynamic ? BodyKind::Dynamic : BodyKind::Kinematic;
    applyDamping(b);
    // Sets the constraints to their own value to put them onto the new Bullet body. This goes
    // before the velocities, which are multiplied by the linear and angular factors, so motion
    // along a frozen axis is not restored.
    b.setConstraints(b.constraints());
    if (dynamic) {
        rb.setLinearVelocity(toBt(bi.savedVelocity) * rb.getLinearFactor());
        rb.setAngularVelocity(toBt(bi.savedAngularVelocity) * rb.getAngularFactor());
    }
    // The proxy must be complete by now, because the layer filter reads it as soon as pairs form.
    // Group 1 with a full mask leaves the choice of pairs to that filter.
    world.addRigidBody(&rb, 1, -1);
    if (!b.useGravity())
        rb.setGravity(btVector3(0, 0, 0));
    if (dynamic && (bi.pendingForce != vec3(0.f) || bi.pendingTorque != vec3(0.f))) {
        rb.applyCentralForce(toBt(bi.pendingForce));
        rb.applyTorque(toBt(bi.pendingTorque));
    }
    // Cleared for kinematic bodies as well, so forces collected earlier do not act on a body that
    // turns dynamic later.
    bi.pendingForce = bi.pendingTorque = vec3(0.f);
    bi.version = t.version();
    bi.builtScale = t.lossyScale();
    // Both poses start out equal, so interpolation holds still here and does not sweep in from
    // where the body was before.
    bi.prevP = bi.curP = P;
    bi.prevR = bi.curR = R;
    bi.dirty = false;
    for (Collider* c : colliders) // triggers riding on this body
        if (c->impl().body == &b && c->isTrigger())
            c->impl().proxy.kind = dynamic ? BodyKind::Dynamic : BodyKind::Kinematic;
}

void PhysicsWorld::Impl::removeStandalone(Collider& c) {
    Collider::Impl& ci = c.impl();
    if (!ci.object)
        return;
    world.removeCollisionObject(ci.object.get());
    ci.object.reset();
}

// Builds the separate Bullet object of a static collider or a trigger. With a body it is flagged
// kinematic, since syncAfterStep moves it along; without one it is static.
void PhysicsWorld::Impl::rebuildStandalone(Collider& c) {
    removeStandalone(c);
    Collider::Impl& ci = c.impl();
    Transform& t = c.object().transform();
    detail::ensureShape(c, t.lossyScale(), false);
    ci.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *ci.object;
    o.setCollisionShape(ci.shape.get());
    o.setWorldTransform(colliderPose(c));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Bullet still finds the contacts, which is what raises trigger events, but the solver does
    // not push anything apart.
    if (c.isTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= ci.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    if (ci.body)
        o.setActivationState(DISABLE_DEACTIVATION);
    // Filled in before the object enters the world, for the same reason as in rebuildBody: the
    // filter reads it while pairs form.
    ci.proxy.collider = &c;
    ci.proxy.body = ci.body;
    ci.proxy.layer = c.object().layer();
    ci.proxy.trigger = c.isTrigger();
    ci.proxy.kind = !ci.body                 ? BodyKind::Static
                    : ci.body->isKinematic() ? BodyKind::Kinematic
                                             : BodyKind::Dynamic;
    o.setUserPointer(&ci.proxy);
    world.addCollisionObject(&o, 1, -1);
    ci.version = t.version();
}

// [SECTION] the step

void PhysicsWorld::Impl::syncBeforeStep() {
    // Carries changes made on the scene side into Bullet. Small ones, such as a new pose, are
    // applied here; those that need a new shape or pair filtering are only marked, and the second
    // flush in fixedStep carries them out before the step.
    anyListener = false;
    for (Rigidbody* b : bodies) {
        Rigidbody::Impl& bi = b->impl();
        btRigidBody* rb = bi.rb.get();
        if (!rb)
            continue;
        rb->setUserIndex2(0); // set again below when one of its colliders has a listener
        Transform& t = b->object().transform();
        // A layer change needs a rebuild because the filter judges a pair when it forms; the body
        // has to leave the world and enter it again.
        if (bi.proxy.layer != b->object().layer()) {
            bi.dirty = true;
            structureDirty = true;
            continue;
        }
        // syncAfterStep and writeInterpolated note the version after their own writes, so a
        // different number here means that someone else moved the object.
        uint64_t v = t.version();
        if (v != bi.version) { // moved by a behaviour: teleport
            if (!sameScale(t.lossyScale(), bi.builtScale)) {
                // The scale is part of the shapes, so the children are marked along with the body.
                for (Collider* c : bi.children)
                    c->impl().dirty = true;
                bi.dirty = true;
                structureDirty = true;
                continue;
            }
            vec3 P = t.position();
            quat R = t.rotation();
            btTransform pose(toBt(R), toBt(P + R * bi.com));
            rb->setWorldTransform(pose);
            // For a dynamic body both transforms jump together, and it is woken because a sleeping
            // one would hang where it was put. A kinematic body keeps its old interpolation
            // transform: Bullet derives its velocity from the difference, and that lets it push
            // and carry others.
            if (!b->isKinematic()) {
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
            }
            bi.version = v;
            bi.prevP = bi.curP = P;
            bi.prevR = bi.curR = R;
        }
        if (!bi.childVersions.empty()) {
            size_t k = 0;
            // The && stops before k++ for colliders on the body's own object, which have no entry
            // in childVersions.
            for (Collider* c : bi.children)
                if (&c->object() != &b->object() &&
                    c->object().transform().version() != bi.childVersions[k++]) {
                    bi.dirty = true; // a part moved within the body
                    structureDirty = true;
                    break;
                }
        }
        // A requested move comes after the teleport above and overrides it. The half that was not
        // requested comes from the current transform, so moving only the position keeps the
        // rotation.
        if (bi.moveP || bi.moveR) {
            vec3 P = bi.moveP ? bi.targetP : t.position();
            quat R = bi.moveR ? bi.targetR : t.rotation();
            rb->setWorldTransform(btTransform(toBt(R), toBt(P + R * bi.com)));
        }
        if (bi.dampingDt != dt)
            applyDamping(*b);
        // Saved for pairFor: after the step the solver has already changed the velocity, and a
        // handler that asks how hard something hit needs the value from before.
        bi.preStepVelocity = fromBt(rb->getLinearVelocity());
    }
    for (Collider* c : colliders) {
        Collider::Impl& ci = c->impl();
        if (ci.object)
            ci.object->setUserIndex2(0); // its own object: no other collider shares it
        // Pairs where neither side has a behaviour to tell are not recorded at all. The answer
        // only changes when components come or go, so the counts stand in for it.
        size_t seen = c->object().componentCount() + (ci.body ? ci.body->object().componentCount() << 16 : 0);
        // The key holds the object's own component count in the low 16 bits and the body's above
        // them: 3 and 5 components give 5 * 65536 + 3 = 327683. It starts with all bits set, so
        // the first step looks the answer up.
        if (seen != ci.listenKey) {
            ci.listenKey = seen;
            ci.listens = hasBehaviour(c->object()) ||
                         (ci.body && &ci.body->object() != &c->object() && hasBehaviour(ci.body->object()));
        }
        btCollisionObject* owner = ci.object ? ci.object.get() : ci.body ? ci.body->impl().rb.get() : nullptr;
        // Solid parts share their body's flag, so the bits are combined: one listening part marks
        // the whole body. gatherContacts uses the flag as a quick test and then asks the single
        // colliders.
        if (owner)
            owner->setUserIndex2(owner->getUserIndex2() | int(ci.listens));
        anyListener = anyListener || ci.listens;
        if (!ci.object)
            continue;
        if (ci.proxy.layer != c->object().layer()) {
            ci.dirty = true;
            structureDirty = true;
            continue;
        }
        if (ci.body)
            continue; // rides along after the step
        Transform& t = c->object().transform();
        uint64_t v = t.version();
        if (v == ci.version)
            continue;
        // A static collider that only moved keeps its object and gets a new pose below; one that
        // was rescaled needs a new shape.
        if (!sameScale(t.lossyScale(), ci.builtScale)) {
            ci.dirty = true;
            structureDirty = true;
            continue;
        }
        ci.object->setWorldTransform(colliderPose(*c));
        ci.version = v;
    }
}

void PhysicsWorld::Impl::applySpringJoints() {
    // Springs are applied as forces before each step, not as Bullet constraints. A joint that is
    // not ready or has no body of its own is passed over.
    for (Joint* j : joints) {
        auto* s = dynamic_cast<SpringJoint*>(j);
        Joint::Impl& ji = j->impl();
        if (!s || !ji.springReady || !ji.a)
            continue;
        Rigidbody* self = j->object().get<Rigidbody>();
        Rigidbody* other = j->connectedBody.get();
        btRigidBody* a = ji.a;
        btRigidBody* b = ji.b;
        // Anchors are kept in object space while Bullet's transform starts at the centre of mass,
        // so the centre is subtracted first. Without a connected body the other anchor is already
        // a world point.
        btVector3 pa = a->getWorldTransform() * (ji.anchorInThis - toBt(self->impl().com));
        btVector3 pb =
            b ? b->getWorldTransform() * (ji.anchorInOther - toBt(other->impl().com)) : ji.anchorInOther;
        btVector3 d = pb - pa;
        float dist = d.length();
        // A negative limit means unset and falls back to the rest length. The spring is slack
        // between lo and hi: with 1 and 2, a distance of 2.5 gives an excess of 0.5, 0.7 gives
        // -0.3, and 1.5 gives none. The maximum is raised to lo if needed, so the range cannot
        // turn inside out.
        float lo = s->minDistance >= 0.f ? s->minDistance : ji.restLength;
        float hi = s->maxDistance >= 0.f ? std::max(s->maxDistance, lo) : std::max(ji.restLength, lo);
        float excess = dist > hi ? dist - hi : dist < lo ? dist - lo : 0.f;
        // Nearly coincident anchors have no usable direction, and dividing by their distance would
        // blow up.
        if (excess == 0.f || dist < 1e-6f)
            continue;
        btVector3 dir = d / dist;
        btVector3 va = a->getVelocityInLocalPoint(pa - a->getCenterOfMassPosition());
        btVector3 vb = b ? b->getVelocityInLocalPoint(pb - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
        // Positive pulls the two together. The damper works on the speed at which the anchors
        // part: spring 50, excess 0.5, damper 2 and a parting speed of 1 give 25 + 2 = 27. A
        // negative result pushes them apart.
        float f = s->spring * excess + s->damper * (vb - va).dot(dir);
        // Only marks the joint, which applies no force in this step; checkBrokenJoints removes it
        // afterwards, outside this walk over the list.
        if (std::fabs(f) > j->breakForce) {
            ji.broken = true;
            continue;
        }
        if (!self->isKinematic()) {
            a->applyForce(dir * f, pa - a->getCenterOfMassPosition());
            a->activate(true);
        }
        if (b && other && !other->isKinematic()) {
            b->applyForce(-dir * f, pb - b->getCenterOfMassPosition());
            b->activate(true);
        }
    }
}

void PhysicsWorld::Impl::syncAfterStep() {
    for (Rigidbody* b : bodies) {
        Rigidbody::Impl& bi = b->impl();
        btRigidBody* rb = bi.rb.get();
        if (!rb)
            continue;
        Transform& t = b->object().transform();
        bool write = false;
        // For a kinematic body the transform is the source, so it is written back only when a move
        // was requested. The request is then cleared and counts for one step.
        if (b->isKinematic()) {
            if (bi.moveP || bi.moveR) {
                const btTransform& w = rb->getWorldTransform();
                t.setPositionAndRotation(fromBt(w.getOrigin() - w.getBasis() * toBt(bi.com)),
                                         fromBt(w.getRotation()));
                bi.moveP = bi.moveR = false;
                write = true;
            }
        } else {
            btVector3 w = rb->getAngularVelocity();
            float maxW = b->maxAngularVelocity();
            // Shortens the spin to the limit and keeps its axis: a speed of 10 with a limit of 7
            // is scaled by 0.7.
            if (w.length2() > maxW * maxW)
                rb->setAngularVelocity(w * (maxW / w.length()));
            if (rb->isActive() || bi.version != t.version()) {
                const btTransform& x = rb->getWorldTransform();
                vec3 P = fromBt(x.getOrigin() - x.getBasis() * toBt(bi.com));
                quat R = fromBt(x.getRotation());
                // The transform is not touched here. The two latest poses are kept, and
                // writeInterpolated blends them for each frame.
                if (b->interpolation() == RigidbodyInterpolation::Interpolate) {
                    bi.prevP = bi.curP;
                    bi.prevR = bi.curR;
                    bi.curP = P;
                    bi.curR = R;
                } else {
                    t.setPositionAndRotation(P, R);
                    write = true;
                }
            }
        }
        if (write) {
            // Taking the version after the write keeps the next syncBeforeStep from seeing a
            // teleport. The children's versions are read again too, so that following their body
            // is not mistaken for a part that moved within it.
            bi.version = t.version();
            size_t k = 0;
            for (Collider* c : bi.children)
                if (&c->object() != &b->object())
                    bi.childVersions[k++] = c->object().transform().version();
        }
    }
    if (ridingTriggers > 0)
        for (Collider* c : colliders) { // triggers ride along with their bodies
            Collider::Impl& ci = c->impl();
            if (ci.object && ci.body)
                ci.object->setWorldTransform(colliderPose(*c));
        }
}

// Shows interpolated bodies between their last two step poses: alpha 0 is the earlier one, 1 the
// later. Bullet's own pose is not changed.
void PhysicsWorld::Impl::writeInterpolated(float alpha) {
    for (Rigidbody* b : bodies) {
        Rigidbody::Impl& bi = b->impl();
        if (!bi.rb || b->isKinematic() || b->interpolation() != RigidbodyInterpolation::Interpolate)
            continue;
        Transform& t = b->object().transform();
        if (t.version() != bi.version && bi.version != 0) { // moved by a behaviour since: that wins
            continue;
        }
        t.setPositionAndRotation(glm::mix(bi.prevP, bi.curP, alpha), glm::slerp(bi.prevR, bi.curR, alpha));
        // Noting this version keeps the next sync from teleporting the Bullet body back to an
        // in-between pose.
        bi.version = t.version();
        size_t k = 0;
        for (Collider* c : bi.children)
            if (&c->object() != &b->object())
                bi.childVersions[k++] = c->object().transform().version();
    }
}

void PhysicsWorld::Impl::checkBrokenJoints() {
    for (Joint* j : joints) {
        Joint::Impl& ji = j->impl();
        // A joint breaks in one of two ways: applySpringJoints marked it, or Bullet disabled its
        // constraint because the load went over the breaking limit.
        bool broke = ji.broken || (ji.constraint && !ji.constraint->isEnabled());
        if (!broke || j->isDestroyed())
            continue;
        removeConstraint(*j);
        // Set for both kinds, so that flush does not rebuild the joint while it waits to be
        // destroyed.
        ji.broken = true;
        ZEN_LOG_INFO("physics", "%s: %s broke", j->object().path().c_str(), j->typeName().c_str());
        j->destroy();
    }
}

// [SECTION] contacts and events

PairState& PhysicsWorld::Impl::pairFor(Collider* ca, Collider* cb) {
    // Callers pass the collider with the lower serial first, as PairKey requires. The reference is
    // good only until the next call, which may grow the pool and move its records.
    if (used == contacts.size())
        contacts.emplace_back();
    // Records are reused from earlier steps, so each field has to be set or cleared here, or old
    // data would show up in an event.
    PairState& s = contacts[used++];
    s.key = PairKey{ca->serial(), cb->serial()};
    s.colliderA = ca;
    s.colliderB = cb;
    s.bodyA = ca->impl().body;
    s.bodyB = cb->impl().body;
    s.objectA = &ca->object();
    s.objectB = &cb->object();
    s.trigger = ca->isTrigger() || cb->isTrigger();
    vec3 va = ca->impl().body ? ca->impl().body->impl().preStepVelocity : vec3(0.f);
    vec3 vb = cb->impl().body ? cb->impl().body->impl().preStepVelocity : vec3(0.f);
    // Uses the linear velocities from before the step; a side without a body counts as still.
    s.relativeVelocity = vb - va;
    s.points.clear();
    s.impulse = vec3(0.f);
    return s;
}

void PhysicsWorld::Impl::gatherContacts() {
    // Pair records are pooled: their point lists keep their capacity from step to step.
    used = 0;
    // With no listeners no manifold is read, but the rest still runs and leaves an empty list, so
    // pairs delivered earlier get their exit.
    int n = anyListener ? dispatcher.getNumManifolds() : 0;
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0)
            continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->getUserIndex2() && !o1->getUserIndex2())
            continue; // no one on either side listens
        // Only compound bodies need the collider looked up per point.
        bool perPoint = (proxyOf(o0) && !proxyOf(o0)->collider) || (proxyOf(o1) && !proxyOf(o1)->collider);
        // With a single collider on each side, one test settles the whole manifold. On a compound
        // body the parts may differ from point to point, so the test is made in the loop below.
        if (!perPoint) {
            Collider* c0 = detail::colliderOf(o0, -1);
            Collider* c1 = detail::colliderOf(o1, -1);
            if (!c0 || !c1 || (!c0->impl().listens && !c1->impl().listens))
                continue;
        }
        PairState* s = nullptr;
        bool swap = false;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points that have drifted slightly apart. If no point is close enough,
            // the pair gets no record and counts as no longer touching.
            if (pt.getDistance() > kTouchDistance)
                continue;
            if (!s || perPoint) {
                Collider* c0 = detail::colliderOf(o0, pt.m_index0);
                Collider* c1 = detail::colliderOf(o1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1 || (!c0->impl().listens && !c1->impl().listens))
                    continue;
                // Bullet may name the two objects in either order. Ordering by serial gives a pair
                // the same key in each step, and the walk in deliverContacts depends on that.
                swap = c0->serial() > c1->serial();
                Collider* ca = swap ? c1 : c0;
                Collider* cb = swap ? c0 : c1;
                if (!s || s->colliderA.id() != ca->id() || s->colliderB.id() != cb->id())
                    s = &pairFor(ca, cb);
            }
            // For a trigger the record alone says that the two overlap; points and impulses are
            // left empty.
            if (s->trigger)
                continue;
            // Bullet's normal points from B to A of the manifold: toward this side when unswapped.
            vec3 normal = fromBt(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            ContactPoint cp;
            cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.impulse = pt.getAppliedImpulse();
            s->points.push_back(cp);
            s->impulse += normal * cp.impulse;
        }
    }
    // Sorted by collider serials, so delivery never depends on Bullet's or the heap's order; a
    // compound pair met in several manifolds is merged into its first record.
    order.clear();
    for (size_t i = 0; i < used; ++i)
        order.push_back(uint32_t(i));
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t x, uint32_t y) { return contacts[x].key < contacts[y].key; });
    size_t out = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // In sorted order, not being less than the last kept key means being equal to it. Keys
        // (1,2), (1,2), (1,4) leave two entries, the first holding the points and impulse of both
        // (1,2) records. Writing at out is fine while reading at i, as out never passes i.
        if (out > 0 && !(contacts[order[out - 1]].key < contacts[order[i]].key)) {
            PairState& into = contacts[order[out - 1]];
            const PairState& from = contacts[order[i]];
            into.points.insert(into.points.end(), from.points.begin(), from.points.end());
            into.impulse += from.impulse;
            continue;
        }
        order[out++] = order[i];
    }
    order.resize(out);
    // Tells deliverContacts that there is a new result, so a frame without a step does not repeat
    // the events.
    gathered = true;
}

namespace {

enum class Phase { Enter, Stay, Exit };

// Calls `f` on each live behaviour of `o`; one that throws is disabled, as the frame loop does.
// Scratch buffers keep an event from allocating; taken by swap so a nested delivery stays correct.
std::vector<Ref<Component>> gTargetScratch;
std::vector<ContactPoint> gPointScratch;

// Collects the receivers before calling any of them, because a handler may add or remove
// components while the list is being walked.
template <class F> void eachBehaviour(SceneObject& o, F&& f) {
    std::vector<Ref<Component>> targets;
    targets.swap(gTargetScratch);
    targets.clear();
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(&o.component(i)); b && b->isActiveAndEnabled())
            targets.emplace_back(b);
    for (auto& ref : targets) {
        // Tested again just before the call: an earlier handler may have destroyed or disabled
        // this one.
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        try {
            f(*c);
        } catch (const std::exception& e) {
            ZEN_LOG_ERROR("physics", "%s: %s contact handler threw '%s'; the component is disabled",
                          o.path().c_str(), c->typeName().c_str(), e.what());
            c->setEnabled(false);
        } catch (...) {
            ZEN_LOG_ERROR("physics", "%s: %s contact handler threw; the component is disabled",
                          o.path().c_str(), c->typeName().c_str());
            c->setEnabled(false);
        }
    }
    targets.clear();
    gTargetScratch.swap(targets);
}

// One side of a pair: tells the collider's object, and the body's object when that differs.
void deliverSide(const PairState& s, bool sideA, Phase phase) {
    Collider* self = (sideA ? s.colliderA : s.colliderB).get();
    if (!self)
        return; // gone: nothing left to tell
    // A collider on a child object informs that child and the object holding the body. When both
    // are the same object it is listed once, so a handler does not run twice.
    SceneObject* receivers[2] = {&self->object(), nullptr};
    if (Rigidbody* body = (sideA ? s.bodyA : s.bodyB).get(); body && &body->object() != receivers[0])
        receivers[1] = &body->object();
    if (!hasBehaviour(*receivers[0]) && !(receivers[1] && hasBehaviour(*receivers[1])))
        return;
    if (s.trigger) {
        Trigger t{sideA ? s.objectB : s.objectA, Ref<Component>(sideA ? s.colliderB : s.colliderA)};
        for (SceneObject* o : receivers)
            if (o && !o->isDestroyed())
                eachBehaviour(*o, [&](Component& c) {
                    phase == Phase::Enter  ? c.onTriggerEnter(t)
                    : phase == Phase::Stay ? c.onTriggerStay(t)
                                           : c.onTriggerExit(t);
                });
        return;
    }
    Collision col;
    col.object = sideA ? s.objectB : s.objectA;
    col.collider = Ref<Component>(sideA ? s.colliderB : s.colliderA);
    col.body = Ref<Component>(sideA ? s.bodyB : s.bodyA);
    // The record is kept as A sees it. B sees the opposite relative velocity and receives the
    // opposite impulse.
    col.relativeVelocity = sideA ? s.relativeVelocity : -s.relativeVelocity;
    col.impulse = sideA ? s.impulse : -s.impulse;
    col.contacts.swap(gPointScratch);
    col.contacts.assign(s.points.begin(), s.points.end());
    // Normals point towards the receiver. With a floor as A and a ball resting on it as B, the
    // stored normal is (0, -1, 0) and the ball gets (0, 1, 0). The points are a copy, so the flip
    // does not reach the record.
    if (!sideA)
        for (ContactPoint& p : col.contacts)
            p.normal = -p.normal;
    for (SceneObject* o : receivers)
        if (o && !o->isDestroyed())
            eachBehaviour(*o, [&](Component& c) {
                phase == Phase::Enter  ? c.onCollisionEnter(col)
                : phase == Phase::Stay ? c.onCollisionStay(col)
                                       : c.onCollisionExit(col);
            });
    col.contacts.clear();
    gPointScratch.swap(col.contacts);
}

} // namespace

// [SECTION] queries

namespace {

// Says whether a query may hit this object. Empty bodies have nothing to hit, and triggers count
// only when the caller asks for them.
bool passes(const btCollisionObject* o, uint32_t mask, QueryTriggers triggers) {
    const Proxy* p = proxyOf(o);
    if (!p || p->kind == BodyKind::Empty)
        return false;
    if (!(mask & (1u << p->layer)))
        return false;
    return !p->trigger || triggers == QueryTriggers::Collide;
}

RaycastHit makeHit(const btCollisionObject* o, int index, vec3 point, vec3 normal, float distance) {
    RaycastHit h;
    Collider* c = detail::colliderOf(o, index);
    h.point = point;
    // A zero normal is passed on as it is, since normalising it would give NaN.
    h.normal = glm::length(normal) > 0.f ? glm::normalize(normal) : normal;
    h.distance = distance;
    h.collider = c;
    if (c) {
        h.rigidbody = c->impl().body;
        h.object = &c->object();
    }
    return h;
}

// Gathers ray hits as Bullet reports them. The fraction returned tells Bullet how much of the ray
// still matters: unchanged keeps further hits coming, while a smaller one cuts off everything
// behind the hit.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    bool all;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        // The fraction runs from 0 to 1 along the ray, so 0.25 of a 40 unit ray is a distance of
        // 10.
        RaycastHit h = makeHit(o, index, fromBt(p), fromBt(n), r.m_hitFraction * length);
        if (!h.collider)
            return m_closestHitFraction;
        m_collisionObject = o;
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        if (hits.empty())
            hits.push_back(h);
        else
            hits[0] = h;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Keeps the nearest hit of a moving shape by shortening the sweep at each hit. The distance is how
// far the shape's centre travels before it touches, not how far away the contact point is.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    float length;
    bool found = false;
    RaycastHit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, Bullet's m_hitPointLocal is a world position here, so it is not
        // transformed.
        RaycastHit h = makeHit(o, index, fromBt(r.m_hitPointLocal), fromBt(n), r.m_hitFraction * length);
        if (!h.collider)
            return m_closestHitFraction;
        hit = h;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && passes(o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may pass the probe as either of the two objects, so the other one has to be
        // picked out.
        bool first = w0->getCollisionObject() == query;
        Collider* c =
            detail::colliderOf(first ? w1->getCollisionObject() : w0->getCollisionObject(), first ? i1 : i0);
        // Called once per contact point, so the same collider can turn up several times.
        if (c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

bool validRay(vec3 origin, vec3 direction, float& maxDistance, vec3& dir) {
    float len = glm::length(direction);
    // Adding the components tests them together: if one is infinite or NaN, so is the sum. An
    // infinite maxDistance is accepted and cut to kMaxQueryDistance below.
    if (!std::isfinite(len) || len < 1e-12f || !std::isfinite(origin.x + origin.y + origin.z) ||
        std::isnan(maxDistance) || maxDistance < 0.f) {
        ZEN_LOG_WARN("physics", "query rejected: needs a finite origin, a non-zero direction, distance >= 0");
        return false;
    }
    dir = direction / len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// Orders by serial, so the result does not depend on the order in which Bullet's broadphase met
// the colliders.
std::vector<Ref<Collider>> sortedRefs(std::vector<Collider*> found) {
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    return {found.begin(), found.end()};
}

} // namespace

// Takes the first of all sorted hits, so that of two colliders at the same distance the one with
// the lower serial wins. On a miss, hit is left as it was.
bool PhysicsWorld::raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
    auto all = raycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (all.empty())
        return false;
    hit = all.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(vec3 origin, vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    vec3 dir;
    if (!validRay(origin, direction, maxDistance, dir))
        return {};
    // Applies structural changes, so a collider enabled a moment ago can be hit. Poses are another
    // matter: a transform changed since the last step reaches Bullet in the next syncBeforeStep.
    impl_->flush();
    RayCollector cb;
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.all = true;
    cb.from = toBt(origin);
    cb.to = toBt(origin + dir * maxDistance);
    cb.length = maxDistance;
    impl_->world.rayTest(cb.from, cb.to, cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->serial() < b.collider->serial();
    });
    return std::move(cb.hits);
}

bool PhysicsWorld::sphereCast(vec3 origin, float radius, vec3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggers triggers) {
    vec3 dir;
    if (!validRay(origin, direction, maxDistance, dir))
        return false;
    if (!std::isfinite(radius) || radius <= 0.f) {
        ZEN_LOG_WARN("physics", "sphereCast radius %g rejected (expected > 0)", double(radius));
        return false;
    }
    impl_->flush();
    btSphereShape sphere(radius);
    SweepCollector cb;
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.length = maxDistance;
    // A sphere looks the same from all sides, so the sweep needs no rotation.
    btTransform from(btQuaternion::getIdentity(), toBt(origin));
    btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.found)
        return false;
    hit = cb.hit;
    return true;
}

std::vector<Ref<Collider>> PhysicsWorld::overlapSphere(vec3 center, float radius, uint32_t layerMask,
                                                       QueryTriggers triggers) {
    if (!std::isfinite(radius) || radius <= 0.f) {
        ZEN_LOG_WARN("physics", "overlapSphere radius %g rejected (expected > 0)", double(radius));
        return {};
    }
    impl_->flush();
    btSphereShape shape(radius);
    // The probe is never added to the world; contactTest checks it against what is there, so the
    // simulation does not notice it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(toBt(center, quat(1, 0, 0, 0)));
    OverlapCollector cb;
    cb.query = &probe;
    cb.mask = layerMask;
    cb.triggers = triggers;
    impl_->world.contactTest(&probe, cb);
    return sortedRefs(std::move(cb.found));
}

std::vector<Ref<Collider>> PhysicsWorld::overlapBox(vec3 center, vec3 halfExtents, quat rotation,
                                                    uint32_t layerMask, QueryTriggers triggers) {
    // Written as a negated test so that NaN is rejected along with zero and negative sizes.
    if (!(halfExtents.x > 0.f && halfExtents.y > 0.f && halfExtents.z > 0.f)) {
        ZEN_LOG_WARN("physics", "overlapBox half extents rejected (expected > 0)");
        return {};
    }
    impl_->flush();
    btBoxShape shape(toBt(halfExtents));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(toBt(center, glm::normalize(rotation)));
    OverlapCollector cb;
    cb.query = &probe;
    cb.mask = layerMask;
    cb.triggers = triggers;
    impl_->world.contactTest(&probe, cb);
    return sortedRefs(std::move(cb.found));
}

// [SECTION] the System face

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : impl_(std::make_unique<Impl>(settings)), defaults_(settings) {
    // Clamped in the same way as in Impl, so the default that registerSettings hands out matches
    // what the solver uses.
    defaults_.solverIterations = std::max(settings.solverIterations, 1);
    impl_->self = this;
    // A usable step length is needed before the first step, because pollInput divides by it.
    impl_->dt = Time::fixedDeltaTime();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::pollInput() {
    // A frame that owes no step still moves interpolated bodies along.
    float alpha = float((Time::time() - Time::fixedTime()) / impl_->dt);
    // At 1 or more a step is due, and deliverContacts writes the poses after it. With dt 0.02, a
    // fixed time of 1.0 and a time of 1.005, alpha is 0.25.
    if (alpha < 1.f)
        impl_->writeInterpolated(std::max(alpha, 0.f));
}

void PhysicsWorld::fixedStep(float dt) {
    // The negated test also turns away NaN.
    if (!(dt > 0.f))
        return;
    Impl& im = *impl_;
    im.dt = dt;
    im.flush();
    im.syncBeforeStep();
    im.flush(); // rescaled or relayered parts found by the sync
    // Has to come after the last flush, which may replace Bullet bodies, and before the step,
    // which uses up the forces.
    im.applySpringJoints();
    // With zero substeps Bullet advances exactly once by dt and keeps no time of its own; the
    // engine's loop decides how many steps a frame gets.
    im.world.stepSimulation(dt, 0, dt);
    im.syncAfterStep();
    im.checkBrokenJoints();
    im.gatherContacts();
}

void PhysicsWorld::deliverContacts() {
    Impl& im = *impl_;
    if (im.gathered) {
        im.gathered = false;
        // Handlers may add, move or destroy anything: that only marks work for the next flush and
        // never touches these lists, which only the next step refills.
        const auto& now = im.contacts;
        const auto& before = im.previous;
        const auto& nowOrder = im.order;
        const auto& beforeOrder = im.previousOrder;
        size_t a = 0, b = 0;
        // A pair found only in the new list enters, one found only in the old list exits, and one
        // in both stays. With new pairs (1,2), (1,4) and old pairs (1,2), (2,3), the calls are
        // stay, enter, exit.
        while (a < nowOrder.size() || b < beforeOrder.size()) { // both sorted: one merge walk
            const PairState* x = a < nowOrder.size() ? &now[nowOrder[a]] : nullptr;
            const PairState* y = b < beforeOrder.size() ? &before[beforeOrder[b]] : nullptr;
            if (x && (!y || x->key < y->key)) {
                deliverSide(*x, true, Phase::Enter);
                deliverSide(*x, false, Phase::Enter);
                ++a;
            } else if (y && (!x || y->key < x->key)) {
                // Uses the old record, so an exit still carries the points and impulse last seen.
                deliverSide(*y, true, Phase::Exit);
                deliverSide(*y, false, Phase::Exit);
                ++b;
            } else {
                deliverSide(*x, true, Phase::Stay);
                deliverSide(*x, false, Phase::Stay);
                ++a;
                ++b;
            }
        }
        // The delivered result becomes the one to compare with next time, and the old pool is
        // handed to the next step with its memory intact.
        std::swap(im.contacts, im.previous);
        std::swap(im.order, im.previousOrder);
    }
    float alpha = float((Time::time() - (Time::fixedTime() + im.dt)) / im.dt);
    im.writeInterpolated(std::clamp(alpha, 0.f, 1.f));
}

void PhysicsWorld::inspect(Inspector& out) const {
    out.field("physics", InspectObject{{"bodies", impl_->bodies.size()},
                                       {"colliders", impl_->colliders.size()},
                                       {"joints", impl_->joints.size()},
                                       {"gravity", gravity()}});
}

vec3 PhysicsWorld::gravity() const {
    return fromBt(impl_->world.getGravity());
}

void PhysicsWorld::registerSettings(ProcessSettings& settings) {
    settings.add<vec3>(
        "gravity", [this] { return gravity(); }, [this](vec3 g) { setGravity(g); }, defaults_.gravity);
    settings.add<int>(
        "solverIterations", [this] { return solverIterations(); }, [this](int n) { setSolverIterations(n); },
        defaults_.solverIterations);
    // A scene that stops two layers touching must not leave the next scene's layers apart.
    using LayerMatrix = std::array<uint32_t, 32>;
    LayerMatrix everyPair;
    everyPair.fill(0xFFFFFFFFu);
    settings.add<LayerMatrix>(
        "layerCollisions",
        [this] {
            LayerMatrix m;
            std::copy(std::begin(impl_->layerMatrix), std::end(impl_->layerMatrix), m.begin());
            return m;
        },
        [this](LayerMatrix m) {
            // Half the matrix is enough, because ignoreLayerCollision writes both halves. Pairs
            // that already match return early there, so restoring an unchanged matrix rebuilds
            // nothing.
            for (int a = 0; a < 32; ++a)
                for (int b = a; b < 32; ++b)
                    ignoreLayerCollision(a, b, ((m[static_cast<size_t>(a)] >> b) & 1u) == 0u);
        },
        everyPair);
}

int PhysicsWorld::solverIterations() const {
    return impl_->world.getSolverInfo().m_numIterations;
}

void PhysicsWorld::setSolverIterations(int iterations) {
    if (iterations < 1) {
        ZEN_LOG_WARN("physics", "solver iterations %d rejected (expected >= 1); keeping %d", iterations,
                     solverIterations());
        return;
    }
    impl_->world.getSolverInfo().m_numIterations = iterations;
}

void PhysicsWorld::setGravity(vec3 g) {
    if (!std::isfinite(g.x + g.y + g.z)) {
        ZEN_LOG_WARN("physics", "a non-finite gravity rejected");
        return;
    }
    impl_->world.setGravity(toBt(g));
    for (Rigidbody* b : impl_->bodies)
        if (b->impl().rb && b->useGravity())
            b->impl().rb->activate(true);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        ZEN_LOG_WARN("physics", "layer pair %d, %d rejected (expected 0..31)", a, b);
        return;
    }
    // The matrix stays symmetric, because the filter reads just one of the two bits: ignoring 3
    // and 5 clears bit 5 of row 3 and bit 3 of row 5. For that reason, comparing row a is enough
    // to see whether anything changed.
    uint32_t before = impl_->layerMatrix[a];
    if (ignore) {
        impl_->layerMatrix[a] &= ~(1u << b);
        impl_->layerMatrix[b] &= ~(1u << a);
    } else {
        impl_->layerMatrix[a] |= 1u << b;
        impl_->layerMatrix[b] |= 1u << a;
    }
    if (before == impl_->layerMatrix[a])
        return;
    // Pairs are filtered when they form, so everything re-enters the broadphase.
    for (Rigidbody* r : impl_->bodies)
        impl_->removeBodyFromWorld(*r);
    // Marking the colliders makes flush take static ones and triggers out and add them again; the
    // bodies have been removed above, with their velocities saved.
    for (Collider* c : impl_->colliders)
        c->impl().dirty = true;
    impl_->structureDirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return (impl_->layerMatrix[a] & (1u << b)) != 0;
}

// Counts what is in the Bullet world now, so queued changes show up after the next flush. A body
// counts once however many solid parts it has, and each trigger on it counts separately.
int PhysicsWorld::objectCount() const {
    return impl_->world.getNumCollisionObjects();
}
int PhysicsWorld::constraintCount() const {
    return impl_->world.getNumConstraints();
}

} // namespace zen
