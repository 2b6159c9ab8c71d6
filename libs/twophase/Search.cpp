#include "libs/twophase/Search.h"

#include "libs/twophase/CubieCube.h"
#include "libs/twophase/Facelets.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <thread>

namespace twophase {
namespace {

constexpr int kNoMove = kMoveCount;
constexpr int kPhase2Count = 10;
constexpr int kPhase2Moves[kPhase2Count] = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16}; // U U2 U' R2 F2 D D2 D' L2 B2
constexpr int kGodsNumber = 20; // every cube can be solved in this many moves
// With solutions of maxDepth >= 20 always there, phase 2 is kept to 12 moves: a longer phase 2 costs far
// more than trying phase-1 paths one move longer. Shorter limits keep the search exhaustive (Error 7).
constexpr int kPhase2Cap = 12;
constexpr int kSymCount = 16;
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

// Last phase-1 moves: a phase 1 that ends on a phase-2 move was already met one move shorter.
constexpr auto kPhase1Last = [] {
    std::array<MoveList, kMoveCount + 1> lists{};
    for (int last = 0; last <= kMoveCount; ++last)
        for (int m = 0; m < kMoveCount; ++m)
            if (follows(last, m) && moveFace(m) % 3 != 0 && moveTurns(m) != 2)
                lists[last].moves[lists[last].count++] = static_cast<int8_t>(m);
    return lists;
}();

constexpr uint8_t parityChange(int move) {
    return moveTurns(move) != 2 ? 1 : 0;
}

std::vector<CubieCube> closure(std::initializer_list<CubieCube> generators) {
    std::vector<CubieCube> group{CubieCube{}};
    for (size_t i = 0; i < group.size(); ++i)
        for (const CubieCube& g : generators) {
            const CubieCube next = group[i] * g;
            if (std::find(group.begin(), group.end(), next) == group.end())
                group.push_back(next);
        }
    return group;
}

template <size_t N>
void fillMult(const std::vector<CubieCube>& group, std::array<std::array<uint8_t, N>, N>& mult) {
    for (size_t a = 0; a < N; ++a)
        for (size_t b = 0; b < N; ++b)
            mult[a][b] = static_cast<uint8_t>(std::find(group.begin(), group.end(), group[a] * group[b]) - group.begin());
}

// The face move with the corner order of `c` (the 18 are told apart by their corner orders alone).
int moveSeen(const CubieCube& c) {
    for (int m = 0; m < kMoveCount; ++m)
        if (CubieCube::move(m).cp == c.cp)
            return m;
    throw std::logic_error("twophase: a symmetry does not keep the face moves");
}

// Classes of a coordinate under a symmetry group, numbered in the order of their smallest member;
// rawToSym[r] = class << bits | s, where r is the member seen through symmetry s, conj(rep, s) == r.
// stabilizers[k]: the symmetries that leave the representative of class k as it is.
template <class Conj>
std::vector<int> reduceBySymmetry(int count, int symCount, int bits, std::vector<uint16_t>& rawToSym, Conj conj,
                                  std::vector<uint16_t>* stabilizers = nullptr) {
    rawToSym.assign(count, 0xFFFF);
    std::vector<int> reps;
    for (int r = 0; r < count; ++r) {
        if (rawToSym[r] != 0xFFFF)
            continue;
        const int k = static_cast<int>(reps.size());
        reps.push_back(r);
        uint16_t stable = 0;
        for (int s = 0; s < symCount; ++s) {
            const int seen = conj(r, s);
            if (seen == r)
                stable = static_cast<uint16_t>(stable | 1 << s);
            uint16_t& slot = rawToSym[seen];
            if (slot == 0xFFFF)
                slot = static_cast<uint16_t>(k << bits | s);
        }
        if (stabilizers)
            stabilizers->push_back(stable);
    }
    return reps;
}

// Places of the U-layer corners (70 sets) * 2 + corner parity.
int cornerComb(const CubieCube& c) {
    static const auto rank = [] {
        std::array<int8_t, 256> r{};
        int next = 0;
        for (int mask = 0; mask < 256; ++mask)
            r[mask] = static_cast<int8_t>(__builtin_popcount(mask) == 4 ? next++ : -1);
        return r;
    }();
    int mask = 0;
    for (int place = 0; place < 8; ++place)
        if (c.cp[place] < 4)
            mask |= 1 << place;
    return rank[mask] * 2 + c.cornerParity();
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
      urfToDlfMove_(tables.moves(TableId::URFtoDLF).data()), urToDfMove_(tables.moves(TableId::URtoDF).data()),
      urToUlMove_(tables.moves(TableId::URtoUL).data()), ubToDfMove_(tables.moves(TableId::UBtoDF).data()),
      merge_(tables.moves(TableId::MergeURtoULandUBtoDF).data()),
      cornerPrune_(tables.prune(TableId::SliceURFtoDLFParityPrun).data()),
      edgePrune_(tables.prune(TableId::SliceURtoDFParityPrun).data()),
      twistPrune_(tables.prune(TableId::SliceTwistPrun).data()),
      flipPrune_(tables.prune(TableId::SliceFlipPrun).data()), options_(options) {
    options_.directions = std::clamp(options_.directions, 1, 6);
    sliceMove_.resize(size_t(kSliceCount) * kMoveCount);
    for (int s = 0; s < kSliceCount; ++s)
        for (int m = 0; m < kMoveCount; ++m)
            sliceMove_[s * kMoveCount + m] =
                static_cast<uint16_t>(frToBrMove_[(s * kSlicePermCount) * kMoveCount + m] / kSlicePermCount);
    sliceMove2_.resize(size_t(kSlicePermCount) * kPhase2Count);
    for (int sl = 0; sl < kSlicePermCount; ++sl)
        for (int s = 0; s < kPhase2Count; ++s)
            sliceMove2_[sl * kPhase2Count + s] =
                static_cast<uint8_t>(frToBrMove_[sl * kMoveCount + kPhase2Moves[s]]);
    buildSymmetryTables();
}

void Search::buildSymmetryTables() {
    // Generators, as piece orders only (phase 2 needs no orientations): a quarter turn of the whole
    // cube about the U-D axis, a half turn about the F-B axis and the mirror image that swaps R and L.
    CubieCube quarter, half, mirror;
    quarter.cp = {3, 0, 1, 2, 7, 4, 5, 6};
    quarter.ep = {3, 0, 1, 2, 7, 4, 5, 6, 11, 8, 9, 10};
    half.cp = {5, 4, 7, 6, 1, 0, 3, 2};
    half.ep = {6, 5, 4, 7, 2, 1, 0, 3, 9, 8, 11, 10};
    mirror.cp = {1, 0, 3, 2, 5, 4, 7, 6};
    mirror.ep = {2, 1, 0, 3, 6, 5, 4, 7, 9, 8, 11, 10};
    const std::vector<CubieCube> syms = closure({quarter, half, mirror});
    if (syms.size() != kSymCount)
        throw std::logic_error("twophase: the U-D symmetries do not form a group of 16");
    std::vector<CubieCube> inverse(kSymCount);
    for (int a = 0; a < kSymCount; ++a)
        inverse[a] = syms[a].inverse();
    fillMult(syms, symMult_);
    for (int s = 0; s < kSymCount; ++s)
        for (int slot = 0; slot < kPhase2Count; ++slot) {
            const int m = moveSeen(inverse[s] * CubieCube::move(kPhase2Moves[slot]) * syms[s]);
            const int* at = std::find(kPhase2Moves, kPhase2Moves + kPhase2Count, m);
            if (at == kPhase2Moves + kPhase2Count)
                throw std::logic_error("twophase: a symmetry does not keep the phase-2 moves");
            moveConj_[s][slot] = static_cast<uint8_t>(at - kPhase2Moves);
        }
    for (int sl = 0; sl < kSlicePermCount; ++sl) {
        CubieCube c;
        c.setFrToBr(sl);
        sliceParity_[sl] = static_cast<uint8_t>(c.edgeParity());
        for (int s = 0; s < kSymCount; ++s)
            sliceConj_[sl][s] = static_cast<uint8_t>((inverse[s] * c * syms[s]).frToBr());
    }

    // Every order of the eight pieces, filed under the files' coordinate * 2 + parity.
    constexpr int kOrders = 40320;
    auto cornerRaw = [](const CubieCube& c) { return c.urfToDlf() * 2 + c.cornerParity(); };
    auto edgeRaw = [](const CubieCube& c) {
        int parity = 0; // of the eight U-D edges alone: a half turn also swaps two slice edges
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j)
                parity ^= c.ep[j] < c.ep[i];
        return c.urToDf() * 2 + parity;
    };
    // The files' move tables give the coordinate after a move; the parity of the eight pieces changes
    // with each quarter turn for corners, and with every move but U2 and D2 for the U-D edges (a half
    // turn of a side swaps one pair of them).
    auto phase2Moves = [&](const std::vector<int>& reps, const uint16_t* rawMove, bool edges,
                           const std::vector<uint16_t>& rawToSym, std::vector<uint16_t>& symMove) {
        symMove.resize(reps.size() * kPhase2Count);
        for (size_t k = 0; k < reps.size(); ++k)
            for (int slot = 0; slot < kPhase2Count; ++slot) {
                const int m = kPhase2Moves[slot];
                const int flips = edges ? (m != 1 && m != 10) : parityChange(m);
                symMove[k * kPhase2Count + slot] =
                    rawToSym[rawMove[size_t(reps[k] >> 1) * kMoveCount + m] * 2 + ((reps[k] & 1) ^ flips)];
            }
    };
    // The corner tables do not depend on the edge ones, so a second thread makes them meanwhile.
    std::jthread corners([&] {
        std::vector<CubieCube> cornerAt(kOrders);
        std::array<uint8_t, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
        do {
            CubieCube c;
            c.cp = order;
            cornerAt[cornerRaw(c)] = c;
        } while (std::next_permutation(order.begin(), order.end()));
        const std::vector<int> cornerReps = reduceBySymmetry(kOrders, kSymCount, 4, cornerRawToSym_, [&](int r, int s) {
            return cornerRaw(syms[s] * cornerAt[r] * inverse[s]);
        });
        phase2Moves(cornerReps, urfToDlfMove_, false, cornerRawToSym_, cornerSymMove_);
        // Distances do not change when the whole cube is seen through a symmetry, so each class takes
        // its representative's entry of the files' tables.
        cornerSymPrune_.resize(cornerReps.size() * kSlicePermCount);
        for (size_t k = 0; k < cornerReps.size(); ++k) {
            const int raw = cornerReps[k];
            for (int sl = 0; sl < kSlicePermCount; ++sl)
                cornerSymPrune_[k * kSlicePermCount + sl] = cornerPrune_[pruneIndex(raw >> 1, sl, raw & 1)];
        }
        cornerRawToComb_.resize(kOrders);
        for (int r = 0; r < kOrders; ++r)
            cornerRawToComb_[r] = static_cast<uint8_t>(cornerComb(cornerAt[r]));
    });

    std::vector<CubieCube> edgeAt(kOrders);
    std::array<uint8_t, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
    do {
        CubieCube e;
        std::copy(order.begin(), order.end(), e.ep.begin());
        edgeAt[edgeRaw(e)] = e;
    } while (std::next_permutation(order.begin(), order.end()));
    std::vector<uint16_t> edgeStable;
    const std::vector<int> edgeReps = reduceBySymmetry(
        kOrders, kSymCount, 4, edgeRawToSym_, [&](int r, int s) { return edgeRaw(syms[s] * edgeAt[r] * inverse[s]); },
        &edgeStable);
    phase2Moves(edgeReps, urToDfMove_, true, edgeRawToSym_, edgeSymMove_);
    edgeSymPrune_.resize(edgeReps.size() * kSlicePermCount);
    for (size_t k = 0; k < edgeReps.size(); ++k) {
        const int raw = edgeReps[k];
        for (int sl = 0; sl < kSlicePermCount; ++sl)
            edgeSymPrune_[k * kSlicePermCount + sl] =
                edgePrune_[pruneIndex(raw >> 1, sl, (raw & 1) ^ sliceParity_[sl])];
    }

    // The third bound, by breadth-first search over edge class x corner places; states that a
    // symmetry of the class's representative makes equal get their distance together.
    constexpr int kCombs = 140;
    for (int mask = 0; mask < 256; ++mask) {
        if (__builtin_popcount(mask) != 4)
            continue;
        for (int parity = 0; parity < 2; ++parity) {
            CubieCube c;
            uint8_t up = 0, down = 4;
            for (int place = 0; place < 8; ++place)
                c.cp[place] = mask >> place & 1 ? up++ : down++;
            if (c.cornerParity() != parity)
                std::swap(*std::find(c.cp.begin(), c.cp.end(), 6), *std::find(c.cp.begin(), c.cp.end(), 7));
            const int comb = cornerComb(c);
            for (int slot = 0; slot < kPhase2Count; ++slot)
                combMove_[comb][slot] = static_cast<uint8_t>(cornerComb(c * CubieCube::move(kPhase2Moves[slot])));
            for (int s = 0; s < kSymCount; ++s)
                combConj_[comb][s] = static_cast<uint8_t>(cornerComb(inverse[s] * c * syms[s]));
        }
    }
    // Next corner places seen through the symmetry of the edge class reached.
    std::vector<std::array<uint8_t, kSymCount>> combNext(kCombs * kPhase2Count);
    for (int comb = 0; comb < kCombs; ++comb)
        for (int slot = 0; slot < kPhase2Count; ++slot)
            for (int s = 0; s < kSymCount; ++s)
                combNext[comb * kPhase2Count + slot][s] = combConj_[combMove_[comb][slot]][s];
    const size_t total = edgeReps.size() * kCombs;
    edgeCombPrune_.assign(total, 0xFF);
    size_t filled = 0;
    auto set = [&](size_t i, uint8_t depth) {
        if (edgeCombPrune_[i] == 0xFF) {
            edgeCombPrune_[i] = depth;
            ++filled;
        }
    };
    auto mark = [&](size_t k, int comb, uint8_t depth) {
        if (edgeStable[k] == 1) {
            set(k * kCombs + comb, depth);
            return;
        }
        for (int u = 0; u < kSymCount; ++u)
            if (edgeStable[k] >> u & 1)
                set(k * kCombs + combConj_[comb][u], depth);
    };
    mark(0, cornerComb(CubieCube{}), 0);
    for (uint8_t depth = 0; filled < total; ++depth) {
        const size_t before = filled;
        // Once many states are reached it is cheaper to ask each one left whether a neighbour is at
        // this depth (the moves are their own inverses' set, so neighbours both ways are the same).
        const bool backward = filled > total / 3;
        for (size_t k = 0; k < edgeReps.size(); ++k) {
            const uint16_t* row = edgeSymMove_.data() + k * kPhase2Count;
            const uint8_t* here = edgeCombPrune_.data() + k * kCombs;
            for (int comb = 0; comb < kCombs; ++comb) {
                if (here[comb] != (backward ? 0xFF : depth))
                    continue;
                const auto* next = &combNext[comb * kPhase2Count];
                for (int slot = 0; slot < kPhase2Count; ++slot) {
                    const size_t k2 = row[slot] >> 4;
                    const int comb2 = next[slot][row[slot] & 15];
                    if (!backward) {
                        mark(k2, comb2, static_cast<uint8_t>(depth + 1));
                    } else if (edgeCombPrune_[k2 * kCombs + comb2] == depth) {
                        mark(k, comb, static_cast<uint8_t>(depth + 1));
                        break;
                    }
                }
            }
        }
        if (filled == before)
            break;
    }
    for (uint8_t& d : edgeCombPrune_)
        if (d == 0xFF)
            d = 0; // unreachable; 0 never prunes

    corners.join();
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
    const int last = n == 0 ? kNoMove : moves_[n - 1];
    const uint16_t* twistRow = twistMove_ + size_t(twist_[n]) * kMoveCount;
    const uint16_t* flipRow = flipMove_ + size_t(flip_[n]) * kMoveCount;
    const uint16_t* sliceRow = sliceMove_.data() + size_t(slice_[n]) * kMoveCount;
    if (depthLeft == 1) {
        // Phase 1 ends only where all three coordinates are 0, which needs no table lookup.
        const MoveList& list = kPhase1Last[last];
        for (int i = 0; i < list.count; ++i) {
            const int m = list.moves[i];
            if ((twistRow[m] | flipRow[m] | sliceRow[m]) != 0)
                continue;
            moves_[n] = m;
            cornersValid_ = std::min(cornersValid_, n);
            edgesValid_ = std::min(edgesValid_, n);
            twist_[n + 1] = flip_[n + 1] = slice_[n + 1] = 0;
            if ((++nodes_ % kClockEvery) == 0 && timeUp())
                return true;
            if (phase1Leaf(n + 1))
                return true;
        }
        return false;
    }
    const MoveList& list = kPhase1After[last];
    for (int i = 0; i < list.count; ++i) {
        const int m = list.moves[i];
        // The second bound is only looked up when the first passes: the lookups miss the cache.
        const uint16_t sl = sliceRow[m], tw = twistRow[m];
        if (twistPrune_[sl * kTwistCount + tw] >= depthLeft)
            continue;
        const uint16_t fl = flipRow[m];
        if (flipPrune_[sl * kFlipCount + fl] >= depthLeft)
            continue;
        moves_[n] = m;
        cornersValid_ = std::min(cornersValid_, n);
        edgesValid_ = std::min(edgesValid_, n);
        twist_[n + 1] = tw;
        flip_[n + 1] = fl;
        slice_[n + 1] = sl;
        if ((++nodes_ % kClockEvery) == 0 && timeUp())
            return true;
        if (phase1(n + 1, depthLeft - 1))
            return true;
    }
    return false;
}

bool Search::phase1Leaf(int n) {
    if (bound_ - n < 0)
        return true;
    const int budget = maxDepth_ >= kGodsNumber ? std::min(bound_ - n, kPhase2Cap) : bound_ - n;
    // Unsigned counters keep a false -Warray-bounds away; n never exceeds kMaxSearchDepth.
    for (unsigned k = static_cast<unsigned>(cornersValid_); k < static_cast<unsigned>(n); ++k) {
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
    for (unsigned k = static_cast<unsigned>(edgesValid_); k < static_cast<unsigned>(n); ++k) {
        const int m = moves_[k];
        urToUl_[k + 1] = urToUlMove_[urToUl_[k] * kMoveCount + m];
        ubToDf_[k + 1] = ubToDfMove_[ubToDf_[k] * kMoveCount + m];
    }
    edgesValid_ = n;
    const uint16_t edges = merge_[urToUl_[n] * kMergeCount + ubToDf_[n]];
    const int he = edgePrune_[pruneIndex(edges, slice, parity)];
    if (he > budget)
        return false;
    const uint16_t cornerSym = cornerRawToSym_[corners * 2 + parity];
    const uint16_t edgeSym = edgeRawToSym_[edges * 2 + (parity ^ sliceParity_[slice])];
    const uint8_t comb = cornerRawToComb_[corners * 2 + parity];
    const int hb = edgeCombPrune_[(edgeSym >> 4) * 140 + combConj_[comb][edgeSym & 15]];
    if (hb > budget)
        return false;
    // Deepening from the bound gives the shortest phase 2 after this phase 1: fewer moves to animate.
    for (int d2 = std::max({hc, he, hb}); d2 <= budget; ++d2) {
        if (phase2(n, d2, cornerSym, edgeSym, slice, comb)) {
            record(n + d2, n);
            return true;
        }
        if (stop_)
            return true;
    }
    return false;
}

bool Search::phase2(int n, int depthLeft, uint16_t corners, uint16_t edges, uint8_t slice, uint8_t comb) {
    if (depthLeft == 0)
        return true;
    const MoveList& list = kPhase2After[n == 0 ? kNoMove : moves_[n - 1]];
    const int cornerSym = corners & 15, edgeSym = edges & 15;
    const uint16_t* cornerRow = cornerSymMove_.data() + size_t(corners >> 4) * kPhase2Count;
    const uint16_t* edgeRow = edgeSymMove_.data() + size_t(edges >> 4) * kPhase2Count;
    const uint8_t* sliceRow = sliceMove2_.data() + size_t(slice) * kPhase2Count;
    const auto& cornerSeen = moveConj_[cornerSym];
    const auto& edgeSeen = moveConj_[edgeSym];
    if (depthLeft == 1) {
        for (int i = 0; i < list.count; ++i) {
            const int slot = list.moves[i];
            if (sliceRow[slot] != 0 || (cornerRow[cornerSeen[slot]] >> 4) != 0 || (edgeRow[edgeSeen[slot]] >> 4) != 0)
                continue;
            moves_[n] = kPhase2Moves[slot];
            ++nodes_;
            return true;
        }
        return false;
    }
    for (int i = 0; i < list.count; ++i) {
        const int slot = list.moves[i];
        const uint8_t s2 = sliceRow[slot];
        uint16_t c2 = cornerRow[cornerSeen[slot]];
        c2 = static_cast<uint16_t>((c2 & ~15) | symMult_[cornerSym][c2 & 15]);
        const int hc = cornerSymPrune_[(c2 >> 4) * kSlicePermCount + sliceConj_[s2][c2 & 15]];
        if (hc >= depthLeft)
            continue;
        uint16_t e2 = edgeRow[edgeSeen[slot]];
        e2 = static_cast<uint16_t>((e2 & ~15) | symMult_[edgeSym][e2 & 15]);
        const int he = edgeSymPrune_[(e2 >> 4) * kSlicePermCount + sliceConj_[s2][e2 & 15]];
        // Both 0 before the last move means a shorter phase 2, which an earlier round already tried.
        if (he >= depthLeft || (hc | he) == 0)
            continue;
        const uint8_t comb2 = combMove_[comb][slot];
        if (edgeCombPrune_[(e2 >> 4) * 140 + combConj_[comb2][e2 & 15]] >= depthLeft)
            continue;
        moves_[n] = kPhase2Moves[slot];
        if ((++nodes_ % kClockEvery) == 0 && timeUp())
            return false;
        if (phase2(n + 1, depthLeft - 1, c2, e2, s2, comb2))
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
