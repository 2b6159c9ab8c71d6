/*
 * Checks where UI rectangles end up, from the anchor arithmetic of one rect through canvas scaling
 * to hit testing, inspection and clicks by name. Expected places are worked out by hand in a space
 * whose origin is the bottom left and whose reference size is 720 x 1280. Screen rectangles exist
 * only after a layout, so the tests run a layout or frame, or make a query such as a hit test,
 * once the objects are set up.
 */
#include "engine/harness/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

using namespace zen;
using zen::test::UiRig;

TEST(RectLayout, AnchorsPivotAndSizeDeltaPlaceChildrenInTheirParent) {
    const UiRect parent{{100.f, 200.f}, {500.f, 600.f}}; // 400 x 400
    // In the stretched case the anchors span the full 400 x 400 and sizeDelta is added to that,
    // giving 370 x 360. Its centre is the parent's (300, 400) moved by 5, so x is 305 plus and
    // minus 185, or 120 to 490. With equal anchors the span is zero and sizeDelta is the size
    // itself.
    const struct {
        const char* name;
        vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect expected;
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.f, 0.f},
         {100.f, 50.f},
         {{250.f, 375.f}, {350.f, 425.f}}},
        {"bottom-left corner pivot",
         {0.f, 0.f},
         {0.f, 0.f},
         {0.f, 0.f},
         {10.f, 20.f},
         {50.f, 50.f},
         {{110.f, 220.f}, {160.f, 270.f}}},
        {"top-right pivot",
         {1.f, 1.f},
         {1.f, 1.f},
         {1.f, 1.f},
         {-10.f, -10.f},
         {50.f, 50.f},
         {{440.f, 540.f}, {490.f, 590.f}}},
        {"stretched with insets",
         {0.f, 0.f},
         {1.f, 1.f},
         {0.5f, 0.5f},
         {5.f, 0.f},
         {-30.f, -40.f},
         {{120.f, 220.f}, {490.f, 580.f}}},
        {"top strip",
         {0.f, 1.f},
         {1.f, 1.f},
         {0.5f, 1.f},
         {0.f, 0.f},
         {0.f, 80.f},
         {{100.f, 520.f}, {500.f, 600.f}}},
    };
    for (const auto& c : cases) {
        UiRig rig;
        auto& rt = rig.canvas->spawnChild("x").add<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        // The parent rect is passed in directly, so the canvas's own size and scale play no part
        // in the result.
        UiRect r = rt.rectIn(parent);
        EXPECT_EQ(r.min, c.expected.min) << c.name;
        EXPECT_EQ(r.max, c.expected.max) << c.name;
    }
}

