// The colour ball collector played with a finger: a touch on a collector sends its heap away and a
// fresh one drops in two seconds later; a held finger collects once per cycle; a long run of
// random touches keeps the ball count bounded.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/toys/ToyRig.h"
#include "toys/breakables/BreakScenes.h"
#include "toys/breakables/CollectItems.h"
#include "toys/breakables/InstantiateBalls.h"
#include "toys/breakables/LerperPosition.h"

#include <gtest/gtest.h>

namespace toys::breakables::test {
namespace {

using namespace zen;

class ColourBalls : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerBreakScenes(); }
    void SetUp() override {
        ToyRig::SetUp();
        start("62.ColourBalls");
        step(frames(1.0)); // the heaps settle
    }
    // Balls of a colour the player can see in the scene.
    int ballsOf(const std::string& colour) {
        int n = 0;
        for (LerperPosition* l : run().engine().activeScene().findComponents<LerperPosition>())
            if (l->object().name() == colour + "Ball" && l->object().activeInHierarchy())
                ++n;
        return n;
    }
    vec2 collector(const std::string& colour) { return onScreen((colour + "Collector").c_str()); }
};

TEST_F(ColourBalls, CollectingAHeapDropsItInAgainTwoSecondsLater) {
    for (const char* c : {"Yellow", "Green", "Blue", "Red"})
        ASSERT_EQ(ballsOf(c), 24) << c;
    tap(collector("Green"));
    step(frames(0.2));
    EXPECT_EQ(ballsOf("Green"), 0) << "sent away";
    EXPECT_EQ(the<InstantiateBalls>("ColourBalls/GreenSpawner").ballsGreen.size(), 0u);
    EXPECT_EQ(ballsOf("Yellow"), 24) << "the other colours stay";
    EXPECT_EQ(ballsOf("Red"), 24);
    step(frames(1.5));
    EXPECT_EQ(ballsOf("Green"), 0) << "still empty";
    step(frames(0.6));
    EXPECT_EQ(ballsOf("Green"), 24) << "a fresh heap";
    EXPECT_FALSE(the<CollectItems>("ColourBalls").HitGreen);
}

TEST_F(ColourBalls, AHeldFingerCollectsOncePerCycleAndTheReturningHeapAgain) {
    hold(collector("Blue"), frames(1.0));
    EXPECT_EQ(ballsOf("Blue"), 0);
    EXPECT_TRUE(the<CollectItems>("ColourBalls").HitBlue) << "one cycle running";
    hold(collector("Blue"), frames(1.3)); // the heap returns at 2.15 s and goes at once
    EXPECT_TRUE(the<CollectItems>("ColourBalls").HitBlue);
    lift(frames(0.3));
    EXPECT_EQ(ballsOf("Blue"), 0) << "collected again while the finger stayed";
    step(frames(2.0));
    EXPECT_EQ(ballsOf("Blue"), 24);
}

TEST_F(ColourBalls, ATapBesideTheCollectorsCollectsNothing) {
    tap({360.f, 640.f}); // the table's middle, between the trays
    step(frames(0.5));
    for (const char* c : {"Yellow", "Green", "Blue", "Red"})
        EXPECT_EQ(ballsOf(c), 24) << c;
}

TEST_F(ColourBalls, TwoMinutesOfRandomTouchesKeepTheBallsBounded) {
    RandomStream rng(7);
    const char* colours[] = {"Yellow", "Green", "Blue", "Red"};
    size_t most = 0;
    for (int second = 0; second < 120; ++second) {
        const vec2 at = rng.range(0, 3) == 0 ? vec2(rng.range(40.f, 680.f),
                                                    rng.range(260.f, 1060.f)) // clear of the shell's buttons
                                             : collector(colours[rng.range(0, 4)]);
        hold(at, rng.range(1, 20));
        lift(frames(1.0) - 20);
        most = std::max(most, run().engine().activeScene().findComponents<LerperPosition>().size());
    }
    EXPECT_LE(most, 4u * 24u) << "never more than four heaps";
}

} // namespace
} // namespace toys::breakables::test
