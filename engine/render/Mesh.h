// Mesh: triangles with per-vertex normals, uvs and colours, editable at run time, with morph targets.
// Renderers hold a std::shared_ptr<Mesh>; the GPU copy is refreshed whenever version() changes.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct Bounds {
    glm::vec3 min{0.f}, max{0.f};
    [[nodiscard]] glm::vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] glm::vec3 size() const { return max - min; }
};

// Offsets added to the base mesh, scaled by a renderer's blend weight (0..1, more extrapolates).
struct MorphTarget {
    std::string name;
    std::vector<glm::vec3> positionDeltas; // one per vertex
    std::vector<glm::vec3> normalDeltas;   // empty: normals are left as they are
};

namespace detail {
struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    uint32_t generation = 0; // of the context the names belong to
    uint32_t indexCount = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
};
} // namespace detail

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // empty: recomputed (smooth) on upload
    std::vector<glm::vec2> uvs;     // empty: zeros
    std::vector<glm::vec4> colors;  // empty: white; multiplied with the material colour
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)
    std::vector<MorphTarget> morphTargets;

    [[nodiscard]] size_t vertexCount() const { return positions.size(); }
    [[nodiscard]] size_t triangleCount() const { return indices.size() / 3; }

    // Call after editing the arrays so renderers upload the new data.
    void markChanged() { version_ = nextVersion(); }
    // Unique across every mesh of the process: a mesh and its version name one content for good,
    // even when a new mesh takes a freed one's address.
    [[nodiscard]] uint64_t version() const { return version_; }

    // Vertices whose faces meet at more than `smoothingAngle` degrees get split so the edge stays
    // hard; 180 smooths everything. Uvs, colours and morph targets follow the split.
    void recalculateNormals(float smoothingAngle = 60.f);
    [[nodiscard]] Bounds bounds() const;
    // Indices in range, a multiple of three, attribute arrays empty or one per vertex.
    [[nodiscard]] bool valid(std::string* why = nullptr) const;
    [[nodiscard]] int findMorphTarget(const std::string& name) const;

    // Appends `other` moved by `offset` (for building compound shapes).
    void append(const Mesh& other, glm::vec3 offset = glm::vec3(0.f));

    // Base mesh plus each target times its weight; normals renormalised.
    void applyMorph(const std::vector<float>& weights, std::vector<glm::vec3>& outPositions,
                    std::vector<glm::vec3>& outNormals) const;

    // Owned by the renderer; freed through its queue when the mesh dies.
    mutable detail::GpuMesh gpu;

private:
    static uint64_t nextVersion();
    uint64_t version_ = nextVersion();
    mutable Bounds bounds_;
    mutable uint64_t boundsVersion_ = 0; // renderers ask every frame; recomputed only after a change
};

} // namespace zen
