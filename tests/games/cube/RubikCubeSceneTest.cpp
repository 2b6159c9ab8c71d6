// The Rubik cube scene run headless: reading, dragging, shuffling and solving as a player sees them.
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "games/cube/Automate.h"
#include "games/cube/CubeMap.h"
#include "games/cube/CubeMoves.h"
#include "games/cube/CubeScenes.h"
#include "games/cube/CubeState.h"
#include "games/cube/RotateCube.h"
#include "games/cube/SolveTwoPhase.h"
#include "libs/twophase/Facelets.h"
#include "tests/toys/ToyRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace games::cube {
namespace {

using namespace zen;

// Nine stickers per face in the order U, R, F, D, L, B. Face number f starts at f * 9 and has its
// centre at f * 9 + 4, so the centre of R is at 13; the substr calls further down rely on this
// layout.
const std::string kSolved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

// Works out the expected state from the notation alone, without the scene, so the two can be
// compared. A move text that cannot be applied gives a string that matches no cube state, and the
// failed comparison then shows the moves.
std::string afterMoves(const std::string& moves) {
    const auto s = twophase::applyMoves(kSolved, moves);
    return s ? *s : "bad moves: " + moves;
}

// Compares each face with its own centre sticker and not with a fixed letter, so a solved cube
// passes however it has been swung round. The size check comes first because the slices and
// centres below need all 54 characters.
bool everyFaceUniform(const std::string& s) {
    if (s.size() != 54)
        return false;
    for (int f = 0; f < 6; ++f)
        if (s.substr(size_t(f) * 9, 9) != std::string(9, s[size_t(f) * 9 + 4]))
            return false;
    return true;
}

class RubikCube : public toys::test::ToyRig {
protected:
    // Qualified for the same reason as any override that shares its name with the free function:
    // the plain name would call this method again.
    void registerScenes() override { games::cube::registerScenes(); }
    void SetUp() override {
        ToyRig::SetUp();
        harness::RunOptions options;
        options.scene = "6.RubikCube";
        options.seed = 11;
        run_ = std::make_unique<harness::Run>(options);
        ASSERT_TRUE(run_->ok()) << run_->error()->text();
        // One frame is stepped before the text is set, so the scene has begun running and its
        // objects can be found; the text still gets there well before the shuffle reads it.
        run_->stepFrames(1);
        // "10" is ignored silently, so the shuffle that runs a second after start leaves the cube solved.
        input().setText("10");
        // Steps 65 frames to get past the shuffle that comes one second in. If the cube is not
        // idle then, the fatal check in SetUp keeps the test body from running on a cube that is
        // still moving.
        run_->stepFrames(65);
        ASSERT_TRUE(idle());
    }
    CubeState& state() { return *run_->find("CubeLogic")->get<CubeState>(); }
    Automate& automate() { return *run_->find("CubeLogic")->get<Automate>(); }
    SolveTwoPhase& solver() { return *run_->find("CubeLogic")->get<SolveTwoPhase>(); }
    RotateCube& swing() { return *run_->find("RubikCube")->get<RotateCube>(); }
    InputField& input() { return *run_->find("ShuffleSize")->get<InputField>(); }
    std::string errorText() { return run_->find("ErrorMessage")->get<Label>()->text; }
    InputSystem& in() { return *run_->engine().system<InputSystem>(); }

    // The three parts cover different kinds of motion, so none can be left out. A drag holds
    // autoRotating while the queue is empty, and a swing of the whole cube is followed through
    // atRest.
    bool idle() { return Automate::moveList.empty() && !CubeState::autoRotating && swing().atRest(); }
    // Steps until nothing is queued or turning; false when that takes longer than `maxFrames`.
    bool settle(int maxFrames = 20000) {
        // Steps before it looks, so input pushed just before the call, such as a release, is
        // handled before the cube can be taken for idle.
        for (int i = 0; i < maxFrames; ++i) {
            run_->stepFrames(1);
            if (idle())
                return true;
        }
        return false;
    }

