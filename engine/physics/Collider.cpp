/*
 * Holds the collider settings and turns them into Bullet shapes. Setters check their input, store
 * it and only mark the shape as stale; ensureShape builds it later for the scale it is given.
 * Enabling adds a collider to the physics world, and disabling or destroying takes it out. In the
 * other direction, colliderOf leads from a Bullet object back to the collider behind it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>

namespace zen {

namespace {
uint64_t gNextSerial = 1;

float maxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// Also rejects NaN and infinity. The setters return on false, so the old value stays.
bool positive(float v, const char* what, const Collider& c) {
    if (std::isfinite(v) && v > 0.f)
        return true;
    ZEN_LOG_WARN("physics", "%s: %s %s %g rejected (expected a positive number)", c.object().path().c_str(),
                 c.typeName().c_str(), what, double(v));
    return false;
}

std::unique_ptr<btCollisionShape> hullOf(const std::vector<vec3>& points, vec3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update per point; recalcLocalAabb does it once for all of
    // them.
    for (vec3 p : points)
        hull->addPoint(detail::toBt(p), false);
    hull->setMargin(0.005f); // Bullet pads hulls by the margin: keep the pad small so sizes stay true
    hull->recalcLocalAabb();
    hull->setLocalScaling(detail::toBt(glm::abs(scale)));
    return hull;
}
} // namespace

// The higher enumerator of the two modes wins, so the order of PhysicMaterialCombine is its
// priority and swapping the two sides changes nothing. For 0.4 and 0.8, Average gives 0.6 and
// Multiply 0.32.
float combineMaterial(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
    case PhysicMaterialCombine::Average:
        return 0.5f * (a + b);
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    }
    return 0.5f * (a + b);
}

Collider::Collider() : impl_(std::make_unique<Impl>()), serial_(gNextSerial++) {
    // Lets colliderOf get from the proxy back to this collider.
    impl_->proxy.collider = this;
}

Collider::~Collider() {
    // Must happen here, while impl_ and the shape it owns are still alive.
    if (impl_->world)
        impl_->world->impl().remove(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::find())
        w->impl().add(*this);
    else
        ZEN_LOG_WARN("physics", "%s: %s enabled with no PhysicsWorld system; it will not collide",
                     object().path().c_str(), typeName().c_str());
}

void Collider::onDisable() {
    if (impl_->world)
        impl_->world->impl().remove(*this);
}

// Builds nothing itself, so several setters in a row can share one rebuild. Each setter that
// affects the shape or its placement must end here.
void Collider::changed() {
    impl_->dirty = true;
    if (impl_->world)
        impl_->world->impl().structureDirty = true;
}

void Collider::setCenter(vec3 c) {
    center_ = c;
    changed();
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == trigger_)
        return;
    trigger_ = trigger;
    changed();
}

// Negative and non-finite values become 0 with a warning. Bounciness above 1 is cut to 1 silently,
// while friction has no upper limit.
void Collider::setMaterial(const PhysicMaterial& m) {
    PhysicMaterial fixed = m;
    auto clampNonNegative = [&](float& v, const char* what) {
        if (!std::isfinite(v) || v < 0.f) {
            ZEN_LOG_WARN("physics", "%s: material %s %g rejected (expected >= 0); using 0",
                         object().path().c_str(), what, double(v));
            v = 0.f;
        }
    };
    clampNonNegative(fixed.dynamicFriction, "dynamicFriction");
    clampNonNegative(fixed.staticFriction, "staticFriction");
    clampNonNegative(fixed.bounciness, "bounciness");
    fixed.bounciness = std::min(fixed.bounciness, 1.f);
    material_ = fixed; // read by the contact callback each step, so no rebuild
}

Rigidbody* Collider::attachedRigidbody() const {
    return impl_->body;
}

void BoxCollider::setSize(vec3 s) {
    // All three axes are checked before storing, so the size changes as a whole or not at all.
    if (!positive(s.x, "size.x", *this) || !positive(s.y, "size.y", *this) || !positive(s.z, "size.z", *this))
        return;
    size_ = s;
    changed();
}

void SphereCollider::setRadius(float r) {
    if (!positive(r, "radius", *this))
        return;
    radius_ = r;
    changed();
}

void CapsuleCollider::setRadius(float r) {
    if (!positive(r, "radius", *this))
        return;
    radius_ = r;
    changed();
}

void CapsuleCollider::setHeight(float h) {
    if (!positive(h, "height", *this))
        return;
    height_ = h;
    changed();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        ZEN_LOG_WARN("physics", "%s: capsule direction %d rejected (expected 0, 1 or 2)",
                     object().path().c_str(), axis);
        return;
    }
    direction_ = axis;
    changed();
}

// The old indices must go, since they refer to the replaced vertices.
void MeshCollider::setPoints(std::vector<vec3> points) {
    vertices_ = std::move(points);
    indices_.clear();
    convex_ = true;
    changed();
}

// Everything is checked before it is stored, so a rejected mesh leaves the previous one in place.
// An empty index list passes, and ensureShape then builds a hull from the vertices.
void MeshCollider::setTriangles(std::vector<vec3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        ZEN_LOG_WARN("physics", "%s: %zu mesh indices rejected (expected whole triangles)",
                     object().path().c_str(), indices.size());
        return;
    }
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            ZEN_LOG_WARN("physics", "%s: mesh index %u rejected (only %zu vertices)", object().path().c_str(),
                         i, vertices.size());
            return;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    convex_ = false;
    changed();
}

// The triangles are kept, so turning convex off again brings them back.
void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    changed();
}

namespace detail {

// Does nothing while the shape is up to date and the scale is the same. Otherwise it replaces the
// shape, so pointers to the old one become invalid, and works out the volume of the new one.
void ensureShape(Collider& c, vec3 scale, bool underDynamicBody) {
    Collider::Impl& im = c.impl();
    if (im.shape && !im.dirty && im.builtScale == scale)
        return;
    im.builtScale = scale;
    im.shape.reset(); // before the mesh it may point into
    im.mesh.reset();
    vec3 s = glm::abs(scale);
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        // Bullet takes half extents: size 2 at scale 3 gives 3 per axis, and the volume is 8 * 27
        // = 216.
        vec3 h = box->size() * 0.5f * s;
        im.shape = std::make_unique<btBoxShape>(toBt(h));
        im.volume = 8.f * h.x * h.y * h.z;
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 4) gives
        // 2.
        float r = sphere->radius() * std::max(s.x, std::max(s.y, s.z));
        im.shape = std::make_unique<btSphereShape>(r);
        im.volume = 4.f / 3.f * kPi * r * r * r;
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
        int d = cap->direction();
        // The radius follows the larger of the two axes across the capsule; the height follows the
        // axis along it.
        float across = d == 0 ? maxAbs(s.y, s.z) : d == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
        float r = cap->radius() * across;
        // Bullet's height leaves out the round ends: height 2 with radius 0.5 leaves 1.
        float h = std::max(cap->height() * s[d] - 2.f * r, 0.f); // a short capsule is a sphere
        if (d == 0)
            im.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (d == 1)
            im.shape = std::make_unique<btCapsuleShape>(r, h);
        else
            im.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        im.volume = kPi * r * r * h + 4.f / 3.f * kPi * r * r * r;
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        const auto& v = mesh->vertices();
        if (v.empty()) {
            ZEN_LOG_WARN("physics", "%s: MeshCollider has no vertices; using a small sphere",
                         c.object().path().c_str());
            im.shape = std::make_unique<btSphereShape>(0.01f);
        } else if (mesh->convex() || mesh->indices().empty()) {
            im.shape = hullOf(v, scale);
        } else if (underDynamicBody) {
            ZEN_LOG_WARN("physics",
                         "%s: a triangle MeshCollider cannot move with a dynamic body; using its hull",
                         c.object().path().c_str());
            im.shape = hullOf(v, scale);
        } else {
            // The Bullet shape only points to this mesh, so the Impl must keep it alive as long as
            // the shape.
            im.mesh = std::make_unique<btTriangleMesh>();
            const auto& idx = mesh->indices();
            for (size_t i = 0; i + 2 < idx.size(); i += 3)
                im.mesh->addTriangle(toBt(v[idx[i]]), toBt(v[idx[i + 1]]), toBt(v[idx[i + 2]]), true);
            auto tri = std::make_unique<btBvhTriangleMeshShape>(im.mesh.get(), true);
            tri->setLocalScaling(toBt(s));
            im.shape = std::move(tri);
        }
        btVector3 lo, hi;
        im.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        // Mesh volume is that of the bounding box, an upper estimate. The minimum covers flat
        // meshes.
        im.volume = std::max(e.x() * e.y() * e.z(), 1e-6f);
    } else {
        im.shape = std::make_unique<btSphereShape>(0.01f);
    }
    im.volume = std::max(im.volume, 1e-9f);
    im.dirty = false;
}

// A proxy names either a single collider or a body with several. For a compound body, the index
// picks the child, so children must keep the order of the compound's shapes; index 2 gives
// children[2]. An index out of range falls back to the first child, and an object without a proxy
// gives null.
Collider* colliderOf(const btCollisionObject* object, int index) {
    auto* p = static_cast<Proxy*>(object->getUserPointer());
    if (!p)
        return nullptr;
    if (p->collider)
        return p->collider;
    if (!p->body)
        return nullptr;
    const auto& children = p->body->impl().children;
    if (children.empty())
        return nullptr;
    if (p->body->impl().compound && index >= 0 && index < int(children.size()))
        return children[index];
    return children[0];
}

} // namespace detail
} // namespace zen
