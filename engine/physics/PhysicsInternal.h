// Private to engine/physics: the Bullet side of the world, bodies, colliders and joints.
#pragma once

#include "engine/core/Contact.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace zen::detail {

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic, Empty };

// What every Bullet collision object of ours points at (setUserPointer).
struct Proxy {
    Rigidbody* body = nullptr;    // the body the object belongs to, also for a trigger that follows one
    Collider* collider = nullptr; // null for a body's own object: its colliders are its children
    int layer = 0;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
};

inline btVector3 toBt(vec3 v) {
    return {v.x, v.y, v.z};
}
inline vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline quat fromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(vec3 p, quat q) {
    return btTransform(toBt(q), toBt(p));
}

// The collider a contact or hit on `object` refers to; `index` is the compound child when it has one.
Collider* colliderOf(const btCollisionObject* object, int index);

// (Re)builds the collider's shape for this world scale when it is missing, stale or rescaled.
void ensureShape(Collider& c, vec3 scale, bool underDynamicBody);

struct PairKey {
    uint64_t a = 0, b = 0; // collider serials, a < b
    friend bool operator<(const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
};

struct PairState {
    PairKey key;
    Ref<Collider> colliderA, colliderB;
    Ref<Rigidbody> bodyA, bodyB;
    Ref<SceneObject> objectA, objectB;
    bool trigger = false;
    std::vector<ContactPoint> points; // as seen by A
    vec3 impulse{0.f};                // on A
    vec3 relativeVelocity{0.f};       // B's velocity minus A's, before the step
};

} // namespace zen::detail

namespace zen {

struct Collider::Impl {
    PhysicsWorld* world = nullptr;
    bool registered = false;
    bool dirty = true;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object; // standalone: static, or a trigger
    detail::Proxy proxy;
    Rigidbody* body = nullptr; // the body it belongs to
    vec3 builtScale{1.f};
    uint64_t version = 0; // of the transform when last synced
    float volume = 1.f;
    bool listens = false; // a behaviour on its object or its body's wants events
    size_t listenKey = ~size_t(0);
};

struct Rigidbody::Impl {
    PhysicsWorld* world = nullptr;
    bool registered = false;
    bool dirty = true;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<Collider*> children;     // compound order
    std::vector<uint64_t> childVersions; // colliders on other objects
    detail::Proxy proxy;
    bool comSet = false;
    vec3 comUser{0.f};
    vec3 com{0.f}; // in use, object-local and unscaled
    vec3 builtScale{1.f};
    uint64_t version = 0; // of the transform as last written or read
    vec3 savedVelocity{0.f}, savedAngularVelocity{0.f};
    vec3 pendingForce{0.f}, pendingTorque{0.f};
    bool moveP = false, moveR = false;
    vec3 targetP{0.f};
    quat targetR{1, 0, 0, 0};
    vec3 prevP{0.f}, curP{0.f};
    quat prevR{1, 0, 0, 0}, curR{1, 0, 0, 0};
    bool havePoses = false;
    vec3 preStepVelocity{0.f};
    float dampingDt = 0.f;
};

struct Joint::Impl {
    PhysicsWorld* world = nullptr;
    bool registered = false;
    bool dirty = true;
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* a = nullptr; // what it was built with
    btRigidBody* b = nullptr;
    bool broken = false;
    bool configured = false;  // frames fixed in the objects' spaces, kept across body rebuilds
    btTransform frameInThis;  // in this object's unscaled space
    btTransform frameInOther; // in the connected object's, or the world's
    btGeneric6DofSpring2Constraint* sixDof = nullptr;
    vec3 usedAnchor{0.f}, usedAxis{0.f};
    ObjectId usedConnected;
    // Spring joints act by forces; anchors in the bodies' centre-of-mass frames.
    bool springReady = false;
    btVector3 anchorInThis{0, 0, 0}, anchorInOther{0, 0, 0}; // object spaces, or world for no body
    float restLength = 0.f;
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s);
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    PhysicsWorld* self = nullptr;
    std::vector<Rigidbody*> bodies; // in the order they were enabled
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    uint32_t layerMatrix[32];
    bool structureDirty = true;
    float dt = 0.02f;
    // Pair pools: `contacts` is filled by the step, `previous` holds what was last delivered.
    std::vector<detail::PairState> contacts, previous;
    size_t used = 0;
    std::vector<uint32_t> order, previousOrder; // sorted indices into the pools
    bool gathered = false;
    bool anyListener = false;
    size_t ridingTriggers = 0; // triggers on bodies, moved after each step

    // Registration from the components' enable and disable.
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void add(Collider& c);
    void remove(Collider& c);
    void add(Joint& j);
    void remove(Joint& j);

    // Applies every structural change made since the last call. Never runs inside a step.
    void flush();
    void removeBodyFromWorld(Rigidbody& b);
    void rebuildBody(Rigidbody& b);
    void rebuildStandalone(Collider& c);
    void removeStandalone(Collider& c);
    void removeConstraint(Joint& j);
    void rebuildJoint(Joint& j);
    void applyDamping(Rigidbody& b);
    Rigidbody* ownerBody(const Collider& c) const;

    void syncBeforeStep();
    void syncAfterStep();
    void applySpringJoints();
    void checkBrokenJoints();
    void gatherContacts();
    detail::PairState& pairFor(Collider* ca, Collider* cb);
    void writeInterpolated(float alpha);
};

} // namespace zen
