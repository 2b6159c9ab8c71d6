// PhysicsWorld2D: the System that owns the Box2D world. One b2World::Step per fixed step; contact
// and trigger events are gathered during the step and handed to behaviours after it, in the
// order of the colliders' creation, so handlers may change or destroy anything they like.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace zen {

class Collider2D;
class Rigidbody2D;
class Joint2D;

struct PhysicsSettings2D {
    vec2 gravity{0.f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
};

enum class QueryTriggers2D { UseWorldSetting, Include, Ignore };

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody; // empty for a static collider
    vec2 point{0.f};
    vec2 normal{0.f};
    float distance = 0.f;
    float fraction = 0.f; // of the cast distance
};

class PhysicsWorld2D final : public System {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld2D(PhysicsSettings2D settings = {});
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the current engine, or null when it has none.
    [[nodiscard]] static PhysicsWorld2D* current();

    [[nodiscard]] const char* name() const override { return "physics2d"; }
    void fixedStep(float dt) override;
    void deliverContacts() override;
    // Gravity, iterations and the query setting go back to the constructor's values with each scene.
    void registerSettings(ProcessSettings& settings) override;

    [[nodiscard]] vec2 gravity() const;
    void setGravity(vec2 gravity); // wakes sleeping bodies, which would otherwise hang in the air
    void setIterations(int velocity, int position);
    [[nodiscard]] int velocityIterations() const;
    [[nodiscard]] int positionIterations() const;
    [[nodiscard]] bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);

    // Layers 0..31; every pair collides until ignored. Triggers obey it too.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] bool layerCollisionIgnored(int a, int b) const;
    [[nodiscard]] uint32_t layerCollisionMask(int layer) const;

    // Queries see the transforms as they are now. A ray that starts inside a shape does not hit it.
    [[nodiscard]] std::optional<RaycastHit2D>
    raycast(vec2 origin, vec2 direction, float distance = kInfinity, uint32_t layerMask = kAllLayers,
            QueryTriggers2D triggers = QueryTriggers2D::UseWorldSetting);
    // Every collider on the ray once, nearest first.
    [[nodiscard]] std::vector<RaycastHit2D>
    raycastAll(vec2 origin, vec2 direction, float distance = kInfinity, uint32_t layerMask = kAllLayers,
               QueryTriggers2D triggers = QueryTriggers2D::UseWorldSetting);
    // The first in creation order when several overlap.
    [[nodiscard]] Ref<Collider2D> overlapPoint(vec2 point, uint32_t layerMask = kAllLayers,
                                               QueryTriggers2D triggers = QueryTriggers2D::UseWorldSetting);
    [[nodiscard]] Ref<Collider2D> overlapCircle(vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                                QueryTriggers2D triggers = QueryTriggers2D::UseWorldSetting);
    [[nodiscard]] std::vector<Ref<Collider2D>>
    overlapCircleAll(vec2 center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggers2D triggers = QueryTriggers2D::UseWorldSetting);

    // Bodies taking part in the simulation (static colliders' bodies included).
    [[nodiscard]] size_t simulatedBodyCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    struct Impl; // owns the b2World; engine/physics2d/World2DImpl.h
    std::unique_ptr<Impl> impl_;
    PhysicsSettings2D defaults_;
};

} // namespace zen
