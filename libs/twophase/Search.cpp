#include "libs/twophase/Search.h"

#include "libs/twophase/CubieCube.h"
#include "libs/twophase/Facelets.h"

#include <algorithm>

namespace twophase {
namespace {

constexpr int kNoMove = kMoveCount;
constexpr int kPhase2Count = 10;
constexpr int kPhase2Moves[kPhase2Count] = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16}; // U U2 U' R2 F2 D D2 D' L2 B2
constexpr int kGodsNumber = 20; // every cube can be solved in this many moves
// With solutions of maxDepth >= 20 always there, phase 2 is kept to 12 moves: a longer phase 2 costs far
// more than trying phase-1 paths one move longer. Shorter limits keep the search exhaustive (Error 7).
constexpr int kPhase2Cap = 12;
constexpr uint64_t kClockEvery = 4096; // nodes between looks at the clock

struct MoveList {
    int count = 0;
    int8_t moves[kMoveCount] = {};
};

// Never the same face twice in a row, and of two opposite faces (which commute) only U before D,
// R before L, F before B: every other sequence has an equal or shorter one of this form.
constexpr bool follows(int last, int move) {
    if (last == kNoMove)
        return true;
    const int a = moveFace(last), b = moveFace(move);
    return a != b && !(a % 3 == b % 3 && b < a);
}

constexpr auto kPhase1After = [] {
    std::array<MoveList, kMoveCount + 1> lists{};
    for (int last = 0; last <= kMoveCount; ++last)
        for (int m = 0; m < kMoveCount; ++m)
            if (follows(last, m))
                lists[last].moves[lists[last].count++] = static_cast<int8_t>(m);
    return lists;
}();

// Phase-2 lists hold slots 0..9 into kPhase2Moves, the column index of the compact phase-2 tables.
constexpr auto kPhase2After = [] {
    std::array<MoveList, kMoveCount + 1> lists{};
    for (int last = 0; last <= kMoveCount; ++last)
        for (int s = 0; s < kPhase2Count; ++s)
            if (follows(last, kPhase2Moves[s]))
                lists[last].moves[lists[last].count++] = static_cast<int8_t>(s);
    return lists;
}();

constexpr auto kIsPhase2Move = [] {
    std::array<bool, kMoveCount> is{};
    for (int m : kPhase2Moves)
        is[m] = true;
    return is;
}();

constexpr uint8_t parityChange(int move) {
    return moveTurns(move) != 2 ? 1 : 0;
}

size_t pruneIndex(size_t perm, size_t slice, size_t parity) {
    return ((perm * kSlicePermCount + slice) << 1) | parity;
}

// backFace[turns][viewFace]: the face of the cube as given that shows as viewFace after `turns`
// whole-cube turns about the corner axis.
const std::array<std::array<int, 6>, 3>& backFaces() {
    static const auto faces = [] {
        std::array<std::array<int, 6>, 3> back{};
        for (int face = 0; face < 6; ++face) {
            int f = face;
            for (int t = 0; t < 3; ++t) {
                back[t][f] = face;
                f = axisTurnFace(f);
            }
        }
        return back;
    }();
    return faces;
}

std::string turnView(const std::string& facelets) {
    const auto& source = axisTurnSource();
    std::string turned(facelets.size(), ' ');
    for (int j = 0; j < kFaceletCount; ++j)
        turned[j] = kFaceLetters[axisTurnFace(static_cast<int>(kFaceLetters.find(facelets[source[j]])))];
    return turned;
}

} // namespace

