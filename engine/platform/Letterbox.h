// Letterbox: where the logical screen sits inside a window of another shape, and how a window
// pixel maps back to a logical pixel. Pure functions, so the mapping is tested without a window.
#pragma once

#include <glm/vec2.hpp>

#include <optional>

namespace zen::platform {

// The logical screen's rectangle in the drawable, in GL pixels (origin bottom-left).
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1.f; // drawable pixels per logical pixel
};

// The largest rectangle of the logical aspect that fits the drawable, centred; a surplus odd
// pixel goes to the right / top bar. Empty (zero size) when either size is not positive.
[[nodiscard]] Letterbox computeLetterbox(glm::ivec2 drawable, glm::ivec2 logical);

// A window pixel (origin top-left, y down, in drawable pixels) to logical screen pixels (origin
// bottom-left, y up). The pixel's centre is mapped. Points in the bars land outside 0..logical.
[[nodiscard]] glm::vec2 windowToLogical(const Letterbox& box, glm::ivec2 drawable, glm::ivec2 logical,
                                        glm::vec2 windowPixel);

[[nodiscard]] bool insideLogical(glm::vec2 p, glm::ivec2 logical);

// The same mapping, empty for a point in the bars: what a press uses.
[[nodiscard]] std::optional<glm::vec2> windowToLogicalInside(const Letterbox& box, glm::ivec2 drawable,
                                                             glm::ivec2 logical, glm::vec2 windowPixel);

// Held fingers that slide into a bar stay on the edge of the screen, as on glass.
[[nodiscard]] glm::vec2 clampToLogical(glm::vec2 p, glm::ivec2 logical);

} // namespace zen::platform
