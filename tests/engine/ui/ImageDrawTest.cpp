/*
 * Checks the triangles that images and shadows produce, both as geometry and as pixels. Geometry
 * tests measure the extent and the opacity-weighted area of a rebuilt draw list, which gives exact
 * numbers for partial fills. Tests of soft corners and shadows run the list through the CPU
 * rasteriser and compare colours, since there the blended result is what counts.
 */
#include "engine/ui/Image.h"
#include "tests/engine/ui/Raster.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zen;
using zen::test::placeAt;
using zen::test::UiRig;

namespace {
struct Extent {
    // Starts inside out, so the first vertex sets both corners. A list with no solid vertex stays
    // inside out and fails the comparisons.
    vec2 min{1e9f}, max{-1e9f};
};
// The extent of the vertices drawn at least half opaque (the soft fringe lies outside it).
Extent solidExtent(const DrawList2D& list) {
    Extent e;
    for (const Vertex2D& v : list.vertices)
        if (v.color.a >= 0.5f) {
            e.min = glm::min(e.min, v.position);
            e.max = glm::max(e.max, v.position);
        }
    return e;
}
// Covered area, each triangle weighted by its mean opacity: the fringe counts about half.
float coverage(const DrawList2D& list) {
    float sum = 0.f;
    // Comparing i + 2 with the size skips an incomplete last triangle and copes with an empty
    // list.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vertex2D &a = list.vertices[list.indices[i]], &b = list.vertices[list.indices[i + 1]],
                       &c = list.vertices[list.indices[i + 2]];
        vec2 ab = b.position - a.position, ac = c.position - a.position;
        // Half the cross product is the triangle's area, and abs makes the winding irrelevant. An
        // opaque 400 x 200 rect is two triangles of 40000, so it sums to 80000; areas that overlap
        // are counted twice.
        sum += std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5f * (a.color.a + b.color.a + c.color.a) / 3.f;
    }
    return sum;
}

// A screen with a single image of known place, so the whole draw list belongs to that image.
struct ImageRig : UiRig {
    Image* image = nullptr;
    ImageRig() {
        SceneObject& o = canvas->spawnChild("Bar");
        o.add<RectTransform>();
        placeAt(o, {300.f, 300.f}, {400.f, 200.f}); // x 100..500, y 200..400
        image = &o.add<Image>();
    }
};
} // namespace

TEST(ImageDraw, FillAmountsCoverTheirShareOfTheRect) {
    // The origin is read per method: 0 is left or bottom and 1 is right or top for the straight
    // fills, while 2 is the top for the radial one. A vertical 0.3 of a height of 200 is 60, hence
    // y 200 to 260. A clockwise quarter from the top is the upper right quarter, x 300 to 500 and
    // y 300 to 400.
    const struct {
        const char* name;
        FillMethod method;
        float amount;
        int origin;
        float minX, maxX, minY, maxY; // expected solid extent
        float share;                  // of the rect's area
    } cases[] = {
        {"horizontal half from the left", FillMethod::Horizontal, 0.5f, 0, 100, 300, 200, 400, 0.5f},
        {"horizontal quarter from the right", FillMethod::Horizontal, 0.25f, 1, 400, 500, 200, 400, 0.25f},
        {"vertical 0.3 from the bottom", FillMethod::Vertical, 0.3f, 0, 100, 500, 200, 260, 0.3f},
        {"vertical 0.5 from the top", FillMethod::Vertical, 0.5f, 1, 100, 500, 300, 400, 0.5f},
        {"radial quarter from the top, clockwise", FillMethod::Radial360, 0.25f, 2, 300, 500, 300, 400,
         0.25f},
        {"radial full", FillMethod::Radial360, 1.f, 0, 100, 500, 200, 400, 1.f},
    };
    for (const auto& c : cases) {
        ImageRig rig;
        rig.image->fillMethod = c.method;
        rig.image->fillAmount = c.amount;
        rig.image->fillOrigin = c.origin;
        const DrawList2D& list = rig.ui->rebuild();
        Extent e = solidExtent(list);
        // The tolerance of 0.6 leaves room for the soft edge, which moves solid vertices by a
        // fraction of a pixel.
        EXPECT_NEAR(e.min.x, c.minX, 0.6f) << c.name;
        EXPECT_NEAR(e.max.x, c.maxX, 0.6f) << c.name;
        EXPECT_NEAR(e.min.y, c.minY, 0.6f) << c.name;
        EXPECT_NEAR(e.max.y, c.maxY, 0.6f) << c.name;
        // Catches what the extent cannot, such as a hole or a doubled triangle inside the right
        // outline.
        EXPECT_NEAR(coverage(list) / (400.f * 200.f), c.share, 0.005f) << c.name;
    }
}

