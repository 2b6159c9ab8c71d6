// Texture: RGBA8 pixels (row 0 at the bottom) loaded from PNG or synthesised; shared between materials.
#pragma once

#include "engine/core/Result.h"
#include "engine/render/DrawList2D.h"

#include <memory>
#include <string>

namespace zen {

class Texture {
public:
    Texture2DData data;
    bool repeat = true; // wrap (tiling) rather than clamp at the edges
    bool mipmaps = true;

    [[nodiscard]] int width() const { return data.width; }
    [[nodiscard]] int height() const { return data.height; }
    void markChanged() { ++data.version; }

    [[nodiscard]] static Result<std::shared_ptr<Texture>> loadPng(const std::string& path);
    // The PNG, or, when it is missing or cannot be decoded, a logged warning naming the file and a
    // plain texture of `fallback`: the scene still looks calm instead of flashing an error colour.
    [[nodiscard]] static std::shared_ptr<Texture> loadPngOrPlain(const std::string& path,
                                                                 glm::vec4 fallback = kPlainFallback);
    static constexpr glm::vec4 kPlainFallback{0.91f, 0.863f, 0.812f, 1.f}; // #E8DCCF, the ground ambient
    [[nodiscard]] static std::shared_ptr<Texture> solid(glm::vec4 color);
    // Vertical gradient, `bottom` at v = 0.
    [[nodiscard]] static std::shared_ptr<Texture> gradient(int width, int height, glm::vec4 bottom,
                                                           glm::vec4 top);
    // Smooth value noise between two colours; `cells` features across the texture, tiling.
    [[nodiscard]] static std::shared_ptr<Texture> noise(int size, int cells, glm::vec4 a, glm::vec4 b,
                                                        uint32_t seed = 1);
    // `count` stripes along u with softened edges.
    [[nodiscard]] static std::shared_ptr<Texture> stripes(int size, int count, glm::vec4 a, glm::vec4 b);
    [[nodiscard]] static std::shared_ptr<Texture> checker(int size, int cells, glm::vec4 a, glm::vec4 b);
};

// Colour from "#RRGGBB" or "#RRGGBBAA" (sRGB, as LOOK gives them); magenta for bad text.
[[nodiscard]] glm::vec4 colorFromHex(const char* hex);

} // namespace zen
