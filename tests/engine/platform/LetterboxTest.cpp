/*
 * Pins down how a fixed logical screen is fitted into a drawable of another shape, and how window
 * points find their way back onto it. The tests build a box with computeLetterbox, then pass it on
 * with the same two sizes it was made from. windowToLogical also yields points beyond the screen;
 * insideLogical rejects those, clampToLogical pulls them to the edge, and windowToLogicalInside
 * returns an empty optional.
 */
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

using namespace zen::platform;
using glm::ivec2;
using glm::vec2;

TEST(Letterbox, FitsTheLogicalAspectCentred) {
    const struct {
        ivec2 drawable, logical;
        Letterbox expected;
    } cases[] = {
        {{720, 1280}, {720, 1280}, {0, 0, 720, 1280, 1.f}},
        {{360, 640}, {720, 1280}, {0, 0, 360, 640, 0.5f}},
        {{1000, 1000}, {720, 1280}, {218, 0, 563, 1000, 0.78125f}},     // bars left and right
        {{1000, 1000}, {1280, 720}, {0, 218, 1000, 563, 0.78125f}},     // bars below and above
        {{1280, 720}, {720, 1280}, {437, 0, 405, 720, 0.5625f}},        // portrait in a landscape window
        {{721, 2000}, {720, 1280}, {0, 359, 721, 1282, 721.f / 720.f}}, // odd width, surplus height
        {{7, 3}, {720, 1280}, {2, 0, 2, 3, 3.f / 1280.f}},
        {{0, 500}, {720, 1280}, {0, 0, 0, 0, 1.f}},
    };
    for (const auto& c : cases) {
        const Letterbox b = computeLetterbox(c.drawable, c.logical);
        SCOPED_TRACE(testing::Message() << c.drawable.x << "x" << c.drawable.y);
        EXPECT_EQ(b.x, c.expected.x);
        EXPECT_EQ(b.y, c.expected.y);
        EXPECT_EQ(b.width, c.expected.width);
        EXPECT_EQ(b.height, c.expected.height);
        if (c.expected.width > 0) {
            EXPECT_FLOAT_EQ(b.scale, c.expected.scale);
        }
        EXPECT_LE(b.x + b.width, c.drawable.x);
        EXPECT_LE(b.y + b.height, c.drawable.y);
    }
}

// An integer window coordinate names a pixel whose centre lies half a pixel further in, so (0, 0)
// expects (0.5, 1279.5) at scale 1, and (0, 639) expects (1, 1) at scale 0.5.
TEST(Letterbox, WindowPixelsMapIntoLogicalPixelsWithYUp) {
    // Window pixels are top-left origin, y down; logical pixels bottom-left, y up.
    const struct {
        ivec2 drawable, logical;
        vec2 window, expected;
    } cases[] = {
        {{720, 1280}, {720, 1280}, {0, 0}, {0.5f, 1279.5f}},
        {{720, 1280}, {720, 1280}, {719, 1279}, {719.5f, 0.5f}},
        {{360, 640}, {720, 1280}, {0, 639}, {1.f, 1.f}},
        {{360, 640}, {720, 1280}, {179.5f, 319.5f}, {360.f, 640.f}}, // the centre
        {{1000, 1000}, {720, 1280}, {218, 999}, {0.5f * 1280.f / 1000.f, 0.64f}},
        {{1000, 1000}, {1280, 720}, {499.5f, 500.f}, {640.f, 360.f}}, // box centre: the odd pixel is on top
        {{1280, 720}, {720, 1280}, {639.f, 359.5f}, {360.f, 640.f}},
    };
    for (const auto& c : cases) {
        const Letterbox b = computeLetterbox(c.drawable, c.logical);
        // Each axis has to be scaled by the rounded box side, not by b.scale. In the 1280x720 row,
        // the centre of window y 500 is 281.5 pixels above the box bottom: 281.5 / 563 * 720 is
        // 360, while 281.5 / 0.78125 is 360.32 and misses the 0.02 tolerance.
        const vec2 p = windowToLogical(b, c.drawable, c.logical, c.window);
        EXPECT_NEAR(p.x, c.expected.x, 0.02f) << c.drawable.x << "x" << c.drawable.y << " at " << c.window.x;
        EXPECT_NEAR(p.y, c.expected.y, 0.02f) << c.drawable.x << "x" << c.drawable.y << " at " << c.window.y;
        EXPECT_TRUE(windowToLogicalInside(b, c.drawable, c.logical, c.window).has_value());
    }
}

// A 563 pixel box at x 218 ends with column 780, so the centres of columns 217 and 781 fall at
// -0.5 and 563.5 within it, just outside on either side.
TEST(Letterbox, PointsInTheBarsMapOutsideAndAreRejected) {
    const struct {
        ivec2 drawable, logical;
        vec2 window;
    } cases[] = {
        {{1000, 1000}, {720, 1280}, {10, 500}},  // left bar
        {{1000, 1000}, {720, 1280}, {217, 500}}, // last bar column on the left
        {{1000, 1000}, {720, 1280}, {781, 500}}, // first bar column on the right
        {{1000, 1000}, {1280, 720}, {500, 5}},   // top bar
        {{1000, 1000}, {1280, 720}, {500, 995}}, // bottom bar
        {{1280, 721}, {720, 1280}, {1279, 0}},
    };
    for (const auto& c : cases) {
        const Letterbox b = computeLetterbox(c.drawable, c.logical);
        const vec2 p = windowToLogical(b, c.drawable, c.logical, c.window);
        EXPECT_FALSE(insideLogical(p, c.logical))
            << c.window.x << "," << c.window.y << " -> " << p.x << "," << p.y;
        EXPECT_FALSE(windowToLogicalInside(b, c.drawable, c.logical, c.window).has_value());
        // Clamping has to land on a point that insideLogical accepts, at the far edges as well as
        // at zero.
        const vec2 edge = clampToLogical(p, c.logical);
        EXPECT_TRUE(insideLogical(edge, c.logical));
    }
}

// Odd sizes bring the rounding into play: the first, middle and last pixel on both axes must be
// accepted whether the box side was rounded up or down.
TEST(Letterbox, EveryWindowPixelInsideTheBoxLandsInsideTheScreen) {
    for (ivec2 drawable : {ivec2(999, 777), ivec2(333, 1001), ivec2(1281, 719)})
        for (ivec2 logical : {ivec2(720, 1280), ivec2(1280, 720)}) {
            const Letterbox b = computeLetterbox(drawable, logical);
            // Window rows run top-down, so the box's bottom GL row is window row drawable.y - 1 - b.y.
            for (int gx : {b.x, b.x + b.width / 2, b.x + b.width - 1})
                for (int gy : {b.y, b.y + b.height / 2, b.y + b.height - 1}) {
                    const vec2 window(float(gx), float(drawable.y - 1 - gy));
                    EXPECT_TRUE(windowToLogicalInside(b, drawable, logical, window).has_value())
                        << drawable.x << "x" << drawable.y << " logical " << logical.x << " at " << gx << ","
                        << gy;
                }
        }
}
