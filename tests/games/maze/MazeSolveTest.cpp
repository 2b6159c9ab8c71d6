// The maze played to its end by tilting only: along its own way to the goal pit and the result, and
// at random for a minute without the ball ever leaving the maze.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Label.h"
#include "games/maze/Control.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/Util.h"
#include "tests/games/maze/MazeRig.h"

#include <gtest/gtest.h>

using namespace games::maze;
using namespace maze_rig;

namespace {

// Both tests play the "Game" scene one frame at a time: they read the ball's position, push a tilt
// or keys, step a frame, then check what came of it. The first reads the walls and holes into a
// Board, has findWay plan a route and lets Steering follow it to the result scene. The second
// steers by seeded dice and reads the board again whenever the maze has been rebuilt. The input
// must be pushed before the step it is meant for. Util, GoalDetect and Haptics hold state outside
// the run, so the fixture resets it before each test.
class MazeSolve : public ::testing::Test {
protected:
    void SetUp() override {
        maze_rig::registerScenes();
        Util::win = false;
        Util::row = Util::column = 3;
        Util::startingTime = Util::endingTime = 0.0;
        Util::helpView = false;
        GoalDetect::ssTexture.reset();
        zen::Haptics::current().clearCalls();
    }
    void TearDown() override {
        zen::SceneCatalogue::clear();
        zen::Resources::clear();
    }
};

// Steering divides the ball's move between two calls by this to get its velocity, so it must be
// called once per stepped frame.
constexpr float kDt = 1.f / 60.f;

// Cells are centred on multiples of kCell, so three columns span -2 to 10, and the slack makes
// that -2.05 to 10.05. Height is ignored. A missing ball has NAN coordinates, which fail every
// comparison and so count as outside.
bool insideFootprint(const Board& b, zen::vec3 p) {
    constexpr float kSlack = 0.05f;
    return p.x > -kCell / 2.f - kSlack && p.z > -kCell / 2.f - kSlack &&
           p.x < kCell * (static_cast<float>(b.columns) - 0.5f) + kSlack &&
           p.z < kCell * (static_cast<float>(b.rows) - 0.5f) + kSlack;
}

} // namespace

TEST_F(MazeSolve, TiltingAlongTheMazesOwnWayDropsTheBallIntoTheGoalPitAndOpensTheResult) {
    const struct {
        int rows, columns;
        uint64_t seed;
    } cases[] = {{3, 3, 1}, {3, 3, 2}, {5, 8, 3}, {5, 8, 4}, {10, 10, 5}, {10, 10, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns) + " seed " +
                     std::to_string(c.seed));
        // The grid the settings last confirmed is 3 x 3; the score counts the maze actually played.
        Util::row = Util::column = 3;
        zen::harness::Run run(options("Game", c.rows, c.columns, c.seed));
        ASSERT_TRUE(run.ok());
        run.stepFrames(30); // built, the ball settled on its tile
        const double started = Util::startingTime;
        // The size comes from the outermost walls: with five rows the last wall stands at z = 18,
        // and (18 - 2) / 4 + 1 = 5. The two checks below thus show that the requested size reached
        // the maze that was built.
        const Board board = readBoard(run);
        ASSERT_EQ(board.rows, c.rows);
        ASSERT_EQ(board.columns, c.columns);
        const zen::vec3 start = ballAt(run);
        Steering steer(findWay(board, {start.x, start.z}, {c.rows - 1, c.columns - 1}));
        ASSERT_FALSE(steer.atEnd()) << "there is a way to the goal";
        // A reloaded scene has a new object under the same name, so only the id can show that the
        // ball fell and the maze began again.
        const zen::ObjectId ball = run.find("Ball")->id();
        double reached = -1.0;
        bool escaped = false;
        for (int frame = 0; frame < 60 * 240 && sceneName(run) == "Game"; ++frame) {
            zen::SceneObject* b = run.find("Ball");
            ASSERT_TRUE(b && b->id() == ball) << "the maze was never reloaded (no fall) at frame " << frame;
            escaped = escaped || !insideFootprint(board, b->transform().position());
            steer.frame(b->transform().position(), kDt);
            run.stepFrames(1);
            zen::SceneObject* target = run.find("MazeTarget");
            auto* goal = target ? target->get<GoalDetect>() : nullptr;
            // Only the first frame that shows the flag cleared sets the time. The target is looked
            // up each frame and may be null once the result scene has replaced the maze.
            if (reached < 0.0 && goal && !goal->firstCollision)
                reached = zen::Time::time();
        }
        EXPECT_FALSE(escaped) << "the ball stayed within the maze";
        ASSERT_GT(reached, 0.0) << "the ball touched the goal";
        run.stepFrames(2);
        ASSERT_EQ(sceneName(run), "3.MazeResult");
        ASSERT_FALSE(zen::Haptics::current().calls().empty());
        EXPECT_EQ(zen::Haptics::current().calls().back().kind, zen::HapticKind::Vibrate);
        EXPECT_NEAR(Util::endingTime, reached, 0.05);
        const double d = Util::endingTime - started;
        // Cells per second times a hundred, rounded half up: a 5 x 8 maze in 25 seconds scores
        // 160. Counting the 3 x 3 held in Util instead would give 36.
        const int score = static_cast<int>(std::floor(c.rows * c.columns / d * 100.0 + 0.5));
        // Seconds are cut, not rounded, and not padded: 65.9 seconds reads "1 : 5".
        const int whole = static_cast<int>(d);
        EXPECT_EQ(run.find("ResultText")->get<zen::Label>()->text,
                  "Congratulations!\nTime : \n" + std::to_string(whole / 60) + " : " +
                      std::to_string(whole % 60) + "\nScore : \n" + std::to_string(score));
        EXPECT_EQ(zen::Prefs::current().getInt("s1"), score);
    }
}

