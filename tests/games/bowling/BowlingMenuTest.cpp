// The bowling menu as a player uses it, and the table that turns its alley choice into a lane mode.
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Label.h"
#include "games/bowling/BasePlayer.h"
#include "games/bowling/DummyScene.h"
#include "tests/games/bowling/LaneRig.h"

#include <gtest/gtest.h>

using namespace games::bowling;
using namespace lane_rig;

namespace {

// Runs the menu scene in the headless harness. The scene catalogue and the static managers are
// shared by the whole process, so they are set up before each test and cleared after it.
class BowlingMenu : public ::testing::Test {
protected:
    void SetUp() override { lane_rig::registerScenes(); }
    void TearDown() override { clear(); }

    static zen::harness::RunOptions menu() {
        zen::harness::RunOptions o;
        // Starts at the menu rather than the lane, with a fixed seed and screen size so that taps
        // land on the same spots in each run.
        o.scene = "9.Bowling";
        o.seed = 3;
        o.width = 1280;
        o.height = 720;
        o.sizeGiven = true;
        return o;
    }
    // The text a player reads on a button, taken from its Label child. The path is dereferenced
    // unchecked, so a wrong name crashes instead of failing an expectation.
    static std::string caption(zen::harness::Run& run, const std::string& button) {
        return run.find("BowlingMenu/" + button + "/Label")->get<zen::Label>()->text;
    }
    // Counts human and computer bowlers alike, through their shared base.
    static int bowlers(zen::harness::Run& run) {
        return static_cast<int>(run.engine().activeScene().findComponents<BasePlayer>().size());
    }
};

} // namespace

// Covers both directions of the table: from an alley choice to its mode, and from a mode number
// back to its entry.
TEST(LaneModes, EveryAlleyOpensAScoredLaneAndNoChoiceNamesTheSplashOrTheMenu) {
    EXPECT_GE(alleyCount(), 2);
    // Runs past both ends of the choices on purpose. With two alleys it visits -2 to 4, so
    // negative and wrapped choices must also give a scored lane.
    for (int alley = -2; alley < alleyCount() * 2 + 1; ++alley) {
        const LaneMode& m = alleyMode(alley);
        EXPECT_NE(m.mode, 0) << "alley " << alley;
        EXPECT_NE(m.mode, 1) << "alley " << alley;
        EXPECT_FALSE(m.practice) << "alley " << alley;
        // Compares addresses, not contents: looking the mode up again has to reach the very same
        // entry, which would fail if two entries shared a mode number.
        EXPECT_EQ(&laneMode(m.mode), &m) << "alley " << alley;
    }
    EXPECT_NE(alleyMode(0).mode, alleyMode(1).mode);
    EXPECT_EQ(alleyMode(alleyCount()).mode, alleyMode(0).mode) << "the choices wrap round";
    EXPECT_GT(practiceMode().mode, 1);
    EXPECT_TRUE(laneMode(0).practice) << "an unknown mode falls back to the practice lane";
    EXPECT_TRUE(laneMode(1).practice);
}

TEST_F(BowlingMenu, TheChoicesCycleAndStartOpensTheLaneWithThoseBowlers) {
    zen::harness::Run run(menu());
    run.stepFrames(3);
    // The -1 default tells "never written" apart from choice 0, so this proves the menu stores its
    // first alley on opening.
    EXPECT_EQ(zen::Prefs::current().getInt("Alley", -1), 0);
    ASSERT_TRUE(tap(run, "BowlingMenu/MainPanel/AlleySelect"));
    EXPECT_EQ(caption(run, "AlleyPanel/AlleyToggle"), alleyMode(0).name);
    ASSERT_TRUE(tap(run, "BowlingMenu/AlleyPanel/AlleyToggle"));
    EXPECT_EQ(zen::Prefs::current().getInt("Alley", -1), 1);
    EXPECT_EQ(caption(run, "AlleyPanel/AlleyToggle"), alleyMode(1).name);
    ASSERT_TRUE(tap(run, "BowlingMenu/AlleyPanel/AlleyBack"));
    ASSERT_TRUE(tap(run, "BowlingMenu/MainPanel/SinglePlayer"));
    EXPECT_EQ(caption(run, "ConfigPanel/Player2Toggle"), "Solo");
    EXPECT_EQ(caption(run, "ConfigPanel/AIToggle"), "Medium");
    ASSERT_TRUE(tap(run, "BowlingMenu/ConfigPanel/Player2Toggle"));
    EXPECT_EQ(caption(run, "ConfigPanel/Player2Toggle"), "Vs Computer");
    // The toggle starts on Medium, so the first tap gives Hard and the second wraps to Easy,
    // stored as 0.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(tap(run, "BowlingMenu/ConfigPanel/AIToggle"));
    EXPECT_EQ(zen::Prefs::current().getInt("AIDifficultyX", -1), 0) << "Hard wraps round to Easy";
    EXPECT_EQ(caption(run, "ConfigPanel/AIToggle"), "Easy");
    ASSERT_TRUE(tap(run, "BowlingMenu/ConfigPanel/StartGame"));
    run.stepFrames(3);
    ASSERT_EQ(sceneName(run), "8.BowlingAlley");
    EXPECT_EQ(run.engine().activeScene().buildIndex(), kLaneSceneIndex);
    // The alley toggle was tapped once, so the lane must receive the mode of alley 1 and not the
    // alley number itself.
    EXPECT_EQ(zen::Prefs::current().getInt("LaneMode", -1), alleyMode(1).mode);
    EXPECT_EQ(bowlers(run), 2);
    // Human bowlers are numbered from 1 and computer bowlers from 0, so one of each gives these
    // two names.
    EXPECT_NE(run.find("HumanPlayer1"), nullptr);
    EXPECT_NE(run.find("AIPlayer0"), nullptr);
    EXPECT_EQ(GameScript::ins->nomPlayers, 2);
}

