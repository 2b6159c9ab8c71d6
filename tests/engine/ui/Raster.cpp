/*
 * Draws a DrawList2D into memory with no GPU, so tests can look at single pixels. One walk over
 * the commands decides which pixel centres each triangle covers; rasterize blends a colour at each
 * visit and coverageCount only counts them, so both follow the same edge and clip rules. Commands
 * and triangles are visited in list order, which makes later ones land on top. A finished picture
 * can also be written out as a PNG for a person to look at.
 */
#include "tests/engine/ui/Raster.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zen::test {

namespace {
// Blends the four nearest texels. Texel centres lie at half steps, hence the -0.5: with a width of
// 4, u = 0.5 gives 1.5, an even mix of texels 1 and 2.
glm::vec4 sample(const Texture2DData& t, glm::vec2 uv) {
    float fx = uv.x * t.width - 0.5f, fy = uv.y * t.height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float ax = fx - x0, ay = fy - y0;
    auto texel = [&](int x, int y) {
        // Coordinates outside the texture repeat its edge: u = 0 gives x0 = -1, which is read as
        // texel 0.
        x = std::clamp(x, 0, t.width - 1);
        y = std::clamp(y, 0, t.height - 1);
        const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), ax),
                    glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), ax), ay);
}
} // namespace

