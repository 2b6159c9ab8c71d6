#include "libs/twophase/Search.h"

#include "libs/twophase/CubieCube.h"
#include "libs/twophase/Facelets.h"

#include <algorithm>
#include <atomic>
#include <exception>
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

// kStep[parent distance % 3][child distance % 3]: child distance - parent distance + 1.
constexpr uint8_t kStep[3][4] = {{1, 2, 0, 0}, {0, 1, 2, 0}, {2, 0, 1, 0}};

std::vector<uint8_t> packMod3(const uint8_t* distances, size_t count) {
    std::vector<uint8_t> packed((count + 3) / 4, 0);
    for (size_t i = 0; i < count; ++i)
        packed[i >> 2] = static_cast<uint8_t>(packed[i >> 2] | (distances[i] % 3) << ((i & 3) * 2));
    return packed;
}

// Codes of the twist-flip bound: distances up to 5 are not kept, then 6, 7 and at least 8.
constexpr uint8_t kTwistFlipBound[4] = {0, 6, 7, 8};

inline int twoBitsAt(const uint8_t* packed, size_t i) {
    return packed[i >> 2] >> ((i & 3) * 2) & 3;
}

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
            mult[a][b] = static_cast<uint8_t>(std::find(group.begin(), group.end(), group[a] * group[b]) -
                                              group.begin());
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
std::vector<int> reduceBySymmetry(int count, int symCount, int bits, std::vector<uint16_t>& rawToSym,
                                  Conj conj, std::vector<uint16_t>* stabilizers = nullptr) {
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

// Everything a worker reads and never writes: the files' tables and those built from them.
struct Search::Derived {
    explicit Derived(const Tables& tables);
    void buildSymmetryTables();
    void buildTwistFlipBound();
    // At least this many phase-1 moves are left from twist and flip.
    [[nodiscard]] int twistFlipAtLeast(int twist, int flip) const {
        const int c = flipClass[flip];
        return kTwistFlipBound[twoBitsAt(
            twistFlipBound.data(), size_t(c >> 3) * kTwistCount + twistSeen[(c & 7) * kTwistCount + twist])];
    }

    const uint16_t* twistMove;
    const uint16_t* flipMove;
    const uint16_t* frToBrMove;
    const uint16_t* urfToDlfMove;
    const uint16_t* urToDfMove;
    const uint16_t* urToUlMove;
    const uint16_t* ubToDfMove;
    const uint16_t* merge;
    const uint8_t* cornerPrune;
    const uint8_t* edgePrune;
    const uint8_t* twistPrune;
    const uint8_t* flipPrune;
    // The phase-1 slice coordinate alone, and the middle-layer order under the phase-2 moves only, so
    // the inner loops touch fewer cache lines.
    std::vector<uint16_t> sliceMove;
    std::vector<uint8_t> sliceMove2;
    // The files' two phase-1 bounds as distance mod 3, four to a byte: a quarter of the size, so the
    // inner loop mostly finds them in the core's own cache. A move changes a distance by at most one,
    // so the parent's exact distance and the child's residue give the child's exact distance.
    std::vector<uint8_t> twistPrune3, flipPrune3;
    // A third phase-1 bound on twist and flip together, which the files' bounds only see one at a time
    // beside the slice; it halves the phase-1 nodes. Both orientations are seen through the 8
    // symmetries that keep the U-D and the F-B axis (they keep what counts as a flipped edge), and
    // only the distances that cut the search most are kept (see kTwistFlipBound), so the breadth-first
    // search that makes it can stop at depth 7: small and quick enough to build at load.
    // twistFlipBound is [flip class][twist seen from it], 2 bits each.
    std::vector<uint16_t> flipClass; // flip -> class << 3 | symmetry that takes it to the class's one
    std::vector<uint16_t> twistSeen; // [symmetry * kTwistCount + twist]
    std::vector<uint8_t> twistFlipBound;
    // Phase 2 on the orders of all eight corners and of the eight U-D edges, each reduced by the 16
    // symmetries that keep the U-D axis to 2,768 classes: its tables fit the core's own cache. Index
    // [class][slot] gives class << 4 | symmetry; the pruning tables are [class][slice order].
    std::vector<uint16_t> cornerSymMove, edgeSymMove;
    std::vector<uint8_t> cornerSymPrune, edgeSymPrune;
    // The files' phase-2 coordinate * 2 + parity of the pieces it covers, to class << 4 | symmetry.
    std::vector<uint16_t> cornerRawToSym, edgeRawToSym;
    // A third phase-2 bound, found by breadth-first search at construction: U-D edge class by the
    // places of the U-layer corners and the corner parity (140 values). It ties edges to corners,
    // which the other two bounds do not, and cuts phase-2 nodes several times over.
    std::vector<uint8_t> edgeCombPrune;
    std::vector<uint8_t> cornerRawToComb;
    std::array<std::array<uint8_t, 10>, 140> combMove{};
    std::array<std::array<uint8_t, 16>, 140> combConj{};
    std::array<std::array<uint8_t, 16>, 24> sliceConj{}; // slice order seen through a symmetry
    std::array<std::array<uint8_t, 10>, 16> moveConj{};  // phase-2 slot seen through a symmetry
    std::array<std::array<uint8_t, 16>, 16> symMult{};
    std::array<uint8_t, 24> sliceParity{};
};

namespace {
// One view of the cube to search: its coordinates and how to map an answer back.
struct Start {
    uint16_t twist, flip, slice, frToBr, urfToDlf, urToUl, ubToDf;
    uint8_t parity;
    int turn;     // whole-cube turns about the corner axis applied to the view
    bool inverse; // the view is the inverse cube
};
} // namespace

// The tasks of a solve are (phase-1 length, view, first move), taken in that order by whichever
// worker is free; the first solution found ends the solve for all of them.
struct Search::Job {
    Start starts[6] = {};
    int startCount = 0;
    int maxDepth = 0;
    int bound = 0; // longest solution still worth finding
    int taskCount = 0;
    std::chrono::steady_clock::time_point deadline;
    // Apart on cache lines: every worker reads `over` all the time and takes tasks now and then.
    alignas(64) std::atomic<int> nextTask{0};
    alignas(64) std::atomic<bool> over{false}; // an answer was found or the clock ran out: all stop
    std::atomic<bool> timedOut{false};
    alignas(64) std::atomic<uint64_t> nodes{0};
    std::mutex answerMutex;
    std::vector<int> best; // guarded by answerMutex until the solve ends
    int bestPhase1 = 0;
    int bestView = -1;
};

// Aligned so two workers' search state never shares a cache line.
class alignas(64) Search::Worker {
public:
    Worker(const Derived& d, Search& owner) : d_(d), owner_(owner) {}

    // Takes tasks until none is left or the job is over.
    void run(Job& job);

private:
    void runTask(int task);
    bool phase1(int n, int depthLeft, const MoveList& list);
    bool phase1Leaf(int n);
    // True when exactly depthLeft phase-2 moves from place n solve the cube (moves_ then holds them).
    // corners and edges are class << 4 | symmetry (see Derived), slice the order of the middle-layer
    // edges, comb the places of the U-layer corners * 2 + corner parity.
    bool phase2(int n, int depthLeft, uint16_t corners, uint16_t edges, uint8_t slice, uint8_t comb);
    void record(int length, int phase1Length);
    void endJob();
    // Counts a node; every so often looks whether another worker has finished or the clock ran out.
    bool countNode();

    const Derived& d_;
    Search& owner_;
    Job* job_ = nullptr;
    const Start* start_ = nullptr;
    bool stop_ = false;
    uint64_t nodes_ = 0;

    std::array<int, kMaxSearchDepth + 1> moves_{};
    std::array<uint16_t, kMaxSearchDepth + 1> twist_{}, flip_{}, slice_{};
    std::array<uint8_t, kMaxSearchDepth + 1> twistDist_{}, flipDist_{};
    // Phase-2 coordinates along the phase-1 path, brought up to date only at phase-1 leaves.
    std::array<uint16_t, kMaxSearchDepth + 1> frToBr_{}, urfToDlf_{}, urToUl_{}, ubToDf_{};
    std::array<uint8_t, kMaxSearchDepth + 1> parity_{};
    int cornersValid_ = 0, edgesValid_ = 0;
};

Search::Derived::Derived(const Tables& tables)
    : twistMove(tables.moves(TableId::Twist).data()), flipMove(tables.moves(TableId::Flip).data()),
      frToBrMove(tables.moves(TableId::FRtoBR).data()), urfToDlfMove(tables.moves(TableId::URFtoDLF).data()),
      urToDfMove(tables.moves(TableId::URtoDF).data()), urToUlMove(tables.moves(TableId::URtoUL).data()),
      ubToDfMove(tables.moves(TableId::UBtoDF).data()),
      merge(tables.moves(TableId::MergeURtoULandUBtoDF).data()),
      cornerPrune(tables.prune(TableId::SliceURFtoDLFParityPrun).data()),
      edgePrune(tables.prune(TableId::SliceURtoDFParityPrun).data()),
      twistPrune(tables.prune(TableId::SliceTwistPrun).data()),
      flipPrune(tables.prune(TableId::SliceFlipPrun).data()) {
    sliceMove.resize(size_t(kSliceCount) * kMoveCount);
    for (int s = 0; s < kSliceCount; ++s)
        for (int m = 0; m < kMoveCount; ++m)
            sliceMove[s * kMoveCount + m] =
                static_cast<uint16_t>(frToBrMove[(s * kSlicePermCount) * kMoveCount + m] / kSlicePermCount);
    sliceMove2.resize(size_t(kSlicePermCount) * kPhase2Count);
    for (int sl = 0; sl < kSlicePermCount; ++sl)
        for (int s = 0; s < kPhase2Count; ++s)
            sliceMove2[sl * kPhase2Count + s] =
                static_cast<uint8_t>(frToBrMove[sl * kMoveCount + kPhase2Moves[s]]);
    // The twist-flip bound needs only the files' tables, so a thread of its own makes it meanwhile.
    std::exception_ptr failed;
    std::jthread twistFlip([&] {
        try {
            buildTwistFlipBound();
        } catch (...) {
            failed = std::current_exception();
        }
    });
    twistPrune3 = packMod3(twistPrune, size_t(kSliceCount) * kTwistCount);
    flipPrune3 = packMod3(flipPrune, size_t(kSliceCount) * kFlipCount);
    buildSymmetryTables();
    twistFlip.join();
    if (failed)
        std::rethrow_exception(failed);
}

void Search::Derived::buildTwistFlipBound() {
    // Corner and edge places of the symmetries as piece orders: half turns about the U-D and F-B
    // axes, and the mirror image that swaps R and L, which also turns every corner twist around.
    struct Sym {
        CubieCube c;
        bool mirrored;
    };
    CubieCube halfUD, halfFB, mirror;
    halfUD.cp = {2, 3, 0, 1, 6, 7, 4, 5};
    halfUD.ep = {2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9};
    halfFB.cp = {5, 4, 7, 6, 1, 0, 3, 2};
    halfFB.ep = {6, 5, 4, 7, 2, 1, 0, 3, 9, 8, 11, 10};
    mirror.cp = {1, 0, 3, 2, 5, 4, 7, 6};
    mirror.ep = {2, 1, 0, 3, 6, 5, 4, 7, 9, 8, 11, 10};
    std::vector<Sym> syms;
    for (const CubieCube& r : closure({halfUD, halfFB}))
        for (int mir = 0; mir < 2; ++mir)
            syms.push_back({mir ? r * mirror : r, mir == 1});
    if (syms.size() != 8)
        throw std::logic_error("twophase: the axis-keeping symmetries do not form a group of 8");
    auto seeTwist = [&](int twist, int s) {
        CubieCube a, b;
        a.setTwist(twist);
        for (int i = 0; i < 8; ++i)
            b.co[i] = static_cast<uint8_t>(syms[s].mirrored ? (3 - a.co[syms[s].c.cp[i]]) % 3
                                                            : a.co[syms[s].c.cp[i]]);
        return b.twist();
    };
    auto seeFlip = [&](int flip, int s) {
        CubieCube a, b;
        a.setFlip(flip);
        for (int i = 0; i < 12; ++i)
            b.eo[i] = a.eo[syms[s].c.ep[i]];
        return b.flip();
    };
    twistSeen.resize(size_t(kTwistCount) * 8);
    for (int s = 0; s < 8; ++s)
        for (int t = 0; t < kTwistCount; ++t)
            twistSeen[s * kTwistCount + t] = static_cast<uint16_t>(seeTwist(t, s));
    std::vector<uint16_t> flipSeen(size_t(kFlipCount) * 8);
    for (int f = 0; f < kFlipCount; ++f)
        for (int s = 0; s < 8; ++s)
            flipSeen[f * 8 + s] = static_cast<uint16_t>(seeFlip(f, s));
    // undo[s]: the symmetry that takes a view through s back.
    std::array<int, 8> undo{};
    undo.fill(-1);
    for (int s = 0; s < 8; ++s)
        for (int u = 0; u < 8 && undo[s] < 0; ++u) {
            bool back = true;
            for (int f = 0; f < kFlipCount && back; ++f)
                back = flipSeen[flipSeen[f * 8 + s] * 8 + u] == f;
            for (int t = 0; t < kTwistCount && back; ++t)
                back = twistSeen[u * kTwistCount + twistSeen[s * kTwistCount + t]] == t;
            if (back)
                undo[s] = u;
        }
    if (std::find(undo.begin(), undo.end(), -1) != undo.end())
        throw std::logic_error("twophase: an axis-keeping symmetry has no inverse");
    std::vector<uint16_t> stable;
    const std::vector<int> reps = reduceBySymmetry(
        kFlipCount, 8, 3, flipClass, [&](int f, int s) { return flipSeen[f * 8 + s]; }, &stable);
    for (uint16_t& c : flipClass)
        c = static_cast<uint16_t>((c & ~7) | undo[c & 7]);

    // Breadth-first to depth 7 only: most states lie at 7 and 8, and what is not reached by then is
    // known to be at least 8. Each depth is a set of twists per flip class; one move sends a class's
    // whole set into a single class, so the flip side is worked out once per class and move and each
    // step only sets a bit.
    const size_t classes = reps.size();
    constexpr int kWords = (kTwistCount + 63) / 64;
    std::vector<uint64_t> visited(classes * kWords), frontier(classes * kWords), reached(classes * kWords);
    twistFlipBound.assign((classes * kTwistCount + 3) / 4, 0xFF); // code 3 until reached
    auto setCode = [&](size_t i, int code) {
        const int shift = (i & 3) * 2;
        twistFlipBound[i >> 2] =
            static_cast<uint8_t>((twistFlipBound[i >> 2] & ~(3 << shift)) | code << shift);
    };
    auto forEachBit = [](const uint64_t* row, auto&& f) {
        for (int w = 0; w < kWords; ++w)
            for (uint64_t bits = row[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + __builtin_ctzll(bits));
    };
    const size_t start = size_t(flipClass[0] >> 3) * kWords;
    frontier[start] = visited[start] = 1; // twist 0
    setCode(size_t(flipClass[0] >> 3) * kTwistCount, 0);
    for (int d = 1; d <= 7; ++d) {
        std::fill(reached.begin(), reached.end(), 0);
        for (size_t k = 0; k < classes; ++k) {
            const uint64_t* row = frontier.data() + k * kWords;
            if (std::all_of(row, row + kWords, [](uint64_t w) { return w == 0; }))
                continue;
            uint64_t* to[kMoveCount];
            const uint16_t* seen[kMoveCount];
            for (int m = 0; m < kMoveCount; ++m) {
                const int c = flipClass[flipMove[reps[k] * kMoveCount + m]];
                to[m] = reached.data() + size_t(c >> 3) * kWords;
                seen[m] = twistSeen.data() + (c & 7) * kTwistCount;
            }
            forEachBit(row, [&](int twist) {
                const uint16_t* moved = twistMove + twist * kMoveCount;
                for (int m = 0; m < kMoveCount; ++m) {
                    const int t = seen[m][moved[m]];
                    to[m][t / 64] |= uint64_t{1} << (t % 64);
                }
            });
        }
        const int code = std::max(0, d - 5);
        for (size_t k = 0; k < classes; ++k) {
            uint64_t* row = frontier.data() + k * kWords;
            for (int w = 0; w < kWords; ++w)
                row[w] = reached[k * kWords + w] & ~visited[k * kWords + w];
            // A class whose representative some symmetry keeps holds each state under several twists.
            if (stable[k] != 1)
                forEachBit(reached.data() + k * kWords, [&](int twist) {
                    if (!(row[twist / 64] >> (twist % 64) & 1))
                        return;
                    for (int u = 1; u < 8; ++u)
                        if (stable[k] >> u & 1) {
                            const int t = twistSeen[u * kTwistCount + twist];
                            row[t / 64] |= uint64_t{1} << (t % 64);
                        }
                });
            for (int w = 0; w < kWords; ++w)
                visited[k * kWords + w] |= row[w];
            forEachBit(row, [&](int twist) { setCode(k * kTwistCount + twist, code); });
        }
    }
}

void Search::Derived::buildSymmetryTables() {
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
    fillMult(syms, symMult);
    for (int s = 0; s < kSymCount; ++s)
        for (int slot = 0; slot < kPhase2Count; ++slot) {
            const int m = moveSeen(inverse[s] * CubieCube::move(kPhase2Moves[slot]) * syms[s]);
            const int* at = std::find(kPhase2Moves, kPhase2Moves + kPhase2Count, m);
            if (at == kPhase2Moves + kPhase2Count)
                throw std::logic_error("twophase: a symmetry does not keep the phase-2 moves");
            moveConj[s][slot] = static_cast<uint8_t>(at - kPhase2Moves);
        }
    for (int sl = 0; sl < kSlicePermCount; ++sl) {
        CubieCube c;
        c.setFrToBr(sl);
        sliceParity[sl] = static_cast<uint8_t>(c.edgeParity());
        for (int s = 0; s < kSymCount; ++s)
            sliceConj[sl][s] = static_cast<uint8_t>((inverse[s] * c * syms[s]).frToBr());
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
        const std::vector<int> cornerReps =
            reduceBySymmetry(kOrders, kSymCount, 4, cornerRawToSym,
                             [&](int r, int s) { return cornerRaw(syms[s] * cornerAt[r] * inverse[s]); });
        phase2Moves(cornerReps, urfToDlfMove, false, cornerRawToSym, cornerSymMove);
        // Distances do not change when the whole cube is seen through a symmetry, so each class takes
        // its representative's entry of the files' tables.
        cornerSymPrune.resize(cornerReps.size() * kSlicePermCount);
        for (size_t k = 0; k < cornerReps.size(); ++k) {
            const int raw = cornerReps[k];
            for (int sl = 0; sl < kSlicePermCount; ++sl)
                cornerSymPrune[k * kSlicePermCount + sl] = cornerPrune[pruneIndex(raw >> 1, sl, raw & 1)];
        }
        cornerRawToComb.resize(kOrders);
        for (int r = 0; r < kOrders; ++r)
            cornerRawToComb[r] = static_cast<uint8_t>(cornerComb(cornerAt[r]));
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
        kOrders, kSymCount, 4, edgeRawToSym,
        [&](int r, int s) { return edgeRaw(syms[s] * edgeAt[r] * inverse[s]); }, &edgeStable);
    phase2Moves(edgeReps, urToDfMove, true, edgeRawToSym, edgeSymMove);
    edgeSymPrune.resize(edgeReps.size() * kSlicePermCount);
    for (size_t k = 0; k < edgeReps.size(); ++k) {
        const int raw = edgeReps[k];
        for (int sl = 0; sl < kSlicePermCount; ++sl)
            edgeSymPrune[k * kSlicePermCount + sl] =
                edgePrune[pruneIndex(raw >> 1, sl, (raw & 1) ^ sliceParity[sl])];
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
                combMove[comb][slot] =
                    static_cast<uint8_t>(cornerComb(c * CubieCube::move(kPhase2Moves[slot])));
            for (int s = 0; s < kSymCount; ++s)
                combConj[comb][s] = static_cast<uint8_t>(cornerComb(inverse[s] * c * syms[s]));
        }
    }
    // Next corner places seen through the symmetry of the edge class reached.
    std::vector<std::array<uint8_t, kSymCount>> combNext(kCombs * kPhase2Count);
    for (int comb = 0; comb < kCombs; ++comb)
        for (int slot = 0; slot < kPhase2Count; ++slot)
            for (int s = 0; s < kSymCount; ++s)
                combNext[comb * kPhase2Count + slot][s] = combConj[combMove[comb][slot]][s];
    // Each depth is a set of corner places per edge class (140 bits); a move sends all of a class's
    // set into one class under one symmetry, so each step is a lookup and a bit.
    const size_t classes = edgeReps.size();
    constexpr int kWords = (kCombs + 63) / 64;
    edgeCombPrune.assign(classes * kCombs, 0xFF);
    std::vector<uint64_t> visited(classes * kWords), frontier(classes * kWords), reached(classes * kWords);
    auto forEachBit = [](const uint64_t* row, auto&& f) {
        for (int w = 0; w < kWords; ++w)
            for (uint64_t bits = row[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + __builtin_ctzll(bits));
    };
    // States that a symmetry of the class's representative makes equal get their distance together.
    auto close = [&](size_t k, uint64_t* row, const uint64_t* from) {
        if (edgeStable[k] == 1)
            return;
        forEachBit(from, [&](int comb) {
            if (!(row[comb / 64] >> (comb % 64) & 1))
                return;
            for (int u = 1; u < kSymCount; ++u)
                if (edgeStable[k] >> u & 1) {
                    const int c = combConj[comb][u];
                    row[c / 64] |= uint64_t{1} << (c % 64);
                }
        });
    };
    const int solvedComb = cornerComb(CubieCube{});
    frontier[solvedComb / 64] = uint64_t{1} << (solvedComb % 64);
    close(0, frontier.data(), frontier.data());
    for (int depth = 0;; ++depth) {
        bool any = false;
        for (size_t k = 0; k < classes; ++k) {
            uint64_t* row = frontier.data() + k * kWords;
            for (int w = 0; w < kWords; ++w) {
                any |= row[w] != 0;
                visited[k * kWords + w] |= row[w];
            }
            forEachBit(row,
                       [&](int comb) { edgeCombPrune[k * kCombs + comb] = static_cast<uint8_t>(depth); });
        }
        if (!any)
            break;
        std::fill(reached.begin(), reached.end(), 0);
        for (size_t k = 0; k < classes; ++k) {
            const uint16_t* row = edgeSymMove.data() + k * kPhase2Count;
            forEachBit(frontier.data() + k * kWords, [&](int comb) {
                const auto* next = &combNext[comb * kPhase2Count];
                for (int slot = 0; slot < kPhase2Count; ++slot) {
                    const int comb2 = next[slot][row[slot] & 15];
                    reached[(row[slot] >> 4) * kWords + comb2 / 64] |= uint64_t{1} << (comb2 % 64);
                }
            });
        }
        for (size_t k = 0; k < classes; ++k) {
            uint64_t* row = frontier.data() + k * kWords;
            for (int w = 0; w < kWords; ++w)
                row[w] = reached[k * kWords + w] & ~visited[k * kWords + w];
            close(k, row, reached.data() + k * kWords);
        }
    }
    for (uint8_t& d : edgeCombPrune)
        if (d == 0xFF)
            d = 0; // unreachable; 0 never prunes

    corners.join();
}

Search::Search(const Tables& tables, SearchOptions options) : options_(options) {
    options_.directions = std::clamp(options_.directions, 1, 6);
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(options_.threads > 0 ? options_.threads : hardware, 1,
                                   std::min(hardware, kMaxSearchThreads));
    derived_ = std::make_unique<const Derived>(tables);
    job_ = std::make_unique<Job>();
    for (int i = 0; i < threads; ++i)
        workers_.push_back(std::make_unique<Worker>(*derived_, *this));
    for (size_t i = 1; i < workers_.size(); ++i)
        helpers_.emplace_back([this, i] { helperLoop(i); });
}

Search::~Search() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    helpers_.clear(); // joins
}

void Search::helperLoop(size_t index) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_)
                return;
            seen = generation_;
        }
        workers_[index]->run(*job_);
        const std::lock_guard lock(mutex_);
        if (--busy_ == 0)
            idle_.notify_all();
    }
}

