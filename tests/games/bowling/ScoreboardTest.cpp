/*
 * Feeds throws to a scoreboard placed alone in a scene and reads back its boxes, totals and
 * announcements. BoardFixture plays the part of the match: it tracks where each bowler's next ball
 * goes, reports the ball through BaseGameManager::setScore, and asks FrameProgress when to move
 * on. HubRecorder collects what is raised on the way. The boxes show the bowler who threw last, so
 * a check on one bowler's boxes has to follow a ball by that bowler.
 */
#include "games/bowling/Scoreboard.h"

#include "HubRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "games/bowling/FrameProgress.h"
#include "games/bowling/PlayerScore.h"

#include <gtest/gtest.h>

#include <vector>

using namespace games::bowling;

namespace {

// A board on its own: throws go in through the hub as the match controller reports them.
struct BoardFixture {
    zen::Engine engine;
    test::HubRecorder hub;
    Scoreboard& board = engine.activeScene().spawn("Board").add<Scoreboard>();
    std::vector<int> frameOf, throwOf; // per bowler slot, where the next ball goes
    std::vector<FrameProgress> frames;

    BoardFixture() : frameOf(2, 0), throwOf(2, 0), frames(2) {}

    // Reports the ball before moving on, so the board gets the frame the ball belongs to. Frames
    // count from 0 and throws from 1: a 3 and a 4 go out as frame 0, throws 1 and 2, and the next
    // ball as frame 1, throw 1.
    void ball(int pins, bool gutter = false, int player = 0) {
        auto p = static_cast<size_t>(player);
        BaseGameManager::setScore(frameOf[p], ++throwOf[p], pins, gutter, player);
        if (frames[p].roll(pins) == RackAction::FrameOver) {
            ++frameOf[p];
            throwOf[p] = 0;
            // Index 9 is the tenth frame, where a strike or spare earns further balls, so its
            // progress has to be told so when the frame opens.
            frames[p] = FrameProgress(frameOf[p] == 9);
        }
    }
    void balls(const std::vector<int>& pins, int player = 0) {
        for (int n : pins)
            ball(n, false, player);
    }
    [[nodiscard]] std::string box(int frame, int throwNumber) const {
        return board.boxText(Scoreboard::throwKey(frame, throwNumber));
    }
    [[nodiscard]] std::string total(int frame) const { return board.boxText(Scoreboard::totalKey(frame)); }
};

} // namespace

TEST(Scoreboard, TwentyGutterBallsAreAllZero) {
    BoardFixture f;
    for (int i = 0; i < 20; ++i)
        f.ball(0, true);
    EXPECT_EQ(f.hub.with("title:"), std::vector<std::string>(20, "Gutter Ball!"));
    EXPECT_EQ(f.hub.count("gutter"), 20);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f.box(i, 1), "0") << "frame " << i + 1;
        EXPECT_EQ(f.box(i, 2), "0") << "frame " << i + 1;
        EXPECT_EQ(f.total(i), "0") << "frame " << i + 1;
    }
    EXPECT_EQ(f.board.getPlayerScore(0)->getScore(), 0);
}

TEST(Scoreboard, CallsEachThrowAndRaisesItsAnnouncement) {
    BoardFixture f;
    f.ball(0);  // no gutter contact
    f.ball(10); // 0 then 10
    f.ball(7);
    EXPECT_EQ(f.hub.with("title:"), (std::vector<std::string>{"0 Pins!", "Spare!", "7 Pins!"}));
    EXPECT_EQ(f.hub.count("knock:0"), 1);
    EXPECT_EQ(f.hub.count("spare"), 1);
    EXPECT_EQ(f.hub.count("knock:7"), 1);
    EXPECT_EQ(f.hub.count("strike"), 0);
    EXPECT_EQ(f.box(0, 1), "0");
    EXPECT_EQ(f.box(0, 2), "/");
    EXPECT_EQ(f.total(0), "17") << "a spare counts the next ball";
    EXPECT_EQ(f.box(1, 1), "7");
    EXPECT_EQ(f.total(1), "24");
    EXPECT_EQ(f.board.playerLine(), "Player 1");
}

