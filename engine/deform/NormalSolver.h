// NormalSolver: vertex normals with a smoothing angle, written in place. Unlike
// Mesh::recalculateNormals it never splits a vertex, so a mesh rewritten every step keeps its
// vertex count, its indices and every buffer sized to them.
#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace zen {

class NormalSolver {
public:
    NormalSolver() = default;
    // Groups the mesh's triangle corners by vertex position (rounded to 1e-5) as they stand now.
    // Built from the rest pose, the groups keep a uv seam smooth however far its two sides move.
    explicit NormalSolver(const Mesh& mesh);
    void rebuild(const Mesh& mesh);

    // A corner's normal is the normalised sum of the unit normals of the triangles in its group that
    // lie within `smoothingAngle` degrees of its own; a vertex gets the normalised sum of its corners'
    // normals (the same vector where the surface is smooth). A corner of a triangle with no area
    // takes its whole group. Nearly zero sums stay zero; a vertex no triangle uses keeps its normal. Needs
    // the mesh the groups were built from (fits); only the normals change, and markChanged is called.
    void solve(Mesh& mesh, float smoothingAngle);
    // Same vertex and index counts as the mesh the groups came from.
    [[nodiscard]] bool fits(const Mesh& mesh) const;
    [[nodiscard]] size_t groupCount() const { return groupStart_.empty() ? 0 : groupStart_.size() - 1; }

    // One call: groups the mesh as it stands and solves it.
    static void RecalculateNormals(Mesh& mesh, float angle);

private:
    size_t vertexCount_ = 0;
    std::vector<uint32_t> indices_;    // the topology the groups describe
    std::vector<uint32_t> groupStart_; // corners of group g: groupCorners_[groupStart_[g] .. [g + 1])
    std::vector<uint32_t> groupCorners_;
    std::vector<bool> referenced_; // vertices some triangle uses; the others keep their normals
    // Scratch kept between solves so a step does not allocate.
    std::vector<glm::vec3> faceNormals_, sums_;
};

} // namespace zen
