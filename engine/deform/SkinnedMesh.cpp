/*
 * Poses the renderer's mesh from where the bone objects stand. bindToBones records the bind mesh
 * and the weights; refresh then brings each bone into mesh space and has skinMesh rewrite the
 * renderer's mesh from the bind mesh, so bending does not build up from frame to frame. Without a
 * bind mesh refresh does nothing.
 */
#include "engine/deform/SkinnedMesh.h"

#include "engine/core/Inspect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace zen {

void SkinnedMesh::bindToBones(const std::vector<Ref<SceneObject>>& boneObjects, float sharpness) {
    MeshRenderer* renderer = object().get<MeshRenderer>();
    if (!renderer || !renderer->mesh) {
        ZEN_LOG_WARN("deform", "%s: a skinned mesh needs a MeshRenderer with a mesh on its object",
                     object().path().c_str());
        return;
    }
    // Two copies: one stays as the bind pose, the other is bent, so whoever shares the original
    // mesh does not see it deform.
    bindMesh = std::make_shared<const Mesh>(*renderer->mesh);
    renderer->mesh = std::make_shared<Mesh>(*bindMesh);
    bones = boneObjects;
    const glm::mat4 worldToMesh = transform().worldToLocal();
    std::vector<glm::mat4> bind;
    // An empty reference still takes a slot, because skin bones and bone objects are matched by
    // index.
    for (const Ref<SceneObject>& b : bones)
        bind.push_back(b ? worldToMesh * b->transform().localToWorld() : glm::mat4(1.f));
    skin = skinFromBones(*bindMesh, bind, sharpness);
    warned_ = false;
}

void SkinnedMesh::refresh() {
    MeshRenderer* renderer = object().get<MeshRenderer>();
    if (!renderer || !renderer->mesh || !bindMesh)
        return;
    if (renderer->mesh.get() == bindMesh.get()) // never bend the bind pose itself
        renderer->mesh = std::make_shared<Mesh>(*bindMesh);
    // Bones are taken relative to this object, so moving it and its bones together leaves the mesh
    // shape alone.
    const glm::mat4 worldToMesh = transform().worldToLocal();
    boneToMesh_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // A bone that is gone keeps its bind place, so the rest of the body still follows its bones.
        SceneObject* b = bones[i].get();
        // For a missing bone, the inverse of its inverse bind cancels out in skinMesh and gives
        // the identity.
        boneToMesh_[i] =
            b ? worldToMesh * b->transform().localToWorld()
              : (i < skin.inverseBind.size() ? glm::inverse(skin.inverseBind[i]) : glm::mat4(1.f));
    }
    // skinMesh stands first so it runs every time; warned_ only limits the log to one line per
    // bind.
    if (!skinMesh(*bindMesh, skin, boneToMesh_, *renderer->mesh, &scratch_) && !warned_) {
        warned_ = true;
        ZEN_LOG_WARN("deform",
                     "%s: the skin has %zu vertices and %zu bones for a mesh of %zu vertices and %zu "
                     "bone objects; the mesh is left as it is",
                     object().path().c_str(), skin.vertices.size(), skin.boneCount(),
                     bindMesh->positions.size(), bones.size());
    }
}

void SkinnedMesh::inspect(Inspector& out) const {
    out.field("bones", static_cast<int>(bones.size()));
}

} // namespace zen
