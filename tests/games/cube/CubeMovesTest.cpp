/*
 * Table checks of the plain functions behind the cube: reading move tokens, judging a shuffle
 * length, splitting an answer into moves, renaming a cube read by its centres and snapping an
 * angle. No scene is started; inputs go straight in and results are compared. A cube read is 54
 * letters, nine per face in the order U R F D L B, with the centre at offset 4 of each nine.
 */
#include "games/cube/CubeMoves.h"

#include "games/cube/PivotRotationCube.h"

#include <gtest/gtest.h>

namespace games::cube {
namespace {

constexpr const char* kSolved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

// A bare letter is -90, a prime mark +90 and a 2 is -180. The whole token has to match, so "U2'"
// and lower-case "u" are refused.
TEST(CubeMoves, TokensGiveTheirLayerAndAngle) {
    const struct {
        const char* token;
        bool valid;
        char face;
        float angle;
    } cases[] = {{"U", true, 'U', -90.f}, {"B'", true, 'B', 90.f}, {"R2", true, 'R', -180.f},
                 {"F", true, 'F', -90.f}, {"", false, 0, 0.f},     {"X", false, 0, 0.f},
                 {"U3", false, 0, 0.f},   {"U2'", false, 0, 0.f},  {"Error", false, 0, 0.f},
                 {"u", false, 0, 0.f}};
    for (const auto& c : cases) {
        const auto m = parseMove(c.token);
        ASSERT_EQ(m.has_value(), c.valid) << "'" << c.token << "'";
        if (m) {
            EXPECT_EQ(m->face, c.face) << c.token;
            EXPECT_EQ(m->angle, c.angle) << c.token;
        }
    }
    // Keeps the move table and the parser in step.
    for (std::string_view t : kAllMoves)
        EXPECT_TRUE(parseMove(t)) << t;
}

// 11 to 1000 is accepted, 10 is ignored as a case of its own, and the rest is invalid. A number
// out of bounds still comes back in length, as 1001 does; text that is not a number, or is too big
// for an int, gives 0.
TEST(CubeMoves, ShuffleTextIsCheckedAgainstItsBounds) {
    const struct {
        const char* text;
        ShuffleCheck check;
        int length;
    } cases[] = {{"", ShuffleCheck::Invalid, 0},       {"abc", ShuffleCheck::Invalid, 0},
                 {"-3", ShuffleCheck::Invalid, -3},    {"0", ShuffleCheck::Invalid, 0},
                 {"9", ShuffleCheck::Invalid, 9},      {"10", ShuffleCheck::Ignore, 10},
                 {"11", ShuffleCheck::Accept, 11},     {" 25 ", ShuffleCheck::Accept, 25},
                 {"1000", ShuffleCheck::Accept, 1000}, {"1001", ShuffleCheck::Invalid, 1001},
                 {"12abc", ShuffleCheck::Invalid, 0},  {"99999999999", ShuffleCheck::Invalid, 0},
                 {"+12", ShuffleCheck::Accept, 12}};
    for (const auto& c : cases) {
        // No case expects -99, so a call that leaves length unset fails.
        int length = -99;
        EXPECT_EQ(checkShuffleText(c.text, length), c.check) << "'" << c.text << "'";
        EXPECT_EQ(length, c.length) << "'" << c.text << "'";
    }
}

TEST(CubeMoves, AnswersSplitAtSpacesWithoutEmptyPieces) {
    EXPECT_EQ(splitMoves("R2 U' F "), (std::vector<std::string>{"R2", "U'", "F"}));
    EXPECT_EQ(splitMoves("  L  D2 "), (std::vector<std::string>{"L", "D2"}));
    EXPECT_TRUE(splitMoves("").empty());
    EXPECT_TRUE(splitMoves("   ").empty());
}

TEST(CubeMoves, AReadOfAWholeCubeTurnIsNamedByItsCentres) {
    // The solved cube swung a quarter about the vertical: each side face shows its neighbour's colour.
    const std::string swung = std::string(9, 'U') + std::string(9, 'B') + std::string(9, 'R') +
                              std::string(9, 'D') + std::string(9, 'F') + std::string(9, 'L');
    // The right face shows B at its centre, so B is renamed R; in the same way R becomes F, F
    // becomes L and L becomes B.
    EXPECT_EQ(nameByCentres(swung), kSolved);
    // Centres that are not six distinct face letters are left for the solver to reject.
    std::string twoUs = kSolved;
    // Index 13 is 9 + 4, the centre of the right face: U now appears twice and R is missing.
    twoUs[13] = 'U';
    EXPECT_EQ(nameByCentres(twoUs), twoUs);
    EXPECT_EQ(nameByCentres("UUU"), "UUU");
    std::string other = kSolved;
    // Index 4 is the centre of the top face, and X names no face.
    other[4] = 'X';
    EXPECT_EQ(nameByCentres(other), other);
}

// Ties go to the even quarter: 45 is half a quarter and gives 0, 135 is one and a half and gives
// 180.
TEST(CubeMoves, ReleasedTurnsSnapToTheNearestRightAngle) {
    const struct {
        float released, snapped;
    } cases[] = {{44.f, 0.f},    {46.f, 90.f}, {45.f, 0.f},   {135.f, 180.f},
                 {-46.f, -90.f}, {-44.f, 0.f}, {269.f, 270.f}};
    for (const auto& c : cases)
        EXPECT_EQ(snapToRightAngle(c.released), c.snapped) << c.released;
}

} // namespace
} // namespace games::cube