std::string Search::solution(std::string_view facelets, int maxDepth, long timeOut, bool useSeparator,
                             std::string& info) {
    const auto startTime = std::chrono::steady_clock::now();
    stats_ = {};
    info.clear();
    Job& job = *job_;
    if (!helpers_.empty()) {
        // Helpers of the last solve may still be on their way out of it.
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return busy_ == 0; });
    }
    auto finish = [&](std::string answer) {
        stats_.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime).count();
        return answer;
    };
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
    job.maxDepth = std::min(maxDepth, kMaxSearchDepth);
    // The clamp keeps the multiplication far from overflow; 2^40 ms is decades.
    const long long limitMs = std::clamp<long long>(timeOut, 0, 1ll << 30) * 1024;
    const bool capFirst = options_.wallClockCap.count() < limitMs;
    job.deadline = startTime + (capFirst ? std::chrono::milliseconds(options_.wallClockCap)
                                         : std::chrono::milliseconds(limitMs));
    job.bound = job.maxDepth;
    job.best.clear();
    job.bestPhase1 = 0;
    job.bestView = -1;
    job.nextTask = 0;
    job.over = false;
    job.timedOut = false;
    job.nodes = 0;

    // The six views: the cube, turned onto the R-L and F-B axes, and the inverses of the three.
    CubieCube seen[6];
    job.startCount = 0;
    std::string view(facelets);
    for (int turn = 0; turn < 3 && job.startCount < options_.directions; ++turn) {
        CubieCube turned;
        (void)fromFacelets(view, turned);
        for (int inv = 0; inv < 2 && job.startCount < options_.directions; ++inv) {
            const CubieCube c = inv ? turned.inverse() : turned;
            // A symmetric cube gives the same view more than once; searching it again finds nothing new.
            if (std::find(seen, seen + job.startCount, c) != seen + job.startCount)
                continue;
            seen[job.startCount] = c;
            const int frToBr = c.frToBr();
            job.starts[job.startCount++] = {static_cast<uint16_t>(c.twist()),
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
    job.taskCount = (job.bound + 1) * job.startCount * kMoveCount;

    if (workers_.size() > 1) {
        {
            const std::lock_guard lock(mutex_);
            ++generation_;
            busy_ = helpers_.size();
        }
        wake_.notify_all();
    }
    workers_[0]->run(job);
    if (!helpers_.empty()) {
        // Once the job is over the answer is known: the helpers stop within a few hundred nodes, and
        // the next solve waits for that rather than this one.
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return busy_ == 0 || job.over; });
    }
    stats_.nodes = job.nodes;
    std::vector<int> best;
    int bestPhase1 = 0;
    {
        const std::lock_guard lock(job.answerMutex);
        best = job.best;
        bestPhase1 = job.bestPhase1;
        stats_.view = best.empty() ? -1 : job.bestView;
    }

    stats_.capped = job.timedOut && best.empty();
    if (!best.empty()) {
        stats_.length = static_cast<int>(best.size());
        std::string answer;
        for (size_t i = 0; i < best.size(); ++i) {
            if (useSeparator && static_cast<int>(i) == bestPhase1)
                answer += ". ";
            answer += moveToken(best[i]);
            answer += ' ';
        }
        return finish(answer);
    }
    if (job.timedOut) {
        info = capFirst ? "wall-clock cap of " + std::to_string(options_.wallClockCap.count()) + " ms passed"
                        : "time limit of " + std::to_string(timeOut) + " x 1024 ms passed";
        return finish("Error 8");
    }
    info = "no solution of at most " + std::to_string(job.maxDepth) + " moves";
    return finish("Error 7");
}

