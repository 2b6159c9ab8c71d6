// Keyboard and gamepad focus over a small screen of buttons, a slider, a dialog and a list.
#include "engine/ui/FocusNavigator.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zen;
using zen::test::placeAt;
using zen::test::UiRig;

namespace {

// Four buttons in a 2 x 2 grid and a slider under them; each button counts its presses.
struct Screen : UiRig {
    // Keyed by button name; reading a button that was never pressed through operator[] adds it
    // with a count of 0.
    std::map<std::string, int> pressed;
    Slider* slider = nullptr;

    // Y grows upwards here, so the row at y 1000 is the upper one and the slider at y 400 lies
    // below both rows. The closing frame runs before a test sends its first key.
    Screen() {
        const struct {
            const char* name;
            vec2 at;
        } grid[] = {{"TopLeft", {200.f, 1000.f}},
                    {"TopRight", {520.f, 1000.f}},
                    {"BottomLeft", {200.f, 700.f}},
                    {"BottomRight", {520.f, 700.f}}};
        for (const auto& b : grid) {
            SceneObject& o = ui::button(*canvas, b.name, b.name, {200.f, 100.f});
            placeAt(o, b.at, {200.f, 100.f});
            // The handler keeps `this`, so a Screen has to stay where it was built; the tests hold
            // it as a local and never copy it.
            o.get<Button>()->onClick += [this, n = std::string(b.name)] { ++pressed[n]; };
        }
        SceneObject& s = ui::slider(*canvas, "Level", 0.f, 1.f, 0.5f);
        placeAt(s, {360.f, 400.f}, {480.f, 64.f});
        slider = s.get<Slider>();
        frame();
    }
    // Returns an empty string when nothing has the focus, so a test can compare the result without
    // a null check.
    [[nodiscard]] std::string focused() const {
        Selectable* f = ui->keyboardFocus();
        return f ? f->object().name() : "";
    }
    // Sends the keys one after another, so each acts on the focus the one before it left behind.
    void keys(std::initializer_list<KeyCode> ks) {
        for (KeyCode k : ks)
            key(k);
    }
};

} // namespace

TEST(FocusNavigator, TabWalksInReadingOrderAndComesRound) {
    Screen s;
    EXPECT_EQ(s.focused(), "");
    std::vector<std::string> order;
    // There are five stops, so the sixth Tab has to come round to TopLeft.
    for (int i = 0; i < 6; ++i) {
        s.key(KeyCode::Tab);
        order.push_back(s.focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Level",
                                               "TopLeft"}));
    // Shift is pushed as a bare key down so that it stays held across the Tab, then let go by
    // hand. The focus stands on TopLeft, the first stop, so going back wraps to Level, the last.
    s.input->push(input::KeyDown{KeyCode::LeftShift});
    s.key(KeyCode::Tab);
    s.input->push(input::KeyUp{KeyCode::LeftShift});
    s.frame();
    EXPECT_EQ(s.focused(), "Level") << "Shift+Tab goes back";
    EXPECT_TRUE(s.ui->navigator().shown());
}

TEST(FocusNavigator, ArrowsAndThePadMoveToTheNearestThatWay) {
    // Every case starts from TopLeft. Down twice, for example, goes from (200, 1000) to BottomLeft
    // at (200, 700) and on to the slider at (360, 400), although its centre is 160 to the right.
    const struct {
        std::vector<KeyCode> keys;
        const char* lands;
    } cases[] = {
        {{KeyCode::Right}, "TopRight"},
        {{KeyCode::Down}, "BottomLeft"},
        {{KeyCode::Down, KeyCode::Right}, "BottomRight"},
        {{KeyCode::Down, KeyCode::Down}, "Level"},
        {{KeyCode::Left}, "TopLeft"}, // nothing that way: it stays
        {{KeyCode::Up}, "TopLeft"},
    };
    for (const auto& c : cases) {
        // A fresh screen for each case keeps the focus of one from becoming the start of the next.
        Screen s;
        s.key(KeyCode::Tab); // shows the focus on the first
        for (KeyCode k : c.keys)
            s.key(k);
        EXPECT_EQ(s.focused(), c.lands) << c.keys.size() << " keys to " << c.lands;
    }
}

