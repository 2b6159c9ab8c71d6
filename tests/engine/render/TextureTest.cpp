#include "engine/render/Texture.h"

#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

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

TEST(Texture, SynthesisedTexturesSpanTheirColours) {
    const glm::vec4 a{0, 0, 0, 1}, b{1, 1, 1, 1};
    auto grad = Texture::gradient(4, 16, a, b);
    EXPECT_EQ(grad->data.rgba[0], 0);              // bottom row: first colour
    EXPECT_EQ(grad->data.rgba[(15 * 4) * 4], 255); // top row: second colour
    auto stripes = Texture::stripes(64, 4, a, b);
    auto noise = Texture::noise(64, 4, a, b, 7);
    for (const auto* t : {stripes.get(), noise.get()}) {
        int lo = 255, hi = 0;
        for (size_t i = 0; i < t->data.rgba.size(); i += 4) {
            lo = std::min<int>(lo, t->data.rgba[i]);
            hi = std::max<int>(hi, t->data.rgba[i]);
        }
        EXPECT_LT(lo, 80);
        EXPECT_GT(hi, 175);
    }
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
    for (const auto& c : cases) {
        const glm::vec4 v = colorFromHex(c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(v[i], c.expected[i], 1e-6f) << c.text;
    }
}