Search::Search(const Tables& tables, SearchOptions options)
    : twistMove_(tables.moves(TableId::Twist).data()), flipMove_(tables.moves(TableId::Flip).data()),
      frToBrMove_(tables.moves(TableId::FRtoBR).data()),
      urfToDlfMove_(tables.moves(TableId::URFtoDLF).data()),
      urToUlMove_(tables.moves(TableId::URtoUL).data()), ubToDfMove_(tables.moves(TableId::UBtoDF).data()),
      merge_(tables.moves(TableId::MergeURtoULandUBtoDF).data()),
      cornerPrune_(tables.prune(TableId::SliceURFtoDLFParityPrun).data()),
      edgePrune_(tables.prune(TableId::SliceURtoDFParityPrun).data()),
      twistPrune_(tables.prune(TableId::SliceTwistPrun).data()),
      flipPrune_(tables.prune(TableId::SliceFlipPrun).data()), options_(options) {
    options_.directions = std::clamp(options_.directions, 1, 6);
    const uint16_t* urToDfMove = tables.moves(TableId::URtoDF).data();
    sliceMove_.resize(size_t(kSliceCount) * kMoveCount);
    for (int s = 0; s < kSliceCount; ++s)
        for (int m = 0; m < kMoveCount; ++m)
            sliceMove_[s * kMoveCount + m] =
                static_cast<uint16_t>(frToBrMove_[(s * kSlicePermCount) * kMoveCount + m] / kSlicePermCount);
    cornerMove2_.resize(size_t(kUrfToDlfCount) * kPhase2Count);
    edgeMove2_.resize(size_t(kUrToDfCount) * kPhase2Count);
    for (int c = 0; c < kUrfToDlfCount; ++c)
        for (int s = 0; s < kPhase2Count; ++s) {
            cornerMove2_[c * kPhase2Count + s] = urfToDlfMove_[c * kMoveCount + kPhase2Moves[s]];
            edgeMove2_[c * kPhase2Count + s] = urToDfMove[c * kMoveCount + kPhase2Moves[s]];
        }
    sliceMove2_.resize(size_t(kSlicePermCount) * kPhase2Count);
    for (int sl = 0; sl < kSlicePermCount; ++sl)
        for (int s = 0; s < kPhase2Count; ++s)
            sliceMove2_[sl * kPhase2Count + s] =
                static_cast<uint8_t>(frToBrMove_[sl * kMoveCount + kPhase2Moves[s]]);
}

bool Search::timeUp() {
    if (std::chrono::steady_clock::now() > deadline_)
        stop_ = true;
    return stop_;
}

