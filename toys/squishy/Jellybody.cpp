/*
 * Makes a mesh soft by letting physics particles carry its vertices. onStart groups the vertices
 * by position, creates one particle per group and adds the springs; onFixedUpdate then copies the
 * particles' places back into the mesh and solves its normals. press only adds forces, so a dent
 * shows once physics has moved the particles. A particle's index is the shared key of
 * _jellyVertices, bodies_ and _jellyVertexToMeshVertex, so these must stay in step.
 */
#include "toys/squishy/Jellybody.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cstring>

namespace toys::squishy {

using namespace zen;

namespace {
// Exact positions group vertices: the bits of the three floats (0 and -0 count as one place).
using PlaceKey = std::array<uint32_t, 3>;
PlaceKey keyOf(vec3 p) {
    PlaceKey k{};
    for (int i = 0; i < 3; ++i) {
        const float f = p[i] == 0.f ? 0.f : p[i];
        // Copying the bits gives integer keys, which std::map can order strictly even where a
        // float comparison could not, as with NaN.
        std::memcpy(&k[static_cast<size_t>(i)], &f, sizeof f);
    }
    return k;
}
} // namespace

void Jellybody::onStart() {
    MeshRenderer* renderer = object().get<MeshRenderer>();
    Rigidbody* core = object().get<Rigidbody>();
    if (!renderer || !renderer->mesh || !core) {
        ZEN_LOG_WARN("squishy", "%s: a jelly body needs a MeshRenderer with a mesh and a Rigidbody",
                     object().path().c_str());
        return;
    }
    // The deformation is written into a private copy, so anything else using the source mesh keeps
    // its shape.
    _originalMesh = std::make_shared<Mesh>(*renderer->mesh);
    renderer->mesh = _originalMesh;
    const Mesh& mesh = *_originalMesh;
    _vCount = static_cast<int>(mesh.positions.size());
    _tCount = static_cast<int>(mesh.indices.size());
    _deformedVertices = mesh.positions;
    _springs.clear();

    // Groups in order of first appearance, members in index order.
    std::map<PlaceKey, int> groupOf;
    std::vector<Vector3WithID> firsts;
    particleOf_.assign(static_cast<size_t>(_vCount), 0);
    for (int v = 0; v < _vCount; ++v) {
        const Vector3WithID here{v, mesh.positions[static_cast<size_t>(v)]};
        // The current size of firsts is the next free particle index, used only if the place is
        // new. Vertices at places A, B, A give particleOf_ 0, 1, 0, with particle 0 carrying
        // vertices 0 and 2 and particle 1 carrying vertex 1.
        auto [it, added] = groupOf.try_emplace(keyOf(here.vertex), static_cast<int>(firsts.size()));
        if (added)
            firsts.push_back(here);
        particleOf_[static_cast<size_t>(v)] = it->second;
        _jellyVertexToMeshVertex[it->second].push_back(v);
    }
    _distinctVCount = static_cast<int>(firsts.size());

    for (const Vector3WithID& first : firsts) {
        SceneObject* particle = Resources::instantiate(_jellyVertex, &object());
        Rigidbody* body = particle ? particle->get<Rigidbody>() : nullptr;
        if (!body) {
            ZEN_LOG_WARN("squishy",
                         "%s: particle template '%s' is missing or has no Rigidbody; the jelly stays still",
                         object().path().c_str(), _jellyVertex.c_str());
            if (particle)
                particle->destroy();
            // Particles made before the failure go too. With both lists empty, onFixedUpdate
            // returns early and press has nothing to loop over, so no half-built body runs.
            for (const Ref<SceneObject>& p : _jellyVertices)
                if (p)
                    p->destroy();
            _jellyVertices.clear();
            bodies_.clear();
            _distinctVCount = 0;
            return;
        }
        // Particles are children of the body, so their local positions share the mesh's space and
        // can later be copied straight into its vertices.
        particle->transform().setLocalPosition(first.vertex);
        _jellyVertices.emplace_back(*particle);
        bodies_.emplace_back(*body);
    }

    bool onTriangles = _springsOnTriangles;
    // Each ordered pair gets its own joint, so 48 particles still make 48 * 47 = 2256, while 49
    // switch to triangle edges.
    if (!onTriangles && _distinctVCount > kMaxAllPairsParticles) {
        ZEN_LOG_WARN("squishy",
                     "%s: %d particles are too many to join every pair (%d joints); joining triangle edges",
                     object().path().c_str(), _distinctVCount, _distinctVCount * (_distinctVCount - 1));
        onTriangles = true;
    }
    if (!onTriangles) {
        for (int i = 0; i < _distinctVCount; ++i)
            for (int j = 0; j < _distinctVCount; ++j)
                if (i != j)
                    join(i, j);
    } else {
        // Stops before an incomplete last triangle. Indices go through particleOf_, so triangles
        // on either side of a seam join the same particles.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const int a = particleOf_[mesh.indices[t]], b = particleOf_[mesh.indices[t + 1]],
                      c = particleOf_[mesh.indices[t + 2]];
            join(a, b);
            join(a, c);
            join(b, c);
        }
    }
    // The core springs hold the jelly where it stands.
    for (const Ref<SceneObject>& p : _jellyVertices) {
        // These are added directly rather than through join, so they are not in _springs and the
        // inspected joint count leaves them out.
        SpringJoint& s = p->add<SpringJoint>();
        s.connectedBody = *core;
        s.spring = 1.f;
        s.damper = 1.f;
    }
    normals_.rebuild(mesh);
}

void Jellybody::join(int i, int j) {
    // Two corners of one place (a degenerate triangle) would tie a particle to itself.
    if (i == j || !_springs.insert({i, j}).second)
        return;
    ZEN_LOG_DEBUG("squishy", "%s: joining particle %d", object().path().c_str(), i);
    SpringJoint& s = _jellyVertices[static_cast<size_t>(i)]->add<SpringJoint>();
    s.connectedBody = bodies_[static_cast<size_t>(j)];
    s.spring = _spring;
    s.damper = _damper;
}

void Jellybody::onFixedUpdate() {
    if (!_originalMesh || _jellyVertices.empty())
        return;
    for (int k = 0; k < _distinctVCount; ++k) {
        const SceneObject* p = _jellyVertices[static_cast<size_t>(k)].get();
        // If a particle has gone, its vertices keep their last position, because _deformedVertices
        // persists between steps.
        if (!p)
            continue;
        const vec3 local = p->transform().localPosition();
        for (int v : _jellyVertexToMeshVertex[k])
            _deformedVertices[static_cast<size_t>(v)] = local;
    }
    _originalMesh->positions = _deformedVertices;
    // Solved in place: a standard recalculation splits hard-edged vertices, which would change the
    // vertex count under the particles' map and open the seam in the shading.
    normals_.solve(*_originalMesh, 60.f);
}

void Jellybody::press(vec3 worldPoint, float pressure) {
    const vec3 local = transform().inverseTransformPoint(worldPoint);
    for (size_t k = 0; k < bodies_.size(); ++k) {
        Rigidbody* body = bodies_[k].get();
        const SceneObject* p = _jellyVertices[k].get();
        if (!body || !p)
            continue;
        // The push is worked out in the body's local space, where the particle positions are, then
        // turned to world axes for addForce.
        const vec3 push = pushAway(p->transform().localPosition(), local, pressure * pressureToForce);
        body->addForce(transform().transformDirection(push));
    }
}

void Jellybody::inspect(Inspector& out) const {
    out.field("particles", _distinctVCount);
    out.field("joints", static_cast<int>(_springs.size()));
    out.field("vertices", _vCount);
}

} // namespace toys::squishy
