// The fan toy run headless: the switches, easing up and coasting down, the motor fades, the
// debounce, the reset and the second fan's lock.
#include "toys/tactile/FanRotation.h"

#include "engine/ui/Button.h"
#include "tests/toys/tactile/SpinnerRig.h"
#include "toys/tactile/FanRotationManager.h"

#include <cmath>

namespace toys::tactile::test {
namespace {

using namespace zen;

// Fixture for the fan scene. Tests press the switches on the screen and then read the two rotors
// and their motor sound directly. Everything is looked up through the scene on each call, because
// some tests start it several times over.
class Fans : public SpinnerRig {
protected:
    void start(std::vector<std::string> prefs = {}) { SpinnerRig::start("20.Fans", std::move(prefs)); }
    FanRotationManager& switches() { return the<FanRotationManager>("FanSwitches"); }
    FanRotation& first() { return *switches().FR; }
    FanRotation& second() { return *switches().FRB; }
    // Press and release each get a frame of their own, so a tap costs two frames. The volume
    // formulas below include them.
    void tap(const char* sw) {
        press(onScreen(sw));
        step();
        release();
        step();
    }
    // An Euler angle wraps round, so tests may ask whether it changed but not whether it grew.
    float rotorAngle() { return first().transform().localEulerAngles().z; }
};

TEST_F(Fans, OnEasesBothRotorsUpAndOffLetsThemCoastDownWithTheMotorFading) {
    start();
    const float full = first().maxRotationSpeed;
    AudioSource& motor = *first().audioSource;
    EXPECT_EQ(first().currentRotationSpeed, 0.f);
    EXPECT_EQ(motor.volume(), 0.f);

    tap("Fan1/Base/OnSwitch");
    EXPECT_TRUE(first().isAccelerating);
    EXPECT_TRUE(second().isAccelerating) << "both fans switch together";
    float last = first().currentRotationSpeed;
    // Ten rounds of 6 frames are one second. With the tap's two frames that gives the 62 steps
    // used in the volume check after the loop.
    for (int i = 0; i < 10; ++i) { // eases up without a jump
        const float before = rotorAngle();
        step(6);
        EXPECT_GT(first().currentRotationSpeed, last);
        // Caps the gain in a tenth of a second at a fifth of full speed, so a rotor that jumped to
        // speed would fail although it still rises.
        EXPECT_LT(first().currentRotationSpeed - last, 0.2f * full);
        EXPECT_NE(rotorAngle(), before) << "the rotor turns";
        last = first().currentRotationSpeed;
    }
    EXPECT_GT(last, 0.15f * full);
    EXPECT_LT(last, 0.75f * full);
    // The motor closes a lerpSpeed share of the gap each second: about 26 % of the way after 1 s.
    EXPECT_NEAR(motor.volume(), first().targetVolume * (1.f - std::pow(1.f - 0.3f / 60.f, 62.f)), 0.02f);
    // Ten more seconds let the speed and the pitch settle close to their full values.
    step(600);
    EXPECT_NEAR(first().currentRotationSpeed, full, 0.01f * full);
    EXPECT_NEAR(motor.pitch(), first().fullPitch, 0.01f) << "the motor winds up with the speed";

    const float loud = motor.volume();
    tap("Fan1/Base/OffSwitch");
    EXPECT_FALSE(first().isAccelerating);
    EXPECT_FALSE(second().isAccelerating);
    // 58 frames and the tap's two make 60. At 1.2 a second each frame keeps 1 - 1.2 / 60 = 0.98 of
    // the volume, so about 30 % is left.
    step(58);
    EXPECT_NEAR(motor.volume(), loud * std::pow(1.f - 1.2f / 60.f, 60.f), 0.02f) << "fades at 1.2 a second";
    EXPECT_GT(first().currentRotationSpeed, 0.3f * full) << "coasts, not a dead stop";
    step(600);
    EXPECT_LT(first().currentRotationSpeed, 0.01f * full);
    EXPECT_LT(motor.volume(), 0.01f);
    EXPECT_NEAR(motor.pitch(), first().idlePitch, 0.01f);
}

TEST_F(Fans, ResetStopsTheRotorsInTheSameFrameWhileTheSoundFadesOut) {
    start();
    tap("Fan1/Base/OnSwitch");
    step(180);
    const float volume = first().audioSource->volume();
    switches().Reset();
    // Checked before another frame runs, so the stop has to happen inside Reset itself. The
    // easing's own velocity must be cleared too, or it would push the speed away from 0 again.
    for (FanRotation* f : {&first(), &second()}) {
        EXPECT_FALSE(f->isAccelerating);
        EXPECT_EQ(f->currentRotationSpeed, 0.f);
        EXPECT_EQ(f->rotationSpeedVelocity, 0.f);
    }
    const float angle = rotorAngle();
    step();
    EXPECT_EQ(rotorAngle(), angle);
    // Only one frame has passed: the sound must have started to fade but must not be cut off with
    // the rotors.
    EXPECT_GT(first().audioSource->volume(), 0.5f * volume);
    EXPECT_LT(first().audioSource->volume(), volume);
}

TEST_F(Fans, EachSwitchShowsOneLookAndLightsItsColour) {
    start();
    FanRotationManager& m = switches();
    const vec4 off = m.ONOFFColors[0], on = m.ONOFFColors[1], unlit = m.ONOFFColors[2];
    // Index 0 is the released look and index 1 the pressed one. The check inside fails if both or
    // neither are showing.
    auto pressed = [](const FanRotationManager::Looks& l) {
        EXPECT_NE(l[0]->activeSelf(), l[1]->activeSelf()) << "one look at a time";
        return l[1]->activeSelf();
    };
    // The rows are one continuous sequence, each starting from the state the row before left, so
    // their order matters. At the start and after a reset the off switch looks pressed while its
    // colour stays unlit; only a real press of it lights the colour.
    const struct {
        const char* what;
        bool onPressed;
        vec4 onColour, offColour;
    } steps[] = {{"start", false, unlit, unlit},
                 {"on", true, on, unlit},
                 {"off", false, unlit, off},
                 {"on again", true, on, unlit},
                 {"reset", false, unlit, unlit}};
    for (const auto& s : steps) {
        // The names are turned into std::string because comparing the bare pointers would compare
        // addresses, not text.
        if (std::string(s.what) == "on" || std::string(s.what) == "on again")
            tap("Fan1/Base/OnSwitch");
        else if (std::string(s.what) == "off")
            tap("Fan1/Base/OffSwitch");
        else if (std::string(s.what) == "reset")
            m.Reset();
        // Longer than the tenth of a second in which a switch ignores repeats, so the next row's
        // tap is accepted.
        step(frames(0.15));
        EXPECT_EQ(pressed(m.ON), s.onPressed) << s.what;
        EXPECT_EQ(pressed(m.ONB), s.onPressed) << s.what;
        EXPECT_EQ(pressed(m.OFF), !s.onPressed) << s.what;
        EXPECT_EQ(pressed(m.OFFB), !s.onPressed) << s.what;
        EXPECT_EQ(m.ButtonsMeshRenderers[1]->color, s.onColour) << s.what;
        EXPECT_EQ(m.ButtonsMeshRenderers[0]->color, s.offColour) << s.what;
    }
}

TEST_F(Fans, AHeldSwitchRepeatsItsClickEveryTenthOfASecondButChangesNoSpeed) {
    start();
    tap("Fan1/Base/OnSwitch");
    // One second in, the rotor is still gaining speed, which leaves something to compare after the
    // hold.
    step(60);
    const float speed = first().currentRotationSpeed, rate = first().rotationSpeedVelocity;
    const int clicks = plays("click", "FanSwitches"), pops = haptics(HapticKind::Pop);
    press(onScreen("Fan1/Base/OnSwitch"));
    step(frames(0.5));
    release();
    step();
    const int repeated = plays("click", "FanSwitches") - clicks;
    // Half a second at one click each tenth is about 5. One either way is allowed for where the
    // frames fall.
    EXPECT_GE(repeated, 4);
    EXPECT_LE(repeated, 6);
    EXPECT_EQ(haptics(HapticKind::Pop) - pops, repeated);
    EXPECT_GT(first().currentRotationSpeed, speed);
    EXPECT_GT(first().rotationSpeedVelocity, 0.f);
    // The gain is already slowing at this point, so an easing that carries on shows a smaller but
    // still positive velocity.
    EXPECT_LT(first().rotationSpeedVelocity, rate) << "the same easing carries on, not a restart";

    // Switched off only after the hold, so the same test shows the pop with the switch on and its
    // absence with it off.
    shell::UIHandler::isOnVibrate = false;
    const int popsBefore = haptics(HapticKind::Pop);
    tap("Fan1/Base/OffSwitch");
    EXPECT_EQ(haptics(HapticKind::Pop), popsBefore) << "the vibration switch guards the pop";
}

TEST_F(Fans, TheSecondFanOpensByItsKeyOrAnEarnedVideoAndShowsItsOwnSwitches) {
    // The last case stores a 1 of another type than the second, and that must not open the fan.
    const struct {
        std::vector<std::string> prefs;
        bool open;
    } cases[] = {{{}, false}, {{"fanUnlock=i:1"}, true}, {{"fanUnlock=s:1"}, false}};
    for (const auto& c : cases) {
        start(c.prefs);
        EXPECT_EQ(switches().Fan2->interactable, c.open);
        EXPECT_EQ(switches().AdsBtn->activeSelf(), !c.open);
    }
    start();
    ScriptedRewards ads;
    ads.attach();
    shell::RewardVideo::_instance->ButtonPressed(1);
    ads.answer(false);
    // Waits longer than the 0.2 s allowed after an earned video, so an unlock that came late would
    // still be caught here.
    step(frames(0.3));
    EXPECT_FALSE(switches().Fan2->interactable);
    shell::RewardVideo::_instance->ButtonPressed(1);
    ads.answer(true);
    step(frames(0.2));
    ASSERT_TRUE(switches().Fan2->interactable);
    EXPECT_FALSE(switches().AdsBtn->activeSelf());
    switches().Fan2->click();
    step();
    EXPECT_FALSE(run().find("Fan1")->activeSelf());
    // The test stops here if the fan is hidden, since the tap below needs its switch on the
    // screen.
    ASSERT_TRUE(run().find("Fan2")->activeSelf());
    tap("Fan2/Base/OnSwitch");
    EXPECT_TRUE(second().isAccelerating);
    // The first fan is hidden by now, yet the second fan's switch must still drive both.
    EXPECT_TRUE(first().isAccelerating);
}

} // namespace
} // namespace toys::tactile::test