std::string Search::solution(std::string_view facelets, int maxDepth, long timeOut, bool useSeparator,
                             std::string& info) {
    const auto startTime = std::chrono::steady_clock::now();
    stats_ = {};
    info.clear();
    auto finish = [&](std::string answer) {
        stats_.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime).count();
        stats_.nodes = nodes_;
        return answer;
    };
    nodes_ = 0;
    if (facelets == kSolvedFacelets) {
        info = "Already Solved";
        stats_.length = 0;
        return finish({});
    }
    CubieCube cube;
    const FaceletError error = fromFacelets(facelets, cube, &info);
    if (error != FaceletError::None)
        return finish("Error " + std::to_string(static_cast<int>(error)));
    if (maxDepth < 0) {
        info = "no solution of at most " + std::to_string(maxDepth) + " moves";
        return finish("Error 7");
    }
    maxDepth_ = std::min(maxDepth, kMaxSearchDepth);
    // The clamp keeps the multiplication far from overflow; 2^40 ms is decades.
    const long long limitMs = std::clamp<long long>(timeOut, 0, 1ll << 30) * 1024;
    const bool capFirst = options_.wallClockCap.count() < limitMs;
    deadline_ = startTime + (capFirst ? std::chrono::milliseconds(options_.wallClockCap)
                                      : std::chrono::milliseconds(limitMs));
    bound_ = maxDepth_;
    stop_ = false;
    best_.clear();

    // The six views: the cube, turned onto the R-L and F-B axes, and the inverses of the three.
    Start starts[6];
    CubieCube seen[6];
    int startCount = 0;
    std::string view(facelets);
    for (int turn = 0; turn < 3 && startCount < options_.directions; ++turn) {
        CubieCube turned;
        (void)fromFacelets(view, turned);
        for (int inv = 0; inv < 2 && startCount < options_.directions; ++inv) {
            const CubieCube c = inv ? turned.inverse() : turned;
            // A symmetric cube gives the same view more than once; searching it again finds nothing new.
            if (std::find(seen, seen + startCount, c) != seen + startCount)
                continue;
            seen[startCount] = c;
            const int frToBr = c.frToBr();
            starts[startCount++] = {static_cast<uint16_t>(c.twist()),
                                    static_cast<uint16_t>(c.flip()),
                                    static_cast<uint16_t>(frToBr / 24),
                                    static_cast<uint16_t>(frToBr),
                                    static_cast<uint16_t>(c.urfToDlf()),
                                    static_cast<uint16_t>(c.urToUl()),
                                    static_cast<uint16_t>(c.ubToDf()),
                                    static_cast<uint8_t>(c.cornerParity()),
                                    turn,
                                    inv == 1};
        }
        view = turnView(view);
    }

    auto done = [&] { return stop_ || !best_.empty(); };
    for (int depth1 = 0; depth1 <= bound_ && !done(); ++depth1) {
        for (int i = 0; i < startCount && !done() && depth1 <= bound_; ++i) {
            const Start& s = starts[i];
            const int h = std::max(twistPrune_[s.slice * kTwistCount + s.twist],
                                   flipPrune_[s.slice * kFlipCount + s.flip]);
            if (h > depth1)
                continue;
            start_ = s;
            twist_[0] = s.twist;
            flip_[0] = s.flip;
            slice_[0] = s.slice;
            frToBr_[0] = s.frToBr;
            urfToDlf_[0] = s.urfToDlf;
            urToUl_[0] = s.urToUl;
            ubToDf_[0] = s.ubToDf;
            parity_[0] = s.parity;
            cornersValid_ = edgesValid_ = 0;
            if (depth1 == 0)
                (void)phase1Leaf(0);
            else
                (void)phase1(0, depth1);
        }
    }

    stats_.capped = stop_ && best_.empty();
    if (!best_.empty()) {
        stats_.length = static_cast<int>(best_.size());
        std::string answer;
        for (size_t i = 0; i < best_.size(); ++i) {
            if (useSeparator && static_cast<int>(i) == bestPhase1_)
                answer += ". ";
            answer += moveToken(best_[i]);
            answer += ' ';
        }
        return finish(answer);
    }
    if (stop_) {
        info = capFirst ? "wall-clock cap of " + std::to_string(options_.wallClockCap.count()) + " ms passed"
                        : "time limit of " + std::to_string(timeOut) + " x 1024 ms passed";
        return finish("Error 8");
    }
    info = "no solution of at most " + std::to_string(maxDepth_) + " moves";
    return finish("Error 7");
}

bool Search::phase1(int n, int depthLeft) {
    const MoveList& list = kPhase1After[n == 0 ? kNoMove : moves_[n - 1]];
    const size_t twist = size_t(twist_[n]) * kMoveCount, flip = size_t(flip_[n]) * kMoveCount,
                 slice = size_t(slice_[n]) * kMoveCount;
    for (int i = 0; i < list.count; ++i) {
        const int m = list.moves[i];
        // The second bound is only looked up when the first passes: the lookups miss the cache.
        const uint16_t sl = sliceMove_[slice + m], tw = twistMove_[twist + m];
        if (twistPrune_[sl * kTwistCount + tw] >= depthLeft)
            continue;
        const uint16_t fl = flipMove_[flip + m];
        if (flipPrune_[sl * kFlipCount + fl] >= depthLeft)
            continue;
        // A phase 1 that ends on a phase-2 move was already met one move shorter.
        if (depthLeft == 1 && kIsPhase2Move[m])
            continue;
        moves_[n] = m;
        cornersValid_ = std::min(cornersValid_, n);
        edgesValid_ = std::min(edgesValid_, n);
        twist_[n + 1] = tw;
        flip_[n + 1] = fl;
        slice_[n + 1] = sl;
        if ((++nodes_ % kClockEvery) == 0 && timeUp())
            return true;
        if (depthLeft == 1 ? phase1Leaf(n + 1) : phase1(n + 1, depthLeft - 1))
            return true;
    }
    return false;
}

