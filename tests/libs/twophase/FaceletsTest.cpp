#include "libs/twophase/Facelets.h"

#include "libs/twophase/CubieCube.h"
#include "libs/twophase/RandomCube.h"

#include <gtest/gtest.h>

#include <map>

namespace twophase {
namespace {

// Worked by hand from the facelet order (U, R, F, D, L, B; each face row by row as seen from
// outside, U with B at the top, D with F at the top): a clockwise turn of U brings R's top row to F.
TEST(TwophaseFacelets, QuarterTurnsMoveTheRightStickers) {
    struct Case {
        const char* moves;
        const char* after;
    };
    const Case cases[] = {
        {"U ", "UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB"},
        {"R ", "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB"},
        {"U' ", "UUUUUUUUUFFFRRRRRRLLLFFFFFFDDDDDDDDDBBBLLLLLLRRRBBBBBB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyMoves(kSolvedFacelets, c.moves), std::string(c.after)) << c.moves;
}

TEST(TwophaseFacelets, MoveAlgebraHolds) {
    for (int m = 0; m < kMoveCount; ++m) {
        std::string f(kSolvedFacelets);
        applyMove(f, m);
        EXPECT_NE(f, kSolvedFacelets);
        applyMove(f, inverseMove(m));
        EXPECT_EQ(f, kSolvedFacelets) << moveToken(m);
    }
    // The sexy move has order 6.
    std::string f(kSolvedFacelets);
    for (int i = 0; i < 6; ++i)
        f = *applyMoves(f, "R U R' U' ");
    EXPECT_EQ(f, kSolvedFacelets);
}

TEST(TwophaseFacelets, MoveTextRoundTripsAndRejectsBadTokens) {
    const auto moves = parseMoves("R2 U' F ");
    ASSERT_TRUE(moves);
    EXPECT_EQ(formatMoves(*moves), "R2 U' F ");
    EXPECT_EQ(parseMoves("  R2   U'"), (std::vector<int>{4, 2}));
    EXPECT_EQ(parseMoves("")->size(), 0u);
    for (const char* bad : {"X", "R3", "R2'", "r", "R\tU", "Error 1"})
        EXPECT_FALSE(parseMoves(bad)) << bad;
    EXPECT_FALSE(applyMoves("UUU", "R "));
}

// The cubie model and the facelet model must agree on every move, on arbitrary cubes.
TEST(TwophaseCubie, PiecesAndFaceletsAgree) {
    Xoshiro256 rng(3);
    for (int i = 0; i < 50; ++i) {
        const std::string f = randomFacelets(rng);
        CubieCube c;
        ASSERT_EQ(fromFacelets(f, c), FaceletError::None) << f;
        EXPECT_EQ(c.toFacelets(), f);
        for (int m = 0; m < kMoveCount; ++m) {
            std::string g = f;
            applyMove(g, m);
            EXPECT_EQ((c * CubieCube::move(m)).toFacelets(), g);
        }
        EXPECT_EQ(c * c.inverse(), CubieCube{});
    }
}

TEST(TwophaseCubie, CoordinatesRoundTrip) {
    struct Coord {
        const char* name;
        int count;
        int solved;
        int (CubieCube::*get)() const;
        void (CubieCube::*set)(int);
    };
    const Coord coords[] = {
        {"twist", 2187, 0, &CubieCube::twist, &CubieCube::setTwist},
        {"flip", 2048, 0, &CubieCube::flip, &CubieCube::setFlip},
        {"FRtoBR", 11880, 0, &CubieCube::frToBr, &CubieCube::setFrToBr},
        {"URFtoDLF", 20160, 0, &CubieCube::urfToDlf, &CubieCube::setUrfToDlf},
        {"URtoUL", 1320, 0, &CubieCube::urToUl, &CubieCube::setUrToUl},
        {"UBtoDF", 1320, 114, &CubieCube::ubToDf, &CubieCube::setUbToDf},
    };
    for (const Coord& k : coords) {
        EXPECT_EQ((CubieCube{}.*k.get)(), k.solved) << k.name << " of the solved cube";
        for (int v = 0; v < k.count; v += 7) {
            CubieCube c;
            (c.*k.set)(v);
            EXPECT_EQ((c.*k.get)(), v) << k.name;
        }
    }
}

// Every reachable cube is equally likely, so each corner shows each twist about a third of the time.
TEST(TwophaseRandom, StatesAreValidSeededAndSpread) {
    Xoshiro256 a(11), b(11), c(12);
    std::map<int, int> twistOfFirstCorner;
    for (int i = 0; i < 3000; ++i) {
        const std::string f = randomFacelets(a);
        EXPECT_EQ(f, randomFacelets(b));
        CubieCube cube;
        ASSERT_EQ(fromFacelets(f, cube), FaceletError::None);
        ++twistOfFirstCorner[cube.co[0]];
    }
    EXPECT_NE(randomFacelets(a), randomFacelets(c));
    for (int t = 0; t < 3; ++t) {
        EXPECT_GT(twistOfFirstCorner[t], 850) << t;
        EXPECT_LT(twistOfFirstCorner[t], 1150) << t;
    }
}

} // namespace
} // namespace twophase