namespace {
// Calls visit(x, y, cmd, a, b, c, wa, wb, wc) for every pixel centre each triangle covers.
template <class Visit> void walk(const DrawList2D& list, int w, int h, Visit&& visit) {
    for (const DrawCommand2D& cmd : list.commands) {
        // Cut to the size of the index list, so a command that claims more indices than there are
        // does not read past the end.
        const uint32_t end =
            std::min<uint32_t>(cmd.indexOffset + cmd.indexCount, static_cast<uint32_t>(list.indices.size()));
        for (uint32_t i = cmd.indexOffset; i + 3 <= end; i += 3) {
            const Vertex2D& a = list.vertices[list.indices[i]];
            const Vertex2D& b = list.vertices[list.indices[i + 1]];
            const Vertex2D& c = list.vertices[list.indices[i + 2]];
            // Exact edge functions (float differences multiply exactly in double) and a top-left
            // rule: a pixel centre on an edge shared by two triangles is drawn once, as on a GPU.
            auto edge = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 p) {
                return (double(p1.x) - p0.x) * (double(p.y) - p0.y) -
                       (double(p1.y) - p0.y) * (double(p.x) - p0.x);
            };
            const Vertex2D* vb = &b;
            const Vertex2D* vc = &c;
            // This is twice the signed area, positive when the corners run counter-clockwise.
            // Swapping two corners turns the other winding round, so that inside means all three
            // edge values are at least zero.
            double area = edge(a.position, b.position, c.position);
            if (area < 0.0) {
                std::swap(vb, vc);
                area = -area;
            }
            // With the inside to the left of each edge, this picks edges that go down, or level
            // ones that go left. Two triangles walk a shared edge in opposite directions, so
            // exactly one of them owns it. A triangle of zero area can never own all three edges,
            // so it covers no pixel and the division by area is not reached.
            auto owns = [](glm::vec2 p0, glm::vec2 p1) {
                glm::vec2 d = p1 - p0;
                return d.y < 0.f || (d.y == 0.f && d.x < 0.f);
            };
            // Each edge is named after the corner opposite it, matching ea, eb and ec below.
            const bool ownA = owns(vb->position, vc->position), ownB = owns(vc->position, a.position),
                       ownC = owns(a.position, vb->position);
            // Limits the loops to the triangle's bounding box within the picture. The box may be
            // slightly too large, since the edge tests make the real decision.
            int x0 = std::max(
                0, static_cast<int>(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
            int x1 = std::min(
                w - 1, static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
            int y0 = std::max(
                0, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
            int y1 = std::min(
                h - 1, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    glm::vec2 p(x + 0.5f, y + 0.5f);
                    // The clip rect holds its minimum in x and y and its maximum in z and w.
                    // Pixels are kept or dropped whole by their centre.
                    if (p.x < cmd.clip.x || p.y < cmd.clip.y || p.x > cmd.clip.z || p.y > cmd.clip.w)
                        continue;
                    double ea = edge(vb->position, vc->position, p), eb = edge(vc->position, a.position, p),
                           ec = edge(a.position, vb->position, p);
                    if (ea < 0.0 || eb < 0.0 || ec < 0.0 || (ea == 0.0 && !ownA) || (eb == 0.0 && !ownB) ||
                        (ec == 0.0 && !ownC))
                        continue;
                    // An edge value over the area is the weight of the opposite corner, and the
                    // three add up to 1. The corners are passed in their swapped order, so they
                    // still match their weights.
                    visit(x, y, cmd, a, *vb, *vc, static_cast<float>(ea / area),
                          static_cast<float>(eb / area), static_cast<float>(ec / area));
                }
        }
    }
}
} // namespace

Picture rasterize(const DrawList2D& list, int w, int h, glm::vec4 background) {
    Picture pic{w, h, std::vector<glm::vec4>(static_cast<size_t>(w) * h, background)};
    walk(list, w, h,
         [&](int x, int y, const DrawCommand2D& cmd, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
             float wa, float wb, float wc) {
             glm::vec4 col = a.color * wa + b.color * wb + c.color * wc;
             if (cmd.texture)
                 col *= sample(*cmd.texture, a.uv * wa + b.uv * wb + c.uv * wc);
             glm::vec4& dst = pic.pixels[static_cast<size_t>(y) * w + x];
             // Colours are stored without alpha multiplied in, so the mix is divided by the new
             // alpha. Black at 0.2 over opaque white gives alpha 1 and a grey of 0.8. The test for
             // zero avoids 0 / 0 where both are fully transparent.
             float outA = col.a + dst.a * (1.f - col.a);
             glm::vec3 rgb = outA > 0.f
                                 ? (glm::vec3(col) * col.a + glm::vec3(dst) * dst.a * (1.f - col.a)) / outA
                                 : glm::vec3(0.f);
             dst = glm::vec4(rgb, outA);
         });
    return pic;
}

std::vector<int> coverageCount(const DrawList2D& list, int w, int h) {
    std::vector<int> count(static_cast<size_t>(w) * h, 0);
    // Colour is ignored, so even a fully transparent triangle counts.
    walk(list, w, h, [&](int x, int y, auto&&...) { ++count[static_cast<size_t>(y) * w + x]; });
    return count;
}

std::string dumpPng(const Picture& pic, const std::string& name) {
    const char* dir = std::getenv("ZEN_UI_DUMP");
    // An empty variable is treated like an unset one, and nothing is written.
    if (!dir || !*dir)
        return "";
    std::vector<uint8_t> bytes(static_cast<size_t>(pic.width) * pic.height * 4);
    for (int y = 0; y < pic.height; ++y) // PNG rows run top-down
        for (int x = 0; x < pic.width; ++x) {
            // Flips the rows, as the picture's row 0 is at the bottom. The clamp keeps each
            // channel within 0 to 255 once it is scaled to a byte.
            glm::vec4 c = glm::clamp(pic.at(x, pic.height - 1 - y), 0.f, 1.f);
            for (int k = 0; k < 4; ++k)
                bytes[(static_cast<size_t>(y) * pic.width + x) * 4 + k] =
                    static_cast<uint8_t>(std::lround(c[k] * 255.f));
        }
    std::string path = std::string(dir) + "/" + name + ".png";
    // A failed write also returns "", so the result is a path only if the file was written.
    return stbi_write_png(path.c_str(), pic.width, pic.height, 4, bytes.data(), pic.width * 4) ? path : "";
}

} // namespace zen::test
