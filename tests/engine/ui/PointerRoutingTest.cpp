/*
 * Sends mouse and touch input through the UI and checks who receives it: a button, slider, toggle
 * or list, or else the world behind them. Input is queued by the rig and handled as frames run,
 * and handlers record clicks and values for the checks. WorldPointer stands for game code and
 * notes whether any press reached it. Together the tests fix the rules that a press on the UI is
 * hidden from the world, that a click needs press and release on the same button, and that a drag
 * can take the press away from it.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

using namespace zen;
using zen::test::placeAt;
using zen::test::UiRig;

namespace {
// What a world behaviour sees of the primary pointer.
struct WorldPointer : Behaviour {
    // These stay set once true, because a button-down lasts a single frame and the checks come
    // later.
    bool sawDown = false, sawHeld = false, sawTouch = false;
    void onUpdate() override {
        sawDown |= Input::getMouseButtonDown(0);
        sawHeld |= Input::getMouseButton(0);
        sawTouch |= Input::touchCount() > 0;
    }
};

struct ButtonRig : UiRig {
    Button* button = nullptr;
    int clicks = 0;
    ButtonRig() {
        SceneObject& b = ui::button(*canvas, "Play", "Play");
        placeAt(b, {360.f, 640.f}, {300.f, 100.f}); // x 210..510, y 590..690
        button = b.get<Button>();
        button->onClick += [this] { ++clicks; };
        // A frame runs before any press, so the button has been through an update when the tests
        // begin.
        frame();
    }
};
} // namespace

TEST(PointerRouting, UiTakesThePointerBeforeTheWorld) {
    for (bool overButton : {true, false}) {
        ButtonRig rig;
        auto& world = rig.engine.activeScene().spawn("World").add<WorldPointer>();
        vec2 at = overButton ? vec2(360.f, 640.f) : vec2(360.f, 200.f);
        rig.press(at);
        // Read while the pointer is still down, since the claim ends after the release.
        EXPECT_EQ(Input::isPointerOverUI(), overButton);
        // The small move stays on the same target, so a held pointer is tested as well as the
        // press itself.
        rig.moveTo(at + vec2(5.f, 0.f));
        rig.release();
        EXPECT_EQ(world.sawDown, !overButton) << (overButton ? "over the button" : "over the world");
        EXPECT_EQ(world.sawHeld, !overButton);
        EXPECT_EQ(world.sawTouch, !overButton);
        EXPECT_EQ(rig.clicks, overButton ? 1 : 0);
        // Once released the pointer is the world's again.
        rig.frame();
        EXPECT_FALSE(Input::isPointerOverUI());
    }
}

TEST(PointerRouting, ButtonClicksOnlyOnReleaseInsideAfterAPressInside) {
    const vec2 inside(360.f, 640.f), outside(360.f, 900.f);
    const struct {
        const char* name;
        vec2 press, release;
        bool interactable;
        int clicks;
    } cases[] = {
        {"press and release inside", inside, inside, true, 1},
        {"press inside, release outside", inside, outside, true, 0},
        {"press outside, release inside", outside, inside, true, 0},
        {"not interactable", inside, inside, false, 0},
    };
    for (const auto& c : cases) {
        ButtonRig rig;
        rig.button->interactable = c.interactable;
        rig.press(c.press);
        // release() takes no position, so the pointer has to be moved to the release point first.
        rig.moveTo(c.release);
        rig.release();
        EXPECT_EQ(rig.clicks, c.clicks) << c.name;
    }
}

TEST(PointerRouting, EachFingerPressesItsOwnButtonAndATapWithinOneFrameClicks) {
    ButtonRig rig;
    SceneObject& other = ui::button(*rig.canvas, "Other", "Other");
    placeAt(other, {360.f, 300.f}, {300.f, 100.f});
    int otherClicks = 0;
    other.get<Button>()->onClick += [&] { ++otherClicks; };
    auto& world = rig.engine.activeScene().spawn("World").add<WorldPointer>();
    // The fingers have ids 3 and 5, and their events are mixed on purpose. Finger 3 lifts in the
    // same frame as finger 5 moves, which must neither end nor redirect the other press. Finger 5
    // stays on its button, which spans y 250..350, and clicks one frame later.
    rig.input->push(input::TouchEvent{3, TouchPhase::Began, {360.f, 640.f}});
    rig.input->push(input::TouchEvent{5, TouchPhase::Began, {360.f, 300.f}});
    rig.frame();
    rig.input->push(input::TouchEvent{5, TouchPhase::Moved, {365.f, 305.f}});
    rig.input->push(input::TouchEvent{3, TouchPhase::Ended, {360.f, 640.f}});
    rig.frame();
    rig.input->push(input::TouchEvent{5, TouchPhase::Ended, {365.f, 305.f}});
    rig.frame();
    EXPECT_EQ(rig.clicks, 1);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_FALSE(world.sawTouch) << "fingers on buttons are hidden from the world";

    // Press and release arrive before a single frame. By its end the button is up again, so the
    // click has to come from the queued events and not from comparing states between frames.
    rig.input->push(input::PointerMove{{360.f, 640.f}});
    rig.input->push(input::PointerDown{{360.f, 640.f}, 0});
    rig.input->push(input::PointerUp{0});
    rig.frame();
    EXPECT_EQ(rig.clicks, 2);
    EXPECT_FALSE(world.sawDown);
}

TEST(PointerRouting, ButtonPressShrinksAndBouncesBack) {
    ButtonRig rig;
    auto* rect = rig.button->object().get<RectTransform>();
    rig.press({360.f, 640.f});
    // Six frames are enough for the shrink to settle at 0.94, and the button still counts as
    // pressed while held.
    rig.frame(6);
    EXPECT_NEAR(rect->scale, 0.94f, 1e-3f);
    EXPECT_TRUE(rig.button->pressed());
    rig.release();
    float lowest = 1.f, highest = 0.f;
    for (int i = 0; i < 12; ++i) {
        rig.frame();
        lowest = std::min(lowest, rect->scale);
        highest = std::max(highest, rect->scale);
    }
    // The peak is collected over the frames because the overshoot is gone by the last one, when
    // the scale is back at 1.
    EXPECT_GT(highest, 1.f) << "eases back with an overshoot";
    EXPECT_FLOAT_EQ(rect->scale, 1.f);
    EXPECT_EQ(rig.clicks, 1);
}

TEST(PointerRouting, TheTopmostElementGetsThePress) {
    ButtonRig rig;
    // The panel spans x 160..560 and y 440..840 and so covers the whole button. It has no click
    // handler, yet it must still stop the press.
    SceneObject& cover = ui::panel(*rig.canvas, "Popup", {400.f, 400.f});
    placeAt(cover, {360.f, 640.f}, {400.f, 400.f});
    rig.press({360.f, 640.f});
    rig.release();
    EXPECT_EQ(rig.clicks, 0);
    cover.setActive(false); // hidden objects neither draw nor catch presses
    rig.press({360.f, 640.f});
    rig.release();
    EXPECT_EQ(rig.clicks, 1);
}

TEST(PointerRouting, SliderDragMapsPointerXToWholeValues) {
    UiRig rig;
    SceneObject& o = ui::slider(*rig.canvas, "Volume", 0.f, 10.f, 0.f, {600.f, 64.f});
    placeAt(o, {360.f, 300.f}, {600.f, 64.f}); // x 60..660
    auto& s = *o.get<Slider>();
    s.wholeNumbers = true;
    std::vector<float> changes;
    s.onValueChanged += [&](float v) { changes.push_back(v); };
    rig.frame();
    // The position along the width gives the value: 0.31 of 10 is 3.1 and becomes 3, while 0.68
    // gives 6.8 and becomes 7, so values are rounded and not cut off.
    rig.press({60.f + 600.f * 0.31f, 300.f});
    EXPECT_FLOAT_EQ(s.value(), 3.f);
    rig.moveTo({60.f + 600.f * 0.68f, 330.f}); // off the slider vertically, still dragging
    EXPECT_FLOAT_EQ(s.value(), 7.f);
    // Beyond either end the drag goes on and the value is held at the limit: 10 on the right and 0
    // on the left.
    rig.moveTo({900.f, 300.f});
    EXPECT_FLOAT_EQ(s.value(), 10.f);
    rig.moveTo({-50.f, 300.f});
    EXPECT_FLOAT_EQ(s.value(), 0.f);
    rig.release();
    // One report came for each new value, and the release added none.
    EXPECT_EQ(changes, (std::vector<float>{3.f, 7.f, 10.f, 0.f}));
    // The handle follows the value.
    s.setValue(5.f);
    // The handle's rect is read after a frame so that it reflects the new value. Half of 0..10
    // puts it at 60 + 300 = 360.
    rig.frame();
    auto* handle = s.handleRect.get();
    EXPECT_NEAR(handle->screenRect().center().x, 360.f, 0.5f);
}

TEST(PointerRouting, ToggleFlipsOnTapAndReportsTheValue) {
    UiRig rig;
    SceneObject& o = ui::toggle(*rig.canvas, "Sound", false);
    placeAt(o, {100.f, 100.f}, {64.f, 64.f});
    auto& t = *o.get<Toggle>();
    std::vector<bool> seen;
    t.onValueChanged += [&](bool on) { seen.push_back(on); };
    rig.frame();
    EXPECT_FALSE(t.checkmark->activeSelf());
    rig.press({100.f, 100.f});
    rig.release();
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.checkmark->activeSelf());
    rig.press({100.f, 100.f});
    rig.release();
    // Two taps bring the toggle back to off, and each reports the value after the flip.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(PointerRouting, ADragThatStartsOnAButtonInAListScrollsTheList) {
    UiRig rig;
    SceneObject& sv = ui::scrollView(*rig.canvas, "List", {600.f, 800.f}, 2000.f);
    placeAt(sv, {360.f, 640.f}, {600.f, 800.f}); // y 240..1040
    SceneObject& content = *sv.find("Content");
    SceneObject& b = ui::button(content, "Item", "Item");
    b.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -100.f}, {400.f, 120.f});
    int clicks = 0;
    b.get<Button>()->onClick += [&] { ++clicks; };
    rig.frame();
    // Taken after a frame, so that the rect has been laid out inside the list.
    vec2 start = b.get<RectTransform>()->screenRect().center();
    rig.press(start);
    for (int i = 1; i <= 10; ++i)
        rig.moveTo(start + vec2(0.f, 20.f * i));
    rig.release();
    // The list moves along with the pointer, so the button stays beneath it and the release alone
    // would look like a click. Zero clicks means that scrolling took over the press.
    EXPECT_EQ(clicks, 0);
    // The pointer went up 10 * 20 = 200 units. Asking for more than 150 leaves some slack for
    // movement used up before the scrolling starts.
    EXPECT_GT(content.get<RectTransform>()->anchoredPosition.y, 150.f);
}