void Search::Worker::run(Job& job) {
    job_ = &job;
    stop_ = false;
    nodes_ = 0;
    while (!job.over.load(std::memory_order_relaxed)) {
        const int task = job.nextTask.fetch_add(1, std::memory_order_relaxed);
        if (task >= job.taskCount)
            break;
        runTask(task);
    }
    job.nodes += nodes_;
}

void Search::Worker::runTask(int task) {
    const Job& job = *job_;
    const int depth1 = task / (job.startCount * kMoveCount);
    const int first = task % kMoveCount;
    const Start& s = job.starts[task / kMoveCount % job.startCount];
    twistDist_[0] = d_.twistPrune[s.slice * kTwistCount + s.twist];
    flipDist_[0] = d_.flipPrune[s.slice * kFlipCount + s.flip];
    if (std::max(twistDist_[0], flipDist_[0]) > depth1)
        return;
    start_ = &s;
    twist_[0] = s.twist;
    flip_[0] = s.flip;
    slice_[0] = s.slice;
    frToBr_[0] = s.frToBr;
    urfToDlf_[0] = s.urfToDlf;
    urToUl_[0] = s.urToUl;
    ubToDf_[0] = s.ubToDf;
    parity_[0] = s.parity;
    cornersValid_ = edgesValid_ = 0;
    if (depth1 == 0) {
        if (first == 0)
            (void)phase1Leaf(0);
        return;
    }
    const MoveList& all = (depth1 == 1 ? kPhase1Last : kPhase1After)[kNoMove];
    if (first >= all.count)
        return;
    MoveList one;
    one.count = 1;
    one.moves[0] = all.moves[first];
    (void)phase1(0, depth1, one);
}

