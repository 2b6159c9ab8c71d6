// The maze scenes played through the headless harness: rolling by tilt, the goal and its score, the
// top three across restarts, the power-ups and the boards' fall-through.
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "games/maze/Control.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/MazeScenes.h"
#include "games/maze/MazeSpawner.h"
#include "games/maze/PowerUp.h"
#include "games/maze/Util.h"
#include "tests/games/maze/MazeRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

using namespace games::maze;

namespace {

// Puts back the statics of Util, Control and GoalDetect before each test. They outlive a run, so a
// win, a board number or a screenshot from one test would otherwise leak into the next.
class MazePlay : public ::testing::Test {
protected:
    void SetUp() override {
        maze_rig::registerScenes();
        Util::win = false;
        Util::row = Util::column = 3;
        Util::startingTime = Util::endingTime = 0.0;
        Util::helpView = false;
        Control::MazeBallNo = 0;
        GoalDetect::ssTexture.reset();
        zen::Haptics::current().clearCalls();
    }
    void TearDown() override {
        zen::SceneCatalogue::clear();
        zen::Resources::clear();
    }

    // A fixed seed and screen size make runs repeatable. The grid size travels as preferences, so
    // a test that assigns its own prefAssignments replaces the rows and columns given here.
    static zen::harness::RunOptions options(const std::string& scene, int rows = 5, int columns = 5) {
        zen::harness::RunOptions o;
        o.scene = scene;
        o.seed = 7;
        o.width = 1280;
        o.height = 720;
        o.sizeGiven = true;
        o.prefAssignments = {"rowCount=i:" + std::to_string(rows), "colCount=i:" + std::to_string(columns)};
        return o;
    }
    // Looks the ball up afresh on each call, because a reloaded scene has a new one. The ball must
    // exist, as the result of the search is not checked.
    static Control& ball(zen::harness::Run& run) { return *run.find("Ball")->get<Control>(); }
    static zen::vec3 ballAt(zen::harness::Run& run) { return run.find("Ball")->transform().position(); }
    static void tilt(zen::vec3 g) { zen::Input::system()->push(zen::input::Tilt{g}); }
};

} // namespace

TEST_F(MazePlay, TiltOrArrowKeysTowardsAnOpenCorridorRollTheBallAndAWallStopsIt) {
    using zen::KeyCode;
    enum class Steer { Tilt, Keys };
    // The keys steer only once the desktop check has run (2 s in).
    auto steer = [](Steer how, int x, int z) {
        auto* input = zen::Input::system();
        if (how == Steer::Tilt) {
            input->push(zen::input::Tilt{{0.6f * x, 0.6f * z, -0.75f}});
            return;
        }
        // A pressed key stays down until it is released, so the previous direction is let go
        // first; otherwise it would go on pushing against the new one.
        for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down})
            input->push(zen::input::KeyUp{k});
        if (x != 0)
            input->push(zen::input::KeyDown{x > 0 ? KeyCode::Right : KeyCode::Left});
        if (z != 0)
            input->push(zen::input::KeyDown{z > 0 ? KeyCode::Up : KeyCode::Down});
    };
    for (Steer how : {Steer::Tilt, Steer::Keys})
        for (uint64_t seed : {3u, 7u, 12u}) {
            const char* kind = how == Steer::Tilt ? "tilt" : "keys";
            auto o = options("Game");
            o.seed = seed;
            zen::harness::Run run(o);
            ASSERT_TRUE(run.ok());
            run.stepFrames(150); // settled on its tile, past the desktop check
            const MazeSpawner& maze = *run.find("MazeSpawner")->get<MazeSpawner>();
            // In these bits 1 is the right side and 2 the front; 4 and 8 are the two sides of the
            // first cell that lie on the border. A set bit is a wall.
            const int walls = maze.wallBits(0, 0);
            ASSERT_EQ(walls & (4 | 8), 4 | 8) << "the outer border is closed";
            ASSERT_NE(walls & (1 | 2), 1 | 2) << "the first cell has a way out";
            // When both ways out are open the right one is taken, so the front is used just when
            // the right is closed.
            const bool right = (walls & 1) == 0;
            const zen::vec3 start = ballAt(run);

            // Towards the border: the walls hold it inside the first cell.
            steer(how, -1, -1);
            run.stepFrames(120);
            const zen::vec3 held = ballAt(run);
            // The cell's outer edge lies at -2, so the centre of a ball held by the wall must stay
            // beyond -1.8.
            EXPECT_GT(held.x, -2.f + 0.2f) << kind << " seed " << seed;
            EXPECT_GT(held.z, -2.f + 0.2f) << kind << " seed " << seed;
            EXPECT_GT(held.y, 1.f) << "the ball is still on the floor";
            // Shows that the ball did roll: one that never moved would pass the three checks
            // above.
            EXPECT_LT(held.x, start.x - 0.5f) << kind << ": rolled up to the wall";

            // Towards the open side: it leaves the cell.
            steer(how, right ? 1 : 0, right ? 0 : 1);
            bool left = false;
            // Allows 3 s and stops as soon as the ball's centre passes 2, halfway between the
            // first tile's centre at 0 and the next at 4.
            for (int i = 0; i < 180 && !left; ++i) {
                run.stepFrames(1);
                const zen::vec3 p = ballAt(run);
                left = right ? p.x > 2.f : p.z > 2.f;
            }
            EXPECT_TRUE(left) << kind << " seed " << seed << (right ? " right" : " front");
        }
}

