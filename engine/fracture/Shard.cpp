/*
 * Makes the geometry of single shards, each a mesh plus a set of hull points, both stored relative
 * to the shard's own centre. That centre is kept beside them, so placing the shard there puts it
 * back where it was cut from. One path extrudes a flat polygon into a closed prism; the other cuts
 * a mesh into runs of consecutive triangles and gives each a back side. A signed volume measure
 * for closed meshes completes the set.
 */
#include "engine/fracture/Shard.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace zen {

namespace {

// Winds the triangle so that its front (cross(b - a, c - a)) faces `outward`.
void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, outward) < 0.f)
        std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return uint32_t(m.positions.size() - 1);
}

} // namespace

Shard prismShard(const Polygon2& polygon, float depth) {
    Shard s;
    s.mesh = std::make_shared<Mesh>();
    const size_t n = polygon.size();
    // Too few corners give a shard with an empty mesh, not a null one, and no hull points.
    if (n < 3)
        return s;
    const glm::vec2 c = polygonCentroid(polygon);
    s.center = glm::vec3(c, 0.f);
    const float h = 0.5f * std::max(depth, 0.f);
    Mesh& m = *s.mesh;
    // Two caps of n vertices and n walls of 4 make 6n. The caps take n - 2 triangles each and the
    // walls 2 each, 4n - 4 in all: a square needs 24 vertices and 12 triangles.
    m.positions.reserve(6 * n);
    m.normals.reserve(6 * n);
    m.uvs.reserve(6 * n);
    m.indices.reserve(3 * (4 * n - 4));
    auto at = [&](size_t i, float z) { return glm::vec3(polygon[i] - c, z); };

    // Caps: fans from the first corner; a cell is convex, so the fan covers it exactly.
    for (float side : {-1.f, 1.f}) {
        const glm::vec3 normal(0.f, 0.f, side);
        const uint32_t first = uint32_t(m.positions.size());
        // The uv is the corner before centring, so a texture runs on unbroken from one cell to its
        // neighbour.
        for (size_t i = 0; i < n; ++i)
            addVertex(m, at(i, side * h), normal, polygon[i]);
        for (uint32_t j = 1; j + 1 < n; ++j)
            addTriangle(m, first, first + j, first + j + 1, normal);
    }
    // Side walls, four corners each so the edges stay hard.
    const bool ccw = polygonArea(polygon) > 0.f;
    for (size_t i = 0; i < n; ++i) {
        const size_t k = (i + 1) % n;
        const glm::vec2 e = polygon[k] - polygon[i];
        // The edge is turned a quarter to point out of the polygon, the direction depending on the
        // winding. On a counterclockwise square the bottom edge (1, 0) gives (0, -1), which is
        // down and outwards.
        const glm::vec3 normal = glm::normalize(glm::vec3(ccw ? e.y : -e.y, ccw ? -e.x : e.x, 0.f));
        const float len = glm::length(e);
        const uint32_t a = addVertex(m, at(i, -h), normal, {0.f, 0.f});
        const uint32_t b = addVertex(m, at(k, -h), normal, {len, 0.f});
        const uint32_t d = addVertex(m, at(k, h), normal, {len, 2.f * h});
        const uint32_t e2 = addVertex(m, at(i, h), normal, {0.f, 2.f * h});
        addTriangle(m, a, b, d, normal);
        addTriangle(m, a, d, e2, normal);
    }
    // Each corner appears at both depths; the points are the prism's own corners without the
    // copies made for hard edges.
    s.hull.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        s.hull.push_back(at(i, -h));
        s.hull.push_back(at(i, h));
    }
    m.markChanged();
    return s;
}

