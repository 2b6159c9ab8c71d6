/*
 * Fits the logical screen into a drawable of any shape and maps window pixels back through that
 * fit. The box from computeLetterbox feeds windowToLogical, whose result is then either tested
 * with insideLogical or pulled to the edge with clampToLogical.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace zen::platform {

Letterbox computeLetterbox(glm::ivec2 drawable, glm::ivec2 logical) {
    if (drawable.x <= 0 || drawable.y <= 0 || logical.x <= 0 || logical.y <= 0)
        return {};
    // The tighter axis sets the scale. A 1920 x 1080 drawable with a 720 x 1280 screen gives
    // min(2.67, 0.84375), so the box is 608 x 1080 at x = 656.
    const float scale = std::min(float(drawable.x) / float(logical.x), float(drawable.y) / float(logical.y));
    Letterbox box;
    box.width = std::clamp(int(std::lround(float(logical.x) * scale)), 1, drawable.x);
    box.height = std::clamp(int(std::lround(float(logical.y) * scale)), 1, drawable.y);
    box.x = (drawable.x - box.width) / 2;
    box.y = (drawable.y - box.height) / 2;
    box.scale = scale;
    return box;
}

glm::vec2 windowToLogical(const Letterbox& box, glm::ivec2 drawable, glm::ivec2 logical,
                          glm::vec2 windowPixel) {
    // An empty box maps to (-1, -1), which insideLogical rejects, and the divisions below never
    // see zero.
    if (box.width <= 0 || box.height <= 0)
        return glm::vec2(-1.f);
    const float glX = windowPixel.x + 0.5f;
    const float glY = float(drawable.y) - (windowPixel.y + 0.5f);
    return {(glX - float(box.x)) * float(logical.x) / float(box.width),
            (glY - float(box.y)) * float(logical.y) / float(box.height)};
}

bool insideLogical(glm::vec2 p, glm::ivec2 logical) {
    return p.x >= 0.f && p.y >= 0.f && p.x < float(logical.x) && p.y < float(logical.y);
}

std::optional<glm::vec2> windowToLogicalInside(const Letterbox& box, glm::ivec2 drawable, glm::ivec2 logical,
                                               glm::vec2 windowPixel) {
    glm::vec2 p = windowToLogical(box, drawable, logical, windowPixel);
    if (!insideLogical(p, logical))
        return std::nullopt;
    return p;
}

glm::vec2 clampToLogical(glm::vec2 p, glm::ivec2 logical) {
    // The upper limit is half a pixel short of the size, 719.5 for 720, so a clamped point still
    // passes insideLogical's strict comparison.
    return {std::clamp(p.x, 0.f, float(std::max(logical.x, 1)) - 0.5f),
            std::clamp(p.y, 0.f, float(std::max(logical.y, 1)) - 0.5f)};
}

} // namespace zen::platform
