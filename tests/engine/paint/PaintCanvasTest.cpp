/*
 * Drives a PaintCanvas directly, with no scene or renderer, and judges it by reading back texels
 * and the texture's bytes. Positions go in as fractions of the canvas, while brush radii and texel
 * reads are in texels. Strokes, stamps, clears and resets come first, with the version and region
 * that say which part changed; unusable sizes and pixel data come last.
 */
#include "engine/paint/PaintCanvas.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {

bool is(glm::u8vec4 t, glm::u8vec4 want) {
    return t == want;
}

} // namespace

TEST(PaintCanvas, StrokesOfAnyLengthLeaveNoGapAndStayInTheirBand) {
    const glm::vec4 red(1.f, 0.f, 0.f, 1.f);
    for (float segment : {0.5f, 3.f, 40.f, 400.f}) { // texels between successive points of the stroke
        PaintCanvas canvas(512, 128, glm::vec4(1.f));
        Brush brush;
        brush.color = red;
        brush.radius = 3.f;
        // The line at y 64 is the edge between rows 63 and 64, so row 63 lies well within the
        // radius of 3, while row 70 starts 6 texels away.
        const glm::vec2 a(20.f, 64.f), b(490.f, 64.f);
        canvas.beginStroke(a / glm::vec2(512, 128), brush);
        // The bound is one segment past the end and the point is clamped, so the last one lands on
        // b whatever the step: with 400 the points are 420, then 820 cut to 490.
        for (float x = a.x + segment; x < b.x + segment; x += segment)
            canvas.strokeTo(glm::vec2(std::min(x, b.x), 64.f) / glm::vec2(512, 128), brush);
        canvas.endStroke();
        for (int x = 20; x <= 490; ++x)
            ASSERT_TRUE(is(canvas.texel(x, 63), {255, 0, 0, 255}))
                << "gap at x " << x << ", segment " << segment;
        EXPECT_TRUE(is(canvas.texel(10, 63), {255, 255, 255, 255})) << "before the start";
        EXPECT_TRUE(is(canvas.texel(200, 70), {255, 255, 255, 255})) << "outside the brush's reach";
    }
}

TEST(PaintCanvas, ResetRestoresTheBaseTexelsExactlyAndClearFillsOnly) {
    Texture base;
    base.data.width = 64;
    base.data.height = 32;
    for (int i = 0; i < 64 * 32 * 4; ++i)
        base.data.rgba.push_back(static_cast<uint8_t>((i * 37 + i / 7) & 0xff));
    PaintCanvas canvas(base);
    const uint8_t* pixels = canvas.texture()->data.rgba.data();
    EXPECT_FALSE(canvas.texture()->mipmaps);
    Brush soft;
    soft.color = {0.2f, 0.6f, 0.9f, 1.f};
    soft.radius = 9.f;
    soft.hardness = 0.2f;
    soft.opacity = 0.5f;
    canvas.beginStroke({0.1f, 0.1f}, soft);
    canvas.strokeTo({0.9f, 0.8f}, soft);
    // Without this, the comparison after the reset would also pass for a stroke that painted
    // nothing.
    EXPECT_NE(canvas.texture()->data.rgba, base.data.rgba);
    canvas.reset();
    EXPECT_EQ(canvas.texture()->data.rgba, base.data.rgba);

    canvas.clear({0.f, 0.f, 0.f, 1.f});
    EXPECT_TRUE(is(canvas.texel(5, 5), {0, 0, 0, 255}));
    EXPECT_EQ(canvas.baseTexel(5, 5),
              glm::u8vec4(base.data.rgba[(5 * 64 + 5) * 4], base.data.rgba[(5 * 64 + 5) * 4 + 1],
                          base.data.rgba[(5 * 64 + 5) * 4 + 2], base.data.rgba[(5 * 64 + 5) * 4 + 3]));
    canvas.reset();
    EXPECT_EQ(canvas.texture()->data.rgba, base.data.rgba);
    EXPECT_EQ(canvas.texture()->data.rgba.data(), pixels) << "the pixels stay where the renderer knows them";

    // A stamp names only the texels it touched; a reset the whole canvas.
    const Texture2DData& d = canvas.texture()->data;
    // Starts an empty region at the current version, so that what the stamp adds can be read
    // alone.
    d.regionSince = d.version;
    d.regionX0 = d.regionY0 = d.regionX1 = d.regionY1 = 0;
    Brush dot;
    dot.radius = 2.f;
    canvas.stamp({0.5f, 0.5f}, dot);
    EXPECT_TRUE(d.onlyRegionChangedSince(d.regionSince));
    EXPECT_EQ(d.version, d.regionSince + 1);
    // The stamp's centre is (32, 16) and its radius 2, so it covers about 30 to 34 by 14 to 18;
    // the bounds allow two texels more on each side.
    EXPECT_GE(d.regionX0, 28);
    EXPECT_LE(d.regionX1, 36);
    EXPECT_GE(d.regionY0, 12);
    EXPECT_LE(d.regionY1, 20);
    // A reset in the same frame marks all of it: the stamp's small region must not stand for it.
    canvas.reset();
    EXPECT_EQ(d.regionX0, 0);
    EXPECT_EQ(d.regionX1, 64);
    EXPECT_EQ(d.regionY1, 32);
    canvas.texture()->markChanged(); // someone else's plain bump: no region to trust any more
    EXPECT_FALSE(d.onlyRegionChangedSince(d.regionSince));
}

TEST(PaintCanvas, ABadBaseGivesAWhiteCanvasOfItsSize) {
    Texture broken;
    broken.data.width = 8;
    broken.data.height = 8;
    broken.data.rgba.resize(10); // far short of 8 x 8 texels
    PaintCanvas canvas(broken);
    EXPECT_EQ(canvas.width(), 8);
    EXPECT_EQ(canvas.texel(7, 7), glm::u8vec4(255));
    // A width of 0 becomes 1, so the stamp still has a texel to paint.
    PaintCanvas empty(0, -3, glm::vec4(1.f));
    EXPECT_EQ(empty.width(), 1);
    empty.stamp({0.5f, 0.5f}, Brush{}); // nothing to overrun
    EXPECT_EQ(empty.texel(0, 0), glm::u8vec4(0, 0, 0, 255));
}
