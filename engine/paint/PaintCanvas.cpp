/*
 * Blends soft-edged discs into an RGBA8 pixel array and marks the touched rectangle on the texture
 * data. Strokes come down to stamps: beginStroke places one, and strokeTo walks each segment, with
 * last_ and carried_ keeping the place and the leftover distance between calls. base_ is a second
 * copy of the pixels that reset restores. Clearing or resetting also ends the stroke, so the next
 * strokeTo begins afresh and draws no line from the old place.
 */
#include "engine/paint/PaintCanvas.h"

#include "engine/core/Log.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(glm::clamp(v, 0.f, 1.f) * 255.f));
}

std::shared_ptr<Texture> canvasTexture(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->mipmaps = false;
    t->repeat = false;
    t->data.width = std::max(1, width);
    t->data.height = std::max(1, height);
    // Widened before multiplying, so a large canvas does not overflow int.
    t->data.rgba.resize(static_cast<size_t>(t->data.width) * t->data.height * 4);
    return t;
}

} // namespace

PaintCanvas::PaintCanvas(int width, int height, glm::vec4 base) : texture_(canvasTexture(width, height)) {
    if (width < 1 || height < 1)
        ZEN_LOG_WARN("paint", "a canvas of %dx%d texels was asked for; it has at least one", width, height);
    clear(base);
    // Must follow clear: reset would otherwise bring back the zeroed texels of a new buffer.
    keepAsBase();
}

PaintCanvas::PaintCanvas(const Texture& base) : texture_(canvasTexture(base.width(), base.height())) {
    // Copied only when the sizes agree, since all pixel indexing here relies on exactly width *
    // height * 4 bytes.
    if (base.data.rgba.size() == texture_->data.rgba.size())
        texture_->data.rgba = base.data.rgba;
    else
        ZEN_LOG_WARN("paint", "the canvas's base texture holds %zu bytes for %dx%d texels; starting white",
                     base.data.rgba.size(), base.width(), base.height());
    if (base.data.rgba.size() != texture_->data.rgba.size())
        std::fill(texture_->data.rgba.begin(), texture_->data.rgba.end(), uint8_t(255));
    texture_->data.linearFilter = base.data.linearFilter;
    keepAsBase();
    texture_->data.markTexels(0, 0, width(), height());
}

glm::vec2 PaintCanvas::toTexels(glm::vec2 uv) const {
    return uv * glm::vec2(width(), height());
}

void PaintCanvas::stamp(glm::vec2 uv, const Brush& brush) {
    stampTexels(toTexels(uv), brush);
}

void PaintCanvas::beginStroke(glm::vec2 uv, const Brush& brush) {
    last_ = toTexels(uv);
    carried_ = 0.f;
    stroking_ = true;
    stampTexels(last_, brush);
}

void PaintCanvas::strokeTo(glm::vec2 uv, const Brush& brush) {
    if (!stroking_) {
        beginStroke(uv, brush);
        return;
    }
    const glm::vec2 to = toTexels(uv);
    const float length = glm::length(to - last_);
    if (length <= 0.f)
        return;
    // At most half a radius apart: the discs overlap into one unbroken band.
    const float step = std::clamp(brush.spacing, 0.05f, 0.5f) * std::max(brush.radius, 1.f);
    const glm::vec2 dir = (to - last_) / length;
    // The first stamp completes the step left unfinished by the last segment. With step 2,
    // carried_ 0.5 and length 5, stamps fall at 1.5 and 3.5, and 1.5 is carried on. A segment too
    // short for a stamp just adds its length.
    float at = step - carried_;
    for (; at <= length; at += step)
        stampTexels(last_ + dir * at, brush);
    carried_ = length - (at - step);
    last_ = to;
}