    vec2 screenPointOf(const Side& side, size_t index) {
        return vec2(Camera::main()->worldToScreenPoint(side.at(index)->transform().position()));
    }
    // A press on the sticker, a drag of `d` pixels split over x and y, a release.
    void drag(vec2 from, float d, bool release = true) {
        in().push(input::PointerMove{from});
        in().push(input::PointerDown{from, 0});
        run_->stepFrames(1);
        // Each of the 8 moves adds d / 16 on both axes, which comes to d / 2 on each and d for the
        // two together. For d = 225 the pointer ends 112.5 pixels away on x and on y; a negative d
        // runs the other way.
        const vec2 step(d / 16.f, d / 16.f);
        vec2 p = from;
        for (int i = 0; i < 8; ++i) {
            p += step;
            in().push(input::PointerMove{p});
            run_->stepFrames(1);
        }
        // With release set to false the finger stays down when this returns, and the caller has to
        // push the PointerUp.
        if (release) {
            in().push(input::PointerUp{0});
            run_->stepFrames(1);
        }
    }

    // Compares each map cell with the colour that belongs to the first letter of the sticker read
    // at the same index. The fatal checks leave only this helper, not the test that called it, so
    // the caller goes on after a failure here.
    void expectMapMatchesRead() {
        const struct {
            const char* panel;
            const Side* side;
        } panels[] = {{"Up", &state().up},       {"Down", &state().down},   {"Left", &state().left},
                      {"Right", &state().right}, {"Front", &state().front}, {"Back", &state().back}};
        SceneObject* card = run_->find("CubeMapCard");
        for (const auto& p : panels) {
            SceneObject* panel = card->find(p.panel);
            ASSERT_NE(panel, nullptr) << p.panel;
            ASSERT_EQ(p.side->size(), 9u) << p.panel;
            for (size_t k = 0; k < 9; ++k) {
                const vec4 want = *CubeMap::colourOf((*p.side)[k]->name()[0]);
                EXPECT_EQ(panel->child(k).get<Image>()->color, want) << p.panel << " cell " << k;
            }
        }
    }

    // Hides the member of the same name that comes with ToyRig. The helpers in this class use this
    // one, while code inside ToyRig does not see the run made in SetUp.
    std::unique_ptr<harness::Run> run_;
};

TEST_F(RubikCube, AFreshCubeReadsSolvedAndTheMapShowsOneColourPerFace) {
    EXPECT_TRUE(CubeState::started);
    EXPECT_EQ(state().GetStateString(), kSolved);
    expectMapMatchesRead();
    run_->stepFrames(70); // past the start shuffle, which "10" leaves alone
    EXPECT_TRUE(Automate::moveList.empty());
    EXPECT_EQ(errorText(), "");
}

TEST_F(RubikCube, EveryMoveTokenTurnsItsLayerAsTheNotationSays) {
    for (std::string_view token : Automate::allMoves()) {
        // Puts the token straight into the static queue, which the scene then works off frame by
        // frame. No button or text field is involved.
        Automate::moveList = {std::string(token)};
        ASSERT_TRUE(settle()) << token;
        EXPECT_EQ(state().GetStateString(), afterMoves(std::string(token))) << token;
        // Put it back with the inverse so every token starts from the solved cube.
        const std::string inverse = token.size() == 1  ? std::string(token) + "'"
                                    : token[1] == '\'' ? std::string(1, token[0])
                                                       : std::string(token);
        Automate::moveList = {inverse};
        ASSERT_TRUE(settle()) << inverse;
        ASSERT_EQ(state().GetStateString(), kSolved) << token << " then " << inverse;
    }
}

TEST_F(RubikCube, AShuffleThenASolveLeavesEveryFaceUniform) {
    input().setText("25");
    automate().Shuffle();
    ASSERT_EQ(Automate::moveList.size(), 25u);
    std::string shuffle;
    // The queue has to be copied before settle, since it is emptied as the moves are carried out.
    // The spaces keep the tokens apart for afterMoves.
    for (const auto& m : Automate::moveList)
        shuffle += m + " ";
    ASSERT_TRUE(settle());
    const std::string shuffled = state().GetStateString();
    EXPECT_EQ(shuffled, afterMoves(shuffle)) << "the turns do not follow the notation";
    expectMapMatchesRead();

    solver().Solver();
    EXPECT_FALSE(solver().lastAnswer().starts_with("Error")) << solver().lastAnswer();
    // Checked before a frame is stepped, while the answer is still waiting in the queue. An empty
    // queue is right only if the shuffle happened to end on the solved cube.
    EXPECT_EQ(Automate::moveList.empty(), shuffled == kSolved);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state().GetStateString(), kSolved);
    EXPECT_TRUE(everyFaceUniform(state().GetStateString()));
    expectMapMatchesRead();
    EXPECT_EQ(errorText(), "");
}

