#include "engine/fracture/ConvexSplit.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace zen {

namespace {

using Key = std::tuple<float, float, float>;

constexpr float kOnPlane = 1e-5f; // metres

Key keyOf(glm::vec3 p) {
    return {p.x, p.y, p.z};
}

// Both triangles of an edge must cut it at the very same point, or the halves would not close:
// the point is computed from the endpoints in one fixed order.
glm::vec3 cutPoint(glm::vec3 a, float da, glm::vec3 b, float db) {
    if (keyOf(b) < keyOf(a)) {
        std::swap(a, b);
        std::swap(da, db);
    }
    return a + (b - a) * (da / (da - db));
}

struct Half {
    Mesh& mesh;
    std::vector<glm::vec3> cut; // points on the plane, for the cap
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-24f)
            return;
        const glm::vec3 nn = glm::normalize(n);
        const uint32_t base = uint32_t(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), {a, b, c});
        mesh.normals.insert(mesh.normals.end(), {nn, nn, nn});
        mesh.uvs.insert(mesh.uvs.end(), {ua, ub, uc});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
};

// Clips one triangle to the side d <= 0 (d already signed so), noting cut points.
void clipTriangle(Half& half, const glm::vec3 p[3], const float d[3], const glm::vec2 uv[3]) {
    glm::vec3 poly[4];
    glm::vec2 puv[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const int k = (i + 1) % 3;
        if (d[i] <= 0.f) {
            poly[count] = p[i];
            puv[count++] = uv[i];
            if (d[i] == 0.f)
                half.cut.push_back(p[i]);
        }
        if ((d[i] < 0.f && d[k] > 0.f) || (d[i] > 0.f && d[k] < 0.f)) {
            const glm::vec3 q = cutPoint(p[i], d[i], p[k], d[k]);
            const float t = glm::length(q - p[i]) / std::max(glm::length(p[k] - p[i]), 1e-30f);
            poly[count] = q;
            puv[count++] = uv[i] + (uv[k] - uv[i]) * t;
            half.cut.push_back(q);
        }
    }
    for (int j = 1; j + 1 < count; ++j)
        half.triangle(poly[0], poly[j], poly[j + 1], puv[0], puv[j], puv[j + 1]);
}

