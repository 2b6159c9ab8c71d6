// The lane played through the headless harness as a player plays it: swipes and slides on the
// screen, taps on the buttons; what is checked is what the player sees and hears.
#include "HubRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Label.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/BasePlayer.h"
#include "games/bowling/BowlingLook.h"
#include "games/bowling/PlayerScore.h"
#include "games/bowling/Scoreboard.h"
#include "tests/games/bowling/LaneRig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace games::bowling;
using namespace lane_rig;

namespace {

// Gives each test freshly registered scenes and resets the shared state afterwards, including the
// time scale, which a test that ends while paused would otherwise leave at 0.
class Lane : public ::testing::Test {
protected:
    void SetUp() override { lane_rig::registerScenes(); }
    void TearDown() override { clear(); }

    // Numbers start at 1, as in the scene's object names. The object must exist, since the lookup
    // is not checked.
    static Ball& humanBall(zen::harness::Run& run, int number = 1) {
        return *run.find("HumanPlayer" + std::to_string(number) + "/Ball")->get<Ball>();
    }
    static Scoreboard& board(zen::harness::Run& run) { return *run.find("Scoreboard")->get<Scoreboard>(); }
    // Frames until the board has taken a throw (the ball reached the pit and the pins settled).
    static bool untilScored(zen::harness::Run& run, const test::HubRecorder& hub, size_t throws,
                            int limit = 900) {
        // `throws` is the total since the recorder was made or cleared, not the number still to
        // come. The limit of 900 frames is 15 seconds at the default step.
        for (int i = 0; i < limit && hub.with("score:").size() < throws; ++i)
            run.stepFrames(1);
        return hub.with("score:").size() >= throws;
    }
    // Frames until the throw in hand is resolved and the next ball waits on the approach.
    static void untilReady(zen::harness::Run& run) {
        // GameScript::ins may be empty, so it is tested first. Running out of frames is not
        // reported here; the caller's own checks have to notice it.
        for (int i = 0; i < 400 && !(GameScript::ins && GameScript::ins->canReset()); ++i)
            run.stepFrames(1);
        run.stepFrames(5);
    }
};

} // namespace

TEST_F(Lane, ASwipeRollsTheBallIntoThePinsAndTheBoardCountsTheOnesThatFell) {
    // Mode 3 with one human and no computer, the set-up most of these tests share.
    zen::harness::Run run(lane(3, 1, 0));
    ASSERT_TRUE(run.ok());
    test::HubRecorder hub;
    run.stepFrames(10);
    // The pointers are kept for the whole test. That works because the same ten pin objects are
    // moved about rather than spawned anew for the next ball.
    std::vector<Pin*> rack = pins(run);
    ASSERT_EQ(rack.size(), 10u);
    // What lies on the deck at the moment the throw is scored.
    int fallenWhenScored = -1;
    // The deck is judged inside the score event, as the pins are moved away soon after. The count
    // starts at -1, so a callback that never ran cannot pass for zero fallen pins.
    const int sub = BaseGameManager::onSetScore.subscribe([&](int, int, int, bool, int) {
        fallenWhenScored = 0;
        for (int i = 0; i < 10; ++i)
            fallenWhenScored += looksFallen(*rack[static_cast<size_t>(i)], look::pinSpot(i)) ? 1 : 0;
    });
    Ball& ball = humanBall(run);
    swipe(run);
    EXPECT_TRUE(ball.fired());
    float furthest = ball.transform().position().z;
    // The ball's furthest point is tracked frame by frame because the ball is later put back on
    // the approach, where its position no longer shows how far it rolled.
    for (int i = 0; i < 900 && hub.with("score:").empty(); ++i) {
        run.stepFrames(1);
        furthest = std::max(furthest, ball.transform().position().z);
    }
    // Unsubscribed before the ASSERT below, which may return early and leave a callback holding
    // references to dead locals.
    BaseGameManager::onSetScore.unsubscribe(sub);
    ASSERT_EQ(hub.with("score:").size(), 1u) << "the throw was never scored";
    EXPECT_GT(furthest, look::kDeckEndZ) << "the ball never reached the pit";
    // Skips the four characters "0,1,", and stoi stops at the next comma: "0,1,7,lane,0" gives 7.
    const int pinsDown = std::stoi(hub.with("score:")[0].substr(4)); // "0,1,N,lane,0"
    EXPECT_GT(pinsDown, 3) << "a straight ball into the head pin leaves most of the rack standing";
    EXPECT_EQ(pinsDown, fallenWhenScored);
    // The first throw's box shows a strike as X, while the frame's score box shows the number even
    // then.
    EXPECT_EQ(board(run).boxText("f0t1"), pinsDown == 10 ? "X" : std::to_string(pinsDown));
    EXPECT_EQ(board(run).boxText("f0s"), std::to_string(pinsDown));
    // The fallen pins are cleared for the second ball; the standing ones stay on their spots.
    untilReady(run);
    int standing = 0;
    // Cleared pins are parked far down the lane, so a z of 100 or more means the pin is out of
    // play.
    for (int i = 0; i < 10; ++i)
        if (rack[static_cast<size_t>(i)]->transform().position().z < 100.f) {
            ++standing;
            EXPECT_FALSE(looksFallen(*rack[static_cast<size_t>(i)], look::pinSpot(i))) << "Pin" << i + 1;
        }
    // After a strike the rack has been set again and all ten stand; otherwise just the pins that
    // were left.
    EXPECT_EQ(standing, pinsDown == 10 ? 10 : 10 - pinsDown);
    EXPECT_FALSE(ball.fired()) << "the ball is back on the approach";
}