TEST(ImageDraw, RadialFillFollowsItsDirection) {
    ImageRig rig;
    rig.image->fillMethod = FillMethod::Radial360;
    rig.image->fillAmount = 0.25f;
    rig.image->fillOrigin = 2; // from the top
    // The same quarter as in the table above but turned the other way, so x must run from 100 to
    // 300 instead of 300 to 500.
    rig.image->fillClockwise = false;
    Extent e = solidExtent(rig.ui->rebuild());
    EXPECT_NEAR(e.min.x, 100.f, 0.6f); // anticlockwise from the top is the upper-left quarter
    EXPECT_NEAR(e.max.x, 300.f, 0.6f);
    EXPECT_NEAR(e.min.y, 300.f, 0.6f);
}

TEST(ImageDraw, RoundedCornersAreSoftAndInsideTheRect) {
    ImageRig rig;
    rig.image->cornerRadius = 24.f;
    rig.image->color = vec4(0.36f, 0.49f, 0.98f, 1.f);
    test::Picture pic = test::rasterize(rig.ui->rebuild(), 720, 1280, vec4(1.f));
    // This pixel's centre is about 31.8 from the corner circle's centre at (124, 224), beyond the
    // radius of 24, so the white background must show unchanged.
    EXPECT_EQ(pic.at(101, 201), vec4(1.f)) << "the corner is cut off";
    EXPECT_NEAR(pic.at(300, 300).a, 1.f, 1e-5f);
    EXPECT_NEAR(pic.at(300, 300).r, 0.36f, 1e-3f);
    // Along the corner arc some pixels are partly covered: the edge is anti-aliased.
    int partial = 0;
    // Red is 0.36 in the shape and 1 on the background, so a value between 0.4 and 0.95 means a
    // coverage of roughly 0.94 down to 0.08. The 30 x 30 window holds the whole arc of the lower
    // left corner.
    for (int y = 200; y < 230; ++y)
        for (int x = 100; x < 130; ++x)
            if (float r = pic.at(x, y).r; r > 0.4f && r < 0.95f)
                ++partial;
    EXPECT_GT(partial, 10);
    test::dumpPng(pic, "rounded");
}

TEST(ImageDraw, AShadowUnderAnOpaqueShapeDrawsOnlyTheRimThatShows) {
    const struct {
        const char* what;
        UiRect rect;
        float radius;
        bool band; // rounder than the blur: drawn as a band
    } cases[] = {
        {"card", {{100.f, 200.f}, {500.f, 400.f}}, 24.f, true},
        {"pill", {{200.f, 600.f}, {520.f, 696.f}}, 48.f, true},
        {"small", {{400.f, 800.f}, {420.f, 816.f}}, 6.f, true},
        {"square corners", {{100.f, 800.f}, {300.f, 900.f}}, 0.f, false},
    };
    for (const auto& c : cases) {
        ShapeStyle shape;
        shape.color = vec4(0.36f, 0.49f, 0.98f, 1.f);
        shape.radius = c.radius;
        const vec4 shade(0.f, 0.f, 0.f, 0.2f);
        DrawList2D full, rim, rimAlone;
        // Both lists get the same shadow and the same shape on top; only the underOpaque flag
        // differs, so a difference in the pictures comes from it.
        for (auto [list, underOpaque] : {std::pair{&full, false}, std::pair{&rim, true}}) {
            UiPainter painter(*list);
            painter.shadow(c.rect, c.radius, {0.f, -4.f}, 12.f, shade, underOpaque);
            painter.shape(c.rect, shape);
        }
        // Drawn without the shape, so that the gap the shape would hide can be seen.
        UiPainter(rimAlone).shadow(c.rect, c.radius, {0.f, -4.f}, 12.f, shade, true);
        const test::Picture a = test::rasterize(full, 720, 1280, vec4(1.f)),
                            b = test::rasterize(rim, 720, 1280, vec4(1.f));
        // Holds the largest colour distance of any single pixel, so a small local error is not
        // averaged away.
        float worst = 0.f;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            worst = std::max(worst, glm::length(a.pixels[i] - b.pixels[i]));
        EXPECT_LT(worst, 1e-3f) << c.what << ": the picture must not change";
        if (!c.band)
            continue;
        // The shape's middle is left to the shape, so the band blends fewer pixels.
        const vec2 mid = c.rect.center() - vec2(0.f, 2.f);
        // A pixel near the centre that is still pure white shows that the shadow drew nothing
        // there.
        EXPECT_EQ(test::rasterize(rimAlone, 720, 1280, vec4(1.f)).at(int(mid.x), int(mid.y)), vec4(1.f))
            << c.what;
        EXPECT_LT(coverage(rimAlone), 0.6f * coverage(full)) << c.what;
    }
}