void PaintCanvas::stampTexels(glm::vec2 centre, const Brush& brush) {
    const float r = std::max(brush.radius, 0.5f);
    const float core = r * std::clamp(brush.hardness, 0.f, 1.f);
    const int w = width(), h = height();
    // The disc's bounding box cut to the canvas, with y1 and xe exclusive. A centre off the canvas
    // is fine: its box may still overlap, or comes out empty and returns below.
    const int y0 = std::max(0, int(std::floor(centre.y - r))),
              y1 = std::min(h, int(std::ceil(centre.y + r)) + 1);
    const int xs = std::max(0, int(std::floor(centre.x - r))),
              xe = std::min(w, int(std::ceil(centre.x + r)) + 1);
    if (xs >= xe || y0 >= y1)
        return;
    const float opacity = std::clamp(brush.opacity, 0.f, 1.f);
    const int src[4] = {toByte(brush.color.r), toByte(brush.color.g), toByte(brush.color.b),
                        toByte(brush.color.a)};
    // With the shift by 8 below, 256 lands on the target: from 10 to 200 adds (190 * 256) >> 8 =
    // 190, where 255 would add only 189.
    const int full = int(std::lround(opacity * 256.f)); // 256: the brush's colour exactly
    const float r2 = r * r, core2 = core * core, band = std::max(r - core, 1e-4f);
    uint8_t* pixels = texture_->data.rgba.data();
    for (int y = y0; y < y1; ++y) {
        // Distances are taken from texel centres, hence the half.
        const float dy = y + 0.5f - centre.y;
        const float reach2 = r2 - dy * dy;
        if (reach2 <= 0.f)
            continue;
        // Only the run of this row inside the disc.
        const float reach = std::sqrt(reach2);
        // Keeps texels whose centres lie within reach: centre 10 and reach 3 give 7 up to but not
        // including 13, that is centres 7.5 to 12.5.
        const int x0 = std::max(xs, int(std::ceil(centre.x - reach - 0.5f)));
        const int x1 = std::min(xe, int(std::floor(centre.x + reach - 0.5f)) + 1);
        uint8_t* p = pixels + (static_cast<size_t>(y) * w + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
            const float dx = x + 0.5f - centre.x;
            const float d2 = dx * dx + dy * dy;
            int a = full;
            if (d2 > core2) {
                if (d2 >= r2)
                    continue;
                // Runs from 1 at the core's edge to 0 at the rim: radius 8 and hardness 0.75 give
                // core 6 and band 2, so distance 7 has t = 0.5 and, at full opacity, a = 128.
                float t = 1.f - (std::sqrt(d2) - core) / band;
                t = t * t * (3.f - 2.f * t); // smooth falloff to the rim
                a = int(t * full + 0.5f);
                if (a <= 0)
                    continue;
            }
            // Alpha is blended like the other channels: the colour's alpha is a value to paint,
            // and opacity alone sets the strength.
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<uint8_t>(p[k] + (((src[k] - p[k]) * a) >> 8));
        }
    }
    texture_->data.markTexels(xs, y0, xe, y1);
}

void PaintCanvas::clear(glm::vec4 color) {
    const uint8_t c[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    std::vector<uint8_t>& rgba = texture_->data.rgba;
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::copy(c, c + 4, rgba.begin() + static_cast<long>(i));
    texture_->data.markTexels(0, 0, width(), height());
    stroking_ = false;
}

void PaintCanvas::reset() {
    texture_->data.rgba = base_;
    texture_->data.markTexels(0, 0, width(), height());
    stroking_ = false;
}

void PaintCanvas::keepAsBase() {
    base_ = texture_->data.rgba;
}

glm::u8vec4 PaintCanvas::texel(int x, int y) const {
    // Coordinates outside the canvas read the nearest edge texel.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    const uint8_t* p = &texture_->data.rgba[(static_cast<size_t>(y) * width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

glm::u8vec4 PaintCanvas::baseTexel(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    const uint8_t* p = &base_[(static_cast<size_t>(y) * width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace zen