TEST(FocusNavigator, ReturnSpaceAndPadAPressWhatHasTheFocus) {
    Screen s;
    // Tab only gives TopLeft the focus; the three keys after it press the button once each, which
    // makes 3.
    s.keys({KeyCode::Tab, KeyCode::Return, KeyCode::Space, KeyCode::GamepadA});
    EXPECT_EQ(s.pressed["TopLeft"], 3);
    s.keys({KeyCode::Right, KeyCode::Return});
    EXPECT_EQ(s.pressed["TopRight"], 1);
    // A button that cannot be pressed is not offered.
    s.canvas->find("BottomLeft")->get<Button>()->interactable = false;
    // The focus is on TopRight, whose next stop would be BottomLeft. With that button switched
    // off, Tab passes over it to BottomRight.
    s.key(KeyCode::Tab);
    EXPECT_EQ(s.focused(), "BottomRight");
}

TEST(FocusNavigator, ASliderTakesLeftAndRightInTenths) {
    Screen s;
    s.keys({KeyCode::Tab, KeyCode::Down, KeyCode::Down});
    ASSERT_EQ(s.focused(), "Level");
    // The range is 0 to 1, so a step is 0.1 and two steps take 0.5 to 0.7. The sum of float steps
    // is compared with a tolerance.
    s.keys({KeyCode::Right, KeyCode::Right});
    EXPECT_NEAR(s.slider->value(), 0.7f, 1e-5f);
    // Eight steps down from 0.7 would reach -0.1; the clamp stops at the minimum, which is why
    // this check can be exact.
    s.keys({KeyCode::Left, KeyCode::Left, KeyCode::Left, KeyCode::Left, KeyCode::Left, KeyCode::Left,
            KeyCode::Left, KeyCode::Left});
    EXPECT_EQ(s.slider->value(), 0.f) << "clamped at the end";
    // Up and Down still move the focus while the slider has it. Both lower buttons are 300 up and
    // 160 to the side, so this also pins which of the two wins the tie.
    s.key(KeyCode::Up);
    EXPECT_EQ(s.focused(), "BottomLeft");
}

TEST(FocusNavigator, ADialogKeepsTheFocusAndGivesItBackWhenItCloses) {
    Screen s;
    // The dialog is a stretched, half transparent image with one button as its child, so switching
    // `dim` on or off shows or hides both together.
    SceneObject& dim = s.canvas->spawnChild("Dim");
    dim.add<RectTransform>().stretch();
    dim.add<Image>().color = vec4(0.f, 0.f, 0.f, 0.5f);
    SceneObject& ok = ui::button(dim, "Ok", "OK", {200.f, 100.f});
    placeAt(ok, {360.f, 640.f}, {200.f, 100.f});
    ok.get<Button>()->onClick += [&dim] { dim.setActive(false); };
    dim.setActive(false);
    s.canvas->find("TopRight")->get<Button>()->onClick += [&dim] { dim.setActive(true); };

    // Tab lands on TopLeft, Right moves to TopRight and Return presses it, which runs the handler
    // that opens the dialog.
    s.keys({KeyCode::Tab, KeyCode::Right, KeyCode::Return});
    ASSERT_TRUE(dim.activeSelf());
    // One more frame with the dialog up comes before the focus is read; the closing below is given
    // the same.
    s.frame();
    EXPECT_EQ(s.focused(), "Ok") << "the focus moves into the dialog";
    // Ok is the only button in the dialog, so Tab comes round to it and the arrows find nothing
    // else to go to.
    s.keys({KeyCode::Tab, KeyCode::Down, KeyCode::Left});
    EXPECT_EQ(s.focused(), "Ok") << "and never leaves it while it is up";
    s.key(KeyCode::Return);
    s.frame();
    EXPECT_FALSE(dim.activeSelf());
    EXPECT_EQ(s.focused(), "TopRight") << "back to the button that opened it";
}