std::vector<Shard> splitTriangles(const Mesh& pane, int trianglesPerShard, glm::vec3 scale, float thickness) {
    // Zero would divide by zero in the reserve and never advance the loop, and a negative count
    // would wrap when cast to size_t.
    if (trianglesPerShard < 1) {
        ZEN_LOG_WARN("fracture", "%d triangles per shard rejected (expected 1 or more); using 1",
                     trianglesPerShard);
        trianglesPerShard = 1;
    }
    std::string why;
    if (!pane.valid(&why)) {
        ZEN_LOG_WARN("fracture", "pane mesh rejected: %s", why.c_str());
        return {};
    }
    const size_t triangles = pane.triangleCount();
    const size_t per = size_t(trianglesPerShard);
    const bool hasNormals = pane.normals.size() == pane.positions.size();
    const bool hasUvs = pane.uvs.size() == pane.positions.size();
    std::vector<Shard> out;
    // Rounds up, since the last run may be short: 10 triangles at 4 per shard give runs of 4, 4
    // and 2.
    out.reserve((triangles + per - 1) / per);
    for (size_t first = 0; first < triangles; first += per) {
        const size_t count = std::min(per, triangles - first);
        Shard s;
        s.mesh = std::make_shared<Mesh>();
        Mesh& m = *s.mesh;
        // Area-weighted middle of the run.
        glm::vec3 sum(0.f);
        float area = 0.f;
        glm::vec3 mean(0.f);
        for (size_t t = first; t < first + count; ++t) {
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = pane.positions[pane.indices[3 * t + k]] * scale;
            // This is twice the triangle's area, but the factor cancels in sum / area. Areas 1 and
            // 3 with middles at x = 0 and x = 4 weigh 2 and 6, giving 24 / 8 = 3.
            const float a = glm::length(glm::cross(p[1] - p[0], p[2] - p[0]));
            sum += a * (p[0] + p[1] + p[2]) / 3.f;
            area += a;
            mean += (p[0] + p[1] + p[2]) / 3.f;
        }
        // A run of slivers with no area to weigh by falls back to the plain average of their
        // middles, avoiding a division by nearly zero.
        s.center = area > 1e-20f ? sum / area : mean / float(count);
        for (size_t t = first; t < first + count; ++t) {
            uint32_t v[3];
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = pane.indices[3 * t + k];
                p[k] = pane.positions[v[k]] * scale - s.center;
            }
            glm::vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
            // A degenerate triangle has no direction to normalize, so it takes -z; the hull
            // offsets below need a unit vector.
            face = glm::dot(face, face) > 1e-30f ? glm::normalize(face) : glm::vec3(0.f, 0.f, -1.f);
            // The front keeps the pane's own shading; the back is its mirror, wound the other way.
            for (float side : {1.f, -1.f}) {
                // Each triangle gets 6 vertices of its own, 3 a side, because the two sides need
                // opposite normals at the same positions.
                const uint32_t base = uint32_t(m.positions.size());
                for (int k = 0; k < 3; ++k) {
                    glm::vec3 n = hasNormals ? pane.normals[v[k]] : face;
                    if (glm::dot(n, face) < 0.f)
                        n = -n; // a normal authored against the winding would light both sides alike
                    addVertex(m, p[k], side * n, hasUvs ? pane.uvs[v[k]] : glm::vec2(0.f));
                }
                if (side > 0.f)
                    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
                else
                    m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
            }
            // Flat triangles would give a hull with no volume, so every corner is moved half the
            // thickness to either side of the face. Corners shared within a run are repeated.
            for (int k = 0; k < 3; ++k) {
                s.hull.push_back(p[k] - face * (0.5f * thickness));
                s.hull.push_back(p[k] + face * (0.5f * thickness));
            }
        }
        m.markChanged();
        out.push_back(std::move(s));
    }
    return out;
}

// Sums the signed volumes of the tetrahedra from the origin to each triangle, so the mesh must be
// closed for the parts outside it to cancel. Outward winding gives a positive result and inward a
// negative one. Doubles limit the rounding loss when large terms cancel, as they do for a mesh far
// from the origin.
float meshVolume(const Mesh& mesh) {
    double v = 0.0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::dvec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                         c = mesh.positions[mesh.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c));
    }
    return float(v / 6.0);
}

} // namespace zen
