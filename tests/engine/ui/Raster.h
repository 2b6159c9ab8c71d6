// A tiny CPU rasteriser for DrawList2D: lets tests look at what the renderer would draw.
#pragma once

#include "engine/render/DrawList2D.h"

#include <string>
#include <vector>

namespace zen::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<glm::vec4> pixels; // row 0 at the bottom
    [[nodiscard]] glm::vec4 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Straight-alpha "over" blending onto `background`, one sample per pixel centre, clip rects honoured.
[[nodiscard]] Picture rasterize(const DrawList2D& list, int width, int height, glm::vec4 background);
// How many triangles cover each pixel centre (same rules as rasterize): a mesh that tiles its
// shape shows 1 inside, and a 2 is a pixel a translucent shape would blend twice.
[[nodiscard]] std::vector<int> coverageCount(const DrawList2D& list, int width, int height);
// Writes the picture when ZEN_UI_DUMP names a folder; returns the path written or "".
std::string dumpPng(const Picture& picture, const std::string& name);

} // namespace zen::test
