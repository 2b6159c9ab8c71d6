/*
 * Checks that a running total already read can rise when later balls bring in a strike or spare
 * bonus, and that scoring ends with the tenth frame. Balls go in through addScore with their
 * zero-based frame, in throwing order.
 */
#include "games/bowling/PlayerScore.h"

#include <gtest/gtest.h>

#include <vector>

using namespace games::bowling;

namespace {
struct Roll {
    int pins, frame;
};
} // namespace

TEST(PlayerScore, EarlierTotalsGrowAsTheirBonusBallsArrive) {
    PlayerScore p;
    p.addScore(10, 0);
    p.addScore(7, 1);
    EXPECT_EQ(p.getScoreForFrame(0), 17) << "the strike's second bonus ball is not thrown yet";
    EXPECT_EQ(p.getScoreForFrame(1), 24);
    for (Roll r : {Roll{3, 1}, Roll{4, 2}, Roll{2, 2}})
        p.addScore(r.pins, r.frame);
    EXPECT_EQ(p.getScoreForFrame(0), 20);
    EXPECT_EQ(p.getScoreForFrame(1), 34);
    EXPECT_EQ(p.getScoreForFrame(2), 40);
    EXPECT_EQ(p.getScore(), 40);
    EXPECT_EQ(p.rollsInFrame(1), (std::vector<int>{7, 3}));
}

// With 10 strikes the first eight frames score 30 each, the ninth 20 and the tenth 10, which makes
// 270. The 11th and 12th strikes supply the missing bonuses, and a 13th changes nothing.
TEST(PlayerScore, TheWalkStopsAfterTenFrames) {
    // However many balls were recorded under the tenth frame, no more than ten frames are scored.
    const struct {
        int strikes;
        int total;
        bool perfect;
    } cases[] = {{10, 270, false}, {11, 290, false}, {12, 300, true}, {13, 300, true}};
    for (const auto& c : cases) {
        PlayerScore p;
        for (int i = 0; i < c.strikes; ++i)
            p.addScore(10, std::min(i, 9));
        EXPECT_EQ(p.getScoreForFrame(9), c.total) << c.strikes << " strikes";
        EXPECT_EQ(p.hasPerfectGame(), c.perfect) << c.strikes << " strikes";
        EXPECT_LE(p.getScore(), 300);
    }
}