// A full count is a strike only on a fresh rack. In 10, 0, 10 the last ball clears the rack that
// the 0 left standing, so it shows "/"; in 7, 3, 10 the spare brings a new rack and the last ball
// shows "X".
TEST(Scoreboard, TenthFrameBallsAreJudgedAgainstThePinsStandingBeforeThem) {
    const struct {
        std::vector<int> tenth;
        const char *t1, *t2, *t3;
        std::vector<std::string> titles;
        const char* total;
    } cases[] = {
        {{10, 10, 10}, "X", "X", "X", {"Strike!", "Strike!", "Strike!"}, "30"},
        {{10, 0, 10}, "X", "0", "/", {"Strike!", "0 Pins!", "Spare!"}, "20"},
        {{0, 10, 5}, "0", "/", "5", {"0 Pins!", "Spare!", "5 Pins!"}, "15"},
        {{10, 7, 3}, "X", "7", "/", {"Strike!", "7 Pins!", "Spare!"}, "20"},
        {{7, 3, 10}, "7", "/", "X", {"7 Pins!", "Spare!", "Strike!"}, "20"},
        {{3, 4}, "3", "4", "", {"3 Pins!", "4 Pins!"}, "7"},
    };
    for (const auto& c : cases) {
        BoardFixture f;
        // Eighteen ones fill nine frames with 2 points each, which is the 18 added to the expected
        // total below. Clearing the recorder then drops their titles, leaving just those of the
        // tenth frame.
        f.balls(std::vector<int>(18, 1));
        f.hub.clear();
        f.balls(c.tenth);
        const std::string name = "tenth frame " + testing::PrintToString(c.tenth);
        EXPECT_EQ(f.box(9, 1), c.t1) << name;
        EXPECT_EQ(f.box(9, 2), c.t2) << name;
        EXPECT_EQ(f.box(9, 3), c.t3) << name;
        EXPECT_EQ(f.hub.with("title:"), c.titles) << name;
        EXPECT_EQ(f.total(9), std::to_string(18 + std::stoi(c.total))) << name;
    }
}

TEST(Scoreboard, TwoBowlersSeeOnlyTheirOwnFrames) {
    BoardFixture f;
    f.balls({10}, 0);
    f.balls({3, 4}, 1);
    EXPECT_EQ(f.board.playerLine(), "Player 2");
    EXPECT_EQ(f.box(0, 1), "3");
    EXPECT_EQ(f.total(0), "7");
    f.balls({5}, 0);
    EXPECT_EQ(f.board.playerLine(), "Player 1");
    EXPECT_EQ(f.box(0, 1), "X");
    EXPECT_EQ(f.box(1, 1), "5");
    EXPECT_EQ(f.total(0), "15");

    // The tenth frame's third box belongs to its bowler too.
    f.balls({4}, 0);
    for (int i = 2; i < 9; ++i) {
        f.balls({0, 0}, 0);
        f.balls({0, 0}, 1);
    }
    // Bowler 0 was one frame ahead, having finished two frames before the loop against one for
    // bowler 1. These two balls bring bowler 1 to the tenth frame as well.
    f.balls({0, 0}, 1);
    f.balls({10, 10, 10}, 0);
    EXPECT_EQ(f.box(9, 3), "X");
    f.balls({2}, 1);
    EXPECT_EQ(f.box(9, 1), "2");
    EXPECT_EQ(f.box(9, 3), "") << "the other bowler's third ball is not shown";
    // Bowler 0 has 10 + 5 + 4 = 19 in the first frame and 9 in the second, then zeros up to 30 in
    // the tenth. Bowler 1 has 7 from the first frame and 2 from the tenth.
    EXPECT_EQ(f.board.getPlayerScore(0)->getScore(), 28 + 30);
    EXPECT_EQ(f.board.getPlayerScore(1)->getScore(), 9);
}

TEST(Scoreboard, AThrowForASlotWithoutAScoreKeeperIsNotScored) {
    BoardFixture f;
    // Calls setScore directly because the fixture keeps frame data for two slots only, and slot 2
    // would index past its vectors.
    BaseGameManager::setScore(0, 1, 7, false, 2);
    EXPECT_EQ(Scoreboard::MAX_PLAYERS, 2);
    EXPECT_EQ(f.board.getPlayerScore(2), nullptr);
    EXPECT_TRUE(f.hub.with("title:").empty());
    EXPECT_EQ(f.total(0), "");
}
