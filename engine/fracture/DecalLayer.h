// DecalLayer: stamps flat decals (cracks, splats) onto surfaces, each fading out after its lifetime;
// the oldest goes when the cap is reached.
#pragma once

#include "engine/core/Component.h"
#include "engine/fracture/PieceCap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace zen {

class DecalLayer final : public Behaviour {
public:
    int cap = 24;
    float lifetime = 8.f; // seconds of scaled time
    float fadeTime = 1.f;
    float lift = 0.003f; // off the surface, so the decal wins the depth test
    std::shared_ptr<Material> material;

    // The decal's front (-z of its mesh) faces along `normal`; `spinDegrees` turns it about the normal.
    Ref<SceneObject> stamp(std::shared_ptr<Mesh> decal, vec3 point, vec3 normal, float size = 1.f,
                           float spinDegrees = 0.f, std::shared_ptr<Material> override = nullptr);
    [[nodiscard]] size_t live() const { return decals_.live(); }
    void destroyAll() { decals_.destroyAll(); }

    [[nodiscard]] std::string typeName() const override { return "DecalLayer"; }
    void inspect(Inspector& out) const override;

private:
    PieceCap decals_;
};

} // namespace zen