TEST_F(MazePlay, ANewScoreTakesItsPlaceInTheTopThreeOnceAndSurvivesARestart) {
    const struct {
        int score;
        int s1, s2, s3;
    } cases[] = {
        {900, 900, 500, 300},
        {400, 500, 400, 300},
        {300, 500, 300, 300},
        {50, 500, 300, 100},
    };
    // The process number keeps test processes running side by side apart, and the score in the
    // file name below keeps the cases apart.
    const auto dir = std::filesystem::temp_directory_path() / ("zen-maze-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        const std::string prefs = (dir / ("prefs-" + std::to_string(c.score) + ".db")).string();
        {
            auto o = options("3.MazeResult");
            o.prefsPath = prefs;
            o.prefAssignments = {"s1=i:500", "s2=i:300", "s3=i:100"};
            zen::harness::Run run(o);
            ASSERT_TRUE(run.ok());
            // A finished 10 x 10 run whose time gives exactly this score.
            Util::win = true;
            Util::row = Util::column = 10;
            Util::startingTime = 0.0;
            // The score is 100 * rows * columns / seconds, so a 10 x 10 grid needs 10000 / score:
            // 25 s for 400.
            Util::endingTime = 10000.0 / c.score;
            run.stepFrames(2);
            run.engine().reloadScene(); // opened again: nothing more is added
            run.stepFrames(3);
            EXPECT_EQ(zen::Prefs::current().getInt("s1"), c.s1) << c.score;
            EXPECT_EQ(zen::Prefs::current().getInt("s2"), c.s2) << c.score;
            EXPECT_EQ(zen::Prefs::current().getInt("s3"), c.s3) << c.score;
        }
        {
            // A second run on the same file, started after the first has closed with its block. It
            // assigns no scores of its own, so the table it shows must have come from the file.
            auto o = options("3.MazeResult");
            o.prefsPath = prefs;
            zen::harness::Run run(o);
            ASSERT_TRUE(run.ok());
            run.stepFrames(2);
            const std::string table = "1. " + std::to_string(c.s1) + "\n2. " + std::to_string(c.s2) +
                                      "\n3. " + std::to_string(c.s3);
            EXPECT_EQ(run.find("HScores")->get<zen::Label>()->text, table) << c.score;
            // Searching backwards from position 0 can match just at the start, so this tests the
            // beginning of the text. The win belonged to the earlier run; this one has none to
            // show, and so no picture either.
            EXPECT_EQ(run.find("ResultText")->get<zen::Label>()->text.rfind("Failed!", 0), 0u);
            EXPECT_FALSE(run.find("SSImageObj")->activeSelf());
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(MazePlay, EachPowerUpChangesTheBallForFiveSecondsAndThenRestoresIt) {
    // What a power-up can change, gathered in one value. At rest it is 0.75, 500, 1 and not
    // reversed, and each code below alters exactly one of the four.
    struct Ball {
        float scale, mass, speed;
        bool reverse;
    };
    const struct {
        int code;
        Ball during;
    } cases[] = {
        {0, {0.75f, 500.f, 1.f, true}},   {1, {1.f, 500.f, 1.f, false}},    {2, {0.5f, 500.f, 1.f, false}},
        {3, {0.75f, 500.f, 1.5f, false}}, {4, {0.75f, 500.f, 0.5f, false}}, {5, {0.75f, 750.f, 1.f, false}},
        {6, {0.75f, 250.f, 1.f, false}},
    };
    for (const auto& c : cases) {
        zen::harness::Run run(options("Game", 3, 3));
        ASSERT_TRUE(run.ok());
        run.stepFrames(60);
        // Placed one unit below the ball's centre so that the ball touches it without being
        // steered there.
        zen::SceneObject* power = zen::Resources::instantiate(
            "MazePowerUp", ballAt(run) - zen::vec3(0.f, 1.f, 0.f), zen::quat(1, 0, 0, 0));
        ASSERT_NE(power, nullptr);
        // Set before the next frame, since the ball may pick the power-up up as soon as the run is
        // stepped.
        power->get<PowerUp>()->powerUpCode = c.code;
        run.stepFrames(3);
        ASSERT_EQ(ball(run).lastPowerUp(), c.code) << "picked up";
        // Scale and mass are read from the ball, but speed and reversal live in statics; all four
        // are read again on each call.
        auto state = [&] {
            zen::SceneObject* b = run.find("Ball");
            return Ball{b->transform().localScale().x, b->get<zen::Rigidbody>()->mass(),
                        Control::powerUpSpeedMod, Util::reverse};
        };
        auto expectBall = [&](Ball want, const char* when) {
            const Ball got = state();
            EXPECT_FLOAT_EQ(got.scale, want.scale) << "code " << c.code << " " << when;
            EXPECT_FLOAT_EQ(got.mass, want.mass) << "code " << c.code << " " << when;
            EXPECT_FLOAT_EQ(got.speed, want.speed) << "code " << c.code << " " << when;
            EXPECT_EQ(got.reverse, want.reverse) << "code " << c.code << " " << when;
        };
        expectBall(c.during, "at once");
        // Five seconds are 300 frames. This check falls at most 273 frames after the pick-up, and
        // the last one at least 310, so the end must lie between them.
        run.stepFrames(270); // 4.5 s
        expectBall(c.during, "after 4.5 s");
        run.stepFrames(40);
        expectBall({0.75f, 500.f, 1.f, false}, "after 5 s");
    }
}

TEST_F(MazePlay, APowerUpEndingDuringTheHelpViewLeavesTheMissingBodyAlone) {
    zen::harness::Run run(options("Game", 3, 3));
    ASSERT_TRUE(run.ok());
    run.stepFrames(60);
    zen::SceneObject* power = zen::Resources::instantiate(
        "MazePowerUp", ballAt(run) - zen::vec3(0.f, 1.f, 0.f), zen::quat(1, 0, 0, 0));
    // Code 5 changes the mass, so its end is the one that has to deal with the body, which the
    // help view takes away.
    power->get<PowerUp>()->powerUpCode = 5;
    run.stepFrames(3);
    ASSERT_EQ(ball(run).lastPowerUp(), 5);
    zen::SceneObject* help = run.find("Canvas/PlayDetails/Help");
    ASSERT_NE(help, nullptr);
    help->get<zen::Button>()->click();
    run.stepFrames(2);
    ASSERT_EQ(run.find("Ball")->get<zen::Rigidbody>(), nullptr) << "the help view froze the ball";
    const zen::vec3 frozen = ballAt(run);
    // 5.5 s, so the five seconds run out while the ball has no body. The position must match
    // exactly, as nothing may move it.
    run.stepFrames(330); // the power-up ends with no body there
    EXPECT_EQ(ballAt(run), frozen);
    EXPECT_FLOAT_EQ(run.find("Ball")->transform().localScale().x, 0.75f);
    help->get<zen::Button>()->click();
    run.stepFrames(2);
    auto* body = run.find("Ball")->get<zen::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Closing the help view gives the ball a new body of mass 1000. Neither the usual 500 nor the
    // power-up's 750 may show up on it.
    EXPECT_FLOAT_EQ(body->mass(), 1000.f);
}

TEST_F(MazePlay, FallingThroughTheHoleAdvancesTheBoardAndTheFourthBringsTheFirstBack) {
    // The board number expected after each fall, starting from 0. Each fall gets its own run, so
    // the number carries over in the static alone.
    const int expectedBoard[] = {1, 2, 0, 1};
    for (int fall = 0; fall < 4; ++fall) {
        zen::harness::Run run(options("12.MazeBoards"));
        ASSERT_TRUE(run.ok());
        run.stepFrames(30);
        const int board = Control::MazeBallNo;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(run.find("Board" + std::to_string(i))->activeSelf(), i == board) << "board " << i;
        // The hole sits in the far corner: tilt the ball there along the board's way.
        const maze_rig::Board seen = maze_rig::readBoard(run);
        // Board 0 has 3 rows, board 1 has 4 and board 2 has 5, so this also shows that the board
        // read is the active one.
        ASSERT_EQ(seen.rows, 3 + board);
        const zen::vec3 start = ballAt(run);
        maze_rig::Steering steer(
            maze_rig::findWay(seen, {start.x, start.z}, {seen.rows - 1, seen.columns - 1}));
        // Both are seen for a short while before the reload, so they are remembered once seen
        // instead of being checked at the end.
        bool sparks = false, banner = false;
        // Gives up after 3600 frames, a minute of play; a ball that never reaches the hole then
        // fails the board number check below instead of looping for ever.
        for (int i = 0; i < 60 * 60 && Control::MazeBallNo == board; ++i) {
            // The ball is looked up in each frame and may be missing, in which case there is
            // nothing to steer.
            if (zen::SceneObject* b = run.find("Ball"))
                steer.frame(b->transform().position(), 1.f / 60.f);
            run.stepFrames(1);
            if (zen::SceneObject* p = run.find("PArticles"))
                sparks |= p->activeInHierarchy() && p->get<zen::ParticleSystem>()->particleCount() > 0;
            if (zen::SceneObject* s = run.find("Canvas/CompleteShatter"))
                banner |= s->activeInHierarchy();
        }
        EXPECT_EQ(Control::MazeBallNo, expectedBoard[fall]) << "fall " << fall;
        // Before the next board comes, the player sees this one done: sparks over the hole, the banner.
        EXPECT_TRUE(sparks) << "fall " << fall;
        EXPECT_TRUE(banner) << "fall " << fall;
        run.stepFrames(3); // reloaded
        EXPECT_TRUE(run.find("Board" + std::to_string(expectedBoard[fall]))->activeSelf());
    }
}

TEST(MazeScore, RoundsHalfUpOverTheGridAndTheTime) {
    // At 8 s a 3 x 3 grid gives 900 / 8 = 112.5, which rounds up to 113. A time of zero or less
    // gives 0 instead of a division, and a tiny time gives 9e16, which is held at the largest
    // 32-bit int.
    const struct {
        double seconds;
        int rows, columns, expected;
    } cases[] = {{9.0, 3, 3, 100}, {30.0, 3, 3, 30}, {8.0, 3, 3, 113},           {40.0, 10, 10, 250},
                 {0.0, 3, 3, 0},   {-1.0, 3, 3, 0},  {1e-12, 30, 30, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(mazeScore(c.seconds, c.rows, c.columns), c.expected) << c.seconds << " s";
}

TEST_F(MazePlay, TheMenuStoresTheSizesAndLoadsTheGameBehindTheProgressBarUntilATap) {
    auto o = options("4.MazeMenu", 2, 40); // stored values outside the slider's range
    zen::harness::Run run(o);
    ASSERT_TRUE(run.ok());
    run.stepFrames(2);
    auto* rows = run.find("Canvas/SafeArea/SettingsPanel/RowsSlider")->get<zen::Slider>();
    auto* columns = run.find("Canvas/SafeArea/SettingsPanel/ColumnsSlider")->get<zen::Slider>();
    EXPECT_FLOAT_EQ(rows->value(), 3.f);
    EXPECT_FLOAT_EQ(columns->value(), 30.f);
    EXPECT_TRUE(run.find("Canvas/SafeArea/MenuPanel")->activeSelf());
    EXPECT_FALSE(run.find("Canvas/SafeArea/SettingsPanel")->activeSelf());

    run.find("Canvas/SafeArea/MenuPanel/Settings")->get<zen::Button>()->click();
    rows->setValue(6.f);
    columns->setValue(8.f);
    // Checked before OK is clicked: moving a slider stores the size at once, and OK just returns
    // to the menu.
    EXPECT_EQ(zen::Prefs::current().getInt("rowCount"), 6);
    EXPECT_EQ(zen::Prefs::current().getInt("colCount"), 8);
    EXPECT_EQ(run.find("Canvas/SafeArea/SettingsPanel/RowsText")->get<zen::Label>()->text, "6");
    run.find("Canvas/SafeArea/SettingsPanel/OK")->get<zen::Button>()->click();
    EXPECT_TRUE(run.find("Canvas/SafeArea/MenuPanel")->activeSelf());

    // Stored while the menu is already open, so the table must be read when its panel opens and
    // not when the scene starts. The two scores never stored read as 0.
    zen::Prefs::current().setInt("s1", 77);
    run.find("Canvas/SafeArea/MenuPanel/HighScores")->get<zen::Button>()->click();
    EXPECT_EQ(run.find("Canvas/SafeArea/HScorePanel/HScores")->get<zen::Label>()->text, "1. 77\n2. 0\n3. 0");
    run.find("Canvas/SafeArea/HScorePanel/Back")->get<zen::Button>()->click();

    run.find("Canvas/SafeArea/MenuPanel/Play")->get<zen::Button>()->click();
    run.find("Canvas/SafeArea/PlayPanel/TimeTrial")->get<zen::Button>()->click();
    run.stepFrames(10);
    EXPECT_EQ(run.engine().activeScene().name(), "4.MazeMenu") << "held until a tap";
    EXPECT_EQ(run.find("Canvas/SafeArea/LoadingPanel/LoadingText")->get<zen::Label>()->text,
              "Done! Tap to continue");
    EXPECT_GT(run.find("Canvas/SafeArea/LoadingPanel/LoadingImage")->get<zen::RectTransform>()->sizeDelta.x,
              1000.f);
    zen::Input::system()->push(zen::input::KeyTap{zen::KeyCode::Space});
    run.stepFrames(5);
    ASSERT_EQ(run.engine().activeScene().name(), "Game");
    run.stepFrames(2);
    const MazeSpawner& maze = *run.find("MazeSpawner")->get<MazeSpawner>();
    // The sliders' 6 and 8 must reach the game in place of the 2 and 40 stored at the start.
    EXPECT_EQ(maze.Rows, 6);
    EXPECT_EQ(maze.Columns, 8);
}

TEST_F(MazePlay, BackStopsTheGameBehindItsPanelAndHelpWhilePausedOnlyVibrates) {
    zen::harness::Run run(options("Game", 3, 3));
    ASSERT_TRUE(run.ok());
    run.stepFrames(3);
    auto click = [&](const char* path) { run.find(path)->get<zen::Button>()->click(); };
    EXPECT_FALSE(run.find("Canvas/BackPanel")->activeSelf());
    click("Canvas/PlayDetails/Back");
    EXPECT_EQ(zen::Time::timeScale(), 0.f);
    EXPECT_TRUE(run.find("Canvas/BackPanel")->activeSelf());
    EXPECT_FALSE(run.find("Canvas/PlayDetails")->activeSelf());
    // Copied before stepping. With the time scale at 0 a frame adds nothing to the clock, so the
    // comparison can be exact.
    const float timer = ball(run).timer;
    run.stepFrames(30);
    EXPECT_EQ(ball(run).timer, timer) << "the clock stands still behind the panel";
    click("Canvas/BackPanel/Cancel");
    EXPECT_EQ(zen::Time::timeScale(), 1.f);
    EXPECT_TRUE(run.find("Canvas/PlayDetails")->activeSelf());

    click("Canvas/PlayDetails/Pause");
    EXPECT_EQ(zen::Time::timeScale(), 0.f);
    EXPECT_EQ(run.find("Canvas/PlayDetails/Pause/Label")->get<zen::Label>()->text, "Game\nPaused!");
    // Forgets the vibrations of the earlier clicks, so that the single call counted below belongs
    // to Help.
    zen::Haptics::current().clearCalls();
    click("Canvas/PlayDetails/Help");
    EXPECT_FALSE(Util::helpView);
    ASSERT_EQ(zen::Haptics::current().calls().size(), 1u);
    EXPECT_EQ(zen::Haptics::current().calls().back().kind, zen::HapticKind::Vibrate);
    // The body is still there, so the help view did not freeze the ball as it does when the game
    // is running.
    EXPECT_NE(run.find("Ball")->get<zen::Rigidbody>(), nullptr);
    click("Canvas/PlayDetails/Pause");
    EXPECT_EQ(zen::Time::timeScale(), 1.f);
    EXPECT_EQ(run.find("Canvas/PlayDetails/Pause/Label")->get<zen::Label>()->text, "Pause?");

    click("Canvas/PlayDetails/Back");
    click("Canvas/BackPanel/BackPanelOK");
    // Leaving through the panel must restart the clock too: the scale is global, and left at 0 it
    // would hold the next scene still.
    EXPECT_EQ(zen::Time::timeScale(), 1.f);
}

TEST_F(MazePlay, TheStateDumpSpellsOutTheBuiltGrid) {
    zen::harness::Run run(options("Game", 4, 6));
    ASSERT_TRUE(run.ok());
    run.stepFrames(2);
    const MazeSpawner& spawner = *run.find("MazeSpawner")->get<MazeSpawner>();
    const nlohmann::json dump = nlohmann::json::parse(run.dump());
    // Points into the parsed dump, which must outlive it, and stays null when no such component is
    // found.
    const nlohmann::json* maze = nullptr;
    for (const auto& o : dump["objects"])
        if (o["name"] == "MazeSpawner")
            for (const auto& c : o["components"])
                if (c["type"] == "MazeSpawner")
                    maze = &c["maze"];
    ASSERT_NE(maze, nullptr);
    ASSERT_EQ((*maze)["rows"], 4);
    ASSERT_EQ((*maze)["cols"], 6);
    ASSERT_EQ((*maze)["walls"].size(), 4u);
    ASSERT_EQ((*maze)["goals"].size(), 4u);
    for (int r = 0; r < 4; ++r) {
        const std::string row = (*maze)["walls"][r];
        // One text per row with one hexadecimal digit per cell, so six columns make six
        // characters. A digit b is 11, the sum of wall bits 8, 2 and 1.
        ASSERT_EQ(row.size(), 6u);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(std::stoi(row.substr(static_cast<size_t>(c), 1), nullptr, 16), spawner.wallBits(r, c))
                << r << "," << c;
        EXPECT_EQ((*maze)["goals"][r].get<std::string>().find_first_not_of("01"), std::string::npos);
    }
    const int startRow = (*maze)["start"][0], startColumn = (*maze)["start"][1];
    EXPECT_TRUE(startRow >= 0 && startRow < 4 && startColumn >= 0 && startColumn < 6);
}

TEST_F(MazePlay, TheSingleBoardStartsAgainAfterAFallThrough) {
    // Starts from a value other than the default 0, so that the last check would notice the number
    // being advanced or reset.
    Control::MazeBallNo = 1;
    zen::harness::Run run(options("39.MazeBall"));
    ASSERT_TRUE(run.ok());
    run.stepFrames(30);
    EXPECT_NEAR(ballAt(run).x, 0.f, 0.5f) << "starts on the first tile";
    // Tilted along the board's way into the hole of the 3 x 3 board.
    const maze_rig::Board seen = maze_rig::readBoard(run);
    const zen::vec3 start = ballAt(run);
    maze_rig::Steering steer(maze_rig::findWay(seen, {start.x, start.z}, {2, 2}));
    // The reloaded scene has a ball of the same name, so the id is what tells the new one from the
    // old.
    const zen::ObjectId before = run.find("Ball")->id();
    int frames = 0;
    // Ends when the ball is gone or replaced. Checking that it exists comes first, which makes the
    // position read inside the loop valid.
    while (frames < 60 * 60 && run.find("Ball") && run.find("Ball")->id() == before) {
        steer.frame(ballAt(run), 1.f / 60.f);
        run.stepFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 60 * 60) << "the scene was reloaded";
    run.stepFrames(5);
    EXPECT_EQ(run.engine().activeScene().name(), "39.MazeBall");
    EXPECT_NEAR(ballAt(run).x, 0.f, 0.5f) << "back at the start";
    EXPECT_EQ(Control::MazeBallNo, 1) << "only the boards scene advances the board";
}

TEST_F(MazePlay, TheResultAndIntroCardsLeanTheWayThePhoneTipsAndSettleWhenItIsFlat) {
    const struct {
        const char* scene;
        const char* card;
    } cases[] = {{"3.MazeResult", "Canvas/SafeArea/ResultCard"}, {"5.MazeIntro", "Canvas/VideoCard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        zen::harness::Run run(options(c.scene));
        ASSERT_TRUE(run.ok());
        run.stepFrames(3);
        auto seen = [&] { return run.find(c.card)->get<zen::RectTransform>()->screenRect().center(); };
        // Taken before any tilt, as the place both later distances are measured from.
        const zen::vec2 rest = seen();
        tilt({0.5f, -0.4f, -0.77f}); // right edge down, top edge towards the player
        run.stepFrames(60);
        const zen::vec2 leaning = seen() - rest;
        EXPECT_GT(leaning.x, 4.f);
        EXPECT_LT(leaning.y, -3.f);
        EXPECT_LT(glm::length(leaning), 20.f) << "a lean, not a slide";
        tilt({0.f, 0.f, -1.f});
        run.stepFrames(90);
        // After 1.5 s held flat the card must be back within half a pixel of where it began.
        EXPECT_LT(glm::length(seen() - rest), 0.5f);
        // By now 153 frames have run, about 2.6 s, which is short of the intro's 3.5 s wait, so
        // neither scene should have moved on.
        EXPECT_EQ(run.engine().activeScene().name(), c.scene);
    }
}
