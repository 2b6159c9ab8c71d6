// The touch dial run headless: fingers on the pad count and turn the dial a notch each, with the
// seven-finger limit, the hold, the reset when the screen is free and the fingers never counted.
#include "toys/tactile/TouchCount.h"

#include "tests/toys/tactile/SpinnerRig.h"

#include <cmath>

namespace toys::tactile::test {
namespace {

using namespace zen;

// Scripts of short finger commands drive the dial, one frame each. The fixture remembers where
// each finger was put, because whether a lift counts down depends on the place it happens.
class Dial : public SpinnerRig {
protected:
    void SetUp() override {
        SpinnerRig::SetUp();
        start("21.TouchDial");
        pad_ = onScreen("TouchPad");
    }
    TouchCount& dial() { return the<TouchCount>("TouchDial"); }
    // Compare this through deltaAngle, since the angle wraps: 315 and -45 degrees are the same
    // position.
    float dialDegrees() { return run().find("NumericalRotator")->transform().eulerAngles().z; }
    // Spreads the fingers in rows of four, 40 pixels apart, around the middle of the pad. Finger 5
    // is at column 1 of row 1, so it lands 20 left of the centre and 30 along y.
    vec2 onPad(int finger) const {
        return pad_ + vec2(40.f * static_cast<float>(finger % 4) - 60.f, 30.f * (finger / 4));
    }
    static vec2 offPad() { return {360.f, 1100.f}; }

    // "d3" finger 3 down on the pad, "o3" down off it, "m3" moves it off the pad, "n3" onto it,
    // "u3" lifts it where it is.
    void play(const std::string& script) {
        // A command is a letter, a digit and a space, hence the step of 3. The last one needs no
        // space after it: "d0 d1" has 5 characters and is read at 0 and 3.
        for (size_t i = 0; i + 1 < script.size(); i += 3) {
            const int f = script[i + 1] - '0';
            switch (script[i]) {
            case 'd':
                touch(f, TouchPhase::Began, onPad(f));
                at_[f] = onPad(f);
                break;
            case 'o':
                touch(f, TouchPhase::Began, offPad());
                at_[f] = offPad();
                break;
            case 'm':
                touch(f, TouchPhase::Moved, offPad());
                at_[f] = offPad();
                break;
            case 'n':
                touch(f, TouchPhase::Moved, onPad(f));
                at_[f] = onPad(f);
                break;
            case 'u':
                touch(f, TouchPhase::Ended, at_[f]);
                break;
            }
            // A frame for each command keeps them in order, so a press and a lift of the same
            // finger are never merged.
            step();
        }
    }

