// Shard meshes: closed prisms from 2D cells, double-sided pieces cut from a pane's triangles. Every
// shard's vertices are centred on the shard, so a body spins about its own middle; `center` says where
// that middle sits in the source's space.
#pragma once

#include "engine/fracture/Voronoi.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace zen {

struct Shard {
    std::shared_ptr<Mesh> mesh;
    std::vector<glm::vec3> hull; // points of the convex collider, in the mesh's space
    glm::vec3 center{0.f};       // where the mesh's origin sits in the source's space
};

// A prism of the convex polygon (in the xy plane) from z = -depth/2 to +depth/2, flat shaded. The
// face at -depth/2 looks at a default camera and carries the corners' xy as its uvs.
[[nodiscard]] Shard prismShard(const Polygon2& polygon, float depth);

// The pane's triangles in runs of `trianglesPerShard` (the last run may be shorter), each run one
// shard lit on both sides; positions are multiplied by `scale` first. The colliders get `thickness`.
// A run length below one is taken as one, with a warning.
[[nodiscard]] std::vector<Shard> splitTriangles(const Mesh& pane, int trianglesPerShard,
                                                glm::vec3 scale = glm::vec3(1.f), float thickness = 0.01f);

// The volume a closed, outward-wound mesh encloses (divergence theorem).
[[nodiscard]] float meshVolume(const Mesh& mesh);

} // namespace zen
