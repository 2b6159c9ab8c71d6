// PaintCanvas: a texture painted on the CPU by brush stamps, for surfaces a player paints. It keeps
// its base texels, so reset() gives back exactly what it started with. Mipmaps are off (a brush
// would have to redo every level) and only the changed texels go to the GPU each frame.
#pragma once

#include "engine/paint/Brush.h"
#include "engine/render/Texture.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>

#include <memory>

namespace zen {

class PaintCanvas {
public:
    PaintCanvas(int width, int height, glm::vec4 base);
    // Paints over a copy of `base`, whose texels reset() restores.
    explicit PaintCanvas(const Texture& base);

    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return texture_; }
    [[nodiscard]] int width() const { return texture_->width(); }
    [[nodiscard]] int height() const { return texture_->height(); }

    // One stamp at a texture coordinate (0..1 across the canvas).
    void stamp(glm::vec2 uv, const Brush& brush);
    // A stroke: the first stamp, then stamps every spacing along each segment, carried over from one
    // segment to the next, so a fast drag (a long segment per frame) leaves no gap.
    void beginStroke(glm::vec2 uv, const Brush& brush);
    void strokeTo(glm::vec2 uv, const Brush& brush);
    void endStroke() { stroking_ = false; }
    [[nodiscard]] bool stroking() const { return stroking_; }

    // Every texel to one colour; the base stays as it was.
    void clear(glm::vec4 color);
    // Back to the base texels, exactly.
    void reset();
    // The texels reset() restores become the present ones.
    void keepAsBase();

    // RGBA8 at a texel, row 0 at the bottom.
    [[nodiscard]] glm::u8vec4 texel(int x, int y) const;
    [[nodiscard]] glm::u8vec4 baseTexel(int x, int y) const;

private:
    void stampTexels(glm::vec2 centre, const Brush& brush);
    [[nodiscard]] glm::vec2 toTexels(glm::vec2 uv) const;

    std::shared_ptr<Texture> texture_;
    std::vector<uint8_t> base_;
    bool stroking_ = false;
    glm::vec2 last_{0.f}; // texels
    float carried_ = 0.f; // distance walked since the last stamp
};

} // namespace zen
