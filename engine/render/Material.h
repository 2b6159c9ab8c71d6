// Material: how a surface is shaded. Colours are sRGB (as LOOK gives them); lighting runs in linear.
// Share one material between renderers; MeshRenderer::uniqueMaterial() copies it for one object.
#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace zen {

enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
    glm::vec4 color{1.f};
    std::shared_ptr<Texture> texture; // null: plain colour
    glm::vec2 tiling{1.f}, offset{0.f};
    glm::vec3 emission{0.f};  // added after lighting, sRGB
    float smoothness = 0.35f; // 0 broad highlight .. 1 tight
    float specular = 0.2f;    // highlight strength
    float rim = 0.f;          // fresnel-like edge light (glass)
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool lit = true;
    int renderQueue = 0; // within its pass: lower first (transparent ones also sort by distance)

    // Burning away: where a noise over the uvs falls under the amount the surface is discarded, and a
    // charred band glowing in dissolveEdgeColor runs along the cut. 0 keeps all of it, 1 none.
    float dissolve = 0.f;
    float dissolveEdge = 0.08f;                     // width of the band, in noise units
    glm::vec3 dissolveEdgeColor{1.f, 0.55f, 0.12f}; // sRGB, added like emission
    float dissolveScale = 6.f;                      // noise features across the uv square

    // Silicone toy: soft broad highlight.
    [[nodiscard]] static std::shared_ptr<Material> silicone(glm::vec4 color);
    // Metal parts: brighter, tighter highlight.
    [[nodiscard]] static std::shared_ptr<Material> metal(glm::vec4 color);
    // See-through with a rim.
    [[nodiscard]] static std::shared_ptr<Material> glass(glm::vec4 color);
    [[nodiscard]] static std::shared_ptr<Material> unlit(glm::vec4 color);
};

} // namespace zen
