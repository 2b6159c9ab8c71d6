// Private to engine/physics2d: the Box2D side of the world, shared by its .cpp files.
#pragma once

#include "engine/core/Contact.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <array>
#include <map>
#include <typeinfo>
#include <vector>

namespace zen {

class SceneObject;
class Transform;

namespace detail {

inline b2Vec2 toB2(vec2 v) {
    return {v.x, v.y};
}
inline vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
inline b2BodyType toB2Type(RigidbodyType2D t) {
    return t == RigidbodyType2D::Dynamic     ? b2_dynamicBody
           : t == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                             : b2_staticBody;
}

// A 2D pose read off a transform: position, angle about z (radians) and the tilt left over.
struct Pose2D {
    vec2 position{0.f};
    float angle = 0.f;
    quat tilt{1.f, 0.f, 0.f, 0.f};
    bool tilted = false;
};
[[nodiscard]] Pose2D poseOf(const Transform& t);

class ShapeBuilder2D {
public:
    ShapeBuilder2D(b2Body& body, const Pose2D& bodyPose, const Transform& shapeTransform,
                   Collider2D& collider, std::vector<b2Fixture*>& out);
    // All in the collider's local space, before its offset.
    void circle(vec2 center, float radius);
    void polygon(const std::vector<vec2>& points);
    void edges(const std::vector<vec2>& points);

private:
    [[nodiscard]] b2Vec2 toBody(vec2 local) const;
    void addConvex(const std::vector<b2Vec2>& ccw);
    void add(const b2Shape& shape);
    b2Body& body_;
    Pose2D bodyPose_;
    const Transform& transform_;
    Collider2D& collider_;
    std::vector<b2Fixture*>& out_;
};

struct JointFrame2D {
    b2World* world = nullptr;
    b2Body* self = nullptr;
    b2Body* other = nullptr;     // the connected body or the world's ground
    b2Vec2 selfAnchor{0.f, 0.f}; // world points
    b2Vec2 otherAnchor{0.f, 0.f};
    bool collide = false;
};

} // namespace detail

struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    enum class Phase : uint8_t { Enter, Stay, Exit };

    // One touching pair of colliders, however many fixture contacts it is made of.
    struct Pair {
        Ref<Collider2D> lo, hi;      // lower and higher serial
        Collider2D* loPtr = nullptr; // valid while contacts is not empty: fixtures outlive no collider
        Collider2D* hiPtr = nullptr;
        std::vector<b2Contact*> contacts;
        bool trigger = false;
        bool delivered = false; // an enter went out without its exit
        bool began = false;
        bool ended = false;
        vec2 beginVelocity{0.f}; // hi's velocity minus lo's at the first touch
    };

    struct Event {
        Ref<Collider2D> lo, hi;
        Phase phase = Phase::Enter;
        bool trigger = false;
        vec2 relativeVelocity{0.f}; // hi minus lo
        uint32_t firstPoint = 0, pointCount = 0;
    };

    explicit Impl(const PhysicsSettings2D& s);
    ~Impl() override;

    // Box2D callbacks: these only record, as the world is locked while they run.
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // Components.
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void destroyBody(Rigidbody2D& rb);
    void disableBody(Rigidbody2D& rb);
    void applyMass(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    void rebuild(Collider2D& c);
    void rehome(SceneObject& root);
    void addJoint(Joint2D& j);
    void removeJoint(Joint2D& j);
    void destroyJoint(Joint2D& j);
    bool tryCreate(Joint2D& j);

    // The step.
    void flush();
    void applyMoves(float dt);
    void afterStep();
    void teleport(Rigidbody2D& rb);
    void deliver();
    void deliverSide(Collider2D& self, Collider2D& other, const Event& e, bool selfIsLo);
    bool hasReceivers(Collider2D& c);
    bool isBehaviour(const Component& c);
    void gatherPoints(Pair& pair, Event& e);

    [[nodiscard]] bool triggersFor(QueryTriggers2D t) const {
        return t == QueryTriggers2D::UseWorldSetting ? settings.queriesHitTriggers
                                                     : t == QueryTriggers2D::Include;
    }
    [[nodiscard]] static Collider2D* colliderOf(b2Fixture* f) { return detail::colliderOf(f); }
    [[nodiscard]] static bool canSimulate(const Component& c);
    [[nodiscard]] static Rigidbody2D* bodyFor(const Collider2D& c);
    [[nodiscard]] static uint64_t pairKey(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }

    PhysicsSettings2D settings;
    b2World world;
    b2Body* ground = nullptr;
    std::array<uint32_t, 32> collideMask{};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    uint32_t nextSerial = 1;
    uint64_t deliveryStamp = 0;
    std::map<uint64_t, Pair> pairs; // ordered by serials: the delivery order
    // Contacts that began this step, with the impulses the solver gave them: a first touch found
    // by the time-of-impact pass leaves none in the manifold.
    struct Fresh {
        b2Contact* contact;
        float impulse[b2_maxManifoldPoints];
    };
    std::vector<Fresh> fresh;
    std::vector<std::pair<const std::type_info*, bool>> behaviourTypes; // dynamic_cast, remembered per type
    std::vector<Event> events;
    std::vector<ContactPoint2D> points;
    Collision2D collision;
};

} // namespace zen
