// The three nut toys played by hand: swipes and taps on the bolt, drags on the free nut, the dial
// turned round, and the switch between them.
#include "engine/core/Log.h"
#include "engine/interact/SelectableDial.h"
#include "tests/toys/workshop/WorkshopRig.h"
#include "toys/workshop/NutBolt.h"
#include "toys/workshop/RotateNut.h"
#include "toys/workshop/RotationNuts.h"

#include <cmath>

namespace toys::workshop::test {
namespace {

using namespace zen;

// Opens the nut scene on its bolt toy. swipe and fingerTap send raw touches frame by frame, while
// show presses a tab button, so a test of another toy has to call show before it touches anything.
class Nuts : public WorkshopRig {
protected:
    void SetUp() override {
        WorkshopRig::SetUp();
        start("28.Nuts");
    }
    float nutY() { return obj("BoltToy/Nut").transform().localPosition().y; }
    quat nutTurn() { return obj("BoltToy/Nut").transform().localRotation(); }
    // Sweeps a finger sideways by dx pixels, centred on x = 360: a dx of 200 runs through 260,
    // 310, 360, 410 and 460. The fourth move already reaches the end point, so the lift adds no
    // travel of its own.
    void swipe(float dx) {
        const vec2 from(360.f - dx * 0.5f, 700.f);
        touch(0, TouchPhase::Began, from);
        step();
        for (int i = 1; i <= 4; ++i) {
            touch(0, TouchPhase::Moved, from + vec2(dx * static_cast<float>(i) / 4.f, 0.f));
            step();
        }
        touch(0, TouchPhase::Ended, from + vec2(dx, 0.f));
        step(2);
    }
    void fingerTap(vec2 at) {
        touch(0, TouchPhase::Began, at);
        step();
        touch(0, TouchPhase::Ended, at);
        step(2);
    }
    void show(const char* tab) {
        tap(onUi(std::string("Canvas/ToyTabs/Tab_") + tab));
        step(1);
    }
};

TEST_F(Nuts, SwipesRunTheNutAlongTheBoltAndTapsLeaveItAlone) {
    const NutBolt& bolt = the<NutBolt>("BoltToy");
    const float top = nutY();
    swipe(200.f);
    // The 200 pixels do not enter the expected height: one swipe is worth one step, and swipeSpeed
    // divides that step.
    EXPECT_NEAR(nutY(), top - bolt.yPositionChange / bolt.swipeSpeed, 1e-4f) << "right: down one step";
    EXPECT_GT(angleBetween(nutTurn(), quat(1.f, 0.f, 0.f, 0.f)), 10.f) << "and turned";
    const float y = nutY();
    const quat turn = nutTurn();
    // The two taps land 300 pixels apart, so a press point kept over from an earlier touch would
    // read as a long swipe here.
    fingerTap({500.f, 600.f});
    fingerTap({200.f, 600.f});
    EXPECT_FLOAT_EQ(nutY(), y) << "a tap is no swipe, even right after one";
    EXPECT_LT(angleBetween(nutTurn(), turn), 1e-3f);
    swipe(12.f);
    EXPECT_FLOAT_EQ(nutY(), y) << "nor is a wobble of a few pixels";
    swipe(-300.f);
    EXPECT_NEAR(nutY(), top, 1e-4f) << "left: back up";
    EXPECT_GT(plays("ratchet", "BoltToy"), 1);
}

TEST_F(Nuts, TheNutStopsAtTheEndsOfTheBoltAndASpeedOfZeroIsRefused) {
    NutBolt& bolt = the<NutBolt>("BoltToy");
    swipe(-200.f);
    EXPECT_NEAR(nutY(), bolt.highestY, 1e-4f) << "not off the top";
    // Twelve steps have to cover more than the bolt's whole travel, or the nut would not reach
    // lowestY. A smaller yPositionChange or a larger swipeSpeed in the scene calls for more
    // swipes.
    for (int i = 0; i < 12; ++i)
        swipe(200.f);
    EXPECT_NEAR(nutY(), bolt.lowestY, 1e-4f) << "not through the head";

    std::vector<std::string> warnings;
    const int listener = Log::addListener([&](const LogLine& l) {
        if (l.level == LogLevel::Warn)
            warnings.push_back(l.text);
    });
    bolt.swipeSpeed = 0.f; // a scene that sets no speed
    swipe(-200.f);
    // The listener holds a reference to the local warnings. It goes before the ASSERT below, which
    // leaves the test on failure and would otherwise leave a listener writing to a dead vector.
    Log::removeListener(listener);
    EXPECT_TRUE(std::isfinite(nutY()));
    EXPECT_NEAR(nutY(), bolt.lowestY + bolt.yPositionChange, 1e-4f) << "moved as at speed 1";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("swipeSpeed"), std::string::npos);
}

TEST_F(Nuts, TheSwitchShowsOneToyAtATime) {
    // The rig's SetUp zeroes ToySwitch::shown, so the scene opens on the first toy whatever an
    // earlier test had picked.
    EXPECT_TRUE(obj("BoltToy").activeSelf());
    show("Free nut");
    EXPECT_TRUE(obj("FreeNutToy").activeSelf());
    EXPECT_FALSE(obj("BoltToy").activeSelf());
    EXPECT_FALSE(obj("DialNutsToy").activeSelf());
    show("Dial");
    EXPECT_TRUE(obj("DialNutsToy").activeSelf());
    EXPECT_TRUE(obj("Canvas/ToyUi2").activeSelf()) << "with its speed slider";
    EXPECT_FALSE(obj("Canvas/ToyUi0").activeSelf());
}

TEST_F(Nuts, AFreeNutDragTurnsItAFullTurnAt300PixelsAndHalfAt150) {
    show("Free nut");
    SceneObject& nut = obj("FreeNutToy/FreeNut");
    const quat start = nut.transform().rotation();
    // 300 pixels make 360 degrees, so 60 make 72. angleBetween reads at most 180, and a full turn
    // reads as 0. Unlimited, 450 pixels would be 540 degrees and read 180; the expected 0 fits a
    // nut that stops at one full turn. Each drag is measured against the same start, so turns do
    // not add up between cases.
    const struct { float pixels, turn; } cases[] = {{150.f, 180.f}, {300.f, 0.f}, {450.f, 0.f}, {60.f, 72.f}};
    for (const auto& c : cases) {
        const vec2 from(300.f, 650.f);
        dragTo(from, from + vec2(c.pixels, 0.f), 6);
        // 90 frames at 60 a second give 1.5 s, or 300 degrees of catching up. That covers the
        // widest gap between cases, 288 degrees from a full turn back to 72.
        hold(from + vec2(c.pixels, 0.f), 90); // the nut catches up at 200 degrees a second
        EXPECT_NEAR(angleBetween(nut.transform().rotation(), start), c.turn, 1.f) << c.pixels << " px";
        lift(1);
    }
}

TEST_F(Nuts, TheDialTurnsTheNutsAndItsWrapGivesNoJump) {
    show("Dial");
    const vec2 centre = onScreen("DialNutsToy/Dial");
    SceneObject& nut = obj("DialNutsToy/Nut2");
    const RotationNuts& nuts = the<RotationNuts>("DialNutsToy");
    // One and a half turns round the dial, 10 degrees a frame.
    touch(0, TouchPhase::Began, centre + vec2(0.f, 120.f));
    step();
    float largestStep = 0.f, turned = 0.f;
    quat last = nut.transform().rotation();
    // The angle runs from straight above the centre, where the touch began. 540 degrees end
    // straight below it, the point where the finger is then lifted.
    for (int a = 10; a <= 540; a += 10) {
        const float r = static_cast<float>(a) * kDeg2Rad;
        touch(0, TouchPhase::Moved, centre + vec2(std::sin(r), std::cos(r)) * 120.f);
        step();
        // Summed frame by frame, because the angle between the first and last rotation folds at
        // 180 and could not show a longer turn.
        const float s = angleBetween(nut.transform().rotation(), last);
        largestStep = std::max(largestStep, s);
        turned += s;
        last = nut.transform().rotation();
    }
    touch(0, TouchPhase::Ended, centre + vec2(0.f, -120.f));
    step(2);
    EXPECT_GT(turned, 300.f) << "the nuts follow the dial";
    // What 10 degrees of dial should turn a nut in one frame. A wrap from 350 to 0 taken as real
    // movement would count as 350 degrees, 35 times as much, far over the 1.6 allowed for uneven
    // frames.
    const float perStep = 10.f * RotationNuts::kGain / 60.f * nuts.Speed;
    EXPECT_LT(largestStep, perStep * 1.6f) << "no whole-turn jump when the dial wraps";
    EXPECT_LT(std::fabs(the<SelectableDial>("DialNutsToy/Dial").angle()), 360.f) << "the dial wrapped";
    EXPECT_GE(plays("ratchet", "DialNutsToy"), 2);
}

} // namespace
} // namespace toys::workshop::test
