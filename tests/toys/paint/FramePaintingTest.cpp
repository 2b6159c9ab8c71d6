// The frame painting played with a finger: a drag paints a line in the colour picked and counts
// each cell under it once; the touch that brings the bar to 96 % starts the celebration, and 3 s
// later a fresh canvas comes; a chosen frame (the locked ones only once unlocked) outlives the reload
// with the play time.
#include "engine/paint/PaintSurface.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Slider.h"
#include "tests/toys/paint/PaintRig.h"

#include <cmath>
#include <string>
#include <vector>

namespace toys::paint::test {
namespace {

using namespace zen;

constexpr vec2 kCanvas{3.2f, 3.6f};
constexpr int kCellsX = 8, kCellsY = 9;

class FramePainting : public PaintRig {
protected:
    void SetUp() override {
        PaintRig::SetUp();
        start("31.FramePainting");
    }
    PaintingCounter& toy() { return the<PaintingCounter>("FramePainting"); }
    // The screen point over the canvas at (u, v), 0..1 across it.
    static vec2 onCanvas(float u, float v) {
        return screenOf(vec3((u - 0.5f) * kCanvas.x, (v - 0.5f) * kCanvas.y, -0.05f));
    }
    // The centre of cell (x, y) on the screen.
    static vec2 cell(int x, int y) {
        return onCanvas((static_cast<float>(x) + 0.5f) / kCellsX, (static_cast<float>(y) + 0.5f) / kCellsY);
    }
    // The paint the player sees under a screen point.
    glm::u8vec4 paintAt(vec2 screen) {
        PaintSurface& s = the<PaintSurface>("FramePainting/Canvas");
        const std::optional<MeshHit> hit = s.raycast(Camera::main()->screenPointToRay(screen), 100.f);
        EXPECT_TRUE(hit.has_value());
        if (!hit)
            return {};
        const PaintCanvas& c = *s.canvas();
        return c.texel(static_cast<int>(hit->uv.x * c.width()), static_cast<int>(hit->uv.y * c.height()));
    }
    float progress() { return the<Slider>("Canvas/Progress/FillBar").value(); }
    std::string count() { return text("Canvas/Progress/Count"); }
};

TEST_F(FramePainting, ADragPaintsInThePickedColourAndCountsEachCellOnce) {
    // The player picks a green on the hue bar, then paints across the third row.
    const UiRect hue = run().find("Canvas/Tools/Picker/Hue")->get<RectTransform>()->screenRect();
    tapAt({hue.min.x + hue.size().x * 0.33f, hue.center().y});
    const vec4 picked = the<ColorPicker>("Canvas/Tools/Picker").color();
    ASSERT_GT(picked.g, picked.r) << "a green was picked";
    const vec2 from = cell(0, 2), to = cell(kCellsX - 1, 2);
    const glm::u8vec4 before = paintAt((from + to) * 0.5f);
    drag(run(), {from, to});
    for (float t : {0.f, 0.3f, 0.5f, 1.f}) {
        const glm::u8vec4 seen = paintAt(glm::mix(from, to, t));
        EXPECT_NEAR(seen.r, picked.r * 255.f, 2.f) << t;
        EXPECT_NEAR(seen.g, picked.g * 255.f, 2.f) << t;
        EXPECT_NEAR(seen.b, picked.b * 255.f, 2.f) << t;
    }
    EXPECT_NE(paintAt((from + to) * 0.5f), before);
    EXPECT_EQ(count(), std::to_string(kCellsX)) << "a drag across the row counts every cell it passes";
    EXPECT_NEAR(progress(), toy().FillAmount * kCellsX, 1e-4f);
    // Painting the same cells again counts nothing.
    drag(run(), {to, from});
    tapAt(cell(3, 2));
    EXPECT_EQ(count(), std::to_string(kCellsX));
    // A tap off the canvas paints and counts nothing.
    tapAt({360.f, 1240.f});
    EXPECT_EQ(count(), std::to_string(kCellsX));
}

TEST_F(FramePainting, TheTouchReaching96PercentCelebratesAndAFreshCanvasFollows) {
    const Ref<PaintingCounter> first(toy());
    std::vector<vec2> rows;
    for (int y = 0; y < kCellsY - 1; ++y) {
        rows.push_back(cell(y % 2 ? kCellsX - 1 : 0, y));
        rows.push_back(cell(y % 2 ? 0 : kCellsX - 1, y));
    }
    drag(run(), rows);
    ASSERT_EQ(count(), std::to_string(kCellsX * (kCellsY - 1)));
    // 69 of 72 cells is still under 96 %; the 70th is not.
    for (int x = 0; x < 5; ++x)
        tapAt(cell(x, kCellsY - 1));
    EXPECT_FALSE(first->celebrating());
    EXPECT_FALSE(shown("Confetti"));
    tapAt(cell(5, kCellsY - 1));
    EXPECT_TRUE(first->celebrating()) << "two cells are still untouched";
    EXPECT_TRUE(shown("Confetti"));
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(the<Button>(("Canvas/Tools/FrameButton" + std::to_string(k)).c_str()).interactable) << k;
    const glm::u8vec4 painted = paintAt(cell(2, 3));
    tapAt(cell(7, kCellsY - 1));
    EXPECT_EQ(count(), "70") << "the celebration counts no more";
    step(frames(2.5));
    ASSERT_TRUE(first) << "the celebration lasts 3 s";
    step(frames(0.7));
    EXPECT_FALSE(first) << "the scene reloaded";
    EXPECT_EQ(count(), "0");
    EXPECT_FLOAT_EQ(progress(), 0.f);
    EXPECT_NE(paintAt(cell(2, 3)), painted) << "the new canvas is clean";
    tapAt(cell(2, 3));
    EXPECT_EQ(count(), "1");
}

TEST_F(FramePainting, StoredUnlocksOpenFramesAndTheChosenOneOutlivesTheReload) {
    const struct {
        std::vector<std::string> prefs;
        bool open1, open2, open3;
    } cases[] = {{{}, false, false, false},
                 {{"painting1unlock=i:1"}, true, false, false},
                 {{"painting2unlock=i:1", "painting3unlock=i:1"}, false, true, true}};
    for (const auto& c : cases) {
        start("31.FramePainting", c.prefs);
        step(2);
        EXPECT_FALSE(the<Button>("Canvas/Tools/FrameButton0").interactable) << "the shown frame rests";
        EXPECT_EQ(the<Button>("Canvas/Tools/FrameButton1").interactable, c.open1) << c.prefs.size();
        EXPECT_EQ(the<Button>("Canvas/Tools/FrameButton2").interactable, c.open2) << c.prefs.size();
        EXPECT_EQ(the<Button>("Canvas/Tools/FrameButton3").interactable, c.open3) << c.prefs.size();
    }
    start("31.FramePainting", {"painting1unlock=i:1"});
    step(frames(2.2));
    tapAt(cell(1, 1));
    ASSERT_EQ(count(), "1");
    click("FrameButton1", frames(0.3));
    EXPECT_EQ(PaintingCounter::FrameNo, 1);
    EXPECT_TRUE(shown("FramePainting/Frames/Frame1"));
    EXPECT_FALSE(shown("FramePainting/Frames/Frame0"));
    EXPECT_FALSE(the<Button>("Canvas/Tools/FrameButton1").interactable);
    EXPECT_EQ(count(), "0");
    EXPECT_GE(toy().timer, 2.f) << "the play time carries over the reload";
    EXPECT_GE(shell::TimeCount::of(shell::TimedToy::PaintingCounter), 2);
    // Leaving by the back button forgets the time.
    click("BackButton", 3);
    EXPECT_EQ(shell::TimeCount::of(shell::TimedToy::PaintingCounter), 0);
}

} // namespace
} // namespace toys::paint::test