// Texts that are not a number from 10 to 1000 give the error and leave the queue alone. 10 itself
// is a special case with neither an error nor moves, and from 11 on the old queue is replaced, not
// extended: 11 leaves 11 moves, not 12.
TEST_F(RubikCube, ShuffleTextsAreValidatedOnTheScreen) {
    const struct {
        const char* text;
        const char* error;
        size_t queued; // what the queue holds afterwards; 1 means the marker move was left alone
    } cases[] = {{"", "Error: Input Valid Data", 1},
                 {"abc", "Error: Input Valid Data", 1},
                 {"-3", "Error: Input Valid Data", 1},
                 {"0", "Error: Input Valid Data", 1},
                 {"9", "Error: Input Valid Data", 1},
                 {"1001", "Error: Input Valid Data", 1},
                 {"10", "", 1},
                 {"11", "", 11},
                 {"1000", "", 1000}};
    for (const auto& c : cases) {
        // Clears the message left by the case before; otherwise an old error could pass for a new
        // one, or spoil the cases that expect none.
        run_->find("ErrorMessage")->get<Label>()->text.clear();
        Automate::moveList = {"U"};
        input().setText(c.text);
        automate().Shuffle();
        EXPECT_EQ(errorText(), c.error) << "'" << c.text << "'";
        // No frame is stepped between Shuffle and this check, so no move can have been taken from
        // the queue yet.
        EXPECT_EQ(Automate::moveList.size(), c.queued) << "'" << c.text << "'";
        for (const auto& m : Automate::moveList)
            ASSERT_TRUE(parseMove(m)) << m;
    }
    // The queue is static and outlives this test, and the last case left 1000 moves in it.
    Automate::moveList.clear();
}

// On release the layer goes to the nearest quarter turn. 225 pixels are 90 degrees and 450 are
// 180; 100 pixels are 40 degrees and fall back to no turn, while 130 are 52 degrees and go on to a
// full quarter.
TEST_F(RubikCube, ADragOnAFaceTurnsThatLayerByTheDraggedAngle) {
    const struct {
        char face;
        float pixels; // 0.4 degrees per pixel
        const char* expected;
    } cases[] = {
        {'U', 225.f, "U"}, {'F', -225.f, "F'"}, {'R', 450.f, "R2"}, {'U', 100.f, ""}, {'F', 130.f, "F"},
    };
    for (const auto& c : cases) {
        const Side& side = *state().sideFor(c.face);
        drag(screenPointOf(side, 1), c.pixels);
        ASSERT_TRUE(settle()) << c.face;
        EXPECT_EQ(state().GetStateString(), afterMoves(c.expected)) << c.face << " by " << c.pixels;
        expectMapMatchesRead();
        // Back to solved for the next case.
        solver().Solver();
        ASSERT_TRUE(settle());
        ASSERT_EQ(state().GetStateString(), kSolved);
    }
}

TEST_F(RubikCube, AnAutomatedMoveWaitsForADragToEnd) {
    drag(screenPointOf(state().up, 1), 225.f, false); // still held
    EXPECT_TRUE(CubeState::autoRotating) << "a drag must hold the busy flag";
    Automate::moveList = {"R"};
    // Forty frames are far more than a quarter turn takes, so a queue that still holds its one
    // move shows that it is waiting and not just slow.
    run_->stepFrames(40);
    EXPECT_EQ(Automate::moveList.size(), 1u) << "an automated turn started under the finger";
    in().push(input::PointerUp{0});
    ASSERT_TRUE(settle());
    // The order matters: the dragged layer is put down first and the queued move follows, so the
    // result is U and then R.
    EXPECT_EQ(state().GetStateString(), afterMoves("U R"));
}

TEST_F(RubikCube, APressDuringAnAutomatedMoveIsIgnored) {
    // Taken before the turn begins, because a moving layer can carry the sticker away from this
    // point.
    const vec2 sticker = screenPointOf(state().right, 1);
    Automate::moveList = {"U"};
    run_->stepFrames(3);
    ASSERT_TRUE(CubeState::autoRotating);
    // The press comes in the fourth frame, in the middle of the turn. The moves after it must not
    // begin a drag either, so the cube ends with U alone and no part of an R.
    drag(sticker, 225.f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state().GetStateString(), afterMoves("U"));
}

