// Cuts a closed convex mesh by planes into closed pieces, capping every cut, for items that are
// authored whole and must fall apart.
#pragma once

#include "engine/core/Random.h"
#include "engine/fracture/Shard.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <vector>

namespace zen {

struct ConvexHalves {
    Mesh below; // the side `normal` points away from; empty when the plane misses it
    Mesh above;
};

// Flat-shaded halves; the caps take `capUv` as their uvs so a material can tell the inside apart.
[[nodiscard]] ConvexHalves splitConvex(const Mesh& mesh, glm::vec3 planePoint, glm::vec3 planeNormal,
                                       glm::vec2 capUv = glm::vec2(0.f));

// Splits the biggest piece through its middle along a random plane until there are `pieces` pieces
// (or no cut divides any more); positions multiplied by `scale` first.
[[nodiscard]] std::vector<Shard> breakConvex(const Mesh& mesh, int pieces, RandomStream& rng,
                                             glm::vec3 scale = glm::vec3(1.f));

} // namespace zen
