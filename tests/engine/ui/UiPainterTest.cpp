/*
 * Checks the triangle lists UiPainter builds, without a window or GPU. Shapes are painted into a
 * DrawList2D, which the helpers in Raster.h turn into a count of triangles per pixel or into a
 * picture with alpha. Two tests use the counts to find pixels hit twice or left bare, and another
 * compares the summed alpha with the area known from geometry. The last test needs no drawing: it
 * checks the number of arc steps against the chord error those steps leave.
 */
#include "engine/ui/UiPainter.h"

#include "tests/engine/ui/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zen;

namespace {
constexpr int kW = 720, kH = 1280;

// Signed distance to a rounded rectangle: negative inside.
float roundedDistance(const UiRect& r, float radius, vec2 p) {
    // A radius above half the shorter side would make the inner box below negative, so it is
    // capped there, which turns the rectangle into a pill or circle.
    radius = std::clamp(radius, 0.f, std::min(r.size().x, r.size().y) * 0.5f);
    // q is measured from the corner of the box left after shrinking by the radius. For the 320 by
    // 280 card with radius 24, the rect's own corner gives q = (24, 24), so the result is 33.9 -
    // 24 = 9.9, outside the arc. The centre gives q = (-136, -116) and the result -140, the
    // distance to the nearest side.
    const vec2 q = glm::abs(p - r.center()) - (r.size() * 0.5f - vec2(radius));
    return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// One shape with its style. The defaults mean a one pixel feather, the default fill and no limit
// on the region that must be covered.
struct Case {
    const char* what;
    UiRect rect;
    float radius;
    float feather = 1.f;
    FillSpec fill{};
    // The region that must be covered: the fill keeps x <= keepX (or y <= keepY) of the rect.
    float keepX = 1e9f, keepY = 1e9f;
};

// keepX and keepY are worked out by hand from the fill: 100 + 0.4 * 400 = 260 for the horizontal
// case and 950 + 0.7 * 300 = 1160 for the vertical one. Change a rect or an amount and the limit
// has to change with it.
const Case kShapes[] = {
    {"square rect", {{100.f, 100.f}, {300.f, 180.f}}, 0.f},
    {"card", {{100.f, 200.f}, {420.f, 480.f}}, 24.f},
    {"wide card", {{40.f, 500.f}, {680.f, 600.f}}, 24.f},
    {"pill", {{200.f, 620.f}, {520.f, 716.f}}, 48.f},
    {"circle", {{500.f, 100.f}, {588.f, 188.f}}, 44.f},
    {"small dot", {{600.f, 300.f}, {606.f, 306.f}}, 3.f},
    {"blurred card", {{100.f, 760.f}, {420.f, 900.f}}, 27.f, 12.f},
    {"horizontal fill 0.4",
     {{100.f, 950.f}, {500.f, 990.f}},
     20.f,
     1.f,
     {FillMethod::Horizontal, 0.4f},
     260.f},
    {"vertical fill 0.7",
     {{520.f, 950.f}, {640.f, 1250.f}},
     24.f,
     1.f,
     {FillMethod::Vertical, 0.7f},
     1e9f,
     1160.f},
    {"radial fill 0.3", {{100.f, 1080.f}, {260.f, 1240.f}}, 80.f, 1.f, {FillMethod::Radial360, 0.3f}},
    {"radial fill 0.8",
     {{300.f, 1080.f}, {460.f, 1240.f}},
     16.f,
     1.f,
     {FillMethod::Radial360, 0.8f, 2, false}},
};

DrawList2D paint(const Case& c) {
    DrawList2D list;
    ShapeStyle s;
    s.color = vec4(0.2f, 0.4f, 0.9f, 0.5f);
    s.radius = c.radius;
    s.feather = c.feather;
    s.fill = c.fill;
    UiPainter(list).shape(c.rect, s);
    return list;
}
} // namespace

// Each pixel is blended once: overlapping triangles would darken a translucent shape, gaps would
// show the background through it.
TEST(UiPainter, ShapesTileTheirAreaOnce) {
    for (const Case& c : kShapes) {
        const DrawList2D list = paint(c);
        ASSERT_FALSE(list.indices.empty()) << c.what;
        // Three indices make one triangle. The cross product below is twice its area, and its sign
        // is dropped, so either winding passes.
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const vec2 a = list.vertices[list.indices[i]].position,
                       b = list.vertices[list.indices[i + 1]].position,
                       d = list.vertices[list.indices[i + 2]].position;
            EXPECT_GT(std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)), 1e-6f)
                << c.what << ": degenerate triangle " << i / 3;
        }
        const std::vector<int> count = test::coverageCount(list, kW, kH);
        int overlaps = 0, gaps = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int n = count[static_cast<size_t>(y) * kW + x];
                overlaps += n > 1;
                const vec2 p(x + 0.5f, y + 0.5f);
                // Pixels near the outline are left out, because the soft edge may or may not reach
                // their centres. The margin is half the feather plus half a pixel: 1 for the usual
                // feather, 6.5 for the blurred card. The fill's cut edge gets one pixel of slack.
                const bool inside = roundedDistance(c.rect, c.radius, p) < -c.feather * 0.5f - 0.5f &&
                                    p.x < c.keepX - 1.f && p.y < c.keepY - 1.f;
                // Radial fills have no keepX or keepY to describe their wedge, so they are checked
                // for overlaps and degenerate triangles but not for gaps.
                gaps += inside && c.fill.method != FillMethod::Radial360 && n == 0;
            }
        EXPECT_EQ(overlaps, 0) << c.what;
        EXPECT_EQ(gaps, 0) << c.what;
    }
}

