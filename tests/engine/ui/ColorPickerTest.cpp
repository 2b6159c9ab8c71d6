/*
 * Checks the colour conversions on known values, then drives a colour picker by pointer and by its
 * setters. Presses and drags go through the rig to the hue bar and the square, which change the
 * picker's HSV state. The tests read that state back as a colour, through the change event and
 * from the pixels of a rasterized frame.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/ui/Image.h"
#include "tests/engine/ui/Raster.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

using namespace zen;
using zen::test::UiRig;

TEST(ColorPicker, HsvAndRgbRoundTrip) {
    // Hue is a fraction of a full turn. For (1, 0, 0.5) the sector is (0 - 0.5) / 1 = -0.5, which
    // wraps to 5.5 of 6, or 11/12. Greys have no hue and expect 0.
    const struct {
        vec3 rgb, hsv;
    } cases[] = {{{1, 0, 0}, {0, 1, 1}},           {{0, 1, 0}, {1.f / 3, 1, 1}},
                 {{0, 0, 1}, {2.f / 3, 1, 1}},     {{1, 1, 1}, {0, 0, 1}},
                 {{0, 0, 0}, {0, 0, 0}},           {{0.5f, 0.25f, 0.25f}, {0, 0.5f, 0.5f}},
                 {{1, 0, 0.5f}, {11.f / 12, 1, 1}}};
    for (const auto& c : cases) {
        const vec3 hsv = rgbToHsv(c.rgb), rgb = hsvToRgb(c.hsv);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(hsv[k], c.hsv[k], 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
            EXPECT_NEAR(rgb[k], c.rgb[k], 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        }
    }
}

TEST(ColorPicker, DraggingTheBarAndTheSquarePicksTheColourAndShowsItInThePreview) {
    UiRig rig;
    SceneObject& o = ui::colorPicker(*rig.canvas, "Picker", vec4(1.f));
    test::placeAt(o, {360.f, 640.f}, {560.f, 680.f});
    ColorPicker& picker = *o.get<ColorPicker>();
    std::vector<vec4> seen;
    picker.onColorChanged += [&](vec4 c) { seen.push_back(c); };
    rig.frame();
    // Read after a frame has run, so that the layout has given both parts their screen rectangles.
    const UiRect sq = picker.square->screenRect(), bar = picker.hueBar->screenRect();
    ASSERT_GT(sq.size().x, 400.f);
    ASSERT_GT(sq.min.y, bar.max.y) << "the bar sits under the square";

    // A third along the bar is green; dragged off its end the hue stops at the last (red-violet) one.
    rig.press({bar.min.x + bar.size().x / 3.f, bar.center().y});
    EXPECT_NEAR(picker.hsv().x, 1.f / 3.f, 0.01f);
    // The press began on the bar, so the bar keeps the drag even when the pointer is over the
    // square.
    rig.moveTo({bar.max.x + 200.f, bar.center().y + 300.f}); // still the bar's drag, though over the square
    EXPECT_GT(picker.hsv().x, 0.99f);
    rig.moveTo({bar.min.x + bar.size().x / 3.f, bar.center().y});
    rig.release();
    EXPECT_EQ(picker.hsv().y, 0.f) << "the square was never touched";

    // The square's top-right is the pure hue; three quarters up and half across is a softer green.
    rig.press({sq.max.x - 1.f, sq.max.y - 1.f});
    EXPECT_NEAR(picker.color().g, 1.f, 0.01f);
    EXPECT_NEAR(picker.color().r, 0.f, 0.01f);
    rig.moveTo({sq.min.x + sq.size().x * 0.5f, sq.min.y + sq.size().y * 0.75f});
    rig.release();
    const vec4 c = picker.color();
    // Half across is saturation 0.5 and three quarters up is value 0.75, so green is 0.75 and the
    // other two are 0.75 * (1 - 0.5) = 0.375.
    EXPECT_NEAR(c.g, 0.75f, 0.01f);
    EXPECT_NEAR(c.r, 0.375f, 0.01f);
    EXPECT_NEAR(c.b, 0.375f, 0.01f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), c);

    // What the player sees: the preview swatch in that colour, the square's top-right corner green.
    const test::Picture pic = test::rasterize(rig.ui->rebuild(), 720, 1280, vec4(1.f));
    test::dumpPng(pic, "color-picker");
    const UiRect pv = picker.preview.get()->object().get<RectTransform>()->screenRect();
    const vec4 shown = pic.at(int(pv.min.x + 40.f), int(pv.center().y));
    EXPECT_NEAR(shown.g, c.g, 0.02f);
    EXPECT_NEAR(shown.r, c.r, 0.02f);
    // Sampled 14 pixels inside the corner, where the colour is slightly off pure green, hence the
    // loose limits.
    const vec4 corner = pic.at(int(sq.max.x - 14.f), int(sq.max.y - 14.f));
    EXPECT_GT(corner.g, 0.85f);
    EXPECT_LT(corner.r, 0.2f);
}

TEST(ColorPicker, SetColourKeepsTheHueOfAGreyAndRefusesNonsense) {
    UiRig rig;
    SceneObject& o = ui::colorPicker(*rig.canvas, "Picker", vec4(0.2f, 0.4f, 1.f, 1.f));
    ColorPicker& picker = *o.get<ColorPicker>();
    const float hue = picker.hsv().x;
    EXPECT_NEAR(picker.color().b, 1.f, 1e-5f);
    picker.setColor(vec4(0.5f, 0.5f, 0.5f, 1.f));
    // Converting a grey gives hue 0, so the picker has to keep its earlier hue itself.
    EXPECT_EQ(picker.hsv().x, hue) << "a grey leaves the bar where it was";
    EXPECT_NEAR(picker.color().r, 0.5f, 1e-5f);
    picker.setHsv(vec3(std::nanf(""), 0.f, 0.f));
    EXPECT_NEAR(picker.color().r, 0.5f, 1e-5f) << "NaN is ignored";
    picker.setHsv(vec3(3.f, -1.f, 2.f));
    // A hue of 3 is cut to 1, not wrapped round to 0.
    EXPECT_EQ(picker.hsv(), vec3(1.f, 0.f, 1.f)) << "clamped";
}
