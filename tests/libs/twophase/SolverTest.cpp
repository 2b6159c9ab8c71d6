#include "libs/twophase/CubieCube.h"
#include "libs/twophase/Facelets.h"
#include "libs/twophase/RandomCube.h"
#include "libs/twophase/Search.h"
#include "tests/libs/twophase/TestTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

namespace twophase {
namespace {

constexpr std::string_view kSuperflip = "UBULURUFURURFRBRDRFUFLFRFDFDFDLDRDBDLULBLFLDLBUBRBLBDB";

struct Answer {
    std::string text, info;
};

Answer solve(std::string_view facelets, int maxDepth = kContractMaxDepth, long timeOut = kContractTimeOut) {
    static Search search(test::tables(), SearchOptions{std::chrono::milliseconds(60000), 6});
    Answer a;
    a.text = search.solution(facelets, maxDepth, timeOut, false, a.info);
    return a;
}

// The answer must be moves in the contract's format, at most maxDepth of them, that solve the input.
void expectSolves(std::string_view facelets, const std::string& answer, int maxDepth) {
    const auto moves = parseMoves(answer);
    ASSERT_TRUE(moves) << facelets << " answered '" << answer << "'";
    EXPECT_LE(static_cast<int>(moves->size()), maxDepth) << facelets;
    EXPECT_EQ(answer, formatMoves(*moves)) << "each move followed by one space";
    EXPECT_EQ(applyMoves(facelets, answer), std::string(kSolvedFacelets)) << facelets << " -> " << answer;
}

std::string withPieces(void (*change)(CubieCube&)) {
    CubieCube c;
    change(c);
    return c.toFacelets();
}

TEST(TwophaseSolver, SolvedStringIsAnsweredEmptyWithInformation) {
    const Answer a = solve(kSolvedFacelets);
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(a.info, "Already Solved");
}

TEST(TwophaseSolver, EveryOneMoveStateIsUndoneByItsInverse) {
    for (int m = 0; m < kMoveCount; ++m) {
        std::string f(kSolvedFacelets);
        applyMove(f, m);
        EXPECT_EQ(solve(f).text, moveToken(inverseMove(m)) + " ") << moveToken(m);
    }
}

TEST(TwophaseSolver, SuperflipIsSolvedWithinTheMaximumLength) {
    ASSERT_EQ(withPieces([](CubieCube& c) { c.eo.fill(1); }), kSuperflip);
    expectSolves(kSuperflip, solve(kSuperflip).text, kContractMaxDepth);
}

// Correctness, not speed, is checked here: a generous cap keeps slow (sanitizer) builds from ending on
// the clock. The bench measures the times.
constexpr SearchOptions kNoRush{std::chrono::milliseconds(60000), 6};

TEST(TwophaseSolver, SeededRandomStatesAreSolvedAndVerified) {
    Search search(test::tables(), kNoRush);
    Xoshiro256 rng(20261223);
    for (int i = 0; i < 300; ++i) {
        const std::string f = randomFacelets(rng);
        const int maxDepth = i % 10 == 0 ? 21 : 22;
        std::string info;
        const std::string answer = search.solution(f, maxDepth, kContractTimeOut, false, info);
        expectSolves(f, answer, maxDepth);
        EXPECT_EQ(search.lastStats().length, static_cast<int>(parseMoves(answer)->size()));
    }
}

TEST(TwophaseSolver, SeparatorMarksTheEndOfPhaseOne) {
    Search search(test::tables());
    Xoshiro256 rng(5);
    const std::string f = randomFacelets(rng);
    std::string info;
    const std::string withDot = search.solution(f, 22, kContractTimeOut, true, info);
    const size_t dot = withDot.find(". ");
    ASSERT_NE(dot, std::string::npos) << withDot;
    std::string without = withDot;
    without.erase(dot, 2);
    expectSolves(f, without, 22);
}

// Below 20 moves the search is exhaustive, so a scramble of n moves must come back in at most n; a
// broken pruning bound shows up as Error 7 or a capped search. Scrambles of half turns and U, D
// turns stay in phase 2, whose bounds are rebuilt from symmetry classes at load time. Searching one
// view only leaves fewer other solutions to hide a phase-1 bound that is too high.
TEST(TwophaseSolver, ScramblesComeBackWithinTheirLength) {
    struct Case {
        bool phase2Only;
        int length;
        int count;
        int views;
    };
    const Case cases[] = {{true, 8, 40, 6},  {true, 11, 20, 6}, {true, 13, 6, 6},   {false, 7, 40, 6},
                          {false, 9, 10, 6}, {false, 12, 6, 6}, {false, 10, 40, 1}, {false, 12, 10, 1}};
    constexpr int kPhase2Moves[] = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
    Search allViews(test::tables(), kNoRush);
    Search oneView(test::tables(), SearchOptions{kNoRush.wallClockCap, 1, 1});
    Xoshiro256 rng(77);
    for (const Case& c : cases)
        for (int i = 0; i < c.count; ++i) {
            std::string f(kSolvedFacelets), text;
            int last = -1;
            for (int k = 0; k < c.length;) {
                const int m =
                    c.phase2Only ? kPhase2Moves[rng.below(10)] : static_cast<int>(rng.below(kMoveCount));
                if (last >= 0 && moveFace(m) == moveFace(last))
                    continue;
                applyMove(f, m);
                text += moveToken(m) + " ";
                last = m;
                ++k;
            }
            Search& search = c.views == 1 ? oneView : allViews;
            std::string info;
            const std::string answer = search.solution(f, c.length, kContractTimeOut, false, info);
            expectSolves(f, answer, c.length);
            EXPECT_FALSE(search.lastStats().capped) << text;
        }
}

// Each fixture keeps nine of each letter unless the case is about letters.
struct BadCube {
    const char* name;
    std::string facelets;
    const char* answer;
};

std::string swapped(std::string f, int a, int b) {
    std::swap(f[a], f[b]);
    return f;
}

std::vector<BadCube> badCubes() {
    const std::string solved(kSolvedFacelets);
    auto firstIs = [&](char c) {
        std::string f = solved;
        f[0] = c;
        return f;
    };
    std::string tenU = solved, longer = solved;
    tenU[9] = 'U';
    longer.push_back('U');
    return {
        {"53 letters", solved.substr(1), "Error 1"},
        {"55 letters", longer, "Error 1"},
        {"empty", "", "Error 1"},
        {"ten U and eight R", tenU, "Error 1"},
        {"other letter", firstIs('X'), "Error 1"},
        {"lower case", firstIs('u'), "Error 1"},
        {"NUL byte", firstIs('\0'), "Error 1"},
        // R facelet of UR with F facelet of DF: UF and DR twice, UR and DF missing.
        {"edge twice", swapped(solved, 10, 25), "Error 2"},
        {"centres swapped", swapped(solved, 4, 13), "Error 2"},
        {"one edge flipped", withPieces([](CubieCube& c) { c.eo[0] = 1; }), "Error 3"},
        // F facelet of URF with B facelet of DBL: neither triple is a corner any more.
        {"corner twice", swapped(solved, 20, 53), "Error 4"},
        {"one corner twisted", withPieces([](CubieCube& c) { c.co[0] = 1; }), "Error 5"},
        {"two edges exchanged", withPieces([](CubieCube& c) { std::swap(c.ep[0], c.ep[1]); }), "Error 6"},
        {"two corners exchanged", withPieces([](CubieCube& c) { std::swap(c.cp[0], c.cp[1]); }), "Error 6"},
    };
}

TEST(TwophaseSolver, UnreachableOrMalformedStringsGetTheirErrorCode) {
    for (const BadCube& bad : badCubes()) {
        const Answer a = solve(bad.facelets);
        EXPECT_EQ(a.text, bad.answer) << bad.name;
        EXPECT_FALSE(a.info.empty()) << bad.name << ": the information text says what is wrong";
    }
}

TEST(TwophaseSolver, NoSolutionWithinTheMaximumLengthIsError7) {
    const std::string twoMoves = *applyMoves(kSolvedFacelets, "R U ");
    EXPECT_EQ(solve(twoMoves, 1).text, "Error 7");
    EXPECT_EQ(solve(twoMoves, 0).text, "Error 7");
    EXPECT_EQ(solve(twoMoves, -3).text, "Error 7");
    expectSolves(twoMoves, solve(twoMoves, 2).text, 2);
}

TEST(TwophaseSolver, PassedTimeLimitIsError8) {
    // The superflip needs 20 moves, so no search for 19 can succeed: it ends on the clock.
    const Answer a = solve(kSuperflip, 19, 0);
    EXPECT_EQ(a.text, "Error 8");
    EXPECT_NE(a.info.find("time limit"), std::string::npos) << a.info;
}

TEST(TwophaseSolver, WallClockCapBoundsTheContractsLongTimeLimit) {
    Search search(test::tables(), SearchOptions{std::chrono::milliseconds(20), 6});
    std::string info;
    EXPECT_EQ(search.solution(kSuperflip, 19, kContractTimeOut, false, info), "Error 8");
    EXPECT_NE(info.find("cap"), std::string::npos) << info;
    EXPECT_TRUE(search.lastStats().capped);
}

TEST(TwophaseSolver, SingleDirectionSearchAlsoSolves) {
    Search search(test::tables(), SearchOptions{std::chrono::milliseconds(60000), 1});
    Xoshiro256 rng(99);
    for (int i = 0; i < 10; ++i) {
        const std::string f = randomFacelets(rng);
        std::string info;
        expectSolves(f, search.solution(f, 22, kContractTimeOut, false, info), 22);
    }
}

// The six views (the cube turned onto another axis, its inverse, or both) each map their answer back
// to the cube as given; the facelet model that checks it shares nothing with the solver's coordinates.
// One thread makes the winning views repeatable, so every view is seen answering; more threads may
// answer from any view and must be just as right.
TEST(TwophaseSolver, AnswersOfEveryViewSolveTheCubeAsGiven) {
    for (const int threads : {1, kMaxSearchThreads}) {
        Search search(test::tables(), SearchOptions{std::chrono::milliseconds(60000), 6, threads});
        Xoshiro256 rng(1234);
        std::array<int, 6> answered{};
        for (int i = 0; i < 240; ++i) {
            const std::string f = randomFacelets(rng);
            const int maxDepth = 21 + i % 2;
            const bool separator = i % 3 == 0;
            std::string info;
            std::string answer = search.solution(f, maxDepth, kContractTimeOut, separator, info);
            if (separator) {
                const size_t dot = answer.find(". ");
                ASSERT_NE(dot, std::string::npos) << answer;
                answer.erase(dot, 2);
            }
            expectSolves(f, answer, maxDepth);
            const int view = search.lastStats().view;
            ASSERT_GE(view, 0);
            ASSERT_LT(view, 6);
            ++answered[view];
        }
        if (threads == 1) {
            for (int view = 0; view < 6; ++view)
                EXPECT_GT(answered[view], 0) << "no answer came from view " << view;
        }
    }
}

// The helper threads live across calls: answers, errors, exhausted and capped searches in any order
// leave the next call unharmed.
TEST(TwophaseSolver, ThreadedSearchKeepsAnsweringAcrossCallsOfEveryKind) {
    Search search(test::tables(), SearchOptions{std::chrono::milliseconds(40), 6, kMaxSearchThreads});
    Xoshiro256 rng(8);
    const std::string twoMoves = *applyMoves(kSolvedFacelets, "R U ");
    struct Case {
        std::string facelets;
        int maxDepth;
        const char* answer; // nullptr: moves that solve it
    };
    std::vector<Case> cases = {
        {std::string(kSuperflip), 19, "Error 8"}, // needs 20: ends on the cap
        {twoMoves, 1, "Error 7"},                 // every task runs out
        {std::string(kSolvedFacelets), 22, ""},
        {"UUU", 22, "Error 1"},
        {twoMoves, 22, nullptr},
    };
    for (int i = 0; i < 4; ++i)
        cases.push_back({randomFacelets(rng), 22, nullptr});
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            std::string info;
            const std::string answer = search.solution(c.facelets, c.maxDepth, kContractTimeOut, false, info);
            if (c.answer)
                EXPECT_EQ(answer, c.answer) << c.facelets << " at " << c.maxDepth;
            else
                expectSolves(c.facelets, answer, c.maxDepth);
        }
}

TEST(TwophaseSolver, SearchThreadsStayWithinTheirBound) {
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int most = std::min(hardware, kMaxSearchThreads);
    const struct {
        int asked, expected;
    } cases[] = {{1, 1}, {2, std::min(2, most)}, {64, most}, {0, most}, {-3, most}};
    for (const auto& c : cases) {
        const Search search(test::tables(), SearchOptions{std::chrono::milliseconds(300), 6, c.asked});
        EXPECT_EQ(search.threads(), c.expected) << "asked for " << c.asked;
    }
}

TEST(TwophaseSolver, FreeFunctionUsesTheBuildsTables) {
    std::string info;
    EXPECT_EQ(solution(*applyMoves(kSolvedFacelets, "F2 "), 22, kContractTimeOut, false, info), "F2 ");
    EXPECT_EQ(solution(kSolvedFacelets, 22, kContractTimeOut, false, info), "");
    EXPECT_EQ(info, "Already Solved");
}

// Random byte strings, letter soups with nine of each letter and cubes with one sticker moved:
// every one is answered with an error code or with moves that solve it, never a crash. The ASan
// build runs this too.
TEST(TwophaseSolver, FuzzedStringsAreAnsweredNeverCrash) {
    Search search(test::tables(), kNoRush);
    Xoshiro256 rng(424242);
    constexpr char kAlphabet[] = "URFDLBurfdlbX \n\t\0\xff"
                                 "URFDLB";
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    auto check = [&](const std::string& f) {
        std::string info;
        const std::string answer = search.solution(f, 22, kContractTimeOut, false, info);
        if (answer.rfind("Error ", 0) == 0) {
            ASSERT_EQ(answer.size(), 7u) << answer;
            EXPECT_GE(answer[6], '1');
            EXPECT_LE(answer[6], '6') << "a solvable cube was refused: " << f;
            EXPECT_FALSE(info.empty());
            CubieCube c;
            EXPECT_NE(fromFacelets(f, c), FaceletError::None) << f;
        } else {
            expectSolves(f, answer, 22);
        }
    };
    for (int i = 0; i < 3000; ++i) {
        std::string f(rng.below(60), ' ');
        for (char& c : f)
            c = alphabet[rng.below(alphabet.size())];
        check(f);
    }
    for (int i = 0; i < 3000; ++i) {
        std::string f(kSolvedFacelets);
        for (int k = 53; k > 0; --k) // shuffle all but the centres
            if (k % 9 != 4) {
                int j = static_cast<int>(rng.below(k + 1));
                while (j % 9 == 4)
                    j = static_cast<int>(rng.below(k + 1));
                std::swap(f[k], f[j]);
            }
        check(f);
    }
    for (int i = 0; i < 300; ++i) {
        std::string f = randomFacelets(rng);
        std::swap(f[rng.below(54)], f[rng.below(54)]);
        check(f);
    }
}

} // namespace
} // namespace twophase
