// The fidget spinner toy run headless: flicks, the button band, the view limits, the rate limit,
// the stop routine, the hum and the chooser's ad locks.
#include "toys/tactile/FidgetSpinner.h"

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "tests/toys/tactile/SpinnerRig.h"
#include "toys/tactile/Fidget.h"

#include <glm/geometric.hpp>

namespace toys::tactile::test {
namespace {

using namespace zen;

// Fixture for the spinner scene. The toy, its rigid body and its hum sit on one object, so a test
// can drag on the screen and then compare the toy's speed with the body's real rotation and with
// the sound.
class Spinner : public SpinnerRig {
protected:
    // fixedDt is the length of a frame. The frame-rate test passes other values; the rest run at
    // 60 a second.
    void start(std::vector<std::string> prefs = {}, double fixedDt = 1.0 / 60.0) {
        SpinnerRig::start("19.FidgetSpinner", std::move(prefs), fixedDt);
    }
    FidgetSpinner& spinner() { return the<FidgetSpinner>("FidgetSpinner"); }
    Rigidbody& body() { return the<Rigidbody>("FidgetSpinner"); }
    AudioSource& hum() { return the<AudioSource>("FidgetSpinner"); }
    // One finger dragged vertically by `dy` pixels a frame for `steps` frames, then lifted.
    void drag(vec2 from, float dy, int steps) {
        touch(0, TouchPhase::Began, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            touch(0, TouchPhase::Moved, from + vec2(0.f, dy * static_cast<float>(i)));
            step();
        }
        touch(0, TouchPhase::Ended, from + vec2(0.f, dy * static_cast<float>(steps)));
        step();
    }
};

TEST_F(Spinner, AFlickSpinsItAndItsDragCoastsItToRestWithTheHumFollowing) {
    start();
    EXPECT_EQ(spinner().speed, 0.f);
    EXPECT_EQ(hum().volume(), 0.f);
    EXPECT_TRUE(hum().isPlaying());
    // Ten moves of 24 px make 240 px, starting at 700 and so well above the button band.
    drag({160.f, 700.f}, 24.f, 10);
    step();
    const float flicked = spinner().speed;
    EXPECT_GT(flicked, 8.f);
    EXPECT_NEAR(hum().volume(), spinner().SoundController * flicked, 0.02f);
    EXPECT_GT(hum().pitch(), spinner().humPitch + 0.05f);

    float lastSpeed = flicked, lastVolume = hum().volume(), lastPitch = hum().pitch();
    // Gives the spinner up to 40 s and leaves early once it rests. A spinner still turning then
    // fails the check for 0 after the loop.
    for (int second = 0; second < 40 && spinner().speed > 0.f; ++second) {
        step(60);
        EXPECT_LT(spinner().speed, lastSpeed) << "after " << second + 1 << " s";
        // Volume and pitch may stay level between two samples, whereas the speed has to drop each
        // second.
        EXPECT_LE(hum().volume(), lastVolume);
        EXPECT_LE(hum().pitch(), lastPitch);
        // Loudness grows linearly with the rate.
        EXPECT_NEAR(hum().volume(), spinner().SoundController * spinner().speed, 0.01f);
        lastSpeed = spinner().speed;
        lastVolume = hum().volume();
        lastPitch = hum().pitch();
    }
    // Two more frames let the hum catch up with a speed that has just reached 0.
    step(2);
    EXPECT_EQ(spinner().speed, 0.f) << "never came to rest";
    EXPECT_EQ(hum().volume(), 0.f);
    EXPECT_FLOAT_EQ(hum().pitch(), spinner().humPitch);
}

TEST_F(Spinner, EachSideAndDirectionOfTheDragTurnsItTheWayAFingerWould) {
    // Seen from the camera a positive spin about the world z axis is anticlockwise.
    const struct {
        float x, dy;
        float spinSign;
        const char* what;
    } cases[] = {{160.f, 24.f, -1.f, "up on the left: clockwise"},
                 {160.f, -24.f, 1.f, "down on the left: anticlockwise"},
                 {560.f, 24.f, 1.f, "up on the right: anticlockwise"},
                 {560.f, -24.f, -1.f, "down on the right: clockwise"}};
    for (const auto& c : cases) {
        start();
        // Eight moves of 24 px cover 192 px, so the downward drags end at 608, still above the 500
        // px line below which a touch does not spin.
        drag({c.x, 800.f}, c.dy, 8);
        step();
        // Multiplying by the expected sign turns both directions into one test: a spin the wrong
        // way comes out negative and fails.
        EXPECT_GT(body().angularVelocity().z * c.spinSign, 5.f) << c.what;
        EXPECT_NEAR(std::abs(body().angularVelocity().z), spinner().speed, 0.5f) << "spins about z only";
    }
}

TEST_F(Spinner, ATouchInTheButtonBandNeverSpinsItButLiftsTheRateLimit) {
    start();
    EXPECT_FLOAT_EQ(body().maxAngularVelocity(), FidgetSpinner::kRestingMaxAngularVelocity);
    drag({40.f, 390.f}, 10.f, 10); // 390 .. 490 px: below the 500 px line, above the chooser card
    step(5);
    EXPECT_EQ(spinner().speed, 0.f);
    // The touch did not turn the spinner, yet it still counts as the first touch for the limit.
    EXPECT_FLOAT_EQ(body().maxAngularVelocity(), FidgetSpinner::kTouchedMaxAngularVelocity);
    step(120);
    EXPECT_FLOAT_EQ(body().maxAngularVelocity(), FidgetSpinner::kTouchedMaxAngularVelocity) << "for good";
}

TEST_F(Spinner, TheRateIsCappedAt20UntilTheFirstTouchAnd50After) {
    start();
    // Sets the spin on the body without a touch, so the resting limit still applies and must cut
    // 80 down to 20.
    body().setAngularVelocity({0.f, 0.f, -80.f});
    step(3);
    EXPECT_LE(spinner().speed, 20.f);
    EXPECT_GT(spinner().speed, 19.f);
    // 12 moves of 80 px ask for far more than the limit allows. The lower bound below shows that
    // the cap was reached, not merely kept.
    drag({160.f, 700.f}, 80.f, 12);
    step();
    EXPECT_LE(spinner().speed, 50.f);
    EXPECT_GT(spinner().speed, 49.f);
}

TEST_F(Spinner, ABodyThatDriftsOutOfViewIsPutBack) {
    // The view reaches from -2.1 to 2.1 across and from -2.5 to 3.5 up. Each axis is pulled in on
    // its own, as the corner case shows, and depth is kept. The last row lies on the lower edge
    // and must stay where it is.
    const struct {
        vec3 at, expected;
    } cases[] = {{{2.3f, 0.1f, 2.f}, {2.1f, 0.1f, 2.f}}, {{-2.3f, 0.1f, 2.f}, {-2.1f, 0.1f, 2.f}},
                 {{0.f, 3.6f, 2.f}, {0.f, 3.5f, 2.f}},   {{0.f, -2.7f, 2.f}, {0.f, -2.5f, 2.f}},
                 {{2.5f, 3.8f, 1.f}, {2.1f, 3.5f, 1.f}}, {{1.5f, -2.5f, 2.f}, {1.5f, -2.5f, 2.f}}};
    for (const auto& c : cases) {
        // A fresh scene for each row keeps the body's motion from one from leaking into the next.
        start();
        body().object().transform().setPosition(c.at);
        step(2); // at least one physics step
        const vec3 p = body().object().transform().position();
        EXPECT_NEAR(glm::length(p - c.expected), 0.f, 1e-3f)
            << "from (" << c.at.x << ", " << c.at.y << ") to (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
}

TEST_F(Spinner, TheSameDragSpinsItAlikeAtAnyFrameRate) {
    // 240 px of drag in 0.2 s, read at 0.5 s, with frames that owe zero, one or two physics steps.
    float speeds[3] = {};
    const double rates[3] = {1.0 / 60.0, 1.0 / 144.0, 1.0 / 35.0};
    for (int r = 0; r < 3; ++r) {
        start({}, rates[r]);
        // The finger covers the same 240 px in the same time at each rate: at 60 frames a second
        // that is 12 moves of 20 px.
        const int n = frames(0.2);
        drag({160.f, 700.f}, 240.f / static_cast<float>(n), n);
        // Takes off the drag's n moves and its two extra frames, so that all rates are read at 0.5
        // s. At 60 frames a second that is 30 - 12 - 2 = 16 frames.
        step(frames(0.5) - n - 2);
        speeds[r] = spinner().speed;
    }
    // Without a real spin the two relative checks below would be comparing values close to
    // nothing.
    EXPECT_GT(speeds[0], 5.f);
    EXPECT_NEAR(speeds[1], speeds[0], 0.1f * speeds[0]) << "144 fps";
    EXPECT_NEAR(speeds[2], speeds[0], 0.1f * speeds[0]) << "35 fps";
}

TEST_F(Spinner, ChoosingASpinnerStopsTheSpinShowsItAndPutsItHome) {
    start();
    // Moves the body away from home and sets it spinning, so that both the return and the stop
    // have something to undo.
    body().object().transform().setPosition({1.f, 1.f, 2.f});
    body().setAngularVelocity({0.f, 0.f, 15.f});
    step();
    fidget& chooser = the<fidget>("SpinnerChooser");
    chooser.ActiveObject(*chooser.Spinners[2]);
    step();
    EXPECT_NEAR(body().angularVelocity().z, 0.f, 1e-4f);
    // The stop works by freezing the spin axis for a moment. While that holds, a flick could not
    // turn the spinner.
    EXPECT_EQ(body().constraints(), FreezeRotationZ);
    EXPECT_NEAR(glm::length(body().object().transform().position() - fidget::kSpinnerHome), 0.f, 1e-3f);
    for (size_t i = 0; i < chooser.Spinners.size(); ++i)
        EXPECT_EQ(chooser.Spinners[i]->activeSelf(), i == 2) << i;
    // By now the brake must have let go, which the drag that follows proves by spinning it again.
    step(frames(0.15));
    EXPECT_EQ(body().constraints(), FreezeRotationY) << "back to the resting constraint";
    drag({160.f, 700.f}, 24.f, 8);
    EXPECT_GT(spinner().speed, 5.f) << "spins again after the stop";

    // Raises the flag directly, without the chooser. The routine has to clear it by itself and
    // bring the resting constraint back, or the spinner would stay braked.
    spinner().Stop = true; // the scene's own brake
    step();
    EXPECT_NEAR(spinner().speed, 0.f, 1e-4f);
    step(frames(0.2));
    EXPECT_FALSE(spinner().Stop);
    EXPECT_EQ(body().constraints(), FreezeRotationY);
}

TEST_F(Spinner, ALockedSpinnerOpensByItsKeyOrAnEarnedVideoOnly) {
    // Spinner 3 holds the one value that unlocks. Spinner 1 has a key with another number, so a
    // check for mere presence would wrongly open it.
    start({"spinner3Unlock=i:1", "spinner1Unlock=i:7"});
    fidget& chooser = the<fidget>("SpinnerChooser");
    // Locks are numbered from 1 but the arrays from 0, hence k - 1. Open means that the button
    // works and its ad cover is gone.
    auto open = [&](int k) {
        return chooser.Spinner[k - 1]->interactable && !chooser.AdsBtn[k - 1]->activeSelf();
    };
    EXPECT_FALSE(open(1)) << "only the int 1 unlocks";
    EXPECT_FALSE(open(2));
    EXPECT_TRUE(open(3));
    EXPECT_FALSE(open(4));

    ScriptedRewards ads;
    ads.attach();
    shell::RewardVideo::_instance->ButtonPressed(2);
    ads.answer(false); // closed before the reward
    step(frames(0.3));
    EXPECT_FALSE(open(2));
    shell::RewardVideo::_instance->ButtonPressed(2);
    ads.answer(true);
    step(frames(0.2));
    EXPECT_TRUE(open(2));
    // The earned video must open the lock that asked for it and no other.
    EXPECT_FALSE(open(4));

    // Button index 1 belongs to lock 2 and shows Spinners[2]. The two arrays are one apart because
    // the spinner at index 0 has no lock in front of it.
    chooser.Spinner[1]->click();
    step();
    EXPECT_TRUE(chooser.Spinners[2]->activeSelf()) << "the opened button shows its spinner";
    EXPECT_FALSE(chooser.Spinners[0]->activeSelf());
}

} // namespace
} // namespace toys::tactile::test