TEST_F(MazeSolve, RandomTiltsOrArrowKeysForAMinuteKeepTheBallInTheMazeOrInTheGoalPit) {
    enum class Steer { Tilt, Keys };
    using zen::KeyCode;
    // Keys stay down until released, so all four are let go before the new ones are pressed.
    // Otherwise Left from an earlier throw could still be held along with Right.
    auto hold = [](int x, int z) {
        auto* input = zen::Input::system();
        for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down})
            input->push(zen::input::KeyUp{k});
        if (x != 0)
            input->push(zen::input::KeyDown{x > 0 ? KeyCode::Right : KeyCode::Left});
        if (z != 0)
            input->push(zen::input::KeyDown{z > 0 ? KeyCode::Up : KeyCode::Down});
    };
    for (Steer how : {Steer::Tilt, Steer::Keys})
        for (uint64_t seed = 11; seed < 19; ++seed) {
            SCOPED_TRACE((how == Steer::Tilt ? "tilt, seed " : "keys, seed ") + std::to_string(seed));
            zen::harness::Run run(options("Game", 3, 3, seed));
            ASSERT_TRUE(run.ok());
            zen::RandomStream dice(seed);
            zen::vec2 g(0.f);
            // The empty id matches no spawner, so the first pass reads the board before anything
            // is checked.
            zen::ObjectId maze{};
            Board board;
            bool falling = false; // through a hole: the maze starts again
            for (int frame = 0; frame < 60 * 60; ++frame) {
                if (sceneName(run) == "3.MazeResult") {
                    zen::SceneManager::loadScene("Game");
                    run.stepFrames(2);
                    continue;
                }
                zen::SceneObject* spawner = run.find("MazeSpawner");
                zen::SceneObject* ball = run.find("Ball");
                ASSERT_TRUE(spawner && ball);
                // A new id means a new maze, after the goal or a fall, so the old board no longer
                // applies.
                if (spawner->id() != maze) {
                    run.stepFrames(1);
                    maze = spawner->id();
                    board = readBoard(run);
                    falling = false;
                    continue;
                }
                if (frame % 30 == 0) {
                    g = {dice.range(-1.f, 1.f), dice.range(-1.f, 1.f)};
                    // The tilt's flat part is at most 0.95 long, which leaves a downward part for
                    // tilt() to fill in: (1, 1) becomes about (0.67, 0.67).
                    if (glm::length(g) > 0.95f)
                        g *= 0.95f / glm::length(g);
                    if (how == Steer::Keys)
                        hold(dice.range(-1, 2), dice.range(-1, 2));
                }
                if (how == Steer::Tilt)
                    tilt(g);
                run.stepFrames(1);
                if (sceneName(run) != "Game")
                    continue; // the goal was reached this frame
                const zen::vec3 p = ballAt(run);
                ASSERT_TRUE(insideFootprint(board, p))
                    << "frame " << frame << ": " << p.x << ", " << p.y << ", " << p.z;
                // Once the ball is falling through a hole its cell no longer matters, since it may
                // drift beneath a neighbouring tile. The footprint check above still applies on
                // the way down.
                if (falling || p.y > kFloorTop - 0.1f)
                    continue;
                const auto [r, c] = board.cellOf(p.x, p.z);
                const bool goalCell = r == board.rows - 1 && c == board.columns - 1;
                ASSERT_TRUE(goalCell || board.holes[static_cast<size_t>(board.at(r, c))])
                    << "frame " << frame << ": the ball sank at " << p.x << ", " << p.y << ", " << p.z;
                falling = !goalCell;
            }
        }
}