TEST_F(RubikCube, ASolverErrorIsShownAndNotQueued) {
    // Twist one corner by renaming its three stickers: no real cube looks like that.
    SceneObject* corner = run_->find("RubikCube/Cube 020");
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->childCount(), 3u);
    std::string letters;
    // Collects the three letters before the names are changed. The last child takes the first
    // child's old letter, which would be gone by then if it were read inside the renaming loop.
    for (size_t i = 0; i < 3; ++i)
        letters += corner->child(i).name()[0];
    for (size_t i = 0; i < 3; ++i)
        corner->child(i).setName(std::string(1, letters[(i + 1) % 3]) + "x");
    solver().Solver();
    EXPECT_EQ(solver().lastAnswer(), "Error 5");
    EXPECT_EQ(errorText(), "Error 5");
    EXPECT_TRUE(Automate::moveList.empty());
    EXPECT_FALSE(CubeState::autoRotating);
    // The cube is not locked: a drag still turns it.
    drag(screenPointOf(state().up, 1), 225.f);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(CubeState::autoRotating);
    // Characters 9 to 11 are the top row of the R face, which a U turn replaces with stickers from
    // another face. The corner is still misnamed, so the check asks only that the row has changed
    // and not for an exact state.
    EXPECT_NE(state().GetStateString().substr(9, 3), std::string("RRR"));
}

TEST_F(RubikCube, AWholeCubeSwingStillReadsAndSolves) {
    Automate::moveList = {"R", "U", "F'", "L2", "D"};
    ASSERT_TRUE(settle());
    // A sideways swipe with the secondary button, then an upward one.
    const struct {
        // The first swipe goes 320 pixels across and 10 along y, the second 120 across and 300
        // along y, so each has one clearly larger direction.
        vec2 from, to;
    } swipes[] = {{{200.f, 640.f}, {520.f, 650.f}}, {{300.f, 500.f}, {420.f, 800.f}}};
    for (const auto& s : swipes) {
        in().push(input::PointerMove{s.from});
        in().push(input::PointerDown{s.from, 1});
        run_->stepFrames(1);
        in().push(input::PointerMove{s.to});
        run_->stepFrames(1);
        in().push(input::PointerUp{1});
        ASSERT_TRUE(settle());
    }
    const std::string read = state().GetStateString();
    ASSERT_EQ(read.size(), 54u) << read;
    // Characters 4 and 13 are the centres of the U and R faces. Two neighbouring centres fix how
    // the whole cube is held, so if both were unchanged the swipes would have had no effect.
    EXPECT_NE(read.substr(4, 1) + read.substr(13, 1), "UR") << "the swipes did not turn the cube";
    expectMapMatchesRead();
    solver().Solver();
    EXPECT_FALSE(solver().lastAnswer().starts_with("Error")) << solver().lastAnswer();
    ASSERT_TRUE(settle());
    // Compares faces with their own centres and not with kSolved, because the solved cube is still
    // held the way the swipes left it.
    EXPECT_TRUE(everyFaceUniform(state().GetStateString())) << state().GetStateString();
    EXPECT_EQ(errorText(), "");
}

// A read taken while a layer is between two positions is of no use, so the solve has to wait. It
// drops U and F at once but lets R finish, and the answer is therefore the single move that undoes
// R.
TEST_F(RubikCube, ASolveAskedMidTurnWaitsForTheTurnAndDropsTheRestOfTheQueue) {
    Automate::moveList = {"R", "U", "F"};
    run_->stepFrames(5); // "R" is half way round
    ASSERT_TRUE(CubeState::autoRotating);
    solver().Solver();
    EXPECT_TRUE(Automate::moveList.empty());
    EXPECT_EQ(solver().lastAnswer(), "") << "solved from a read taken mid-turn";
    ASSERT_TRUE(settle());
    // settle returns at the first idle frame, which comes before the waiting solve has run.
    // Without this extra frame lastAnswer would still be empty.
    run_->stepFrames(1); // the waiting solve runs in the frame after the turn is put down
    EXPECT_EQ(solver().lastAnswer(), "R' ");
    ASSERT_TRUE(settle());
    EXPECT_EQ(state().GetStateString(), kSolved);
}