TEST_F(Lane, ABallSlidToTheEdgeRunsInTheGutterAndIsCalledAGutterBall) {
    zen::harness::Run run(lane(3, 1, 0));
    test::HubRecorder hub;
    run.stepFrames(10);
    Ball& ball = humanBall(run);
    const float restX = ball.transform().position().x;
    // A drag of 500 pixels is more than the lane is wide for the ball, so the test sees both that
    // the ball follows the finger and that it stops at the limit of 0.65.
    slideBall(run, ball, 500.f);
    EXPECT_GT(ball.transform().position().x, restX + 0.4f) << "the finger did not carry the ball";
    EXPECT_LE(ball.transform().position().x, 0.65f + 1e-4f) << "the ball left the lane";
    swipe(run);
    ASSERT_TRUE(untilScored(run, hub, 1));
    // No pins and the word gutter: the throw is flagged as a gutter ball, not scored as a plain
    // miss.
    EXPECT_EQ(hub.with("score:")[0], "0,1,0,gutter,0");
    const auto titles = hub.with("title:");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Gutter Ball!"), titles.end());
    EXPECT_EQ(hub.count("gutter"), 1);
    EXPECT_EQ(board(run).boxText("f0t1"), "0");
}

TEST_F(Lane, AStrikeClearsTheRackAndTheSetterStandsAllTenAgain) {
    // Two computer bowlers play until one of them strikes.
    zen::harness::Run run(lane(3, 0, 2, 1.0 / 20.0));
    // The run uses steps of 1/20 second, so many balls take few frames.
    test::HubRecorder hub;
    run.stepFrames(2);
    const std::vector<Pin*> rack = pins(run);
    ASSERT_EQ(rack.size(), 10u);
    size_t strike = 0;
    auto strikeAt = [&] {
        const auto scores = hub.with("score:");
        // Looks for throw 1 with 10 pins, so a spare such as "0,2,10,lane,0" does not match. It
        // returns the ball's place counted from 1, which leaves 0 free to mean no strike yet.
        for (size_t i = 0; i < scores.size(); ++i)
            if (scores[i].find(",1,10,") != std::string::npos)
                return i + 1;
        return size_t(0);
    };
    // Steps one frame at a time, so the loop stops in the frame of the strike and the title
    // checked below is still the latest one. The limit of 8000 frames is 400 seconds of play.
    for (int i = 0; i < 8000 && (strike = strikeAt()) == 0; ++i)
        run.stepFrames(1);
    ASSERT_NE(strike, 0u) << "no strike in " << hub.with("score:").size() << " balls";
    const auto titles = hub.with("title:");
    EXPECT_EQ(titles.back(), "Strike!");
    EXPECT_EQ(hub.count("strike"), 1);
    untilReady(run);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(rack[static_cast<size_t>(i)]->isDown()) << "Pin" << i + 1;
        // A pin's position is its middle, so the expected point is half a pin height above the
        // spot, plus a sliver of clearance over the deck.
        EXPECT_NEAR(glm::length(rack[static_cast<size_t>(i)]->transform().position() -
                                (look::pinSpot(i) + zen::vec3(0.f, look::kPinHeight * 0.5f + 0.001f, 0.f))),
                    0.f, 0.01f)
            << "Pin" << i + 1 << " is not back on its spot";
    }
    EXPECT_EQ(hub.with("title:").back().rfind("Frame ", 0), 0u) << hub.with("title:").back();
    // No further score line may have arrived while the rack was being set.
    EXPECT_EQ(hub.with("score:").size(), strike) << "the next ball went before the rack was set";
}