bool Search::Worker::countNode() {
    ++nodes_;
    if ((nodes_ & 255) != 0)
        return stop_;
    if (job_->over.load(std::memory_order_relaxed)) {
        stop_ = true;
    } else if ((nodes_ % kClockEvery) == 0 && std::chrono::steady_clock::now() > job_->deadline) {
        stop_ = true;
        job_->timedOut = true;
        endJob();
    }
    return stop_;
}

void Search::Worker::endJob() {
    job_->over = true;
    // Under the lock, so a caller between testing the job and going to sleep cannot miss it.
    { const std::lock_guard lock(owner_.mutex_); }
    owner_.idle_.notify_all();
}

// list: the moves to try from place n, already cut by the move-order rules (kPhase1Last when one
// move is left).
bool Search::Worker::phase1(int n, int depthLeft, const MoveList& list) {
    const uint16_t* twistRow = d_.twistMove + size_t(twist_[n]) * kMoveCount;
    const uint16_t* flipRow = d_.flipMove + size_t(flip_[n]) * kMoveCount;
    const uint16_t* sliceRow = d_.sliceMove.data() + size_t(slice_[n]) * kMoveCount;
    if (depthLeft == 1) {
        // Phase 1 ends only where all three coordinates are 0, which needs no table lookup.
        for (int i = 0; i < list.count; ++i) {
            const int m = list.moves[i];
            if ((twistRow[m] | flipRow[m] | sliceRow[m]) != 0)
                continue;
            moves_[n] = m;
            cornersValid_ = std::min(cornersValid_, n);
            edgesValid_ = std::min(edgesValid_, n);
            twist_[n + 1] = flip_[n + 1] = slice_[n + 1] = 0;
            if (countNode() || phase1Leaf(n + 1))
                return true;
        }
        return false;
    }
    // All children's bounds are fetched before any is tested, so their cache misses overlap instead
    // of waiting one after another; the children that pass are then searched in the same order.
    uint32_t twistAt[kMoveCount], flipAt[kMoveCount];
    for (int i = 0; i < list.count; ++i) {
        const int m = list.moves[i];
        twistAt[i] = uint32_t(sliceRow[m]) * kTwistCount + twistRow[m];
        flipAt[i] = uint32_t(sliceRow[m]) * kFlipCount + flipRow[m];
        __builtin_prefetch(d_.twistPrune3.data() + (twistAt[i] >> 2));
        __builtin_prefetch(d_.flipPrune3.data() + (flipAt[i] >> 2));
    }
    const int twistBase = twistDist_[n] - 1, flipBase = flipDist_[n] - 1;
    const uint8_t* twistStep = kStep[twistDist_[n] % 3];
    const uint8_t* flipStep = kStep[flipDist_[n] % 3];
    int8_t pass[kMoveCount];
    uint8_t passTwist[kMoveCount], passFlip[kMoveCount];
    int passCount = 0;
    for (int i = 0; i < list.count; ++i) {
        const int dt = twistBase + twistStep[twoBitsAt(d_.twistPrune3.data(), twistAt[i])];
        const int df = flipBase + flipStep[twoBitsAt(d_.flipPrune3.data(), flipAt[i])];
        if (std::max(dt, df) >= depthLeft)
            continue;
        const int m = list.moves[i];
        if (depthLeft <= 8 && d_.twistFlipAtLeast(twistRow[m], flipRow[m]) >= depthLeft)
            continue;
        pass[passCount] = list.moves[i];
        passTwist[passCount] = static_cast<uint8_t>(dt);
        passFlip[passCount++] = static_cast<uint8_t>(df);
    }
    const auto& next = depthLeft == 2 ? kPhase1Last : kPhase1After;
    for (int i = 0; i < passCount; ++i) {
        const int m = pass[i];
        twistDist_[n + 1] = passTwist[i];
        flipDist_[n + 1] = passFlip[i];
        moves_[n] = m;
        cornersValid_ = std::min(cornersValid_, n);
        edgesValid_ = std::min(edgesValid_, n);
        twist_[n + 1] = twistRow[m];
        flip_[n + 1] = flipRow[m];
        slice_[n + 1] = sliceRow[m];
        if (countNode() || phase1(n + 1, depthLeft - 1, next[m]))
            return true;
    }
    return false;
}

