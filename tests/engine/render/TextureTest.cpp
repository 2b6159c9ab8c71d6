/*
 * Checks textures built from PNG files and from code by reading their RGBA bytes directly, four
 * per pixel with row 0 at the bottom. PNGs are written to or named under the temp directory,
 * loaded back, and compared byte for byte or against the fallback colour. Generated textures are
 * judged by the range of values they reach, and hex colours by their parsed channels.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace zen;

TEST(Texture, PngRoundTripKeepsRowZeroAtTheBottom) {
    // 2x2: red bottom-left, green bottom-right, blue top-left, white top-right.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::string path = (std::filesystem::temp_directory_path() / "zen_texture_roundtrip.png").string();
    ASSERT_TRUE(writePng(path, rgba, 2, 2).ok());
    auto loaded = Texture::loadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error().text();
    EXPECT_EQ((*loaded)->width(), 2);
    EXPECT_EQ((*loaded)->data.rgba, rgba);

    auto missing = Texture::loadPng("/nonexistent/nothing.png");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().text().find("/nonexistent/nothing.png"), std::string::npos);
}

TEST(Texture, AMissingOrBrokenPngIsLoggedAndDrawsAPlainCalmColour) {
    const std::string broken = (std::filesystem::temp_directory_path() / "zen_texture_broken.png").string();
    {
        std::FILE* f = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Starts with the first four bytes of the PNG signature and then departs from it, so the
        // file exists and opens but cannot be decoded. The other path in the loop covers a file
        // that does not exist.
        std::fputs("\x89PNG but not really", f);
        std::fclose(f);
    }
    for (const std::string& path : {std::string("/nonexistent/wood.png"), broken}) {
        SCOPED_TRACE(path);
        Log::clearRecent();
        const auto t = Texture::loadPngOrPlain(path);
        ASSERT_NE(t, nullptr);
        // Fatal, because the checks below read p[0] to p[3] as the one pixel.
        ASSERT_EQ(t->width() * t->height(), 1);
        const std::vector<uint8_t>& p = t->data.rgba;
        EXPECT_FALSE(p[0] > 200 && p[1] < 80 && p[2] > 200) << "magenta";
        EXPECT_EQ(p[3], 255);
        // 232 is 0xE8, the red byte of that colour.
        EXPECT_NEAR(p[0], 232, 1); // #E8DCCF
        bool logged = false;
        for (const std::string& line : Log::recent())
            logged |= line.find(path) != std::string::npos;
        EXPECT_TRUE(logged);
    }
    std::filesystem::remove(broken);
}

TEST(Texture, SynthesisedTexturesSpanTheirColours) {
    const glm::vec4 a{0, 0, 0, 1}, b{1, 1, 1, 1};
    auto grad = Texture::gradient(4, 16, a, b);
    EXPECT_EQ(grad->data.rgba[0], 0);              // bottom row: first colour
    // Row 15 of 16, 4 pixels per row, 4 bytes per pixel: byte 240 is the red of the top left
    // pixel.
    EXPECT_EQ(grad->data.rgba[(15 * 4) * 4], 255); // top row: second colour
    auto stripes = Texture::stripes(64, 4, a, b);
    auto noise = Texture::noise(64, 4, a, b, 7);
    for (const auto* t : {stripes.get(), noise.get()}) {
        int lo = 255, hi = 0;
        for (size_t i = 0; i < t->data.rgba.size(); i += 4) {
            lo = std::min<int>(lo, t->data.rgba[i]);
            hi = std::max<int>(hi, t->data.rgba[i]);
        }
        // The colours are black and white, so red alone shows the spread; the loose bounds allow
        // for blending that never quite reaches 0 or 255.
        EXPECT_LT(lo, 80);
        EXPECT_GT(hi, 175);
    }
    // The last argument is the seed: equal seeds must repeat the same bytes, and 7 and 8 must
    // differ.
    EXPECT_EQ(Texture::noise(32, 4, a, b, 7)->data.rgba, Texture::noise(32, 4, a, b, 7)->data.rgba);
    EXPECT_NE(Texture::noise(32, 4, a, b, 7)->data.rgba, Texture::noise(32, 4, a, b, 8)->data.rgba);
}

TEST(Texture, HexColoursParseAndBadTextIsMagenta) {
    const struct {
        const char* text;
        glm::vec4 expected;
    } cases[] = {
        {"#FF8FAB", {1.f, 143 / 255.f, 171 / 255.f, 1.f}},
        {"5B7CFA80", {91 / 255.f, 124 / 255.f, 250 / 255.f, 128 / 255.f}},
        {"#12345", {1, 0, 1, 1}},
        {"#GGGGGG", {1, 0, 1, 1}},
        {"", {1, 0, 1, 1}},
    };
    // The hash is optional and eight digits carry alpha, so 80 becomes 128 / 255. Five digits or
    // letters outside hex give opaque magenta.
    for (const auto& c : cases) {
        const glm::vec4 v = colorFromHex(c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(v[i], c.expected[i], 1e-6f) << c.text;
    }
}