TEST(RectLayout, CanvasScalesTheReferenceResolutionToTheScreen) {
    // Match 0 takes the width ratio and 1 the height ratio. At 1080 x 1280 these are 1.5 and 1.
    // Halfway between is the geometric mean, not the average: ratios 2 and 1 give the square root
    // of 2, not 1.5.
    const struct {
        vec2 screen;
        float match, scale;
    } cases[] = {{{720.f, 1280.f}, 0.f, 1.f},
                 {{1440.f, 2560.f}, 0.5f, 2.f},
                 {{1080.f, 1280.f}, 0.f, 1.5f},
                 {{1080.f, 1280.f}, 1.f, 1.f},
                 {{1440.f, 1280.f}, 0.5f, 1.41421356f}};
    for (const auto& c : cases) {
        UiRig rig;
        rig.ui->setScreenSize(c.screen);
        rig.canvas->get<Canvas>()->matchWidthOrHeight = c.match;
        SceneObject& b = ui::button(*rig.canvas, "B", "B", {100.f, 50.f});
        // Given no pivot, place uses the anchor for it, so the button's own lower right corner
        // sits 10 in and 10 up from the screen's corner. The inset scales along with the size.
        b.get<RectTransform>()->place({1.f, 0.f}, {-10.f, 10.f}, {100.f, 50.f});
        rig.ui->layout();
        UiRect r = b.get<RectTransform>()->screenRect();
        EXPECT_NEAR(r.size().x, 100.f * c.scale, 1e-3f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_NEAR(r.max.x, c.screen.x - 10.f * c.scale, 1e-3f);
        EXPECT_NEAR(r.min.y, 10.f * c.scale, 1e-3f);
    }
}

TEST(RectLayout, HiddenObjectsAreSkippedAndHigherSortOrdersDrawOnTop) {
    UiRig rig;
    SceneObject& top = ui::canvas(rig.engine.activeScene(), "Overlay", 5);
    SceneObject& a = ui::panel(top, "OverlayPanel", {200.f, 200.f});
    SceneObject& b = ui::panel(*rig.canvas, "BasePanel", {200.f, 200.f});
    // Both panels are centred on the canvas, so (360, 640) is inside each and only the sort order
    // decides which one is hit.
    EXPECT_EQ(rig.ui->hitTest({360.f, 640.f}), &a) << "the overlay is added first but sorts above";
    a.setActive(false);
    EXPECT_EQ(rig.ui->hitTest({360.f, 640.f}), &b);
    EXPECT_FALSE(a.get<RectTransform>()->onScreen());
    // Here the object stays active and only its Panel component is switched off, which must also
    // end both hits and drawing. With the overlay hidden as well, the draw list has to be empty.
    b.get<Panel>()->setEnabled(false);
    EXPECT_EQ(rig.ui->hitTest({360.f, 640.f}), nullptr);
    EXPECT_TRUE(rig.ui->rebuild().indices.empty());
}

TEST(RectLayout, InspectShowsWhatAnObserverNeeds) {
    UiRig rig;
    SceneObject& b = ui::button(*rig.canvas, "B", "Go");
    b.get<Button>()->interactable = false;
    Inspector out;
    b.get<Button>()->inspect(out);
    ASSERT_EQ(out.fields().size(), 1u);
    EXPECT_EQ(out.fields()[0].first, "interactable");
    // std::get throws if the field holds another type, so this checks the type along with the
    // value.
    EXPECT_EQ(std::get<bool>(out.fields()[0].second.v), false);
    Inspector img;
    b.get<Image>()->inspect(img);
    // A button that cannot be pressed is still drawn, so its image must report that it is visible.
    EXPECT_EQ(img.fields().back().first, "visible");
    EXPECT_EQ(std::get<bool>(img.fields().back().second.v), true);
}

TEST(Locator, ClickByNamePressesTheButtonAtItsScreenCentre) {
    UiRig rig;
    // The second and third targets are a hidden button and a name that does not exist. Neither may
    // stop the script, which is why finished() is checked at the end.
    auto script =
        harness::parseInputScript("2 click Canvas/Card/Play\n4 click Hidden\n6 click Missing\n", "t.txt");
    ASSERT_TRUE(script.ok());
    // The engine takes ownership of the player; the reference stays good as long as the rig does.
    auto& player =
        rig.engine.addSystemFront(std::make_unique<harness::ScriptPlayer>(std::move(script.value())));
    player.setLocator(locateUi);

    SceneObject& card = ui::panel(*rig.canvas, "Card", {600.f, 600.f});
    SceneObject& play = ui::button(card, "Play", "Play");
    play.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 40.f}, {300.f, 100.f});
    SceneObject& hidden = ui::button(card, "Hidden", "Hidden");
    hidden.setActive(false);
    int clicks = 0, hiddenClicks = 0;
    play.get<Button>()->onClick += [&] { ++clicks; };
    hidden.get<Button>()->onClick += [&] { ++hiddenClicks; };

    std::optional<vec2> at = locateUi(play);
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, play.get<RectTransform>()->screenRect().center());
    // The card is 600 high and centred on 640, so its bottom is at 340. The button starts 40 above
    // that and its centre is half its height of 100 higher, at 430.
    EXPECT_EQ(*at, vec2(360.f, 340.f + 40.f + 50.f));
    EXPECT_FALSE(locateUi(hidden));
    // A plain scene object has no place in the UI, so the locator returns nothing for it, as it
    // does for the hidden button.
    EXPECT_FALSE(locateUi(rig.engine.activeScene().spawn("World object")));
    // Ten frames go past the last step of the script, which is at 6.
    rig.frame(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_TRUE(player.finished());
}

TEST(RectLayout, PlacedFactoriesSitWhereTheirPlaceSays) {
    UiRig rig;
    // The card fills the lower half of the 720 x 1280 canvas; each widget is placed in it.
    SceneObject& card = ui::panel(*rig.canvas, "Card",
                                  {.anchor = {0.5f, 0.f}, .position = {0.f, 0.f}, .size = {720.f, 640.f}});
    // The label leaves anchor and position out and lands at the card's centre, (360, 320). Pivoted
    // gives a pivot of its own: its centre, not its top edge, sits 10 below the card's top at 640,
    // so it spans 580 to 680 and sticks out above the card.
    const struct {
        SceneObject* widget;
        vec2 min, max;
    } cases[] = {
        {&ui::button(card, "Corner", {.anchor = {1.f, 0.f}, .position = {-20.f, 20.f}, .size = {180.f, 88.f}},
                     "Reset"),
         {720.f - 20.f - 180.f, 20.f},
         {700.f, 108.f}},
        {&ui::label(card, "Centred", {.size = {300.f, 40.f}}, "Hello"), {210.f, 300.f}, {510.f, 340.f}},
        {&ui::button(
             card, "Pivoted",
             {.anchor = {0.5f, 1.f}, .position = {0.f, -10.f}, .size = {100.f, 100.f}, .pivot = vec2(0.5f)},
             "", ui::palette::kMint),
         {310.f, 580.f},
         {410.f, 680.f}},
    };
    rig.frame();
    for (const auto& c : cases) {
        const UiRect r = c.widget->get<RectTransform>()->screenRect();
        EXPECT_EQ(r.min, c.min) << c.widget->name();
        EXPECT_EQ(r.max, c.max) << c.widget->name();
    }
    // A button keeps its caption in a child object named "Label", not in the button itself.
    EXPECT_EQ(cases[0].widget->find("Label")->get<Label>()->text, "Reset");
    EXPECT_EQ(cases[2].widget->get<Image>()->color, ui::palette::kMint);
}
