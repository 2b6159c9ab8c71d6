// PhysicsWorld: the 3D physics System over Bullet. It steps the simulation once per fixed step,
// keeps bodies and transforms in step, answers queries and delivers contact and trigger events.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zen {

class Collider;
class Rigidbody;
class SceneObject;
class Joint;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    vec3 point{0.f};
    vec3 normal{0.f};
    float distance = 0.f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; // empty for a static collider
    Ref<SceneObject> object;  // the collider's object
};

struct PhysicsSettings {
    vec3 gravity{0.f, -9.81f, 0.f};
    int solverIterations = 10;
};

class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, null when there is none.
    [[nodiscard]] static PhysicsWorld* find();

    [[nodiscard]] const char* name() const override { return "physics"; }
    void pollInput() override;
    void fixedStep(float dt) override;
    void deliverContacts() override;
    void inspect(Inspector& out) const override;
    // Gravity and the solver's iterations go back to the constructor's values with each scene.
    void registerSettings(ProcessSettings& settings) override;

    [[nodiscard]] vec3 gravity() const;
    void setGravity(vec3 g);
    [[nodiscard]] int solverIterations() const;
    void setSolverIterations(int iterations); // >= 1

    // Layers 0..31. Ignored pairs never touch, in either order.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] bool layersCollide(int a, int b) const;

    // Queries see the world as of the last step plus any change made since (applied first).
    // A query never calls back into behaviours, so nothing can change while it runs.
    bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    [[nodiscard]] std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance = 1e30f,
                                                     uint32_t layerMask = kAllLayers,
                                                     QueryTriggers triggers = QueryTriggers::Ignore);
    bool sphereCast(vec3 origin, float radius, vec3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching the shape, in the order they were first enabled.
    [[nodiscard]] std::vector<Ref<Collider>> overlapSphere(vec3 center, float radius,
                                                           uint32_t layerMask = kAllLayers,
                                                           QueryTriggers triggers = QueryTriggers::Ignore);
    [[nodiscard]] std::vector<Ref<Collider>> overlapBox(vec3 center, vec3 halfExtents,
                                                        quat rotation = quat(1, 0, 0, 0),
                                                        uint32_t layerMask = kAllLayers,
                                                        QueryTriggers triggers = QueryTriggers::Ignore);

    // How many Bullet collision objects and constraints are in the world (for tests and the dump).
    [[nodiscard]] int objectCount() const;
    [[nodiscard]] int constraintCount() const;

    struct Impl;
    [[nodiscard]] Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    PhysicsSettings defaults_;
};

} // namespace zen
