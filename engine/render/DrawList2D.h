// DrawList2D: screen-space triangles that the UI (and other 2D overlays) hand to the renderer.
// Positions are logical screen pixels, origin bottom-left, y up. Texture 0 means plain colour;
// otherwise a Texture2DData the producer owns, uploaded again whenever its version changes.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace zen {

struct Texture2DData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, row 0 at the bottom
    uint64_t version = 1;      // bump after changing the pixels
    bool linearFilter = true;
};

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color; // straight alpha, multiplied with the texture
};

struct DrawCommand2D {
    const Texture2DData* texture = nullptr; // null: plain colour
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f}; // minX, minY, maxX, maxY in screen pixels
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace zen