// The cut of a convex mesh is one convex polygon: its points sorted about their middle, fanned from
// that middle so points on one line leave no sliver.
void addCap(Half& half, glm::vec3 outward, glm::vec2 capUv) {
    auto& pts = half.cut;
    std::sort(pts.begin(), pts.end(), [](glm::vec3 a, glm::vec3 b) { return keyOf(a) < keyOf(b); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3)
        return;
    glm::vec3 mid(0.f);
    for (glm::vec3 q : pts)
        mid += q;
    mid /= float(pts.size());
    const glm::vec3 u = glm::normalize(std::fabs(outward.x) < 0.9f ? glm::cross(outward, glm::vec3(1, 0, 0))
                                                                   : glm::cross(outward, glm::vec3(0, 1, 0)));
    const glm::vec3 v = glm::cross(outward, u);
    std::vector<std::pair<float, glm::vec3>> around;
    around.reserve(pts.size());
    for (glm::vec3 q : pts)
        around.emplace_back(std::atan2(glm::dot(q - mid, v), glm::dot(q - mid, u)), q);
    std::sort(around.begin(), around.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A seam's twin corners differ in the last bits, so their cut points do too: keep one.
    std::vector<std::pair<float, glm::vec3>> kept;
    for (const auto& q : around)
        if (kept.empty() || glm::length(q.second - kept.back().second) > kOnPlane)
            kept.push_back(q);
    while (kept.size() > 1 && glm::length(kept.front().second - kept.back().second) <= kOnPlane)
        kept.pop_back();
    around = std::move(kept);
    if (around.size() < 3)
        return;
    for (size_t i = 0; i < around.size(); ++i) {
        glm::vec3 a = mid, b = around[i].second, c = around[(i + 1) % around.size()].second;
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.f)
            std::swap(b, c);
        const uint32_t base = uint32_t(half.mesh.positions.size());
        half.mesh.positions.insert(half.mesh.positions.end(), {a, b, c});
        half.mesh.normals.insert(half.mesh.normals.end(), {outward, outward, outward});
        half.mesh.uvs.insert(half.mesh.uvs.end(), {capUv, capUv, capUv});
        half.mesh.indices.insert(half.mesh.indices.end(), {base, base + 1, base + 2});
    }
}

glm::vec3 meanPoint(const Mesh& m) {
    glm::vec3 sum(0.f);
    for (glm::vec3 p : m.positions)
        sum += p;
    return m.positions.empty() ? sum : sum / float(m.positions.size());
}

float extent(const Mesh& m) {
    const Bounds b = m.bounds();
    return glm::length(b.size());
}

// The hull needs only the corners: points where three or more faces meet. Fan middles and points
// along an edge add nothing to the shape but cost every support query of the collider.
std::vector<glm::vec3> cornerPoints(const Mesh& m) {
    std::map<Key, std::vector<glm::vec3>> faces; // distinct face normals at each point
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-24f)
            continue;
        const glm::vec3 nn = glm::normalize(n);
        for (glm::vec3 p : {a, b, c}) {
            auto& list = faces[keyOf(p)];
            if (list.size() < 3 && std::none_of(list.begin(), list.end(),
                                                [&](glm::vec3 q) { return glm::dot(q, nn) > 0.9999f; }))
                list.push_back(nn);
        }
    }
    std::vector<glm::vec3> out;
    for (const auto& [key, normals] : faces)
        if (normals.size() >= 3)
            out.emplace_back(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    if (out.size() < 4) { // a smooth or odd input: every point, once
        out = m.positions;
        std::sort(out.begin(), out.end(), [](glm::vec3 a, glm::vec3 b) { return keyOf(a) < keyOf(b); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    return out;
}

} // namespace

ConvexHalves splitConvex(const Mesh& mesh, glm::vec3 planePoint, glm::vec3 planeNormal, glm::vec2 capUv) {
    ConvexHalves out;
    if (glm::dot(planeNormal, planeNormal) < 1e-20f) {
        ZEN_LOG_WARN("fracture", "a cut with a zero plane normal rejected; the mesh stays whole");
        out.below = mesh;
        return out;
    }
    const glm::vec3 n = glm::normalize(planeNormal);
    Half below{out.below, {}}, above{out.above, {}};
    const bool hasUvs = mesh.uvs.size() == mesh.positions.size();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 p[3];
        glm::vec2 uv[3];
        float d[3], negated[3];
        for (int k = 0; k < 3; ++k) {
            const uint32_t i = mesh.indices[t + k];
            p[k] = mesh.positions[i];
            uv[k] = hasUvs ? mesh.uvs[i] : glm::vec2(0.f);
            d[k] = glm::dot(p[k] - planePoint, n);
            // A corner a hair off the plane would be cut twice, a hair apart, leaving slivers.
            if (std::fabs(d[k]) < kOnPlane)
                d[k] = 0.f;
            negated[k] = -d[k];
        }
        clipTriangle(below, p, d, uv);
        clipTriangle(above, p, negated, uv);
    }
    addCap(below, n, capUv);
    addCap(above, -n, capUv);
    out.below.markChanged();
    out.above.markChanged();
    return out;
}

std::vector<Shard> breakConvex(const Mesh& mesh, int pieces, RandomStream& rng, glm::vec3 scale) {
    std::vector<Mesh> parts(1, mesh);
    for (glm::vec3& p : parts[0].positions)
        p *= scale;
    parts[0].normals.clear();
    for (int tries = 0; int(parts.size()) < pieces && tries < 4 * pieces; ++tries) {
        size_t biggest = 0;
        for (size_t i = 1; i < parts.size(); ++i)
            if (extent(parts[i]) > extent(parts[biggest]))
                biggest = i;
        glm::vec3 normal(rng.range(-1.f, 1.f), rng.range(-1.f, 1.f), rng.range(-1.f, 1.f));
        if (glm::dot(normal, normal) < 1e-4f)
            continue;
        ConvexHalves halves = splitConvex(parts[biggest], meanPoint(parts[biggest]), normal);
        if (halves.below.indices.empty() || halves.above.indices.empty())
            continue;
        parts[biggest] = std::move(halves.below);
        parts.push_back(std::move(halves.above));
    }
    std::vector<Shard> out;
    out.reserve(parts.size());
    for (Mesh& m : parts) {
        Shard s;
        s.center = meanPoint(m);
        for (glm::vec3& p : m.positions)
            p -= s.center;
        if (m.normals.size() != m.positions.size())
            m.normals.clear(); // the whole input had no cut: smooth normals on upload
        s.hull = cornerPoints(m);
        m.markChanged();
        s.mesh = std::make_shared<Mesh>(std::move(m));
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace zen
