/*
 * Checks a scroll view through pointer and wheel events, stepping the engine 1/60 s at a time. The
 * rig builds a view over a longer content, and the tests then read the content's offset, the
 * normalized position, the scrollbar and the draw list. The two measures run in opposite
 * directions: y grows from 0 to 1200 towards the end of the content, while the normalized position
 * falls from 1 to 0.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/ScrollBar.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

using namespace zen;
using zen::test::placeAt;
using zen::test::UiRig;

namespace {
// A 600 x 800 view over 2000 units of content: the content may sit at y 0 (top) to 1200 (bottom).
struct ListRig : UiRig {
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    ListRig() {
        SceneObject& sv = ui::scrollView(*canvas, "List", {600.f, 800.f}, 2000.f);
        // Centred on (360, 640), the view covers x 60 to 660 and y 240 to 1040; the presses and
        // clip values below rely on this.
        placeAt(sv, {360.f, 640.f}, {600.f, 800.f});
        view = sv.get<ScrollView>();
        content = sv.find("Content")->get<RectTransform>();
        frame();
    }
    // Drags by `step` per frame for `frames` frames from the middle of the view, then lets go.
    void fling(vec2 step, int frames) {
        vec2 at(360.f, 640.f);
        press(at);
        // The step is added before the move is sent, so 8 frames of 80 drag 640 units in all.
        for (int i = 0; i < frames; ++i)
            moveTo(at += step);
        release();
    }
    [[nodiscard]] float y() const { return content->anchoredPosition.y; }
};
} // namespace

TEST(ScrollView, InertiaCarriesTheContentOnAndSettlesWithinTheLimits) {
    const struct {
        const char* name;
        vec2 step;
        int frames;
    } cases[] = {{"slow drag", {0.f, 10.f}, 20},
                 {"flick past the end", {0.f, 80.f}, 8},
                 {"flick down past the top", {0.f, -80.f}, 8}};
    for (const auto& c : cases) {
        // A new rig per case, so each starts at the top with no velocity left over.
        ListRig rig;
        rig.fling(c.step, c.frames);
        float atRelease = rig.y();
        rig.frame(3);
        // Checked for upward drags alone: the downward flick starts at the top limit and has
        // nowhere further to go.
        if (c.step.y > 0.f) {
            EXPECT_GT(rig.y(), atRelease) << c.name << ": inertia keeps it moving";
        }
        // Four seconds of frames. The normalized position must stay within 0 to 1 in each of them,
        // even while the content is past a limit.
        for (int i = 0; i < 240; ++i) {
            rig.frame();
            vec2 n = rig.view->normalizedPosition();
            ASSERT_GE(n.y, 0.f);
            ASSERT_LE(n.y, 1.f);
        }
        EXPECT_GE(rig.y(), -0.5f) << c.name;
        EXPECT_LE(rig.y(), 1200.5f) << c.name;
        // Exact zero on purpose: the view has to come to rest, not just slow down.
        EXPECT_EQ(rig.view->velocity(), vec2(0.f)) << c.name;
        EXPECT_NEAR(rig.view->overscroll().y, 0.f, 0.5f) << c.name;
    }
}

TEST(ScrollView, DraggingPastALimitResistsAndSpringsBack) {
    ListRig rig;
    rig.press({360.f, 640.f});
    for (int i = 1; i <= 10; ++i)
        rig.moveTo({360.f, 640.f - 30.f * i}); // 300 px down at the top: overscroll
    // Below 0 means pulled past the top. After 300 units of drag the content must sit between -150
    // and 0.
    float held = rig.y();
    EXPECT_LT(held, 0.f);
    EXPECT_GT(held, -300.f * 0.5f) << "the content follows the finger at less than half the distance";
    rig.release();
    rig.frame(60);
    EXPECT_NEAR(rig.y(), 0.f, 0.5f);
    EXPECT_FLOAT_EQ(rig.view->normalizedPosition().y, 1.f);
}

TEST(ScrollView, NormalizedPositionAndScrollbarFollowTheContent) {
    ListRig rig;
    rig.view->setNormalizedPosition({0.f, 0.25f});
    // y is (1 - 0.25) * 1200 = 900.
    EXPECT_NEAR(rig.y(), 900.f, 1e-3f);
    rig.frame();
    ScrollBar* bar = rig.view->verticalScrollbar.get();
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);
    // The handle covers the visible share of the content, 800 / 2000 = 0.4.
    EXPECT_NEAR(bar->size(), 800.f / 2000.f, 1e-4f);
    // Dragging the bar's handle to the bottom of its track leads the content there.
    UiRect track = bar->object().get<RectTransform>()->screenRect();
    vec2 handle = bar->handleRect->screenRect().center();
    rig.press(handle);
    // The target lies 50 units below the track, so the position has to stop at 0 instead of
    // overshooting.
    rig.moveTo({handle.x, track.min.y - 50.f});
    EXPECT_NEAR(rig.view->normalizedPosition().y, 0.f, 1e-4f);
    rig.release();
    rig.view->setNormalizedPosition({0.f, 0.25f});
    // The wheel scrolls and never leaves the limits.
    rig.input->push(input::PointerMove{{360.f, 640.f}});
    // From y 900 just 300 units remain, and the scroll must land on the limit within one frame.
    // The pointer was moved back over the view first, as the last drag left it in line with the
    // bar.
    rig.input->push(input::Scroll{-100.f});
    rig.frame();
    EXPECT_NEAR(rig.y(), 1200.f, 1e-3f);
}

TEST(ScrollView, ContentOutsideTheViewIsClipped) {
    ListRig rig;
    SceneObject& below = ui::panel(rig.content->object(), "Below", {200.f, 100.f});
    // Placed 1500 units below the top of the content, while the view shows the first 800.
    below.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -1500.f}, {200.f, 100.f});
    const DrawList2D& list = rig.ui->rebuild();
    bool found = false;
    for (const DrawCommand2D& c : list.commands)
        if (c.indexCount > 0 && c.clip.y > 0.f) {
            // The view's lower and upper edges, 640 - 400 and 640 + 400. Commands whose clip
            // starts at 0 or below are passed over.
            EXPECT_NEAR(c.clip.y, 240.f, 0.01f);
            EXPECT_NEAR(c.clip.w, 1040.f, 0.01f);
            found = true;
        }
    // Without this the test would pass when no command carried a clip at all.
    EXPECT_TRUE(found);
    EXPECT_FALSE(rig.ui->locate(below)) << "a clipped-away element has no place to click";
}
