/*
 * Tests the rules of a bowling game with no ball, pins or picture. LaneFixture raises the hub
 * events that those would raise, GameScript resolves each throw over many engine frames, and
 * HubRecorder keeps the notifications that come out. The tests compare that log, the Scoreboard
 * and GameScript's own state. A throw must be fully resolved before the next one starts, and
 * canReset() tells when that is so.
 */
#include "games/bowling/GameScript.h"

#include "HubRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "games/bowling/PlayerScore.h"
#include "games/bowling/Scoreboard.h"

#include <gtest/gtest.h>

#include <vector>

using namespace games::bowling;

namespace {
// One frame at 60 per second, so the 600 frame limits below stand for ten seconds of game time.
constexpr double kDt = 1.0 / 60.0;

// A lane without a picture: the pins and the pit zone are played by raising their hub events.
struct LaneFixture {
    // Member order matters. The recorder subscribes before the game exists, so it would catch
    // start-up events too, and it is destroyed before the engine. The board and the game are
    // references to components that live in the engine's scene.
    zen::Engine engine;
    test::HubRecorder hub;
    Scoreboard& board = engine.activeScene().spawn("Board").add<Scoreboard>();
    GameScript& game = engine.activeScene().spawn("GameScript").add<GameScript>();

    explicit LaneFixture(int players = 1, bool perfect = false) {
        // Both settings go in before the first frame, so the game already has them when it first
        // runs.
        game.nomPlayers = players;
        game.testPerfectGame = perfect;
        engine.frame(kDt);
    }

    // The ball knocks `pins` down and rolls into the pit; returns once the throw is resolved.
    void bowl(int pins, bool gutter = false) {
        // The gutter flag and the fallen pins have to be reported before the pit event, because
        // that event starts the resolution that scores them.
        if (gutter)
            BaseGameManager::gutterBall();
        for (int i = 0; i < pins; ++i)
            BaseGameManager::pinDown();
        BaseGameManager::ballHitBowlingPit("bowlingPit");
        // An ASSERT here returns from bowl() alone; the calling test goes on, so one stuck throw
        // may be followed by further failures.
        ASSERT_FALSE(game.canReset()) << "the pit event was not taken";
        for (int i = 0; i < 600 && !game.canReset(); ++i)
            engine.frame(kDt);
        ASSERT_TRUE(game.canReset()) << "the throw was never resolved";
    }
    void bowlAll(const std::vector<int>& balls) {
        for (int pins : balls)
            bowl(pins);
    }
    // Returns an empty string when no title has been shown, so a comparison fails cleanly instead
    // of reading the back of an empty list.
    [[nodiscard]] std::string lastTitle() const {
        const auto titles = hub.with("title:");
        return titles.empty() ? "" : titles.back();
    }
};
} // namespace

TEST(GameScript, AStrikeOnTheFirstBallResolvesInOrderAndStartsTheNextFrame) {
    LaneFixture lane;
    EXPECT_EQ(lane.game.remainingThrow(), "2");
    lane.bowl(10);
    // The whole log is compared, which also proves that start-up raised none of the recorded
    // events. The score line reads frame, throw, pins, lane or gutter, player, with frames and
    // players counted from 0 and throws from 1.
    EXPECT_EQ(lane.hub.lines,
              (std::vector<std::string>{"setPins:up", "score:0,1,10,lane,0", "title:Strike!", "strike",
                                        "sweep", "fadeOut", "fadeIn", "resetPins", "turn:0", "setPins:down",
                                        "resetPlayer:0", "title:Frame 2 throw 1"}));
    EXPECT_EQ(lane.game.remainingThrow(), "2");
    // frame() counts from 0, so 1 here is the same frame that the title calls "Frame 2".
    EXPECT_EQ(lane.game.frame(), 1);
}

TEST(GameScript, AnOpenFirstBallLeavesTheStandingPinsForTheSecond) {
    LaneFixture lane;
    lane.bowl(7);
    // An open first ball clears away the fallen pins and must not set a fresh rack.
    EXPECT_EQ(lane.hub.count("removePins"), 1);
    EXPECT_EQ(lane.hub.count("resetPins"), 0);
    EXPECT_EQ(lane.game.remainingThrow(), "1");
    EXPECT_EQ(lane.game.pinsStanding(), 3);
    EXPECT_EQ(lane.lastTitle(), "Frame 1 throw 2");
    lane.bowl(5); // more pins than stand: the deck can only give three
    // The pins field holds this throw alone, not the frame's total: 10 - 7 = 3, although five pins
    // were reported. The frame then adds up to ten and counts as a spare.
    EXPECT_EQ(lane.hub.with("score:").back(), "0,2,3,lane,0");
    EXPECT_EQ(lane.hub.count("spare"), 1);
    EXPECT_EQ(lane.lastTitle(), "Frame 2 throw 1");
    EXPECT_EQ(lane.game.remainingThrow(), "2");
}

