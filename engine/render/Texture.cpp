/*
 * Builds RGBA8 textures on the CPU, either decoded from an image file by stb_image or computed
 * pixel by pixel. Both routes allocate through make(); the synthesised ones then write float
 * colours with put(), which quantises them through toByte(). Size and count arguments are raised
 * to workable minimums first, so zero or negative values still give a texture. Nothing here keeps
 * state between calls except stb_image's per-thread flip setting.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <glm/common.hpp>
#include <stb_image.h>

#include <cmath>
#include <cstring>

namespace zen {
namespace {

uint8_t toByte(float v) {
    // Clamping first keeps out-of-range colours from wrapping in the byte; rounding takes 0.5 to
    // 127.5 and then to 128.
    return static_cast<uint8_t>(std::lround(glm::clamp(v, 0.f, 1.f) * 255.f));
}

std::shared_ptr<Texture> make(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->data.width = w;
    t->data.height = h;
    t->data.rgba.resize(static_cast<size_t>(w) * h * 4);
    return t;
}

// No bounds check: x and y must lie inside the size given to make().
void put(Texture& t, int x, int y, glm::vec4 c) {
    uint8_t* p = &t.data.rgba[(static_cast<size_t>(y) * t.data.width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

// Repeatable lattice value in 0..1, both ends included. Unsigned arithmetic makes overflow wrap
// harmlessly, and the 24 bits kept fit a float exactly.
float hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

} // namespace

Result<std::shared_ptr<Texture>> Texture::loadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1); // our row 0 is the bottom
    // Asking for 4 channels forces RGBA whatever the file holds, so the buffer is exactly the w *
    // h * 4 bytes that make() allocates and the copy below relies on.
    uint8_t* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return Error{std::string("cannot read the image (") + stbi_failure_reason() + "; expected a PNG)",
                     path};
    auto t = make(w, h);
    std::memcpy(t->data.rgba.data(), pixels, t->data.rgba.size());
    stbi_image_free(pixels);
    return t;
}

std::shared_ptr<Texture> Texture::loadPngOrPlain(const std::string& path, glm::vec4 fallback) {
    auto loaded = loadPng(path);
    if (loaded.ok())
        return std::move(loaded.value());
    ZEN_LOG_WARN("render", "%s; using a plain texture instead", loaded.error().text().c_str());
    return solid(fallback);
}

std::shared_ptr<Texture> Texture::solid(glm::vec4 color) {
    auto t = make(1, 1);
    put(*t, 0, 0, color);
    return t;
}

std::shared_ptr<Texture> Texture::gradient(int width, int height, glm::vec4 bottom, glm::vec4 top) {
    width = std::max(1, width);
    // Two rows at least, since the blend divides by height - 1.
    height = std::max(2, height);
    auto t = make(width, height);
    t->repeat = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(*t, x, y, glm::mix(bottom, top, float(y) / (height - 1)));
    return t;
}

std::shared_ptr<Texture> Texture::noise(int size, int cells, glm::vec4 a, glm::vec4 b, uint32_t seed) {
    size = std::max(2, size);
    cells = std::max(1, cells);
    auto t = make(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Two octaves of value noise, wrapping at the cell count so the texture tiles.
            float v = 0.f, amp = 0.65f;
            // The amplitudes 0.65 and 0.35 add up to 1, so v stays within 0..1 as a blend factor.
            // The second octave doubles the cells and shifts the seed.
            for (int oct = 0, c = cells; oct < 2; ++oct, c *= 2, amp = 0.35f) {
                const float fx = float(x) * c / size, fy = float(y) * c / size;
                const int ix = int(fx), iy = int(fy);
                float tx = fx - ix, ty = fy - iy;
                // Smoothstep easing flattens the slope at cell borders, hiding the lattice.
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                // With size 64 and c = 4, x = 63 lies in cell 3; its right neighbour 4 wraps to 0,
                // matching the left edge.
                auto h = [&](int i, int j) { return hash(i % c, j % c, seed + oct); };
                v += amp * glm::mix(glm::mix(h(ix, iy), h(ix + 1, iy), tx),
                                    glm::mix(h(ix, iy + 1), h(ix + 1, iy + 1), tx), ty);
            }
            put(*t, x, y, glm::mix(a, b, v));
        }
    return t;
}

std::shared_ptr<Texture> Texture::stripes(int size, int count, glm::vec4 a, glm::vec4 b) {
    size = std::max(2, size);
    count = std::max(1, count);
    auto t = make(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres; size 64 and count 4 give a period of 16 pixels, with b in
            // the first half and a in the second.
            const float s = std::sin(2.f * 3.14159265f * count * (x + 0.5f) / size);
            put(*t, x, y, glm::mix(a, b, glm::smoothstep(-0.15f, 0.15f, s)));
        }
    return t;
}

std::shared_ptr<Texture> Texture::checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
    size = std::max(2, size);
    cells = std::max(1, cells);
    auto t = make(size, size);
    t->data.linearFilter = false;
    // Multiplying before dividing spreads cells over sizes that don't divide evenly. With size 8
    // and cells 2, x 0..3 is cell 0 and 4..7 is cell 1; an odd sum of cell indices picks b.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            put(*t, x, y, ((x * cells / size + y * cells / size) % 2) ? b : a);
    return t;
}

glm::vec4 colorFromHex(const char* hex) {
    const char* s = hex && hex[0] == '#' ? hex + 1 : hex;
    const size_t n = s ? std::strlen(s) : 0;
    // Alpha stays 255 when only six digits are given: "#FF8000" fills 255, 128, 0. Null text has
    // length 0 and so ends as magenta.
    unsigned v[4] = {0, 0, 0, 255};
    bool ok = n == 6 || n == 8;
    for (size_t i = 0; ok && i < n / 2; ++i)
        ok = std::sscanf(s + 2 * i, "%2x", &v[i]) == 1;
    if (!ok) {
        ZEN_LOG_WARN("render", "colour '%s' is not #RRGGBB or #RRGGBBAA; using magenta",
                     hex ? hex : "(null)");
        return {1, 0, 1, 1};
    }
    return {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

} // namespace zen
