/*
 * Generates positions, normals, uvs and triangle indices for basic solids, and turns 2D outlines
 * into revolved or extruded meshes. A shape function fills a local Builder with rows of vertices,
 * joins them through grid, quad or tri, and returns done(), which hands over the finished mesh.
 * Facing is settled per triangle against a reference direction, so callers may list corners in
 * either order. Most shapes supply exact normals as they go; lathe and extrude give explicit
 * references instead and have the normals calculated once the triangles exist. Nothing is shared
 * between calls.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace zen::primitives {
namespace {

constexpr float kPi = 3.14159265358979f;
using glm::vec2;
using glm::vec3;

// Builds a mesh; triangles are turned to face the side their reference normal points to, so every
// shape gets the same winding without hand-ordering each one.
struct Builder {
    // Shared from the start, so done() can hand the mesh to the caller without copying its arrays.
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

    // Returns the new vertex's index. The three arrays grow together, so position, normal and uv
    // of one vertex stay at the same index.
    uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh->positions.size() - 1);
    }
    // Stores the triangle so that the cross product of its edges points the reference's way. With
    // a=(0,0,0), b=(1,0,0), c=(0,1,0) the cross product is (0,0,1); a reference of (0,0,-1) gives
    // a dot of -1, so the order becomes a, c, b.
    void tri(uint32_t a, uint32_t b, uint32_t c, vec3 reference) {
        const auto& p = mesh->positions;
        const vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        // This compares a squared length: n is twice the triangle's area long, so the limit is an
        // area of 5e-8.
        if (glm::dot(n, n) < 1e-14f)
            return; // degenerate (a pole): drawing it adds nothing
        if (glm::dot(n, reference) < 0.f)
            std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    // Takes the summed vertex normals as reference, so the normals must be set before the triangle
    // is added. Sides built with zero normals need the overload with an explicit reference.
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& n = mesh->normals;
        tri(a, b, c, n[a] + n[b] + n[c]);
    }
    // The two halves are tested separately. At a pole, where two corners coincide, one half is
    // dropped as degenerate and the other still closes the surface.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { // a b c d around the quad
        tri(a, b, c);
        tri(a, c, d);
    }
    // A (cols+1) x (rows+1) vertex grid, quads between neighbours.
    void grid(uint32_t first, int cols, int rows) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // Rows are cols + 1 vertices wide. With first 0 and cols 2, the cell r=1, c=0
                // starts at 3 and joins 3, 4, 7, 6.
                const uint32_t i0 = first + r * (cols + 1) + c;
                quad(i0, i0 + 1, i0 + cols + 2, i0 + cols + 1);
            }
    }
    // Call it after the last edit: the arrays were filled directly, and the renderer decides by
    // the mesh's version whether to upload.
    std::shared_ptr<Mesh> done() {
        mesh->markChanged();
        return mesh;
    }
};

// A disc cap of a shape about the y axis.
void cap(Builder& b, float radius, float y, int segments, float normalY) {
    // The cap has vertices of its own, even where they coincide with the side's rim, because its
    // normal points along y and the edge must stay sharp.
    const uint32_t centre = b.vertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
    // The rim's first point is repeated at the end, so the fan below can use first + i + 1 without
    // wrapping.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * i / segments;
        b.vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, normalY, 0},
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
        b.tri(centre, first + i, first + i + 1);
}

} // namespace

// Makes 24 vertices, four per face, since a corner needs a different normal on each of its three
// faces.
std::shared_ptr<Mesh> cube(vec3 size) {
    Builder b;
    const vec3 h = size * 0.5f;
    const vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            const vec3 n = axes[axis] * sign;
            const vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    // The index i or j of 0 or 1 becomes -1 or +1 along the face. For size
                    // (2,4,6), the +x face with i=1, j=0 gives (1,1,-1) times (1,2,3), which is
                    // (1,2,-3).
                    const vec3 p = (n + u * (i * 2.f - 1.f) + v * (j * 2.f - 1.f)) * h;
                    b.vertex(p, n, {float(i), float(j)});
                }
            b.grid(first, 1, 1);
        }
    return b.done();
}

// Lays a grid over the six faces of the sharp box, then moves each grid point to the nearest point
// of an inner box and back out by the radius. Flat parts stay in place while edges and corners
// become round.
std::shared_ptr<Mesh> roundedBox(vec3 size, float radius, int segments) {
    const vec3 h = size * 0.5f;
    radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    // With no radius the offsets from the inner box vanish and there would be no direction to take
    // normals from.
    if (radius <= 1e-5f)
        return cube(size);
    const vec3 inner = h - vec3(radius);
    // Per axis: the rounded band gets `segments` steps at each end, the flat middle one step.
    auto coords = [&](float half, float in) {
        std::vector<float> c;
        // Cosine spacing puts the steps closer together towards the box edge. For half 1, in 0.75
        // and two segments it gives -1, -0.927 and -0.75.
        for (int i = 0; i <= segments; ++i)
            c.push_back(-half + (half - in) * (1.f - std::cos(0.5f * kPi * i / segments)));
        // When the radius takes up the whole half side, -in and +in are the same point, so it is
        // not added twice.
        if (in > 1e-5f)
            c.push_back(in);
        for (int i = segments - 1; i >= 0; --i)
            c.push_back(half - (half - in) * (1.f - std::cos(0.5f * kPi * i / segments)));
        return c;
    };
    const std::vector<float> cs[3] = {coords(h.x, inner.x), coords(h.y, inner.y), coords(h.z, inner.z)};
    Builder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
            const auto& us = cs[ua];
            const auto& vs = cs[va];
            for (size_t j = 0; j < vs.size(); ++j)
                for (size_t i = 0; i < us.size(); ++i) {
                    vec3 q(0.f);
                    q[axis] = sign * h[axis];
                    q[ua] = us[i];
                    q[va] = vs[j];
                    // On a unit-half box with radius 0.25, q=(1,0.5,0) clamps to (0.75,0.5,0) and
                    // comes back to itself with normal (1,0,0). The corner (1,1,1) clamps to 0.75
                    // on each axis and ends at about 0.894. Faces share their border coordinates,
                    // so their edges meet.
                    const vec3 c = glm::clamp(q, -inner, inner);
                    vec3 d = q - c;
                    const float len = glm::length(d);
                    const vec3 n = len > 1e-6f ? d / len : vec3(0.f);
                    vec2 uv((us[i] / h[ua]) * 0.5f + 0.5f, (vs[j] / h[va]) * 0.5f + 0.5f);
                    b.vertex(c + n * radius, n, uv);
                }
            b.grid(first, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
        }
    return b.done();
}

// Rows run from pole to pole, with the first column repeated at the end so that u can reach 1
// there instead of jumping back to 0. The defaults give 33 x 21 = 693 vertices.
std::shared_ptr<Mesh> sphere(float radius, int longitude, int latitude) {
    longitude = std::max(3, longitude);
    latitude = std::max(2, latitude);
    Builder b;
    for (int j = 0; j <= latitude; ++j) {
        const float theta = kPi * j / latitude; // from the south pole up
        // Since r and y are the sine and cosine of one angle, n is already unit length and needs
        // no normalising.
        const float y = -std::cos(theta), r = std::sin(theta);
        for (int i = 0; i <= longitude; ++i) {
            const float phi = 2.f * kPi * i / longitude;
            const vec3 n(r * std::cos(phi), y, r * std::sin(phi));
            b.vertex(n * radius, n, {float(i) / longitude, float(j) / latitude});
        }
    }
    b.grid(0, longitude, latitude);
    return b.done();
}

// The wall's normals are horizontal, and the caps bring separate rims, so the shading breaks at
// both edges.
std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    const float h = height * 0.5f;
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * kPi * i / segments;
            const vec3 n(std::cos(a), 0, std::sin(a));
            b.vertex(n * radius + vec3(0, j ? h : -h, 0), n, {float(i) / segments, float(j)});
        }
    b.grid(0, segments, 1);
    cap(b, radius, h, segments, 1.f);
    cap(b, radius, -h, segments, -1.f);
    return b.done();
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // Half the straight part. Radius 0.5 and height 2 give 0.5; a height below twice the radius
    // gives 0, and the shape becomes a sphere.
    const float half = std::max(0.f, height * 0.5f - radius);
    Builder b;
    // Rows from the bottom pole to the top pole; the two equator rows make the straight part.
    int rows = 0;
    for (int part = 0; part < 2; ++part)
        for (int j = 0; j <= rings; ++j) {
            // The lower part sweeps the angle from 0 to a quarter turn and the upper part
            // continues to a half turn. The equator appears in both, so 8 rings make 18 rows and
            // 17 bands.
            const float theta = 0.5f * kPi * (part == 0 ? float(j) / rings : 1.f + float(j) / rings);
            const float y = -std::cos(theta), r = std::sin(theta);
            const float yOff = part == 0 ? -half : half;
            for (int i = 0; i <= segments; ++i) {
                const float phi = 2.f * kPi * i / segments;
                const vec3 n(r * std::cos(phi), y, r * std::sin(phi));
                const vec3 p = n * radius + vec3(0, yOff, 0);
                // v follows height rather than row number, so a texture is not squeezed in the
                // hemispheres relative to the straight part.
                b.vertex(p, n, {float(i) / segments, (p.y + half + radius) / (2.f * (half + radius))});
            }
            ++rows;
        }
    b.grid(0, segments, rows - 1);
    return b.done();
}

std::shared_ptr<Mesh> cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    const float h = height * 0.5f;
    // The side normal's rise per unit outward. Radius 0.5 and height 1 give the direction (1,
    // 0.5), about (0.894, 0.447) once normalised. The floor keeps a zero height from dividing by
    // zero.
    const float slope = radius / std::max(height, 1e-6f);
    // The apex gets one vertex per side so each side keeps its own normal.
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.f * kPi * i / segments, a1 = 2.f * kPi * (i + 1) / segments, am = 0.5f * (a0 + a1);
        auto normalAt = [&](float a) { return glm::normalize(vec3(std::cos(a), slope, std::sin(a))); };
        const uint32_t p0 = b.vertex({radius * std::cos(a0), -h, radius * std::sin(a0)}, normalAt(a0),
                                     {float(i) / segments, 0});
        const uint32_t p1 = b.vertex({radius * std::cos(a1), -h, radius * std::sin(a1)}, normalAt(a1),
                                     {float(i + 1) / segments, 0});
        const uint32_t apex = b.vertex({0, h, 0}, normalAt(am), {(i + 0.5f) / segments, 1});
        b.tri(p0, p1, apex);
    }
    cap(b, radius, -h, segments, -1.f);
    return b.done();
}

std::shared_ptr<Mesh> torus(float radius, float tube, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    Builder b;
    for (int j = 0; j <= sides; ++j) {
        const float v = 2.f * kPi * j / sides;
        for (int i = 0; i <= segments; ++i) {
            const float u = 2.f * kPi * i / segments;
            const vec3 dir(std::cos(u), 0, std::sin(u));
            // n turns around the tube, starting outward from the ring's axis; it is both the
            // normal and the offset from the tube centre.
            const vec3 n = dir * std::cos(v) + vec3(0, std::sin(v), 0);
            b.vertex(dir * radius + n * tube, n, {float(i) / segments, float(j) / sides});
        }
    }
    b.grid(0, segments, sides);
    return b.done();
}

std::shared_ptr<Mesh> plane(vec2 size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Builder b;
    for (int j = 0; j <= subdivisions; ++j)
        for (int i = 0; i <= subdivisions; ++i) {
            const vec2 t(float(i) / subdivisions, float(j) / subdivisions);
            b.vertex({(t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y}, {0, 1, 0}, t);
        }
    b.grid(0, subdivisions, subdivisions);
    return b.done();
}

std::shared_ptr<Mesh> quad(vec2 size) {
    Builder b;
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 1; ++i)
            b.vertex({(i - 0.5f) * size.x, (j - 0.5f) * size.y, 0}, {0, 0, -1}, {float(i), float(j)});
    b.grid(0, 1, 1);
    return b.done();
}

// Turns each outline point into a ring of vertices and joins neighbouring rings. Fewer than two
// points return an empty mesh, not null.
std::shared_ptr<Mesh> lathe(const std::vector<vec2>& outline, int segments, float smoothingAngle) {
    segments = std::max(3, segments);
    Builder b;
    if (outline.size() < 2)
        return b.done();
    float length = 0.f;
    std::vector<float> along{0.f};
    // Distance along the outline becomes v. For (1,0), (1,3), (0,3) the running lengths are 0, 3,
    // 4 and v is 0, 0.75, 1.
    for (size_t k = 1; k < outline.size(); ++k)
        along.push_back(length += glm::length(outline[k] - outline[k - 1]));
    for (size_t k = 0; k < outline.size(); ++k)
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * kPi * i / segments;
            const vec3 dir(std::cos(a), 0, std::sin(a));
            b.vertex(dir * outline[k].x + vec3(0, outline[k].y, 0), dir,
                     {float(i) / segments, length > 0 ? along[k] / length : 0.f});
        }
    const int cols = segments + 1;
    for (size_t k = 0; k + 1 < outline.size(); ++k) {
        const vec2 d = outline[k + 1] - outline[k];
        // An edge going straight up, d=(0,1), gives (1,0), which points away from the axis.
        // Listing the outline top to bottom would turn the surface inside out.
        const vec2 n2(d.y, -d.x); // outward in the (radius, y) plane
        for (int i = 0; i < segments; ++i) {
            const float a = 2.f * kPi * (i + 0.5f) / segments;
            const vec3 ref = vec3(std::cos(a), 0, std::sin(a)) * n2.x + vec3(0, n2.y, 0);
            const uint32_t i0 = static_cast<uint32_t>(k * cols + i);
            b.tri(i0, i0 + 1, i0 + cols + 1, ref);
            b.tri(i0, i0 + cols + 1, i0 + cols, ref);
        }
    }
    auto mesh = b.done();
    // Replaces the purely radial normals stored above, which ignore the outline's slope. It needs
    // the finished triangles.
    mesh->recalculateNormals(smoothingAngle);
    return mesh;
}

// Repeatedly cuts off a convex corner that contains no other ring point. A simple polygon of n
// points gives n - 2 triangles when no corners are flat.
std::vector<uint32_t> triangulate(const std::vector<vec2>& polygon) {
    std::vector<uint32_t> out;
    const size_t n = polygon.size();
    if (n < 3)
        return out;
    float area = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const vec2 a = polygon[i], c = polygon[(i + 1) % n];
        // Sums twice the signed area, positive for counter-clockwise. The unit square from (0,0)
        // through (1,0) gives 0 + 1 + 1 + 0 = 2.
        area += a.x * c.y - c.x * a.y;
    }
    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i)
        ring[i] = static_cast<uint32_t>(area >= 0.f ? i : n - 1 - i); // counter-clockwise order
    // Twice the signed area of a, b, c: positive when the path turns left at b, which in this ring
    // order means a convex corner.
    auto cross2 = [](vec2 a, vec2 b, vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    size_t guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                           ic = ring[(i + 1) % ring.size()];
            const vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (cross2(a, b, c) <= 1e-12f)
                continue; // reflex or flat corner
            bool inside = false;
            for (uint32_t j : ring) {
                if (j == ia || j == ib || j == ic)
                    continue;
                const vec2 p = polygon[j];
                // A point on the triangle's border counts as inside too, so an ear touching
                // another corner is not cut.
                if (cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside)
                continue;
            out.insert(out.end(), {ia, ib, ic});
            // Only the ear's tip leaves the ring; its neighbours stay for later triangles. The
            // scan then restarts, as their angles have changed.
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break; // self-intersecting outline: keep what was clipped
    }
    if (ring.size() == 3)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

std::shared_ptr<Mesh> extrude(const std::vector<vec2>& outline, float depth, float smoothingAngle) {
    Builder b;
    const size_t n = outline.size();
    if (n < 3)
        return b.done();
    const float h = depth * 0.5f;
    vec2 lo = outline[0], hi = outline[0];
    float area = 0.f;
    for (size_t i = 0; i < n; ++i) {
        lo = glm::min(lo, outline[i]);
        hi = glm::max(hi, outline[i]);
        const vec2 a = outline[i], c = outline[(i + 1) % n];
        area += a.x * c.y - c.x * a.y;
    }
    // The floor keeps the cap uvs finite for an outline with no width or no height.
    const vec2 span = glm::max(hi - lo, vec2(1e-6f));
    const std::vector<uint32_t> tris = triangulate(outline);
    for (float side : {-1.f, 1.f}) {
        const uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
        for (const vec2& p : outline)
            b.vertex({p.x, p.y, side * h}, {0, 0, side}, (p - lo) / span);
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            b.tri(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }
    // Sides: two vertices per outline point per row, smoothed below by angle.
    const uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
    float perimeter = 0.f;
    // The extra round closes the wall with a second copy of point 0, whose u is the full perimeter
    // rather than 0.
    for (size_t i = 0; i <= n; ++i) {
        const vec2 p = outline[i % n];
        if (i > 0)
            perimeter += glm::length(p - outline[i - 1]);
        b.vertex({p.x, p.y, -h}, {0, 0, 0}, {perimeter, 0});
        b.vertex({p.x, p.y, h}, {0, 0, 0}, {perimeter, 1});
    }
    for (size_t i = 0; i < n; ++i) {
        const vec2 d = outline[(i + 1) % n] - outline[i];
        // Outward: right of the edge for a counter-clockwise outline, left for clockwise.
        const vec3 ref = area >= 0.f ? vec3(d.y, -d.x, 0) : vec3(-d.y, d.x, 0);
        // a and a + 1 are the back and front vertices of point i, a + 2 and a + 3 those of the
        // next point.
        const uint32_t a = first + static_cast<uint32_t>(2 * i);
        b.tri(a, a + 2, a + 3, ref);
        b.tri(a, a + 3, a + 1, ref);
    }
    // u could hold only a running length until the perimeter was known. Starting at first leaves
    // the cap uvs alone.
    for (size_t i = first; i < b.mesh->uvs.size(); ++i)
        b.mesh->uvs[i].x /= std::max(perimeter, 1e-6f);
    auto mesh = b.done();
    mesh->recalculateNormals(smoothingAngle);
    return mesh;
}

} // namespace zen::primitives
