// DynamicRenderer: geometry rebuilt for each camera (lines, trails, particles), drawn unlit in the
// transparent pass. Subclasses fill a world-space mesh facing the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace zen {

struct CameraBasis {
    glm::vec3 position, right, up, forward;
};

class DynamicRenderer : public Component {
public:
    int sortingOrder = 0;
    bool additive = false;
    std::shared_ptr<Texture> texture; // null: plain colour

    virtual void build(const CameraBasis& camera, Mesh& out) const = 0;
    [[nodiscard]] const Material& material() const;

    void onEnable() override;
    void onDisable() override;
    ~DynamicRenderer() override;

private:
    mutable Material material_;
};

} // namespace zen