TEST_F(RubikCube, ATokenOutsideTheTableIsSkippedWithoutLockingTheCube) {
    // The two unknown tokens stand in front of a good one, so the test also shows that the queue
    // moves on past them and that U2 is still carried out.
    Automate::moveList = {"X", "Error", "U2"};
    ASSERT_TRUE(settle());
    EXPECT_FALSE(CubeState::autoRotating);
    EXPECT_EQ(state().GetStateString(), afterMoves("U2"));
}

TEST_F(RubikCube, ADragAfterAWholeCubeSwingTurnsTheLayerNowOnTop) {
    in().push(input::PointerMove{{200.f, 500.f}});
    in().push(input::PointerDown{{200.f, 500.f}, 1});
    run_->stepFrames(1);
    in().push(input::PointerMove{{300.f, 800.f}}); // up and to the right
    run_->stepFrames(1);
    in().push(input::PointerUp{1});
    ASSERT_TRUE(settle());
    ASSERT_NE(state().GetStateString(), kSolved) << "the swipe did not turn the cube";
    // nameByCentres renames the stickers after the centre of the face they are on now, so a solved
    // cube reads as kSolved however it is held. The plain comparison above must differ and this
    // one must match, which means a swing and not a layer turn.
    ASSERT_EQ(nameByCentres(state().GetStateString()), kSolved);
    // state().up is read again after the swing, so this presses a sticker of the face that is on
    // top now. With names taken from the centres, the drag must give a plain U.
    drag(screenPointOf(state().up, 1), 225.f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(nameByCentres(state().GetStateString()), afterMoves("U"));
}

TEST_F(RubikCube, TwoFingersSwingTheWholeCube) {
    // Both fingers move by the same shift, in four equal steps of 65 pixels across and 2.5 along
    // y, so the distance between them does not change.
    const vec2 a{30.f, 560.f}, b{690.f, 600.f}, shift{260.f, 10.f};
    in().push(input::TouchEvent{0, TouchPhase::Began, a});
    in().push(input::TouchEvent{1, TouchPhase::Began, b});
    run_->stepFrames(1);
    for (int i = 1; i <= 4; ++i) {
        in().push(input::TouchEvent{0, TouchPhase::Moved, a + shift * (i / 4.f)});
        in().push(input::TouchEvent{1, TouchPhase::Moved, b + shift * (i / 4.f)});
        run_->stepFrames(1);
    }
    in().push(input::TouchEvent{0, TouchPhase::Ended, a + shift});
    in().push(input::TouchEvent{1, TouchPhase::Ended, b + shift});
    ASSERT_TRUE(settle());
    const std::string read = state().GetStateString();
    // A sideways swing turns the cube about its upright axis: the U face stays where it is while
    // the side faces change places. That is why the first nine letters are still U although the
    // whole string differs from kSolved.
    EXPECT_EQ(read.substr(0, 9), std::string(9, 'U')) << "a sideways swing keeps the top on top";
    EXPECT_NE(read, kSolved) << "the fingers did not swing the cube";
    EXPECT_EQ(nameByCentres(read), kSolved);
}

// Does not use the fixture, because its SetUp would already have started a run. Here the static
// flag and queue have to be set before the run is made, as if a scene that was left in the middle
// of a turn had come before.
TEST(RubikCubeVisit, ALockLeftByAnEarlierVisitIsClearedOnStart) {
    SceneCatalogue::clear();
    app::planAllScenes();
    registerScenes();
    CubeState::autoRotating = true;
    Automate::moveList = {"U", "U"};
    harness::RunOptions options;
    options.scene = "6.RubikCube";
    harness::Run run(options);
    ASSERT_TRUE(run.ok());
    // Two frames are enough for the scene to start and clear both; the old moves must be dropped
    // and not carried out.
    run.stepFrames(2);
    EXPECT_FALSE(CubeState::autoRotating);
    EXPECT_TRUE(Automate::moveList.empty());
    // The catalogue is shared too, so it is emptied again for the tests that come after.
    SceneCatalogue::clear();
}

} // namespace
} // namespace games::cube