TEST(GameScript, OnlyAPitZoneOutsideAResolutionStartsAThrow) {
    LaneFixture lane;
    BaseGameManager::ballHitBowlingPit("SlowZone");
    EXPECT_TRUE(lane.game.canReset()) << "a zone without \"Pit\" in its id is not the end of the lane";
    BaseGameManager::pinDown();
    BaseGameManager::gutterBall();
    BaseGameManager::ballHitBowlingPit("bowlingPit");
    // The repeated pit event, and the one sent a second into the settling, must both be dropped. A
    // single score line at the end proves it.
    BaseGameManager::ballHitBowlingPit("bowlingPit");
    for (int i = 0; i < 600 && !lane.game.canReset(); ++i) {
        if (i == 60)
            BaseGameManager::ballHitBowlingPit("bowlingPit"); // while settling
        lane.engine.frame(kDt);
    }
    EXPECT_EQ(lane.hub.with("score:"), std::vector<std::string>{"0,1,1,gutter,0"});
    lane.bowl(0);
    EXPECT_EQ(lane.hub.with("score:").back(), "0,2,0,lane,0")
        << "the gutter flag is cleared after each throw";
}

TEST(GameScript, TheTenthFrameGivesAThirdBallAfterAStrikeOrSpare) {
    const struct {
        std::vector<int> tenth;
        std::vector<std::string> remaining; // after each ball but the last
        long freshRacks;                    // reset-pins raised inside the tenth frame
        int total;
    } cases[] = {
        {{3, 4}, {"1"}, 0, 7},
        {{3, 7, 5}, {"1", "1"}, 1, 15},
        {{10, 3, 4}, {"2", "1"}, 1, 17},
        {{10, 10, 10}, {"2", "1"}, 2, 30},
        {{0, 10, 10}, {"1", "1"}, 1, 20},
    };
    for (const auto& c : cases) {
        const std::string name = "tenth frame " + testing::PrintToString(c.tenth);
        LaneFixture lane;
        // Nine frames of two empty balls bring the game to the tenth with a total of 0, so the
        // final score comes from the tenth frame alone.
        lane.bowlAll(std::vector<int>(18, 0));
        lane.hub.clear();
        // Stops before the last ball, because that one ends the game and shows no title for a next
        // throw.
        for (size_t i = 0; i + 1 < c.tenth.size(); ++i) {
            lane.bowl(c.tenth[i]);
            EXPECT_EQ(lane.game.remainingThrow(), c.remaining[i]) << name << " ball " << i + 1;
            EXPECT_EQ(lane.lastTitle(), "Frame 10 throw " + std::to_string(i + 2)) << name;
            EXPECT_FALSE(lane.game.isGameOver()) << name << " ended early";
        }
        // Read before the last ball, so only racks set for a bonus ball count: three strikes give
        // 2, while 3, 7, 5 gives 1, after the spare.
        EXPECT_EQ(lane.hub.count("resetPins"), c.freshRacks) << name;
        lane.bowl(c.tenth.back());
        EXPECT_TRUE(lane.game.isGameOver()) << name;
        EXPECT_EQ(lane.hub.count("gameover:1"), 1) << name;
        EXPECT_EQ(lane.board.getPlayerScore(0)->getScore(), c.total) << name;
        EXPECT_TRUE(lane.board.gameOver()) << name;

        // Once the game is over a pit event must not start a resolution, so canReset() stays true.
        BaseGameManager::ballHitBowlingPit("bowlingPit");
        EXPECT_TRUE(lane.game.canReset()) << name << ": a ball after the game was taken";
    }
}

// Each ball reports no pins at all; the flag alone turns it into a strike. A perfect game takes
// twelve balls, nine for the first frames and three in the tenth.
TEST(GameScript, TheTestPerfectGameFlagScoresTwelveStrikesAndEnds) {
    LaneFixture lane(1, true);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(lane.game.isGameOver()) << "over before ball " << i + 1;
        lane.bowl(0);
    }
    EXPECT_TRUE(lane.game.isGameOver());
    PlayerScore* score = lane.board.getPlayerScore(0);
    EXPECT_EQ(score->getScore(), 300);
    EXPECT_TRUE(score->hasPerfectGame());
    EXPECT_EQ(lane.hub.count("strike"), 12);
}

TEST(GameScript, TwoBowlersTakeFramesInTurnAndTheGameEndsAfterTheSecondsTenth) {
    LaneFixture lane(2);
    for (int frame = 0; frame < 10; ++frame) {
        // The first bowler strikes throughout and needs three balls in the tenth. The second bowls
        // 3 and 4 in each frame, which gives 10 * 7 = 70.
        lane.bowlAll(frame == 9 ? std::vector<int>{10, 10, 10} : std::vector<int>{10});
        EXPECT_EQ(lane.hub.with("turn:").back(), "1") << "frame " << frame + 1;
        // The frame number does not move on until both bowlers have had their turn.
        EXPECT_EQ(lane.lastTitle(), "Frame " + std::to_string(frame + 1) + " throw 1") << frame + 1;
        EXPECT_FALSE(lane.game.isGameOver()) << "frame " << frame + 1;
        lane.bowlAll({3, 4});
        // After the second bowler's tenth there is no next turn or frame to announce.
        if (frame < 9) {
            EXPECT_EQ(lane.hub.with("turn:").back(), "0") << "frame " << frame + 1;
            EXPECT_EQ(lane.lastTitle(), "Frame " + std::to_string(frame + 2) + " throw 1");
        }
    }
    EXPECT_TRUE(lane.game.isGameOver());
    EXPECT_EQ(lane.hub.count("gameover:1"), 1);
    EXPECT_EQ(lane.board.getPlayerScore(0)->getScore(), 300);
    EXPECT_EQ(lane.board.getPlayerScore(1)->getScore(), 70);
}
