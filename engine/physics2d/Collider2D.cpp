// Collider2D's settings and the shapes: outlines in local space become Box2D fixtures on a body.
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/World2DImpl.h"

#include <algorithm>
#include <cmath>

namespace zen {

using detail::fromB2;
using detail::toB2;

// world_ stays set after the collider is disabled, so registered_ decides whether there is
// anything to remove. Fixtures carry a raw pointer to their collider and must not outlive it.
Collider2D::~Collider2D() {
    if (world_ && registered_)
        world_->impl_->removeCollider(*this);
}

void Collider2D::onEnable() {
    // The world is looked up until one is found and then kept. If there is none, the next enable
    // tries again, but the warning is given once per collider.
    if (!world_)
        world_ = object().scene().engine().system<PhysicsWorld2D>();
    if (!world_) {
        if (!warnedNoWorld_)
            ZEN_LOG_WARN("physics2d", "%s: no PhysicsWorld2D system; the %s is not simulated",
                         object().path().c_str(), typeName().c_str());
        warnedNoWorld_ = true;
        return;
    }
    world_->impl_->addCollider(*this);
}

void Collider2D::onDisable() {
    if (world_ && registered_)
        world_->impl_->removeCollider(*this);
}

// Shared by the setters that alter geometry or the trigger flag. An unregistered collider needs no
// work here, because buildShapes() reads the fields afresh whenever fixtures are made.
void Collider2D::shapeChanged() {
    if (world_ && registered_)
        world_->impl_->rebuild(*this);
}

void Collider2D::setOffset(vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        ZEN_LOG_ERROR("physics2d", "%s: %s offset must be finite", object().path().c_str(),
                      typeName().c_str());
        return;
    }
    // The offset is in local space and is added before the transform, so it scales with the
    // object: an offset of 1 under a scale of 2 moves the shape by 2 world units.
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setTrigger(bool trigger) {
    // The sensor flag is given to a fixture when it is created, so a real change means a rebuild;
    // an unchanged value avoids one.
    if (trigger == trigger_)
        return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& material) {
    // Written as a negated >= so that NaN, which fails every ordered comparison, is rejected too.
    if (!(material.friction >= 0.f) || !(material.bounciness >= 0.f) || !std::isfinite(material.friction) ||
        !std::isfinite(material.bounciness)) {
        ZEN_LOG_ERROR("physics2d", "%s: material friction %g, bounciness %g rejected (expected finite, >= 0)",
                      object().path().c_str(), double(material.friction), double(material.bounciness));
        return;
    }
    material_ = material;
    // Friction and restitution can be changed on existing fixtures, so the shapes are not rebuilt.
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
    // Contacts mix the two materials when they begin; the ones already touching mix again.
    if (body_)
        for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
            // The list belongs to the whole body, so contacts of other colliders on it are mixed
            // again as well, from their own fixtures' values.
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

void Collider2D::setDensity(float density) {
    if (!(density >= 0.f) || !std::isfinite(density)) {
        ZEN_LOG_ERROR("physics2d", "%s: density %g rejected (expected >= 0)", object().path().c_str(),
                      double(density));
        return;
    }
    density_ = density;
    // Box2D does not recompute a body's mass when a fixture's density changes, so the world is
    // asked to do it below. A collider with no attached rigidbody has no mass to update.
    for (b2Fixture* f : fixtures_)
        f->SetDensity(density);
    if (attached_)
        world_->impl_->applyMass(*attached_);
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
    return attached_ ? Ref<Rigidbody2D>(attached_) : nullptr;
}

bool Collider2D::overlapPoint(vec2 point) const {
    if (world_ && registered_)
        world_->impl_->flush(); // a transform moved since the last step counts
    // One fixture containing the point is enough, as a concave outline is spread over several.
    // Box2D edges have no inside, so an EdgeCollider2D never contains a point.
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](b2Fixture* f) { return f->TestPoint(toB2(point)); });
}

