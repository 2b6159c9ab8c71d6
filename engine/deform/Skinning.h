// Skinning: a rigged body's mesh bent by its bones on the CPU (linear blend, up to four bones a vertex).
#pragma once

#include "engine/render/Mesh.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct BoneWeights {
    glm::uvec4 bones{0u};
    glm::vec4 weights{1.f, 0.f, 0.f, 0.f}; // sum to 1
};

struct Skin {
    std::vector<BoneWeights> vertices; // one per mesh vertex
    // Per bone: mesh space to the bone's space in the bind pose (the inverse of its bind matrix).
    std::vector<glm::mat4> inverseBind;

    [[nodiscard]] size_t boneCount() const { return inverseBind.size(); }
    // One entry per vertex, bone indices in range, weights that are not all zero.
    [[nodiscard]] bool valid(const Mesh& bindMesh, std::string* why = nullptr) const;
};

// Weights for bones placed at `boneBind` (bone space to mesh space, bind pose): each vertex follows
// its nearest bones by distance to their origins, the nearest two blended by inverse distance
// raised to `sharpness`, so a body bends smoothly between two bones. For procedural rigs.
[[nodiscard]] Skin skinFromBones(const Mesh& bindMesh, const std::vector<glm::mat4>& boneBind,
                                 float sharpness = 4.f);

// Writes bindMesh's positions and normals, moved by the bones' present matrices (bone space to mesh
// space), into `out`; out keeps its other arrays, sized as bindMesh. False (out untouched) when the
// skin or the bone count does not fit the mesh.
// Per-bone matrices kept between calls, so skinning every frame does not allocate.
struct SkinScratch {
    std::vector<glm::mat4> joint;
    std::vector<glm::mat3> jointNormal;
};
bool skinMesh(const Mesh& bindMesh, const Skin& skin, const std::vector<glm::mat4>& boneToMesh, Mesh& out,
              SkinScratch* scratch = nullptr);

} // namespace zen