TEST_F(Lane, AnIdleLaneCountsNoPinDownInTenSeconds) {
    zen::harness::Run run(lane(3, 1, 0));
    int downs = 0;
    // The recorder does not listen to onPinDown, so the test subscribes by itself.
    const int sub = BaseGameManager::onPinDown.subscribe([&] { ++downs; });
    // 600 frames of 1/60 second are the ten seconds. A rack that shakes or sinks under its own
    // physics would show up here as fallen pins.
    run.stepFrames(600);
    BaseGameManager::onPinDown.unsubscribe(sub);
    EXPECT_EQ(downs, 0);
    const std::vector<Pin*> rack = pins(run);
    ASSERT_EQ(rack.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(looksFallen(*rack[static_cast<size_t>(i)], look::pinSpot(i))) << "Pin" << i + 1;
    EXPECT_TRUE(GameScript::ins->canReset());
    // An empty box means no throw was recorded, whereas a throw that hit nothing would show "0".
    EXPECT_EQ(board(run).boxText("f0t1"), "");
}

TEST_F(Lane, PauseStopsTheClockAndTheBallAndResumeStartsThemAgain) {
    zen::harness::Run run(lane(3, 1, 0));
    run.stepFrames(10);
    ASSERT_TRUE(tap(run, "GameCanvas/Pause"));
    EXPECT_EQ(zen::Time::timeScale(), 0.f);
    // Time is compared exactly: with a time scale of 0 the clock must not move at all, however
    // many frames are run.
    const double pausedAt = zen::Time::time();
    swipe(run); // a throw while paused does nothing
    run.stepFrames(60);
    EXPECT_FALSE(humanBall(run).fired());
    EXPECT_EQ(zen::Time::time(), pausedAt);
    auto* panel = run.find("GameCanvas/PausePanel")->get<zen::RectTransform>();
    // An anchor of 0.5 is the middle of the screen and a negative one is off its left side. The
    // panel gets there while the game clock stands still, so its slide cannot depend on scaled
    // time.
    EXPECT_NEAR(panel->anchorMin.x, 0.5f, 0.01f) << "the pause panel is not in view";
    ASSERT_TRUE(tap(run, "GameCanvas/PausePanel/Pause"));
    EXPECT_EQ(zen::Time::timeScale(), 1.f);
    run.stepFrames(60);
    // 60 frames add a full second of game time; asking for half a second leaves some slack.
    EXPECT_GT(zen::Time::time(), pausedAt + 0.5);
    EXPECT_LT(panel->anchorMin.x, 0.f) << "the pause panel did not slide away";
    swipe(run);
    EXPECT_TRUE(humanBall(run).fired());
}

TEST_F(Lane, MainMenuFromThePausePanelResumesTimeAndOpensTheMainMenuByName) {
    zen::harness::Run run(lane(3, 1, 0));
    run.stepFrames(10);
    ASSERT_TRUE(tap(run, "GameCanvas/Pause"));
    ASSERT_EQ(zen::Time::timeScale(), 0.f);
    // The panel needs time to slide in before its button can be tapped where it will stay.
    run.stepFrames(70);
    ASSERT_TRUE(tap(run, "GameCanvas/PausePanel/Main Menu"));
    run.stepFrames(3);
    EXPECT_EQ(sceneName(run), "MainMenu");
    // The time scale is global, so a pause left in force would freeze the next scene as well.
    EXPECT_EQ(zen::Time::timeScale(), 1.f);
}

TEST_F(Lane, TheBackKeyLeavesTheLaneForTheMainMenu) {
    zen::harness::Run run(lane(3, 1, 0));
    run.stepFrames(10);
    input().push(zen::input::KeyTap{zen::KeyCode::Escape});
    run.stepFrames(3);
    EXPECT_EQ(sceneName(run), "MainMenu");
}

namespace {
// One line-up for the full match, with the text expected in the Winner label when it is known
// beforehand.
struct Match {
    const char* name;
    int humans, computers;
    const char* winnerOrOver; // "" for a two-bowler match: the winner is read from the totals
};
} // namespace

TEST_F(Lane, AMatchIsBowledToTheResultsPanelWithTenFramesForEachBowler) {
    const Match matches[] = {{"computer against computer", 0, 2, ""},
                             {"human against computer", 1, 1, ""},
                             {"one human alone", 1, 0, "GAMEOVER"}};
    for (const Match& m : matches) {
        SCOPED_TRACE(m.name);
        // clear() at the end of each round empties the catalogue, so the scenes must be registered
        // again for the next match.
        lane_rig::registerScenes();
        zen::harness::Run run(lane(3, m.humans, m.computers, 1.0 / 30.0));
        test::HubRecorder hub;
        run.stepFrames(2);
        zen::SceneObject* over = run.find("GameCanvas/GameOverPanel");
        ASSERT_NE(over, nullptr);
        EXPECT_FALSE(over->activeInHierarchy());
        // i counts frames, not rounds, hence the step of 3. 30000 frames at 1/30 second allow 1000
        // seconds for a match.
        for (int i = 0; i < 30000 && !over->activeInHierarchy(); i += 3) {
            run.stepFrames(3);
            // The human bowls whenever the ball waits on the approach for them.
            zen::SceneObject* human = run.find("HumanPlayer1/Ball");
            // The ball is looked up anew each time and may be missing, as in the match between
            // computers. It is thrown when it is shown, not yet rolling and no throw is being
            // resolved, so no swipe is spent on the other bowler's turn.
            if (human && human->activeInHierarchy() && !human->get<Ball>()->fired() &&
                GameScript::ins->canReset())
                swipe(run);
        }
        ASSERT_TRUE(over->activeInHierarchy())
            << "the match never ended: " << hub.with("score:").size() << " balls";
        const int bowlers = m.humans + m.computers;
        for (int slot = 0; slot < bowlers; ++slot) {
            PlayerScore* s = board(run).getPlayerScore(slot);
            for (int f = 0; f < 10; ++f)
                EXPECT_FALSE(s->rollsInFrame(f).empty())
                    << "bowler " << slot + 1 << " has no frame " << f + 1;
            // Frames count from 0, so index 10 would be an eleventh frame.
            EXPECT_TRUE(s->rollsInFrame(10).empty());
        }
        EXPECT_EQ(hub.count("gameover:1"), 1);
        const auto label = [&](const char* name) {
            return run.find(std::string("GameCanvas/GameOverPanel/") + name)->get<zen::Label>()->text;
        };
        const int p1 = board(run).getPlayerScore(0)->getScore();
        EXPECT_EQ(label("Player1"), "Player 1 :  " + std::to_string(p1));
        // A single bowler has nobody to beat: the label says the game is over and the second
        // player's line is hidden.
        if (bowlers == 1) {
            EXPECT_EQ(label("Winner"), m.winnerOrOver);
            EXPECT_FALSE(run.find("GameCanvas/GameOverPanel/Player2")->activeInHierarchy());
        } else {
            const int p2 = board(run).getPlayerScore(1)->getScore();
            EXPECT_EQ(label("Player2"), "Player 2 :  " + std::to_string(p2));
            // How the pins fall is not fixed by the test, so the expected winner is derived from
            // the two totals, with equal totals as a case of their own.
            EXPECT_EQ(label("Winner"), p1 > p2   ? "Player 1 Wins!"
                                       : p2 > p1 ? "Player 2 Wins!"
                                                 : "No one wins!");
        }
        EXPECT_FALSE(run.find("GameCanvas/Pause")->activeInHierarchy());
        clear();
    }
}

TEST_F(Lane, APinPutBackBeforeItsLiftStartsStaysOnItsSpotAndIsNotCounted) {
    zen::harness::Run run(lane(3, 1, 0));
    run.stepFrames(10);
    int downs = 0;
    const int sub = BaseGameManager::onPinDown.subscribe([&] { ++downs; });
    // The setter lifts the standing pins after a second; the rack is reset before that.
    BaseGameManager::setPins(true);
    // A third of a second, so the reset arrives while the lift is still waiting.
    run.stepFrames(20);
    BaseGameManager::resetPins();
    // Four more seconds, well past the moment the lift would have begun. A lift that survived the
    // reset would have raised the pins by then.
    run.stepFrames(240);
    BaseGameManager::onPinDown.unsubscribe(sub);
    EXPECT_EQ(downs, 0);
    const std::vector<Pin*> rack = pins(run);
    // The height alone is compared, as that is what a late lift would change.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(rack[static_cast<size_t>(i)]->transform().position().y, look::kPinHeight * 0.5f, 0.01f)
            << "Pin" << i + 1 << " was lifted after its reset";
}

TEST_F(Lane, ASwipeOfNoDurationIsIgnored) {
    zen::harness::Run run(lane(3, 1, 0));
    run.stepFrames(10);
    Ball& ball = humanBall(run);
    // The flick is sent through the hub rather than as touches, because a real swipe spans frames
    // and cannot be given a duration of exactly zero.
    BaseGameManager::flick({640.f, 100.f, 0.f}, {640.f, 400.f, 0.f}, 0.f);
    run.stepFrames(5);
    EXPECT_FALSE(ball.fired());
    EXPECT_NEAR(ball.transform().position().z, look::kBallRestZ, 1e-4f);
    // The same path with a duration of 0.1 does fire the ball, which shows that the zero duration
    // alone stopped the first one.
    BaseGameManager::flick({640.f, 100.f, 0.f}, {640.f, 400.f, 0.f}, 0.1f);
    run.stepFrames(30);
    EXPECT_TRUE(ball.fired());
    EXPECT_GT(ball.transform().position().z, 2.f);
}

TEST_F(Lane, TheSoundSwitchFirstWritesFullVolumeThenMutesTheLane) {
    zen::harness::Run run(lane(3, 1, 0));
    run.stepFrames(10);
    zen::AudioSource* rumble = run.find("HumanPlayer1/Ball")->get<zen::AudioSource>();
    // The volume is read before any toggle, so the later check compares with the lane's own
    // setting and not with a fixed number.
    const float full = rumble->volume();
    EXPECT_GT(full, 0.f);
    ASSERT_TRUE(tap(run, "GameCanvas/Pause"));
    run.stepFrames(70); // the panel slides in on real time
    ASSERT_TRUE(tap(run, "GameCanvas/PausePanel/AudioToggle"));
    // With nothing stored yet the first tap counts as switching on: it writes 1 and the rumble
    // stays as loud as it was. The second tap is the one that mutes.
    EXPECT_EQ(zen::Prefs::current().getFloat("AudioVolume", -1.f), 1.f) << "never written reads as off";
    EXPECT_EQ(rumble->volume(), full);
    ASSERT_TRUE(tap(run, "GameCanvas/PausePanel/AudioToggle"));
    EXPECT_EQ(zen::Prefs::current().getFloat("AudioVolume", -1.f), 0.f);
    EXPECT_EQ(rumble->volume(), 0.f);
    // A pin's source is checked too, so the switch has to reach the other sounds of the lane and
    // not just the ball's.
    EXPECT_EQ(run.find("Pins1/Pin1")->get<zen::AudioSource>()->volume(), 0.f);
}