    vec2 pad_{0.f};
    vec2 at_[10] = {};
};

// All cases run in one scene, one after another, so each also relies on the reset that ended the
// case before it.
TEST_F(Dial, FingersCountOnlyOnThePadAndOnlyCountedFingersCountDown) {
    const struct {
        const char* script;
        int count;
        const char* what;
    } cases[] = {
        {"d0 d1 d2", 3, "three on the pad"},
        {"d0 o1 d2", 2, "a finger off the pad is not counted"},
        {"d0 d1 u1", 1, "a lifted finger counts down"},
        {"d0 d1 m1 u1", 2, "lifted away from the pad it does not"},
        {"d0 o1 n1 u1", 1, "a finger that began off the pad and ends on it was never counted"},
        {"o0 n0 d1 u0", 1, "nor one that slid on before a counted finger came"},
        {"o0 n0 u0", 0, "the count cannot go below zero"},
        {"d0 d1 d2 u0 u1 u2", 0, "all lifted"},
        {"d0 d1 m1 u0", 1, "a counted finger held off the pad keeps the screen busy"},
    };
    for (const auto& c : cases) {
        play(c.script);
        EXPECT_EQ(dial().touchCount, c.count) << c.what << " (" << c.script << ")";
        // Lifts all ten ids, including fingers that are not down, which must not upset the count.
        for (int f = 0; f < 10; ++f)
            touch(f, TouchPhase::Ended, at_[f]);
        // One frame takes in the lifts, and the next is the first with the screen free, when the
        // count resets.
        step(2);
        EXPECT_EQ(dial().touchCount, 0) << "lifting every finger resets: " << c.what;
    }
}

// The counts go up and down so that the dial is seen turning both ways. The target is 45 degrees a
// finger: 3 fingers give 135 and 7 give 315.
TEST_F(Dial, TheDialTurnsANotchPerFingerInThePhysicsStep) {
    for (int fingers : {1, 3, 7, 2, 0}) {
        for (int f = 0; f < 7; ++f)
            touch(f, TouchPhase::Ended, onPad(f));
        step();
        for (int f = 0; f < fingers; ++f)
            touch(f, TouchPhase::Began, onPad(f));
        step();
        EXPECT_EQ(dial().touchCount, fingers);
        // Read one frame after the touches, when the count is already right but the dial is still
        // on its way.
        const float before = dialDegrees();
        step(2);
        if (fingers != 1) { // blends there over a few steps, not at once
            EXPECT_GT(std::abs(deltaAngle(before, 45.f * static_cast<float>(fingers))), 1.f) << fingers;
        }
        step(60);
        EXPECT_NEAR(deltaAngle(dialDegrees(), 45.f * static_cast<float>(fingers)), 0.f, 0.5f) << fingers;
    }
}

// Finger by finger: seven count, the eighth does not, and the lift of finger 0 is lost because
// eight were down in that frame. With seven left, lifting finger 1 takes the count from 7 to 6.
TEST_F(Dial, AnEighthFingerFreezesTheCountUntilFewerAreDownAndLiftingAllResets) {
    play("d0 d1 d2 d3 d4 d5 d6");
    EXPECT_EQ(dial().touchCount, 7);
    const int pops = plays("soft_pop", "NumericalRotator");
    play("d7");
    EXPECT_EQ(dial().touchCount, 7);
    play("u0"); // ignored: eight fingers were down that frame
    EXPECT_EQ(dial().touchCount, 7);
    EXPECT_EQ(plays("soft_pop", "NumericalRotator"), pops) << "a frozen frame plays nothing";
    play("u1");
    EXPECT_EQ(dial().touchCount, 6) << "seven down again: counting resumes";
    step(60);
    EXPECT_NEAR(deltaAngle(dialDegrees(), 270.f), 0.f, 0.5f);
    play("u2 u3 u4 u5 u6 u7");
    step(); // the first frame with the screen free
    EXPECT_EQ(dial().touchCount, 0);
    play("d5 u5 d5");
    EXPECT_EQ(dial().touchCount, 1) << "a finger id used again counts afresh";
}

// Finger 0 stays down throughout, so the screen is never free and no reset can hide a wrong count.
TEST_F(Dial, HoldStopsNewFingersCountingAndTheyNeverCountDownLater) {
    play("d0");
    dial().hold = true;
    const int pops = haptics(HapticKind::Pop);
    play("d1 d2");
    EXPECT_EQ(dial().touchCount, 1);
    EXPECT_EQ(haptics(HapticKind::Pop), pops);
    dial().hold = false;
    // Both lifts happen on the pad with the hold off, so only the record of who was counted keeps
    // the total at 1.
    play("u1 u2");
    EXPECT_EQ(dial().touchCount, 1) << "the held fingers were never counted";
    play("d3");
    EXPECT_EQ(dial().touchCount, 2);
    EXPECT_EQ(haptics(HapticKind::Pop), pops + 1);
    step(60);
    EXPECT_NEAR(deltaAngle(dialDegrees(), 90.f), 0.f, 0.5f) << "the dial still answers";
}

// A press and its lift are two changes, so two plays. With sound off the same script adds none.
TEST_F(Dial, EachCountedChangePlaysTheWeightClipWhenSoundIsOn) {
    const int before = plays("soft_pop", "NumericalRotator");
    play("d0 u0");
    EXPECT_EQ(plays("soft_pop", "NumericalRotator"), before + 2);
    shell::UIHandler::isOnSound = false;
    play("d0 u0");
    EXPECT_EQ(plays("soft_pop", "NumericalRotator"), before + 2);
}

} // namespace
} // namespace toys::tactile::test
