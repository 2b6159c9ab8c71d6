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

    // A producer that changes a few texels at a time (a paint canvas) names them with markTexels
    // instead of bumping the version alone, and the renderer uploads only that part. The region
    // holds every texel changed since version `regionSince`; the renderer starts a new one after
    // each upload (hence mutable). A plain version bump after it means "all changed" again.
    void markTexels(int x0, int y0, int x1, int y1) { // x1, y1 exclusive
        const bool empty = regionX1 <= regionX0 || regionY1 <= regionY0;
        regionX0 = empty || x0 < regionX0 ? x0 : regionX0;
        regionY0 = empty || y0 < regionY0 ? y0 : regionY0;
        regionX1 = empty || x1 > regionX1 ? x1 : regionX1;
        regionY1 = empty || y1 > regionY1 ? y1 : regionY1;
        regionVersion = ++version;
    }
    [[nodiscard]] bool onlyRegionChangedSince(uint64_t uploaded) const {
        return uploaded == regionSince && version == regionVersion && regionX1 > regionX0 &&
               regionY1 > regionY0;
    }
    mutable uint64_t regionSince = 0, regionVersion = 0;
    mutable int regionX0 = 0, regionY0 = 0, regionX1 = 0, regionY1 = 0;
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
