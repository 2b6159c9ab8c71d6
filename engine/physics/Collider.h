// Colliders: the shapes of bodies and of static scenery. A collider with no Rigidbody on its object
// or a parent is static; colliders under one Rigidbody form one compound body. Transform scale
// applies to the shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zen {

class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    [[nodiscard]] vec3 center() const { return center_; }
    void setCenter(vec3 c);
    [[nodiscard]] bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool trigger);
    [[nodiscard]] const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m);
    // The body this collider moves with, null when static.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // Stable order of first construction; events and queries sort by it.
    [[nodiscard]] uint64_t serial() const { return serial_; }

    void onEnable() override;
    void onDisable() override;

    struct Impl;
    [[nodiscard]] Impl& impl() const { return *impl_; }

protected:
    void changed(); // the shape must be rebuilt

private:
    std::unique_ptr<Impl> impl_;
    vec3 center_{0.f};
    bool trigger_ = false;
    PhysicMaterial material_;
    uint64_t serial_;
};

class BoxCollider final : public Collider {
public:
    [[nodiscard]] vec3 size() const { return size_; }
    void setSize(vec3 s);
    [[nodiscard]] std::string typeName() const override { return "BoxCollider"; }

private:
    vec3 size_{1.f};
};

class SphereCollider final : public Collider {
public:
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float r);
    [[nodiscard]] std::string typeName() const override { return "SphereCollider"; }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float r);
    // End to end, caps included.
    [[nodiscard]] float height() const { return height_; }
    void setHeight(float h);
    // 0 = x, 1 = y, 2 = z.
    [[nodiscard]] int direction() const { return direction_; }
    void setDirection(int axis);
    [[nodiscard]] std::string typeName() const override { return "CapsuleCollider"; }

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

// Convex: the hull of the points. Otherwise a triangle mesh, which only static scenery may use
// (under a dynamic body it falls back to the hull, with a warning).
class MeshCollider final : public Collider {
public:
    void setPoints(std::vector<vec3> points); // a convex hull
    void setTriangles(std::vector<vec3> vertices, std::vector<uint32_t> indices);
    [[nodiscard]] bool convex() const { return convex_; }
    void setConvex(bool convex);
    [[nodiscard]] const std::vector<vec3>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<uint32_t>& indices() const { return indices_; }
    [[nodiscard]] std::string typeName() const override { return "MeshCollider"; }

private:
    std::vector<vec3> vertices_;
    std::vector<uint32_t> indices_;
    bool convex_ = true;
};

} // namespace zen