TEST(FocusNavigator, ArrowsBelongToTheSceneUntilTheFocusIsShown) {
    Screen s;
    // No Tab has come first and arrowKeysNavigate has not been set, so the arrow must leave the
    // focus empty.
    s.key(KeyCode::Down);
    EXPECT_EQ(s.focused(), "") << "a toy's arrows steer the toy";
    s.canvas->get<Canvas>()->arrowKeysNavigate = true;
    s.key(KeyCode::Down);
    EXPECT_EQ(s.focused(), "TopLeft") << "a menu's arrows start the focus";

    // The pointer puts the ring away; the next key brings it back where it was.
    s.press({200.f, 400.f});
    // The press at (200, 400) falls within the slider, which spans x 120 to 600 and y 368 to 432,
    // yet the focus must still come back on TopLeft afterwards.
    s.release();
    EXPECT_FALSE(s.ui->navigator().shown());
    // This Tab only shows the ring again; if it also stepped, the focus would be on TopRight.
    s.key(KeyCode::Tab);
    EXPECT_TRUE(s.ui->navigator().shown());
    EXPECT_EQ(s.focused(), "TopLeft");
}

TEST(FocusNavigator, TheStickStepsOnceThenRepeatsWhileHeld) {
    Screen s;
    s.canvas->get<Canvas>()->arrowKeysNavigate = true;
    s.key(KeyCode::Tab);
    // Negative y on the stick means down, so the first frame steps from TopLeft to BottomLeft. The
    // axis is pushed once and counts as held until another value arrives.
    s.input->push(input::Axis{0, vec2(0.f, -0.9f)});
    s.frame();
    EXPECT_EQ(s.focused(), "BottomLeft");
    s.frame(10); // under the first repeat's wait
    EXPECT_EQ(s.focused(), "BottomLeft");
    // By now the stick has been held for 41 frames, enough for a repeat. Level is the lowest stop,
    // so further repeats have nowhere to go.
    s.frame(30);
    EXPECT_EQ(s.focused(), "Level");
    // Centring the stick for a frame ends the hold, so the push upwards counts as a new first step
    // and moves at once.
    s.input->push(input::Axis{0, vec2(0.f)});
    s.frame();
    s.input->push(input::Axis{0, vec2(0.f, 0.9f)});
    s.frame();
    EXPECT_EQ(s.focused(), "BottomLeft");
}

TEST(FocusNavigator, AListScrollsToShowTheFocus) {
    UiRig rig;
    SceneObject& list = ui::scrollView(*rig.canvas, "List", {600.f, 400.f}, 2000.f);
    placeAt(list, {360.f, 640.f}, {600.f, 400.f});
    SceneObject& content = *list.find("Content");
    // Each item hangs from the top of the content, 200 below the one before. Item6 starts 1220
    // down, far outside a view 400 high, so it can be seen only after scrolling.
    for (int i = 0; i < 10; ++i) {
        SceneObject& b = ui::button(content, "Item" + std::to_string(i), "Item", {500.f, 150.f});
        b.get<RectTransform>()->place(vec2(0.5f, 1.f), vec2(0.f, -20.f - 200.f * i), vec2(500.f, 150.f));
    }
    rig.frame();
    rig.key(KeyCode::Tab);
    // Tab takes Item0, and six steps down end on Item6.
    for (int i = 0; i < 6; ++i)
        rig.key(KeyCode::Down);
    Selectable* f = rig.ui->keyboardFocus();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->object().name(), "Item6");
    // The view is centred on y 640 and 400 high, so a point inside it lies between 440 and 840.
    const std::optional<vec2> at = rig.ui->locate(f->object());
    ASSERT_TRUE(at.has_value()) << "scrolled into the view";
    EXPECT_GT(at->y, 440.f);
    EXPECT_LT(at->y, 840.f);
}
