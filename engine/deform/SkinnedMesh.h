// SkinnedMesh: bends the MeshRenderer on its object by bone objects (a rigged body's bones, which
// physics may move), once a frame after the late updates' moves are known: in its own late update.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/deform/Skinning.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace zen {

class MeshRenderer;
class SceneObject;

class SkinnedMesh : public Component {
public:
    std::shared_ptr<const Mesh> bindMesh; // the pose the skin was made in (mesh space)
    Skin skin;
    std::vector<Ref<SceneObject>> bones; // one per skin bone

    // Takes the renderer's mesh and the bones as they stand now as the bind pose, weighs the vertices
    // to the nearest bones (skinFromBones) and gives the renderer a mesh of its own to bend.
    void bindToBones(const std::vector<Ref<SceneObject>>& boneObjects, float sharpness = 4.f);

    // Bends the renderer's mesh now (the late update does this every frame).
    void refresh();

    std::string typeName() const override { return "SkinnedMesh"; }
    void inspect(Inspector& out) const override;
    void onLateUpdate() override { refresh(); }

private:
    std::vector<glm::mat4> boneToMesh_;
    SkinScratch scratch_;
    bool warned_ = false;
};

} // namespace zen