TEST(UiPainter, ShadowBandsTileTheirRimOnce) {
    const struct {
        const char* what;
        UiRect rect;
        float radius;
    } cases[] = {
        {"card", {{100.f, 200.f}, {500.f, 400.f}}, 24.f},
        {"circle", {{300.f, 600.f}, {388.f, 688.f}}, 44.f},
        // The hole comes out a pill: its straight sides have length where the circle's have none.
        {"circle over a pill hole", {{20.f, 1164.f}, {116.f, 1260.f}}, 48.f},
        {"pill", {{200.f, 800.f}, {520.f, 896.f}}, 48.f},
    };
    for (const auto& c : cases) {
        DrawList2D list;
        // Bare pixels are not counted here, since the shadow has a hole by design.
        UiPainter(list).shadow(c.rect, c.radius, {0.f, -4.f}, 12.f, vec4(0.f, 0.f, 0.f, 0.2f), true);
        const std::vector<int> count = test::coverageCount(list, kW, kH);
        int overlaps = 0;
        for (int n : count)
            overlaps += n > 1;
        EXPECT_EQ(overlaps, 0) << c.what;
    }
}

// With the same feather, fewer arc steps must not eat into or swell the shape.
TEST(UiPainter, FilledRoundedRectCoversItsArea) {
    const struct {
        const char* what;
        UiRect rect;
        float radius;
    } cases[] = {
        {"square", {{100.f, 100.f}, {500.f, 300.f}}, 0.f},
        {"card", {{100.f, 100.f}, {500.f, 300.f}}, 24.f},
        {"button", {{100.f, 400.f}, {400.f, 488.f}}, 18.f},
        {"pill", {{100.f, 600.f}, {500.f, 696.f}}, 48.f},
        {"circle", {{100.f, 800.f}, {300.f, 1000.f}}, 100.f},
        {"small circle", {{400.f, 800.f}, {412.f, 812.f}}, 6.f},
    };
    for (const auto& c : cases) {
        DrawList2D list;
        ShapeStyle s;
        s.radius = c.radius;
        UiPainter(list).shape(c.rect, s);
        // The picture starts fully transparent, so the alpha left in it comes from the shape alone
        // and its sum is the covered area in pixels. This relies on the default style colour being
        // opaque.
        const test::Picture pic = test::rasterize(list, kW, kH, vec4(0.f));
        double covered = 0.0;
        for (const vec4& p : pic.pixels)
            covered += p.a;
        const vec2 sz = c.rect.size();
        // Each rounded corner loses the part of an r by r square that lies outside a quarter
        // circle, (4 - pi) * r * r over the four. For the circle of radius 100 that is 40000 -
        // 8584 = 31416, which is pi * r * r.
        const double expected = double(sz.x) * sz.y - (4.0 - double(kPi)) * c.radius * c.radius;
        // Pixel sampling of the soft edge is off by a sliver along the perimeter, and the chords cut
        // at most the arc tolerance off the arcs.
        const double perimeter = 2.0 * (sz.x + sz.y) - (8.0 - 2.0 * kPi) * c.radius;
        EXPECT_NEAR(covered, expected, 0.02 * perimeter + kArcTolerance * 2.0 * kPi * c.radius) << c.what;
    }
}

TEST(RoundedRectSegments, FewestStepsThatKeepTheArcRound) {
    // The largest gap between a quarter arc and its chords. One step spans 90 / steps degrees and
    // the gap depends on half of that, hence pi / 4 over steps: radius 24 in 2 steps gives 24 * (1
    // - cos 22.5°), about 1.83 pixels.
    auto chordError = [](float radius, int steps) { return radius * (1.f - std::cos(kPi * 0.25f / steps)); };
    for (float radius : {0.5f, 3.f, 6.f, 12.f, 18.f, 24.f, 48.f, 100.f, 400.f, 1e6f}) {
        const int n = roundedRectSegments(radius);
        ASSERT_GE(n, 2) << radius;
        ASSERT_LE(n, 16) << radius;
        // At the cap of 16 a huge radius such as 1e6 may miss the tolerance, so the bound is
        // checked below the cap.
        if (n < 16) {
            EXPECT_LE(chordError(radius, n), kArcTolerance * 1.001f) << radius;
        }
        // One step fewer must break the tolerance, which proves the count is minimal. At the floor
        // of 2 that need not hold, as a small arc may be round enough already.
        if (n > 2) {
            EXPECT_GT(chordError(radius, n - 1), kArcTolerance) << radius;
        }
    }
    // Neither a NaN nor a negative radius may leak into the count; both give the minimum.
    EXPECT_EQ(roundedRectSegments(std::nanf("")), 2);
    EXPECT_EQ(roundedRectSegments(-4.f), 2);
}
