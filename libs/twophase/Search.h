#pragma once

#include "libs/twophase/Tables.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Kociemba's two-phase solver behind the call the cube scene makes: facelet string in, move text out.
//
// Answers of solution():
//   "R2 U' F "  each move followed by one space (U R F D L B; nothing, "2" or "'" for a clockwise
//               quarter, half or anticlockwise quarter turn); info is empty.
//   ""          for the solved string; info is "Already Solved".
//   "Error 1"   not exactly nine of each of U R F D L B, another character, or not 54 long.
//   "Error 2"   an edge is missing or appears twice (also: a centre that is not its face's letter).
//   "Error 3"   one edge has to be flipped.
//   "Error 4"   a corner is missing or appears twice.
//   "Error 5"   one corner has to be twisted.
//   "Error 6"   two corners or two edges have to be exchanged.
//   "Error 7"   no solution of at most maxDepth moves exists.
//   "Error 8"   the time limit passed before any solution was found.
// For errors info says what was wrong.
namespace twophase {

inline constexpr int kContractMaxDepth = 22;
inline constexpr long kContractTimeOut = 6000; // units of 1,024 ms
inline constexpr int kMaxSearchDepth = 30;     // deeper limits are clamped: every cube needs at most 20

struct SearchOptions {
    // The contract's time limit is about 102 minutes; this caps the real search so a frame cannot
    // stall for long: a call returns within the cap plus a few microseconds (the clock is read every
    // 4,096 nodes), plus the one-time table load on a thread's first call. When the cap passes before
    // a solution of at most maxDepth moves is found, the answer is "Error 8". At maxDepth 22 (the cube
    // scene's call) answers come in well under 100 ms; at 20 about 2% of random cubes need more
    // than 300 ms, so callers that want those raise the cap.
    std::chrono::milliseconds wallClockCap{300};
    // 1 searches the cube as given; up to 6 also searches it turned onto the other two axes and their
    // inverses, which finds short solutions much sooner.
    int directions = 6;
};

struct SearchStats {
    double milliseconds = 0.0;
    uint64_t nodes = 0;
    int length = -1;     // moves in the answer, -1 for an error
    bool capped = false; // the wall-clock cap or time limit passed (the answer is "Error 8")
};

class Search {
public:
    explicit Search(const Tables& tables, SearchOptions options = {});

    // maxDepth: longest acceptable answer. timeOut: in units of 1,024 ms. useSeparator: put ". "
    // between the two parts of the answer. See the top of this file for the answers.
    // The first solution of at most maxDepth moves found is answered; it need not be the shortest.
    [[nodiscard]] std::string solution(std::string_view facelets, int maxDepth, long timeOut,
                                       bool useSeparator, std::string& info);

    [[nodiscard]] const SearchStats& lastStats() const { return stats_; }

private:
    struct Start {
        uint16_t twist, flip, slice, frToBr, urfToDlf, urToUl, ubToDf;
        uint8_t parity;
        int turn;     // whole-cube turns about the corner axis applied to the view
        bool inverse; // the view is the inverse cube
    };

    bool phase1(int n, int depthLeft);
    bool phase1Leaf(int n);
    // True when exactly depthLeft phase-2 moves from place n solve the cube (moves_ then holds them).
    // corners and edges are class << 4 | symmetry (see the phase-2 tables below), slice the order of
    // the middle-layer edges, comb the places of the U-layer corners * 2 + corner parity.
    bool phase2(int n, int depthLeft, uint16_t corners, uint16_t edges, uint8_t slice, uint8_t comb);
    void buildSymmetryTables();
    void record(int length, int phase1Length);
    bool timeUp();

    const uint16_t* twistMove_;
    const uint16_t* flipMove_;
    const uint16_t* frToBrMove_;
    const uint16_t* urfToDlfMove_;
    const uint16_t* urToDfMove_;
    const uint16_t* urToUlMove_;
    const uint16_t* ubToDfMove_;
    const uint16_t* merge_;
    const uint8_t* cornerPrune_;
    const uint8_t* edgePrune_;
    const uint8_t* twistPrune_;
    const uint8_t* flipPrune_;
    // Built at construction from the files' tables: the phase-1 slice coordinate alone, and the
    // middle-layer order under the phase-2 moves only, so the inner loops touch fewer cache lines.
    std::vector<uint16_t> sliceMove_;
    std::vector<uint8_t> sliceMove2_;
    // Phase 2 on the orders of all eight corners and of the eight U-D edges, each reduced by the 16
    // symmetries that keep the U-D axis to 2,768 classes: its tables fit the core's own cache. Index
    // [class][slot] gives class << 4 | symmetry; the pruning tables are [class][slice order].
    std::vector<uint16_t> cornerSymMove_, edgeSymMove_;
    std::vector<uint8_t> cornerSymPrune_, edgeSymPrune_;
    // The files' phase-2 coordinate * 2 + parity of the pieces it covers, to class << 4 | symmetry.
    std::vector<uint16_t> cornerRawToSym_, edgeRawToSym_;
    // A third phase-2 bound, found by breadth-first search at construction: U-D edge class by the
    // places of the U-layer corners and the corner parity (140 values). It ties edges to corners,
    // which the other two bounds do not, and cuts phase-2 nodes several times over.
    std::vector<uint8_t> edgeCombPrune_;
    std::vector<uint8_t> cornerRawToComb_;
    std::array<std::array<uint8_t, 10>, 140> combMove_{};
    std::array<std::array<uint8_t, 16>, 140> combConj_{};
    std::array<std::array<uint8_t, 16>, 24> sliceConj_{}; // slice order seen through a symmetry
    std::array<std::array<uint8_t, 10>, 16> moveConj_{};  // phase-2 slot seen through a symmetry
    std::array<std::array<uint8_t, 16>, 16> symMult_{};
    std::array<uint8_t, 24> sliceParity_{};

    SearchOptions options_;
    SearchStats stats_;

    // Per-solve state.
    Start start_{};
    int maxDepth_ = 0;
    int bound_ = 0; // longest solution still worth finding
    bool stop_ = false;
    uint64_t nodes_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::vector<int> best_;
    int bestPhase1_ = 0;

    std::array<int, kMaxSearchDepth + 1> moves_{};
    std::array<uint16_t, kMaxSearchDepth + 1> twist_{}, flip_{}, slice_{};
    // Phase-2 coordinates along the phase-1 path, brought up to date only at phase-1 leaves.
    std::array<uint16_t, kMaxSearchDepth + 1> frToBr_{}, urfToDlf_{}, urToUl_{}, ubToDf_{};
    std::array<uint8_t, kMaxSearchDepth + 1> parity_{};
    int cornersValid_ = 0, edgesValid_ = 0;
};

// The call as the cube scene makes it, on the tables of defaultTableDir() (loaded on first use) and
// one Search per thread.
[[nodiscard]] std::string solution(std::string_view facelets, int maxDepth, long timeOut, bool useSeparator,
                                   std::string& info);

} // namespace twophase
