#pragma once

#include "libs/twophase/Tables.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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
inline constexpr int kMaxSearchThreads = 4;    // the solve runs inside a frame: leave the app its cores

struct SearchOptions {
    // The contract's time limit is about 102 minutes; this caps the real search so a frame cannot
    // stall for long: a call returns within the cap plus a few microseconds (the clock is read every
    // 4,096 nodes), plus the one-time table load on a thread's first call. When the cap passes before
    // a solution of at most maxDepth moves is found, the answer is "Error 8".
    std::chrono::milliseconds wallClockCap{300};
    // 1 searches the cube as given; up to 6 also searches it turned onto the other two axes and their
    // inverses, which finds short solutions much sooner.
    int directions = 6;
    // Threads that search at once, the caller's own included: 0 (or less) takes one per hardware
    // thread; never more than the hardware threads or kMaxSearchThreads. With more than one, which
    // valid answer comes first may differ between calls.
    int threads = 0;
};

struct SearchStats {
    double milliseconds = 0.0;
    uint64_t nodes = 0;  // searched by all threads by the time of the answer
    int length = -1;     // moves in the answer, -1 for an error
    bool capped = false; // the wall-clock cap or time limit passed (the answer is "Error 8")
    // The view whose search gave the answer: whole-cube turns about the URF-DBL axis * 2 + 1 when the
    // inverse cube was searched; -1 when no search answered.
    int view = -1;
};

class Search {
public:
    explicit Search(const Tables& tables, SearchOptions options = {});
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // maxDepth: longest acceptable answer. timeOut: in units of 1,024 ms. useSeparator: put ". "
    // between the two parts of the answer. See the top of this file for the answers.
    // The first solution of at most maxDepth moves found is answered; it need not be the shortest.
    // One call at a time per Search.
    [[nodiscard]] std::string solution(std::string_view facelets, int maxDepth, long timeOut,
                                       bool useSeparator, std::string& info);

    [[nodiscard]] const SearchStats& lastStats() const { return stats_; }
    // Threads a solve uses, the caller's included.
    [[nodiscard]] int threads() const { return static_cast<int>(workers_.size()); }

private:
    struct Derived; // tables built at construction from the files' ones, read by every worker
    struct Job;     // one solve: its views, the queue of search tasks and the answer
    class Worker;   // one thread's search state

    void helperLoop(size_t index);

    SearchOptions options_;
    SearchStats stats_;
    std::unique_ptr<const Derived> derived_;
    std::unique_ptr<Job> job_;
    std::vector<std::unique_ptr<Worker>> workers_; // [0] runs on the caller's thread

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    uint64_t generation_ = 0; // bumped for each solve the helpers join
    size_t busy_ = 0;         // helpers still on the current solve
    bool quit_ = false;
    std::vector<std::jthread> helpers_; // last: they are joined before the state above goes
};

// The call as the cube scene makes it, on the tables of defaultTableDir() (loaded on first use) and
// one Search per thread.
[[nodiscard]] std::string solution(std::string_view facelets, int maxDepth, long timeOut, bool useSeparator,
                                   std::string& info);

} // namespace twophase
