// MeshRaycast: where a ray meets a mesh's triangles: the triangle, its barycentric point and the
// texture coordinate there, which is what a brush needs to paint a model under the finger.
#pragma once

#include "engine/core/Ray.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <limits>
#include <optional>

namespace zen {

struct MeshHit {
    float distance = 0.f;       // world units along the ray
    glm::vec3 point{0.f};       // world
    glm::vec3 normal{0.f};      // world, the triangle's face normal
    int triangle = -1;          // index into the mesh's triangles (indices / 3)
    glm::vec3 barycentric{0.f}; // weights of the triangle's three corners
    glm::vec2 uv{0.f};          // interpolated texture coordinate (zero when the mesh has none)
};

// The nearest front-facing triangle the ray meets within maxDistance (both faces with twoSided).
// `localToWorld` places the mesh; scaled and rotated objects are fine.
[[nodiscard]] std::optional<MeshHit> raycastMesh(const Mesh& mesh, const glm::mat4& localToWorld,
                                                 const Ray& ray,
                                                 float maxDistance = std::numeric_limits<float>::infinity(),
                                                 bool twoSided = false);

} // namespace zen