TEST_F(BowlingMenu, PracticeOpensTheLaneWithoutScoringAndTheBackKeyLeaves) {
    zen::harness::Run run(menu());
    run.stepFrames(3);
    ASSERT_TRUE(tap(run, "BowlingMenu/MainPanel/Practice"));
    run.stepFrames(3);
    ASSERT_EQ(sceneName(run), "8.BowlingAlley");
    // A practice lane is driven by DummyScene and has no GameScript. Code that runs in both kinds
    // of lane therefore cannot count on GameScript::ins.
    EXPECT_NE(run.engine().findObjectOfType<DummyScene>(), nullptr);
    EXPECT_EQ(run.engine().findObjectOfType<GameScript>(), nullptr);
    EXPECT_EQ(bowlers(run), 1);
    input().push(zen::input::KeyTap{zen::KeyCode::Escape});
    run.stepFrames(3);
    EXPECT_EQ(sceneName(run), "MainMenu");
}

// The same key has two meanings depending on whether a panel is open, so it is pressed twice: the
// first press must stay in the menu scene, the second must leave it.
TEST_F(BowlingMenu, TheBackKeyClosesAnOpenPanelFirstThenLeaves) {
    zen::harness::Run run(menu());
    run.stepFrames(3);
    ASSERT_TRUE(tap(run, "BowlingMenu/MainPanel/Options"));
    EXPECT_TRUE(run.find("BowlingMenu/OptionsPanel")->activeSelf());
    input().push(zen::input::KeyTap{zen::KeyCode::Escape});
    run.stepFrames(3);
    EXPECT_FALSE(run.find("BowlingMenu/OptionsPanel")->activeSelf());
    EXPECT_TRUE(run.find("BowlingMenu/MainPanel")->activeSelf());
    EXPECT_EQ(sceneName(run), "9.Bowling");
    input().push(zen::input::KeyTap{zen::KeyCode::Escape});
    run.stepFrames(3);
    EXPECT_EQ(sceneName(run), "MainMenu");
}

TEST_F(BowlingMenu, ASecondConnectionManagerYieldsToTheLiveOne) {
    zen::harness::Run run(menu());
    run.stepFrames(3);
    ensureConnectManager();
    ConnectManager* first = ConnectManager::K_CONNECT_MANAGER.get();
    ASSERT_NE(first, nullptr);
    zen::SceneObject& extra = run.engine().activeScene().spawn("ConnectManager2");
    // By the end of the next frame the newcomer has to be gone while the static handle still
    // points to the first manager. Two live managers could both answer the connect call below.
    extra.add<ConnectManager>();
    run.stepFrames(1);
    EXPECT_EQ(ConnectManager::K_CONNECT_MANAGER.get(), first);
    EXPECT_TRUE(extra.isDestroyed());
    // One start loads the lane once, with the counts asked for.
    BaseGameManager::connect(true, alleyMode(0).mode, 2, 0);
    run.stepFrames(3);
    EXPECT_EQ(sceneName(run), "8.BowlingAlley");
    EXPECT_EQ(bowlers(run), 2);
    // The last two arguments of connect are humans and computers, so 2 and 0 must give a second
    // human.
    EXPECT_NE(run.find("HumanPlayer2"), nullptr);
}