void BoxCollider2D::setSize(vec2 size) {
    if (!(size.x > 0.f) || !(size.y > 0.f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        ZEN_LOG_ERROR("physics2d", "%s: BoxCollider2D size (%g, %g) rejected (expected both > 0)",
                      object().path().c_str(), double(size.x), double(size.y));
        return;
    }
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(detail::ShapeBuilder2D& out) const {
    // Corners run counter-clockwise around the local origin. A size of (2, 1) gives h = (1, 0.5)
    // and corners from (-1, -0.5) round to (-1, 0.5).
    vec2 h = size_ * 0.5f;
    out.polygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
}

void CircleCollider2D::setRadius(float radius) {
    // This tests the local radius; circle() tests it again after scaling, since a small scale can
    // still shrink it too far.
    if (!(radius > 0.f) || !std::isfinite(radius)) {
        ZEN_LOG_ERROR("physics2d", "%s: CircleCollider2D radius %g rejected (expected > 0)",
                      object().path().c_str(), double(radius));
        return;
    }
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(detail::ShapeBuilder2D& out) const {
    out.circle(vec2(0.f), radius_);
}

void PolygonCollider2D::setPoints(std::vector<vec2> points) {
    // Only the count can be judged here. Winding, near-duplicate corners and lost area depend on
    // the transform too, so polygon() deals with them when the shapes are built.
    if (points.size() < 3) {
        ZEN_LOG_ERROR("physics2d", "%s: PolygonCollider2D with %zu points rejected (expected at least 3)",
                      object().path().c_str(), points.size());
        return;
    }
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(detail::ShapeBuilder2D& out) const {
    out.polygon(points_);
}

void EdgeCollider2D::setPoints(std::vector<vec2> points) {
    // Two points make one segment. The line stays open: the last point is not joined to the first.
    if (points.size() < 2) {
        ZEN_LOG_ERROR("physics2d", "%s: EdgeCollider2D with %zu points rejected (expected at least 2)",
                      object().path().c_str(), points.size());
        return;
    }
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::buildShapes(detail::ShapeBuilder2D& out) const {
    out.edges(points_);
}

// Shapes.

namespace detail {

namespace {

// Twice the signed area of the triangle a, b, c: positive when c lies to the left of the line from
// a to b. (0,0), (1,0), (0,1) gives 1.
float cross(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return b2Cross(b - a, c - a);
}

// Shoelace sum, positive for counter-clockwise corners. The modulo closes the outline from the
// last corner back to the first.
float signedArea(const std::vector<b2Vec2>& p) {
    float a = 0.f;
    for (size_t i = 0; i < p.size(); ++i)
        a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner that just
// touches a candidate ear blocks it.
bool inTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
}

// Ear clipping of a counter-clockwise simple outline; false when it crosses itself.
bool triangulate(std::vector<b2Vec2> p, std::vector<std::array<b2Vec2, 3>>& out) {
    // Each round removes one corner or returns, so this bound is a backstop against endless
    // looping; four corners get 24 rounds and need one.
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size() && !clipped; ++i) {
            size_t n = p.size();
            b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // Zero is skipped along with reflex corners, as a straight corner would give a
            // triangle without area.
            if (cross(a, b, c) <= 0.f)
                continue; // reflex corner
            bool empty = true;
            // The ear's own three corners are left out, since inTriangle() would count them as
            // inside.
            for (size_t k = 0; k < n && empty; ++k)
                if (k != i && k != (i + 1) % n && k != (i + n - 1) % n && inTriangle(p[k], a, b, c))
                    empty = false;
            if (!empty)
                continue;
            out.push_back({a, b, c});
            // Cutting off the tip leaves the others in order, so the smaller outline is still
            // counter-clockwise for the next round.
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
        }
        // With no ear found in a full round, another would find none either. The caller must then
        // ignore whatever triangles were already added.
        if (!clipped)
            return false;
    }
    if (p.size() == 3)
        out.push_back({p[0], p[1], p[2]});
    return p.size() == 3;
}

} // namespace

ShapeBuilder2D::ShapeBuilder2D(b2Body& body, const Pose2D& bodyPose, const Transform& shapeTransform,
                               Collider2D& collider, std::vector<b2Fixture*>& out)
    : body_(body), bodyPose_(bodyPose), transform_(shapeTransform), collider_(collider), out_(out) {}

b2Vec2 ShapeBuilder2D::toBody(vec2 local) const {
    // Goes through world space, so a collider on a scaled or rotated child can share a parent's
    // body. The world point is then taken relative to the body and turned back by its angle: for a
    // body at (2, 0) turned 90 degrees, world point (2, 1) becomes (1, 0).
    vec3 w = transform_.transformPoint(vec3(local + collider_.offset(), 0.f));
    b2Vec2 rel(w.x - bodyPose_.position.x, w.y - bodyPose_.position.y);
    return b2MulT(b2Rot(bodyPose_.angle), rel);
}

void ShapeBuilder2D::add(const b2Shape& shape) {
    b2FixtureDef def;
    // CreateFixture() clones the shape, so callers may pass one that lives on their stack.
    def.shape = &shape;
    def.friction = collider_.material().friction;
    def.restitution = collider_.material().bounciness;
    def.density = collider_.density();
    def.isSensor = collider_.isTrigger();
    // Lets code that is handed a fixture find its collider again.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    out_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder2D::circle(vec2 center, float radius) {
    vec3 s = transform_.lossyScale();
    // A Box2D circle cannot become an ellipse, so the larger axis scale wins, with its sign
    // dropped: radius 0.5 under scale (2, -3) gives 1.5.
    float r = radius * std::max(std::abs(s.x), std::abs(s.y));
    if (!(r > b2_linearSlop)) {
        ZEN_LOG_WARN("physics2d", "%s: circle of radius %g after scaling is too small to simulate",
                     collider_.object().path().c_str(), double(r));
        return;
    }
    b2CircleShape shape;
    shape.m_p = toBody(center);
    shape.m_radius = r;
    add(shape);
}

void ShapeBuilder2D::addConvex(const std::vector<b2Vec2>& ccw) {
    // Box2D takes at most eight corners; a larger convex outline is cut into fans that share p[0].
    size_t n = ccw.size();
    // Each piece starts at the last corner of the one before, so no gap is left between them. With
    // Box2D's usual limit of eight, ten corners give p[0] to p[7], then p[0], p[7], p[8], p[9].
    for (size_t start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
        std::vector<b2Vec2> piece{ccw[0]};
        for (size_t k = start; k < n && piece.size() < b2_maxPolygonVertices; ++k)
            piece.push_back(ccw[k]);
        if (piece.size() < 3 || signedArea(piece) < 1e-6f) // slivers would fail Box2D's hull
            continue;
        b2PolygonShape shape;
        shape.Set(piece.data(), static_cast<int32>(piece.size()));
        add(shape);
    }
}

void ShapeBuilder2D::polygon(const std::vector<vec2>& points) {
    std::vector<b2Vec2> p;
    for (vec2 v : points) {
        b2Vec2 b = toBody(v);
        // Corners closer than Box2D's weld distance are one corner to it.
        if (p.empty() || b2DistanceSquared(b, p.back()) > 4.f * b2_linearSlop * b2_linearSlop)
            p.push_back(b);
    }
    // The outline is closed, so its end is also compared with its start, which the loop above does
    // not do.
    while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) <= 4.f * b2_linearSlop * b2_linearSlop)
        p.pop_back();
    float area = p.size() >= 3 ? signedArea(p) : 0.f;
    if (std::abs(area) < 1e-6f) {
        ZEN_LOG_WARN("physics2d", "%s: %s outline has no area after scaling; it is not simulated",
                     collider_.object().path().c_str(), collider_.typeName().c_str());
        return;
    }
    if (area < 0.f) // a mirrored scale or clockwise points
        std::reverse(p.begin(), p.end());
    bool convex = true;
    // The corners are counter-clockwise by now, so a right turn means a dent. The small negative
    // tolerance keeps rounding on a nearly straight side from forcing a triangulation.
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) >= -1e-7f;
    if (convex) {
        addConvex(p);
        return;
    }
    std::vector<std::array<b2Vec2, 3>> triangles;
    if (!triangulate(p, triangles)) {
        ZEN_LOG_WARN("physics2d", "%s: %s outline crosses itself; using its convex hull",
                     collider_.object().path().c_str(), collider_.typeName().c_str());
        // Monotone chain hull of all corners, split into fans.
        std::vector<b2Vec2> sorted = p;
        std::sort(sorted.begin(), sorted.end(),
                  [](b2Vec2 a, b2Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        std::vector<b2Vec2> h;
        // The first pass runs left to right and builds the lower side; the second runs over the
        // reversed points and builds the upper one. base stops the second pass from popping
        // corners of the first.
        for (int pass = 0; pass < 2; ++pass) {
            size_t base = h.size();
            for (b2Vec2 v : sorted) {
                while (h.size() >= base + 2 && cross(h[h.size() - 2], h.back(), v) <= 0.f)
                    h.pop_back();
                h.push_back(v);
            }
            // The end of each chain is also the start of the other, so it is dropped to avoid a
            // duplicate. A unit square would leave (0,0), (1,0) and then (1,1), (0,1).
            h.pop_back();
            std::reverse(sorted.begin(), sorted.end());
        }
        if (h.size() >= 3)
            addConvex(h);
        return;
    }
    // cross() is twice the area, so this limit matches the 1e-6 that addConvex() uses for slivers.
    for (const auto& t : triangles)
        if (cross(t[0], t[1], t[2]) > 2e-6f)
            addConvex({t[0], t[1], t[2]});
}

void ShapeBuilder2D::edges(const std::vector<vec2>& points) {
    std::vector<b2Vec2> p;
    for (vec2 v : points) {
        b2Vec2 b = toBody(v);
        if (p.empty() || b2DistanceSquared(b, p.back()) > 4.f * b2_linearSlop * b2_linearSlop)
            p.push_back(b);
    }
    // Points that scaling has brought together were merged above, so a line can end up with a
    // single point and no segment to build.
    if (p.size() < 2) {
        ZEN_LOG_WARN("physics2d", "%s: EdgeCollider2D has no length after scaling; it is not simulated",
                     collider_.object().path().c_str());
        return;
    }
    // Separate two-sided edges: Box2D's chains collide from one side only.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        b2EdgeShape shape;
        shape.SetTwoSided(p[i], p[i + 1]);
        add(shape);
    }
}

} // namespace detail

} // namespace zen
