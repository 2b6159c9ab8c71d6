/*
 * Steps the springs, copies their positions into the mesh and solves the normals from them, with
 * the constructor's mesh as the rest pose.
 */
#include "engine/deform/SoftMesh.h"

namespace zen {

SoftMesh::SoftMesh(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {
    if (!mesh_)
        return;
    springs.reset(mesh_->positions);
    normals_.rebuild(*mesh_);
}

void SoftMesh::step(float dt, float bounciness, float stiffness) {
    springs.step(dt, bounciness, stiffness);
    write();
}

void SoftMesh::write() {
    // Also skips springs reset to another vertex count.
    if (!mesh_ || mesh_->positions.size() != springs.size())
        return;
    mesh_->positions = springs.positions();
    normals_.solve(*mesh_, smoothingAngle); // marks the mesh changed, which refreshes its bounds
}

} // namespace zen
