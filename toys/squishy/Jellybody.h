// Jellybody: every distinct vertex position of a mesh is a small physics particle, sprung to its
// neighbours and to the body's core; the mesh follows the particles, so vertices that share a
// place (a uv seam) move as one and the seam stays closed.
#pragma once

#include "engine/core/Engine.h"
#include "engine/deform/NormalSolver.h"
#include "engine/physics/Rigidbody.h"
#include "toys/squishy/Squishy.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace toys::squishy {

// The pair of a mesh vertex and its place, used while the vertices are grouped.
struct Vector3WithID {
    int id = 0;
    zen::vec3 vertex{0.f};
};

class Jellybody : public Squishy {
public:
    // Joining every pair grows with the square of the count; past this many particles the body is
    // joined along its triangle edges instead, which keeps a step within the frame budget.
    static constexpr int kMaxAllPairsParticles = 48;

    float _spring = 1.f, _damper = 0.02f; // particle-to-particle joints
    std::string _jellyVertex;             // the particle template (it carries a rigid body)
    bool _springsOnTriangles = true;      // false: join every pair (small meshes only)
    float pressureToForce = 0.008f;       // a finger's pressure as a force on the particles

    std::shared_ptr<zen::Mesh> _originalMesh;
    std::vector<zen::Ref<zen::SceneObject>> _jellyVertices;
    std::map<int, std::vector<int>> _jellyVertexToMeshVertex;
    std::set<std::pair<int, int>> _springs;
    std::vector<zen::vec3> _deformedVertices;
    int _distinctVCount = 0, _vCount = 0, _tCount = 0;

    void press(zen::vec3 worldPoint, float pressure) override;
    // The particle each mesh vertex follows.
    [[nodiscard]] const std::vector<int>& particleOfVertex() const { return particleOf_; }

    void onStart() override;
    void onFixedUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void join(int i, int j);
    std::vector<int> particleOf_;
    std::vector<zen::Ref<zen::Rigidbody>> bodies_;
    zen::NormalSolver normals_;
};

} // namespace toys::squishy
