// The bottle flip played with a finger: a quick flick up flips the bottle and a landing on its
// base counts; a landing on its side ends the run with the result shown, keeps the best and starts
// again; taps, short, low and slow swipes launch nothing; a bottle knocked off the table ends the
// run instead of leaving it waiting forever; a long restless session stays bounded.
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "tests/toys/throw/ThrowRig.h"
#include "toys/throw/BottleScript.h"

namespace toys::throwing::test {
namespace {

using namespace zen;

// Found by playing: this flick lands on the base, the other one on the side.
constexpr vec2 kFrom{360.f, 450.f};
constexpr vec2 kLands{360.f, 700.f};
constexpr int kLandsFrames = 4;
constexpr vec2 kTopples{360.f, 750.f};
constexpr int kTopplesFrames = 5;

class BottleFlip : public ThrowRig {
protected:
    void SetUp() override {
        ThrowRig::SetUp();
        start("34.BottleFlip");
    }
    BottleScript& toy() { return the<BottleScript>("BottleBody"); }
    SceneObject& bottle() { return *run().find("BottleBody"); }
    // Steps until the flip is over; returns the lowest the bottle's up pointed on the way.
    float flight(int maxFrames = 600) {
        float lowest = 1.f;
        for (int i = 0; i < maxFrames && toy().IsJumping; ++i) {
            step();
            lowest = std::min(lowest, (bottle().transform().rotation() * vec3(0.f, 1.f, 0.f)).y);
        }
        return lowest;
    }
    bool endShown() { return run().find("BottleCanvas/EndPanel")->activeInHierarchy(); }
};

TEST_F(BottleFlip, AFlickFlipsTheBottleAndALandingOnItsBaseCounts) {
    EXPECT_EQ(Time::timeScale(), 2.f) << "the scene plays at double speed";
    EXPECT_EQ(text("BottleCanvas/ScoreCard/ScoreText"), "0");
    flick(kFrom, kLands, kLandsFrames);
    ASSERT_TRUE(toy().IsJumping);
    EXPECT_EQ(plays("whoosh"), 1);
    EXPECT_TRUE(run().find("Balancer")->activeSelf());
    EXPECT_LT(flight(), -0.5f) << "it turned over in the air";
    EXPECT_EQ(toy().score, 1);
    EXPECT_EQ(text("BottleCanvas/ScoreCard/ScoreText"), "1");
    EXPECT_TRUE(toy().Standing());
    EXPECT_FALSE(run().find("Balancer")->activeSelf());
    EXPECT_TRUE(run().find("CompleteParticle")->activeSelf()) << "the landing is celebrated";
    EXPECT_GE(haptics(HapticKind::Pop), 1);
    // Input waits out the 2 s celebration, then the bottle can fly again.
    flick(kFrom, kLands, kLandsFrames);
    EXPECT_FALSE(toy().IsJumping);
    step(frames(1.0)); // 2 s at double speed
    EXPECT_FALSE(toy().Stop);
    EXPECT_FALSE(run().find("CompleteParticle")->activeSelf());
}

TEST_F(BottleFlip, ALandingOnItsSideShowsTheResultKeepsTheBestAndStartsAgain) {
    flick(kFrom, kLands, kLandsFrames);
    flight();
    ASSERT_EQ(toy().score, 1);
    step(frames(1.1));
    flick(kFrom, kTopples, kTopplesFrames);
    ASSERT_TRUE(toy().IsJumping);
    flight();
    ASSERT_TRUE(toy().gameover);
    EXPECT_TRUE(endShown()) << "the result stays up to be read";
    EXPECT_EQ(text("BottleCanvas/EndPanel/EndText"), "Current: 1\nHigh Score: 1");
    EXPECT_EQ(Prefs::current().getInt("score", 0), 1);
    step(frames(BottleScript::kEndPanelSeconds + 0.1));
    EXPECT_FALSE(endShown());
    EXPECT_EQ(text("BottleCanvas/ScoreCard/ScoreText"), "0");
    EXPECT_EQ(text("BottleCanvas/ScoreCard/HighScoreText"), "1");
    EXPECT_EQ(toy().score, 0);
    EXPECT_NEAR(bottle().transform().position().x, 0.f, 1e-4f);
    EXPECT_TRUE(toy().gamestarted);
}

TEST_F(BottleFlip, ABetterBestIsNeverOverwrittenByALowerRun) {
    start("34.BottleFlip", {"score=i:5"});
    EXPECT_EQ(text("BottleCanvas/ScoreCard/HighScoreText"), "5");
    flick(kFrom, kTopples, kTopplesFrames);
    flight();
    ASSERT_TRUE(toy().gameover);
    EXPECT_EQ(Prefs::current().getInt("score", 0), 5);
    EXPECT_EQ(text("BottleCanvas/EndPanel/EndText"), "Current: 0\nHigh Score: 5");
}

TEST_F(BottleFlip, TapsShortLowAndSlowSwipesLaunchNothing) {
    const struct {
        const char* what;
        vec2 from, to;
        int frames;
    } cases[] = {
        {"a tap", {360.f, 700.f}, {360.f, 700.f}, 1},
        {"shorter than a sixth of the screen", {360.f, 600.f}, {360.f, 800.f}, 3},
        {"ending in the bottom 500 pixels", {360.f, 100.f}, {360.f, 480.f}, 4},
        {"too slow", {360.f, 450.f}, {360.f, 700.f}, 9},
    };
    for (const auto& c : cases) {
        start("34.BottleFlip");
        if (c.frames == 1)
            tap(run(), c.from);
        else
            flick(c.from, c.to, c.frames);
        step(10);
        EXPECT_FALSE(toy().IsJumping) << c.what;
        EXPECT_EQ(plays("whoosh"), 0) << c.what;
        EXPECT_LT(bottle().transform().position().y, 1.2f) << c.what;
    }
}

TEST(BottlePower, SweetSpotsPullThePowerIn) {
    const struct {
        float in, out;
    } cases[] = {{6000.f, 6000.f},   {7500.f, 7800.f},   {8000.f, 8100.f},
                 {8500.f, 8100.f},   {9500.f, 9500.f},   {11000.f, 11350.f},
                 {12500.f, 12500.f}, {13000.f, 12000.f}, {20000.f, 12000.f}};
    for (const auto& c : cases)
        EXPECT_EQ(BottleScript::snapPower(c.in), c.out) << c.in;
}

TEST_F(BottleFlip, ABottleKnockedOffTheTableEndsTheRunAndComesBack) {
    flick(kFrom, kLands, kLandsFrames);
    ASSERT_TRUE(toy().IsJumping);
    bottle().get<Rigidbody>()->setVelocity({9.f, 0.f, 0.f}); // a knock sideways in mid-air
    flight(frames(6.0));
    EXPECT_TRUE(toy().gameover);
    step(frames(BottleScript::kEndPanelSeconds + 0.1));
    EXPECT_NEAR(bottle().transform().position().x, 0.f, 0.05f);
    EXPECT_GT(bottle().transform().position().y, 0.4f) << "back on the table";
}

TEST_F(BottleFlip, TwoMinutesOfRestlessPlayStayBounded) {
    const size_t before = liveObjects();
    monkey(34);
    EXPECT_LE(liveObjects(), before + 2);
    const vec3 p = bottle().transform().position();
    EXPECT_LT(std::hypot(p.x, p.z), BottleScript::kOutOfBounds);
    EXPECT_GT(p.y, BottleScript::kLowestHeight);
    EXPECT_EQ(Time::timeScale(), 2.f);
}

} // namespace
} // namespace toys::throwing::test