bool Search::Worker::phase1Leaf(int n) {
    const int bound = job_->bound;
    if (bound - n < 0)
        return true;
    const int budget = job_->maxDepth >= kGodsNumber ? std::min(bound - n, kPhase2Cap) : bound - n;
    // Unsigned counters keep a false -Warray-bounds away; n never exceeds kMaxSearchDepth.
    for (unsigned k = static_cast<unsigned>(cornersValid_); k < static_cast<unsigned>(n); ++k) {
        const int m = moves_[k];
        urfToDlf_[k + 1] = d_.urfToDlfMove[urfToDlf_[k] * kMoveCount + m];
        frToBr_[k + 1] = d_.frToBrMove[frToBr_[k] * kMoveCount + m];
        parity_[k + 1] = static_cast<uint8_t>(parity_[k] ^ parityChange(m));
    }
    cornersValid_ = n;
    const uint16_t corners = urfToDlf_[n];
    const uint8_t slice = static_cast<uint8_t>(frToBr_[n]), parity = parity_[n];
    const int hc = d_.cornerPrune[pruneIndex(corners, slice, parity)];
    if (hc > budget)
        return false;
    for (unsigned k = static_cast<unsigned>(edgesValid_); k < static_cast<unsigned>(n); ++k) {
        const int m = moves_[k];
        urToUl_[k + 1] = d_.urToUlMove[urToUl_[k] * kMoveCount + m];
        ubToDf_[k + 1] = d_.ubToDfMove[ubToDf_[k] * kMoveCount + m];
    }
    edgesValid_ = n;
    const uint16_t edges = d_.merge[urToUl_[n] * kMergeCount + ubToDf_[n]];
    const int he = d_.edgePrune[pruneIndex(edges, slice, parity)];
    if (he > budget)
        return false;
    const uint16_t cornerSym = d_.cornerRawToSym[corners * 2 + parity];
    const uint16_t edgeSym = d_.edgeRawToSym[edges * 2 + (parity ^ d_.sliceParity[slice])];
    const uint8_t comb = d_.cornerRawToComb[corners * 2 + parity];
    const int hb = d_.edgeCombPrune[(edgeSym >> 4) * 140 + d_.combConj[comb][edgeSym & 15]];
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

bool Search::Worker::phase2(int n, int depthLeft, uint16_t corners, uint16_t edges, uint8_t slice,
                            uint8_t comb) {
    if (depthLeft == 0)
        return true;
    const MoveList& list = kPhase2After[n == 0 ? kNoMove : moves_[n - 1]];
    const int cornerSym = corners & 15, edgeSym = edges & 15;
    const uint16_t* cornerRow = d_.cornerSymMove.data() + size_t(corners >> 4) * kPhase2Count;
    const uint16_t* edgeRow = d_.edgeSymMove.data() + size_t(edges >> 4) * kPhase2Count;
    const uint8_t* sliceRow = d_.sliceMove2.data() + size_t(slice) * kPhase2Count;
    const auto& cornerSeen = d_.moveConj[cornerSym];
    const auto& edgeSeen = d_.moveConj[edgeSym];
    if (depthLeft == 1) {
        for (int i = 0; i < list.count; ++i) {
            const int slot = list.moves[i];
            if (sliceRow[slot] != 0 || (cornerRow[cornerSeen[slot]] >> 4) != 0 ||
                (edgeRow[edgeSeen[slot]] >> 4) != 0)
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
        c2 = static_cast<uint16_t>((c2 & ~15) | d_.symMult[cornerSym][c2 & 15]);
        const int hc = d_.cornerSymPrune[(c2 >> 4) * kSlicePermCount + d_.sliceConj[s2][c2 & 15]];
        if (hc >= depthLeft)
            continue;
        uint16_t e2 = edgeRow[edgeSeen[slot]];
        e2 = static_cast<uint16_t>((e2 & ~15) | d_.symMult[edgeSym][e2 & 15]);
        const int he = d_.edgeSymPrune[(e2 >> 4) * kSlicePermCount + d_.sliceConj[s2][e2 & 15]];
        // Both 0 before the last move means a shorter phase 2, which an earlier round already tried.
        if (he >= depthLeft || (hc | he) == 0)
            continue;
        const uint8_t comb2 = d_.combMove[comb][slot];
        if (d_.edgeCombPrune[(e2 >> 4) * 140 + d_.combConj[comb2][e2 & 15]] >= depthLeft)
            continue;
        moves_[n] = kPhase2Moves[slot];
        if (countNode())
            return false;
        if (phase2(n + 1, depthLeft - 1, c2, e2, s2, comb2))
            return true;
        if (stop_)
            return false;
    }
    return false;
}

void Search::Worker::record(int length, int phase1Length) {
    std::vector<int> moves(moves_.begin(), moves_.begin() + length);
    if (start_->inverse) {
        std::reverse(moves.begin(), moves.end());
        for (int& m : moves)
            m = inverseMove(m);
        phase1Length = length - phase1Length;
    }
    const auto& back = backFaces()[start_->turn];
    for (int& m : moves)
        m = back[moveFace(m)] * 3 + m % 3;
    {
        const std::lock_guard lock(job_->answerMutex);
        if (job_->best.empty()) { // another worker may have been a moment faster
            job_->best = std::move(moves);
            job_->bestPhase1 = phase1Length;
            job_->bestView = start_->turn * 2 + (start_->inverse ? 1 : 0);
        }
    }
    endJob();
}

std::string solution(std::string_view facelets, int maxDepth, long timeOut, bool useSeparator,
                     std::string& info) {
    thread_local Search search(Tables::shared());
    return search.solution(facelets, maxDepth, timeOut, useSeparator, info);
}

} // namespace twophase
