/*
 * Picks the mesh to draw for one object and keeps the object listed in the render registry while
 * it is enabled. Blend weights are only stored when set; drawMesh does the morphing later, and
 * caches the result until the weights, the mesh or its version change. The shared mesh is never
 * written to, as morphing goes into a private copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

#include <glm/common.hpp>

namespace zen {

MeshRenderer& MeshRenderer::set(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) {
    mesh = std::move(m);
    material = std::move(mat);
    // The new material may be shared, so uniqueMaterial has to copy it again before handing it out
    // for editing.
    ownsMaterial_ = false;
    return *this;
}

Material& MeshRenderer::uniqueMaterial() {
    if (!ownsMaterial_ || !material) {
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material;
}

void MeshRenderer::setBlendWeight(int target, float weight) {
    if (target < 0 || target > 1024) {
        ZEN_LOG_WARN("render", "%s: morph target %d is out of range", object().path().c_str(), target);
        return;
    }
    // Grows on demand with zeros in the gap: a first weight for target 3 makes four entries. The
    // limit above bounds how far a stray index can grow this.
    if (static_cast<size_t>(target) >= weights_.size())
        weights_.resize(target + 1, 0.f);
    // Setting the same weight every frame costs no rebuild.
    if (weights_[target] != weight) {
        weights_[target] = weight;
        weightsDirty_ = true;
    }
}

void MeshRenderer::setBlendWeight(const std::string& target, float weight) {
    const int i = mesh ? mesh->findMorphTarget(target) : -1;
    if (i < 0) {
        ZEN_LOG_WARN("render", "%s: the mesh has no morph target '%s'", object().path().c_str(),
                     target.c_str());
        return;
    }
    setBlendWeight(i, weight);
}

float MeshRenderer::blendWeight(int target) const {
    return target >= 0 && static_cast<size_t>(target) < weights_.size() ? weights_[target] : 0.f;
}

const Mesh* MeshRenderer::drawMesh() {
    if (!mesh)
        return nullptr;
    // Weights past the mesh's last morph target are ignored here.
    bool any = false;
    for (size_t i = 0; i < weights_.size() && i < mesh->morphTargets.size(); ++i)
        any = any || weights_[i] != 0.f;
    // With no weight in effect the copy is dropped; a later nonzero weight finds morphed_ null and
    // rebuilds it in full.
    if (!any) {
        morphed_.reset();
        return mesh.get();
    }
    if (!morphed_ || weightsDirty_ || morphedBase_ != mesh.get() || morphedFrom_ != mesh->version()) {
        // A change of weights alone rewrites just positions and normals; the uvs, colours and
        // indices are copied again only for a new or edited base mesh.
        if (!morphed_ || morphedBase_ != mesh.get() || morphedFrom_ != mesh->version()) {
            morphed_ = std::make_unique<Mesh>();
            morphed_->uvs = mesh->uvs;
            morphed_->colors = mesh->colors;
            morphed_->indices = mesh->indices;
        }
        mesh->applyMorph(weights_, morphed_->positions, morphed_->normals);
        // Gives the copy a new version, without which renderers would keep drawing the old GPU
        // data.
        morphed_->markChanged();
        morphedBase_ = mesh.get();
        morphedFrom_ = mesh->version();
        weightsDirty_ = false;
    }
    return morphed_.get();
}

Bounds MeshRenderer::worldBounds() const {
    Bounds out;
    if (!mesh)
        return out;
    const Bounds local = mesh->bounds();
    const glm::mat4& m = transform().localToWorld();
    bool first = true;
    // Bits 0, 1 and 2 of i choose max over min for x, y and z, so 5 is (max, min, max). All eight
    // corners are needed because a rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                               (i & 4) ? local.max.z : local.min.z);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.f));
        out.min = first ? w : glm::min(out.min, w);
        out.max = first ? w : glm::max(out.max, w);
        first = false;
    }
    return out;
}

void MeshRenderer::inspect(Inspector& out) const {
    out.field("color", material ? material->color : glm::vec4(1.f));
    out.field("visible", isActiveAndEnabled() && mesh && material);
    if (material && material->dissolve > 0.f) // a burning surface: how much of it is gone
        out.field("dissolve", material->dissolve);
}

void MeshRenderer::onEnable() {
    detail::RenderRegistry::addSlotted(detail::renderRegistry().meshes, this);
}
void MeshRenderer::onDisable() {
    detail::RenderRegistry::removeSlotted(detail::renderRegistry().meshes, this);
}
// Removes the renderer here too, so the registry is not left pointing at a destroyed object.
MeshRenderer::~MeshRenderer() {
    detail::RenderRegistry::removeSlotted(detail::renderRegistry().meshes, this);
}

} // namespace zen
