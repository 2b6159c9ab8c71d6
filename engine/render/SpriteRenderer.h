// SpriteRenderer: a textured, unlit quad in the object's xy plane (facing -z) for 2D scenes; drawn
// with the transparent pass, ordered by sortingOrder and then by distance.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace zen {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Texture> texture; // null: a plain coloured rectangle
    glm::vec4 color{1.f};
    glm::vec2 size{1.f};   // world units
    glm::vec2 pivot{0.5f}; // 0..1 inside the quad
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    bool additive = false;

    std::string typeName() const override { return "SpriteRenderer"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;
    ~SpriteRenderer() override;
};

} // namespace zen
