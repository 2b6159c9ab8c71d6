// Collider2D and its shapes. A collider joins the nearest Rigidbody2D on its object or a parent;
// without one it is static. Shapes are given in the object's local space, so its scale applies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace zen {

class PhysicsWorld2D;
class Rigidbody2D;
namespace detail {
class ShapeBuilder2D; // turns local outlines into Box2D fixtures
}

class Collider2D : public Component {
public:
    ~Collider2D() override;

    [[nodiscard]] vec2 offset() const { return offset_; }
    void setOffset(vec2 offset);
    [[nodiscard]] bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    [[nodiscard]] const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(const PhysicsMaterial2D& material);
    // kg/m², used by a body with useAutoMass.
    [[nodiscard]] float density() const { return density_; }
    void setDensity(float density);

    [[nodiscard]] Ref<Rigidbody2D> attachedRigidbody() const;
    // In the world with at least one valid shape.
    [[nodiscard]] bool isSimulated() const { return !fixtures_.empty(); }
    [[nodiscard]] bool overlapPoint(vec2 point) const;

    void onEnable() override;
    void onDisable() override;

protected:
    virtual void buildShapes(detail::ShapeBuilder2D& out) const = 0;
    // Called by a shape's setters: the fixtures are rebuilt at once.
    void shapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    vec2 offset_{0.f};
    bool trigger_ = false;
    PhysicsMaterial2D material_;
    float density_ = 1.f;

    PhysicsWorld2D* world_ = nullptr;
    bool registered_ = false;
    bool warnedNoWorld_ = false;
    uint32_t serial_ = 0;             // creation order in the world: the key of stable event order
    b2Body* body_ = nullptr;          // the body its fixtures are on
    b2Body* ownBody_ = nullptr;       // its own static body when no Rigidbody2D takes it
    Rigidbody2D* attached_ = nullptr; // the body's component, null when static
    std::vector<b2Fixture*> fixtures_;
    int layer_ = 0;
    uint64_t syncedVersion_ = 0;
    vec3 builtPose_{0.f}; // x, y and angle relative to the body when the fixtures were built
    vec2 builtScale_{1.f};
    uint64_t receiverStamp_ = 0;
    bool hasReceivers_ = false;
};

class BoxCollider2D final : public Collider2D {
public:
    [[nodiscard]] vec2 size() const { return size_; }
    void setSize(vec2 size); // both > 0

protected:
    void buildShapes(detail::ShapeBuilder2D& out) const override;

private:
    vec2 size_{1.f};
};

class CircleCollider2D final : public Collider2D {
public:
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius); // > 0

protected:
    void buildShapes(detail::ShapeBuilder2D& out) const override;

private:
    float radius_ = 0.5f;
};

// Any simple outline: convex ones of up to eight points are one Box2D polygon, others are split.
class PolygonCollider2D final : public Collider2D {
public:
    [[nodiscard]] const std::vector<vec2>& points() const { return points_; }
    void setPoints(std::vector<vec2> points); // at least 3

protected:
    void buildShapes(detail::ShapeBuilder2D& out) const override;

private:
    std::vector<vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line of segments, solid from both sides.
class EdgeCollider2D final : public Collider2D {
public:
    [[nodiscard]] const std::vector<vec2>& points() const { return points_; }
    void setPoints(std::vector<vec2> points); // at least 2

protected:
    void buildShapes(detail::ShapeBuilder2D& out) const override;

private:
    std::vector<vec2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

} // namespace zen
