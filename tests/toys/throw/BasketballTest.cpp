// The basketball hoop played with a finger: a swipe up of the right length drops the ball through
// the net and scores once; one sent up through the net from below scores nothing; short, flat and
// downward swipes throw nothing; the ball comes back by itself, and a reset in mid-flight leaves
// nothing behind to pull a later throw back; a long restless session stays bounded.
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "tests/toys/throw/ThrowRig.h"
#include "toys/throw/Ball.h"
#include "toys/throw/GameController.h"

#include <glm/common.hpp>

namespace toys::throwing::test {
namespace {

using namespace zen;

// Found by playing: a 300-pixel flick up from the ball drops it through the net.
constexpr float kBasketSwipe = 300.f;
constexpr vec3 kNetCentre{0.f, 3.1f, 1.5f};

class Basketball : public ThrowRig {
protected:
    void SetUp() override {
        ThrowRig::SetUp();
        start("56.Basketball");
    }
    SceneObject& ball() { return *run().find("Ball"); }
    bool waiting() { return ball().get<Rigidbody>()->isKinematic(); }
    std::string score() { return text("HoopCanvas/ScoreCard/Score"); }
    void swipeUp(float length, vec2 from = {-1.f, -1.f}) {
        if (from.x < 0.f) // whole pixels, so the swipe's length is exact
            from = glm::round(onScreen("Ball"));
        flick(from, from + vec2(0.f, length), 4);
    }
    // Frames in which the ball moved up inside the net's zone.
    int risingThroughNet(int steps) {
        int n = 0;
        vec3 last = ball().transform().position();
        for (int i = 0; i < steps; ++i) {
            step();
            const vec3 p = ball().transform().position();
            const vec3 d = p - kNetCentre;
            n += std::abs(d.x) < 0.15f && std::abs(d.z) < 0.15f && std::abs(d.y) < 0.07f && p.y > last.y;
            last = p;
        }
        return n;
    }
};

TEST_F(Basketball, AShotDroppingThroughTheNetScoresOnceAndIsCelebrated) {
    EXPECT_EQ(score(), "0");
    EXPECT_TRUE(waiting()) << "the ball hangs until thrown";
    EXPECT_TRUE(run().find("TutorialHand")->activeSelf());
    swipeUp(kBasketSwipe);
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(run().find("TutorialHand")->activeSelf()) << "the hand hides on a throw";
    EXPECT_EQ(plays("whoosh"), 1);
    step(frames(2.0));
    EXPECT_EQ(score(), "1");
    EXPECT_EQ(the<GameController>("GameController").score, 1);
    EXPECT_GE(haptics(HapticKind::Pop), 1);
    EXPECT_TRUE(run().find("Basket")->activeInHierarchy());
    step(frames(2.0));
    EXPECT_EQ(score(), "1") << "the bounces after a basket add nothing";
    // Back 5 s after the basket, with the hand showing again; the next basket counts too.
    step(frames(2.5));
    EXPECT_TRUE(waiting());
    EXPECT_NEAR(glm::length(ball().transform().position() - vec3(0.f, 1.f, -2.f)), 0.f, 1e-4f);
    EXPECT_TRUE(run().find("TutorialHand")->activeSelf());
    swipeUp(kBasketSwipe);
    step(frames(2.0));
    EXPECT_EQ(score(), "2");
}

TEST_F(Basketball, ABallSentUpThroughTheNetFromBelowScoresNothing) {
    // A short throw drops it in front of the hoop; a second flick sends it up through the net.
    swipeUp(150.f);
    step(40);
    swipeUp(290.f, {360.f, 300.f});
    EXPECT_GT(risingThroughNet(frames(3.0)), 0) << "the ball went up through the net's zone";
    EXPECT_EQ(score(), "0");
}

TEST_F(Basketball, ShortFlatAndDownwardSwipesThrowNothing) {
    const struct {
        const char* what;
        vec2 by;
    } cases[] = {{"49 pixels up", {0.f, 49.f}}, {"sideways", {300.f, 0.f}}, {"downward", {0.f, -300.f}}};
    for (const auto& c : cases) {
        start("56.Basketball");
        const vec2 from = glm::round(onScreen("Ball"));
        flick(from, from + c.by, 4);
        step(30);
        EXPECT_TRUE(waiting()) << c.what;
        EXPECT_EQ(plays("whoosh"), 0) << c.what;
    }
    start("56.Basketball");
    swipeUp(50.f);
    EXPECT_FALSE(waiting()) << "50 pixels up throws";
}

TEST_F(Basketball, AMissComesBack3Point5SecondsAfterLanding) {
    swipeUp(150.f);
    int toGround = 0;
    while (plays("thud") == 0 && toGround < frames(3.0)) {
        step();
        ++toGround;
    }
    ASSERT_GT(plays("thud"), 0) << "it hit the ground";
    step(frames(3.3));
    EXPECT_FALSE(waiting());
    step(frames(0.4));
    EXPECT_TRUE(waiting());
}

TEST_F(Basketball, AResetInMidFlightLeavesNothingToPullALaterThrowBack) {
    swipeUp(150.f);
    while (plays("thud") == 0)
        step();
    step(frames(1.0)); // a reset is pending for 2.5 s from now
    ball().get<Ball>()->ResetBall();
    ASSERT_TRUE(waiting());
    swipeUp(kBasketSwipe);
    step(frames(3.0)); // past the stale reset's time
    EXPECT_FALSE(waiting()) << "the earlier landing's reset must not fire";
    EXPECT_EQ(score(), "1");
}

TEST_F(Basketball, TwoMinutesOfRestlessPlayStayBounded) {
    const size_t before = liveObjects();
    monkey(56);
    EXPECT_LE(liveObjects(), before + 2);
    const vec3 p = ball().transform().position();
    EXPECT_GT(p.y, -1.f);
    EXPECT_LT(std::abs(p.x), 8.f);
    EXPECT_GE(the<GameController>("GameController").score, 0);
}

} // namespace
} // namespace toys::throwing::test