bool Search::phase1Leaf(int n) {
    if (bound_ - n < 0)
        return true;
    const int budget = maxDepth_ >= kGodsNumber ? std::min(bound_ - n, kPhase2Cap) : bound_ - n;
    for (int k = cornersValid_; k < n; ++k) {
        const int m = moves_[k];
        urfToDlf_[k + 1] = urfToDlfMove_[urfToDlf_[k] * kMoveCount + m];
        frToBr_[k + 1] = frToBrMove_[frToBr_[k] * kMoveCount + m];
        parity_[k + 1] = static_cast<uint8_t>(parity_[k] ^ parityChange(m));
    }
    cornersValid_ = n;
    const uint16_t corners = urfToDlf_[n];
    const uint8_t slice = static_cast<uint8_t>(frToBr_[n]), parity = parity_[n];
    const int hc = cornerPrune_[pruneIndex(corners, slice, parity)];
    if (hc > budget)
        return false;
    for (int k = edgesValid_; k < n; ++k) {
        const int m = moves_[k];
        urToUl_[k + 1] = urToUlMove_[urToUl_[k] * kMoveCount + m];
        ubToDf_[k + 1] = ubToDfMove_[ubToDf_[k] * kMoveCount + m];
    }
    edgesValid_ = n;
    const uint16_t edges = merge_[urToUl_[n] * kMergeCount + ubToDf_[n]];
    const int he = edgePrune_[pruneIndex(edges, slice, parity)];
    if (he > budget)
        return false;
    // Deepening from the bound gives the shortest phase 2 after this phase 1: fewer moves to animate.
    for (int d2 = std::max(hc, he); d2 <= budget; ++d2) {
        if (phase2(n, d2, corners, edges, slice, parity)) {
            record(n + d2, n);
            return true;
        }
        if (stop_)
            return true;
    }
    return false;
}

bool Search::phase2(int n, int depthLeft, uint16_t corners, uint16_t edges, uint8_t slice, uint8_t parity) {
    if (depthLeft == 0)
        return true;
    const MoveList& list = kPhase2After[n == 0 ? kNoMove : moves_[n - 1]];
    const size_t c = size_t(corners) * kPhase2Count, e = size_t(edges) * kPhase2Count,
                 s = size_t(slice) * kPhase2Count;
    for (int i = 0; i < list.count; ++i) {
        const int slot = list.moves[i];
        const int m = kPhase2Moves[slot];
        const uint8_t s2 = sliceMove2_[s + slot];
        const uint8_t p2 = static_cast<uint8_t>(parity ^ parityChange(m));
        const uint16_t c2 = cornerMove2_[c + slot];
        const int hc = cornerPrune_[pruneIndex(c2, s2, p2)];
        if (hc >= depthLeft)
            continue;
        const uint16_t e2 = edgeMove2_[e + slot];
        const int h = std::max<int>(hc, edgePrune_[pruneIndex(e2, s2, p2)]);
        // h == 0 before the last move means a shorter phase 2, which an earlier round already tried.
        if (h >= depthLeft || (h == 0 && depthLeft > 1))
            continue;
        moves_[n] = m;
        if ((++nodes_ % kClockEvery) == 0 && timeUp())
            return false;
        if (phase2(n + 1, depthLeft - 1, c2, e2, s2, p2))
            return true;
        if (stop_)
            return false;
    }
    return false;
}

void Search::record(int length, int phase1Length) {
    best_.assign(moves_.begin(), moves_.begin() + length);
    bestPhase1_ = phase1Length;
    if (start_.inverse) {
        std::reverse(best_.begin(), best_.end());
        for (int& m : best_)
            m = inverseMove(m);
        bestPhase1_ = length - phase1Length;
    }
    const auto& back = backFaces()[start_.turn];
    for (int& m : best_)
        m = back[moveFace(m)] * 3 + m % 3;
}

std::string solution(std::string_view facelets, int maxDepth, long timeOut, bool useSeparator,
                     std::string& info) {
    thread_local Search search(Tables::shared());
    return search.solution(facelets, maxDepth, timeOut, useSeparator, info);
}

} // namespace twophase
