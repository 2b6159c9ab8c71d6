// SoftMesh: a mesh rewritten from a SpringMesh each step, with its normals solved in place and its
// bounds refreshed; the vertex count never changes, so a renderer only re-uploads the vertices.
#pragma once

#include "engine/deform/NormalSolver.h"
#include "engine/deform/SpringMesh.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace zen {

class SoftMesh {
public:
    SoftMesh() = default;
    // The mesh this rewrites, its present vertices the rest places: give each body its own copy.
    explicit SoftMesh(std::shared_ptr<Mesh> mesh);

    float smoothingAngle = 60.f; // degrees; creases sharper than this stay hard
    SpringMesh springs;

    // Steps the springs and writes the result.
    void step(float dt, float bounciness, float stiffness);
    // The springs' positions into the mesh, normals solved, bounds and GPU copy refreshed.
    void write();
    [[nodiscard]] const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

private:
    std::shared_ptr<Mesh> mesh_;
    NormalSolver normals_;
};

} // namespace zen
