#include "engine/fracture/PaneMesh.h"

#include "engine/core/Math.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zen {

namespace {

// How far a ray from `from` (inside the rectangle) runs before it leaves it.
float toEdge(glm::vec2 from, glm::vec2 dir, glm::vec2 half) {
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(dir[axis]) < 1e-9f)
            continue;
        const float wall = dir[axis] > 0.f ? half[axis] : -half[axis];
        t = std::min(t, (wall - from[axis]) / dir[axis]);
    }
    return t;
}

} // namespace

std::shared_ptr<Mesh> crackFanPane(RandomStream& rng, glm::vec2 size, glm::vec2 impact, int spokes,
                                   int rings) {
    auto mesh = std::make_shared<Mesh>();
    spokes = std::clamp(spokes, 4, 256);
    rings = std::clamp(rings, 1, 16);
    const glm::vec2 half = 0.5f * glm::abs(size);
    impact = glm::clamp(impact, -0.95f * half, 0.95f * half);
    auto vertex = [&](glm::vec2 p) {
        mesh->positions.emplace_back(p, 0.f);
        mesh->normals.emplace_back(0.f, 0.f, -1.f);
        mesh->uvs.push_back((p + half) / (2.f * half));
        return uint32_t(mesh->positions.size() - 1);
    };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) { // wound to face -z
        const auto& p = mesh->positions;
        if (glm::cross(p[b] - p[a], p[c] - p[a]).z > 0.f)
            std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    const uint32_t centre = vertex(impact);
    // Four spokes run to the corners, so the outer ring is the pane's own outline and no corner is
    // lost; the others share the four arcs between them by the arcs' sizes.
    std::vector<float> corners;
    for (glm::vec2 c : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y), glm::vec2(-half.x, -half.y),
                        glm::vec2(half.x, -half.y)}) {
        const float a = std::atan2(c.y - impact.y, c.x - impact.x);
        corners.push_back(a < 0.f ? a + 2.f * kPi : a);
    }
    std::sort(corners.begin(), corners.end());
    std::vector<float> angles = corners;
    int left = spokes - 4;
    for (int k = 0; k < 4; ++k) {
        const float from = corners[size_t(k)];
        const float arc = (k == 3 ? corners[0] + 2.f * kPi : corners[size_t(k) + 1]) - from;
        const int here =
            k == 3 ? left : std::min(left, int(std::lround(arc / (2.f * kPi) * float(spokes - 4))));
        left -= here;
        for (int i = 0; i < here; ++i)
            angles.push_back(from + arc * (float(i + 1) + rng.range(-0.3f, 0.3f)) / float(here + 1));
    }
    for (float& a : angles)
        a = a >= 2.f * kPi ? a - 2.f * kPi : a;
    std::sort(angles.begin(), angles.end());
    // ring[r][s]: where spoke s crosses ring r; the last ring lies on the pane's edge.
    std::vector<std::vector<uint32_t>> ring(size_t(rings), std::vector<uint32_t>(size_t(spokes), 0u));
    for (int s = 0; s < spokes; ++s) {
        const glm::vec2 dir(std::cos(angles[size_t(s)]), std::sin(angles[size_t(s)]));
        const float reach = toEdge(impact, dir, half);
        for (int r = 0; r < rings; ++r) {
            float t = float(r + 1) / float(rings);
            if (r + 1 < rings)
                t = std::pow(t, 1.3f) + rng.range(-0.12f, 0.12f) / float(rings); // finer near the hit
            ring[size_t(r)][size_t(s)] = vertex(impact + dir * (reach * t));
        }
    }
    for (int s = 0; s < spokes; ++s)
        tri(centre, ring[0][size_t(s)], ring[0][size_t((s + 1) % spokes)]);
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < spokes; ++s) {
            const size_t k = size_t((s + 1) % spokes);
            const uint32_t a = ring[size_t(r - 1)][size_t(s)], b = ring[size_t(r - 1)][k];
            const uint32_t c = ring[size_t(r)][k], d = ring[size_t(r)][size_t(s)];
            tri(a, d, c);
            tri(a, c, b);
        }
    mesh->markChanged();
    return mesh;
}

} // namespace zen
