// MeshRenderer: draws a shared mesh with a shared material at its object's transform, with its own
// morph-target weights.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace zen {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;

    MeshRenderer& set(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat);
    // A private copy of the material, made on first call, so changing it touches this object only.
    Material& uniqueMaterial();

    // Morph targets by index or name; unknown names are reported and ignored.
    void setBlendWeight(int target, float weight);
    void setBlendWeight(const std::string& target, float weight);
    [[nodiscard]] float blendWeight(int target) const;

    // World-space box around the (unmorphed) mesh.
    [[nodiscard]] Bounds worldBounds() const;

    // The mesh to draw this frame: the shared one, or this renderer's morphed copy.
    [[nodiscard]] const Mesh* drawMesh();

    std::string typeName() const override { return "MeshRenderer"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;
    ~MeshRenderer() override;

private:
    std::vector<float> weights_;
    std::unique_ptr<Mesh> morphed_;
    uint64_t morphedFrom_ = 0; // base mesh version the morphed copy was built from
    const Mesh* morphedBase_ = nullptr;
    bool weightsDirty_ = false;
    bool ownsMaterial_ = false;

public:
    // Where this renderer sits in the render registry (-1 when not registered), so a large scene
    // registers and unregisters its renderers in constant time each.
    int registrySlot = -1;
};

} // namespace zen
