/*
 * Finds the nearest triangle of a mesh that a world ray crosses. The ray is carried into the
 * mesh's local space, so no vertex has to be transformed. A bounds test turns away rays that miss,
 * then the triangles are tried in turn, each hit shrinking the distance the next one must beat.
 * Only the winner gets a world point, a normal and a texture coordinate.
 */
#include "engine/paint/MeshRaycast.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

// Slab test in the mesh's space: most rays that miss leave without touching a triangle.
bool hitsBox(const Bounds& b, glm::vec3 origin, glm::vec3 dir) {
    // Starting at 0 rejects a box wholly behind the origin, while an origin inside the box still
    // passes.
    float t0 = 0.f, t1 = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        const float lo = b.min[a] - 1e-4f, hi = b.max[a] + 1e-4f;
        // Parallel to this pair of planes, where dividing could give NaN: the ray can only pass if
        // it already runs between them.
        if (std::abs(dir[a]) < 1e-12f) {
            if (origin[a] < lo || origin[a] > hi)
                return false;
            continue;
        }
        float n = (lo - origin[a]) / dir[a], f = (hi - origin[a]) / dir[a];
        if (n > f)
            std::swap(n, f);
        // The box is met only where all three slabs overlap: entered at 2 and 5 but left at 4 and
        // 9 gives t0 = 5, t1 = 4, a miss.
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

std::optional<MeshHit> raycastMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Ray& ray,
                                   float maxDistance, bool twoSided) {
    if (mesh.positions.empty() || mesh.indices.size() < 3)
        return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(localToWorld);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.f));
    // Not normalised: the local parameter t is then a world distance along the unit world direction.
    const glm::vec3 dir = glm::vec3(toLocal * glm::vec4(ray.direction, 0.f));
    if (!hitsBox(mesh.bounds(), origin, dir))
        return std::nullopt;
    const size_t n = mesh.positions.size();
    float best = maxDistance;
    int bestTri = -1;
    float bestU = 0.f, bestV = 0.f;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        if (i0 >= n || i1 >= n || i2 >= n)
            continue;
        const glm::vec3 a = mesh.positions[i0], e1 = mesh.positions[i1] - a, e2 = mesh.positions[i2] - a;
        // Möller-Trumbore. Front faces are clockwise seen from the front: (e1 x e2) points out, so a
        // ray meets a front face against that normal.
        const glm::vec3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        // The ray lies along the triangle's plane, or the triangle has no area; 1 / det would blow
        // up.
        if (std::abs(det) < 1e-12f)
            continue;
        if (!twoSided && glm::dot(glm::cross(e1, e2), dir) >= 0.f)
            continue;
        const float inv = 1.f / det;
        const glm::vec3 s = origin - a;
        const float u = glm::dot(s, p) * inv;
        if (u < 0.f || u > 1.f)
            continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) * inv;
        if (v < 0.f || u + v > 1.f)
            continue;
        const float dist = glm::dot(e2, q) * inv;
        // Strictly nearer only: of two triangles at the same distance the earlier one stays, and a
        // hit at exactly maxDistance does not count.
        if (dist < 0.f || dist >= best)
            continue;
        best = dist;
        bestTri = static_cast<int>(t / 3);
        bestU = u;
        bestV = v;
    }
    if (bestTri < 0)
        return std::nullopt;
    MeshHit hit;
    hit.triangle = bestTri;
    hit.distance = best;
    hit.point = ray.origin + ray.direction * best;
    // u and v weigh the second and third corners, the first takes the rest: u = 0.2, v = 0.3 gives
    // (0.5, 0.2, 0.3).
    hit.barycentric = glm::vec3(1.f - bestU - bestV, bestU, bestV);
    const uint32_t* idx = &mesh.indices[static_cast<size_t>(bestTri) * 3];
    const glm::vec3 a = mesh.positions[idx[0]], b = mesh.positions[idx[1]], c = mesh.positions[idx[2]];
    const glm::vec3 faceLocal = glm::cross(b - a, c - a);
    // The inverse transpose keeps the normal perpendicular to the face under uneven scale, where
    // localToWorld itself would tilt it.
    hit.normal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(localToWorld))) * faceLocal);
    if (mesh.uvs.size() == n)
        hit.uv = mesh.uvs[idx[0]] * hit.barycentric.x + mesh.uvs[idx[1]] * hit.barycentric.y +
                 mesh.uvs[idx[2]] * hit.barycentric.z;
    return hit;
}

} // namespace zen
