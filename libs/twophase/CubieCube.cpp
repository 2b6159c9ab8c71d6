/*
 * Converts between the 54-letter picture of a cube and its pieces, and between pieces and the
 * integer coordinates used as table indices. Reading a string matches the letters at each place
 * against the colours of the real pieces, then verify() decides whether turns can reach the
 * result. The coordinate getters and setters are inverse pairs built on two shared ranking
 * templates for permutations, and on base-3 and base-2 numbers for twists and flips. The
 * twelve-edge setters each rewrite a whole array, so two coordinates of the same array cannot be
 * set one after the other.
 */
#include "libs/twophase/CubieCube.h"

#include "libs/twophase/Facelets.h"

#include <algorithm>

namespace twophase {
namespace {

// Facelet indices of each corner and edge place, starting with its U or D facelet (or F/B for the
// middle-layer edges); orientation 0 means that facelet shows the piece's U/D (F/B) colour.
constexpr int kCornerFacelet[8][3] = {{8, 9, 20},   {6, 18, 38},  {0, 36, 47},  {2, 45, 11},
                                      {29, 26, 15}, {27, 44, 24}, {33, 53, 42}, {35, 17, 51}};
// Row i here and row i of the colour table describe the same place, in the same facelet order.
// Edge 8 has facelets 23 and 12, on faces F and R, and colours {2, 1}. Changing one table without
// the other breaks both reading and writing.
constexpr int kEdgeFacelet[12][2] = {{5, 10},  {7, 19},  {3, 37},  {1, 46},  {32, 16}, {28, 25},
                                     {30, 43}, {34, 52}, {23, 12}, {21, 41}, {50, 39}, {48, 14}};
// Colours as face indices U0 R1 F2 D3 L4 B5, in the facelet order above.
constexpr int kCornerColor[8][3] = {{0, 1, 2}, {0, 2, 4}, {0, 4, 5}, {0, 5, 1},
                                    {3, 2, 1}, {3, 4, 2}, {3, 5, 4}, {3, 1, 5}};
constexpr int kEdgeColor[12][2] = {{0, 1}, {0, 2}, {0, 4}, {0, 5}, {3, 1}, {3, 2},
                                   {3, 4}, {3, 5}, {2, 1}, {2, 4}, {5, 4}, {5, 1}};

// Pascal's triangle, worked out at compile time. Entries with k > n stay 0, and the ranking below
// relies on that: a piece found at a place s smaller than its running number adds nothing.
constexpr auto kBinomial = [] {
    std::array<std::array<int, 13>, 13> c{};
    for (int n = 0; n < 13; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}();

// Goes up to 6! because the largest group of pieces ranked here has six members.
constexpr int kFactorial[7] = {1, 1, 2, 6, 24, 120, 720};

// Places and order of the `count` pieces first..first+count-1 of a permutation, as one number:
// (rank of the set of places) * count! + (rank of their order). The places are ranked from the end of
// the array when `fromEnd`, so that the solved cube has coordinate 0 either way, and sets of places
// near the ranking start get small numbers (what lets phase 2 use the short tables).
template <size_t N> int piecesCoord(const std::array<uint8_t, N>& perm, int first, int count, bool fromEnd) {
    // The k-th place found, counted from 1, adds C(s, k). Three pieces at places 0, 1, 2 give 0 +
    // 0 + 0 = 0; at places 9, 10, 11 of twelve they give 9 + 45 + 165 = 219, the last of the 220
    // sets.
    int setRank = 0, found = 0;
    for (int s = 0; s < static_cast<int>(N); ++s) {
        const int piece = perm[fromEnd ? N - 1 - s : s];
        if (piece >= first && piece < first + count)
            setRank += kBinomial[s][++found];
    }
    // The order is read from the front even when the places are ranked from the end;
    // setPiecesCoord fills it in the same direction.
    int order[6] = {}, k = 0;
    for (size_t place = 0; place < N; ++place)
        if (perm[place] >= first && perm[place] < first + count)
            order[k++] = perm[place] - first;
    // Each step counts the later pieces that are smaller and appends that as a digit whose base
    // shrinks by one. The order {1, 0, 2} has digits 1, 0, 0 and gives (1 * 2 + 0) * 1 + 0 = 2,
    // while {2, 1, 0} gives 5, the highest for three.
    int orderRank = 0;
    for (int i = 0; i < count; ++i) {
        int less = 0;
        for (int j = i + 1; j < count; ++j)
            less += order[j] < order[i];
        orderRank = orderRank * (count - i) + less;
    }
    return setRank * kFactorial[count] + orderRank;
}

// Inverse of piecesCoord; the places it leaves get the other pieces in increasing order.
template <size_t N>
void setPiecesCoord(std::array<uint8_t, N>& perm, int first, int count, bool fromEnd, int coord) {
    int setRank = coord / kFactorial[count];
    int orderRank = coord % kFactorial[count];
    bool chosen[N] = {};
    // Undoes the sum of binomials greedily, largest k first, taking the highest place whose C(s,
    // x) still fits. For rank 219 of three in twelve: 165 at place 11 leaves 54, 45 at place 10
    // leaves 9, and 9 at place 9 leaves 0. Starting at x - 1, where the binomial is 0, means there
    // is always a valid choice.
    for (int x = count; x >= 1; --x) {
        int s = x - 1;
        while (s + 1 < static_cast<int>(N) && kBinomial[s + 1][x] <= setRank)
            ++s;
        setRank -= kBinomial[s][x];
        chosen[fromEnd ? N - 1 - s : s] = true;
    }
    // The digits come off last first, since the final one has base 1. Rank 5 of three gives 0,
    // then 1, then 2, so less = {2, 1, 0}.
    int less[6] = {};
    for (int i = count - 1; i >= 0; --i) {
        less[i] = orderRank % (count - i);
        orderRank /= count - i;
    }
    int available[6] = {0, 1, 2, 3, 4, 5};
    int left = count;
    int order[6] = {};
    // Digit less[i] picks the piece with that many smaller unused ones; the copy then closes the
    // gap so that the remaining pieces stay sorted.
    for (int i = 0; i < count; ++i) {
        order[i] = available[less[i]];
        std::copy(available + less[i] + 1, available + left, available + less[i]);
        --left;
    }
    int others[N] = {}, otherCount = 0;
    for (int piece = 0; piece < static_cast<int>(N); ++piece)
        if (piece < first || piece >= first + count)
            others[otherCount++] = piece;
    int next = 0, nextOther = 0;
    for (size_t place = 0; place < N; ++place)
        perm[place] = static_cast<uint8_t>(chosen[place] ? first + order[next++] : others[nextOther++]);
}

// An odd number of inversions means the permutation takes an odd number of swaps to sort.
template <size_t N> int permutationParity(const std::array<uint8_t, N>& perm) {
    int inversions = 0;
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            inversions += perm[j] < perm[i];
    return inversions & 1;
}

int letterColor(char c) {
    const size_t face = kFaceLetters.find(c);
    return face == std::string_view::npos ? -1 : static_cast<int>(face);
}

} // namespace

// A piece at place i afterwards was at place next.cp[i] before, so its old twist is fetched from
// there and the new one added. Twists wrap at 3 (2 + 2 gives 1) and flips at 2. The product
// depends on the order of its operands.
CubieCube CubieCube::operator*(const CubieCube& next) const {
    CubieCube r;
    for (int i = 0; i < 8; ++i) {
        r.cp[i] = cp[next.cp[i]];
        r.co[i] = static_cast<uint8_t>((co[next.cp[i]] + next.co[i]) % 3);
    }
    for (int i = 0; i < 12; ++i) {
        r.ep[i] = ep[next.ep[i]];
        r.eo[i] = static_cast<uint8_t>((eo[next.ep[i]] + next.eo[i]) & 1);
    }
    return r;
}

// Place and piece change roles, and the twist is negated modulo 3, so 1 becomes 2 and 0 stays 0. A
// flip is its own inverse and is copied as it is.
CubieCube CubieCube::inverse() const {
    CubieCube r;
    for (int i = 0; i < 8; ++i) {
        r.cp[cp[i]] = static_cast<uint8_t>(i);
        r.co[cp[i]] = static_cast<uint8_t>((3 - co[i]) % 3);
    }
    for (int i = 0; i < 12; ++i) {
        r.ep[ep[i]] = static_cast<uint8_t>(i);
        r.eo[ep[i]] = eo[i];
    }
    return r;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked: `move` must lie in 0..kMoveCount - 1.
const CubieCube& CubieCube::move(int move) {
    // Read off the facelet turns so the two models cannot disagree about what a move does.
    static const auto moves = [] {
        std::array<CubieCube, kMoveCount> m{};
        for (int i = 0; i < kMoveCount; ++i) {
            std::string f(kSolvedFacelets);
            applyMove(f, i);
            (void)fromFacelets(f, m[i]);
        }
        return m;
    }();
    return moves[move];
}

// Colour n of a piece goes to facelet slot n plus its orientation. With piece 0 at place 0 and
// twist 1, its U letter lands on facelet 9, R on 20 and F on 8. Centres keep the letters of the
// solved string.
std::string CubieCube::toFacelets() const {
    std::string f(kSolvedFacelets);
    for (int i = 0; i < 8; ++i)
        for (int n = 0; n < 3; ++n)
            f[kCornerFacelet[i][(n + co[i]) % 3]] = kFaceLetters[kCornerColor[cp[i]][n]];
    for (int i = 0; i < 12; ++i)
        for (int n = 0; n < 2; ++n)
            f[kEdgeFacelet[i][(n + eo[i]) % 2]] = kFaceLetters[kEdgeColor[ep[i]][n]];
    return f;
}

// Reports the first problem found, edges before corners and parity last. The range test comes
// before the counter is indexed, and as there are as many places as pieces, no repeat also means
// none missing.
FaceletError CubieCube::verify() const {
    int edgeSeen[12] = {}, cornerSeen[8] = {};
    int flipSum = 0, twistSum = 0;
    for (int i = 0; i < 12; ++i) {
        if (ep[i] >= 12 || ++edgeSeen[ep[i]] > 1)
            return FaceletError::Edges;
        flipSum += eo[i];
    }
    if (flipSum % 2 != 0)
        return FaceletError::EdgeFlip;
    for (int i = 0; i < 8; ++i) {
        if (cp[i] >= 8 || ++cornerSeen[cp[i]] > 1)
            return FaceletError::Corners;
        twistSum += co[i];
    }
    if (twistSum % 3 != 0)
        return FaceletError::CornerTwist;
    // A quarter turn cycles four corners and four edges, both odd permutations, so turning faces
    // changes the two parities together and they must agree.
    if (edgeParity() != cornerParity())
        return FaceletError::Parity;
    return FaceletError::None;
}

// Seven base-3 digits, the first corner most significant, give 3^7 = 2187 values. The eighth twist
// is left out because the total must be a multiple of 3.
int CubieCube::twist() const {
    int t = 0;
    for (int i = 0; i < 7; ++i)
        t = 3 * t + co[i];
    return t;
}

void CubieCube::setTwist(int twist) {
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        co[i] = static_cast<uint8_t>(twist % 3);
        sum += co[i];
        twist /= 3;
    }
    // The last corner makes the total divisible by 3: a sum of 4 leaves 1, so it gets 2.
    co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
}

// Eleven binary digits give 2048 values; the twelfth flip follows from the even total.
int CubieCube::flip() const {
    int f = 0;
    for (int i = 0; i < 11; ++i)
        f = 2 * f + eo[i];
    return f;
}

void CubieCube::setFlip(int flip) {
    int sum = 0;
    for (int i = 10; i >= 0; --i) {
        eo[i] = static_cast<uint8_t>(flip & 1);
        sum += eo[i];
        flip >>= 1;
    }
    eo[11] = static_cast<uint8_t>(sum & 1);
}

// Ranked from the end because these edges belong in the last four places. There are 495 sets of
// places times 24 orders, 11880 in all, and set rank 0 means all four are in their layer.
int CubieCube::frToBr() const {
    return piecesCoord(ep, 8, 4, true);
}
void CubieCube::setFrToBr(int coord) {
    setPiecesCoord(ep, 8, 4, true, coord);
}
// 28 sets of places times 720 orders make 20160 values.
int CubieCube::urfToDlf() const {
    return piecesCoord(cp, 0, 6, false);
}
void CubieCube::setUrfToDlf(int coord) {
    setPiecesCoord(cp, 0, 6, false, coord);
}
// Across all twelve places this can reach 924 * 720 - 1. It drops below 20160 once the six edges
// lie within the first eight places, where 28 sets remain.
int CubieCube::urToDf() const {
    return piecesCoord(ep, 0, 6, false);
}
void CubieCube::setUrToDf(int coord) {
    setPiecesCoord(ep, 0, 6, false, coord);
}
int CubieCube::urToUl() const {
    return piecesCoord(ep, 0, 3, false);
}
void CubieCube::setUrToUl(int coord) {
    setPiecesCoord(ep, 0, 3, false, coord);
}
// These pieces belong at places 3, 4 and 5, so the solved cube gives (3 + 6 + 10) * 6 = 114 here.
int CubieCube::ubToDf() const {
    return piecesCoord(ep, 3, 3, false);
}
void CubieCube::setUbToDf(int coord) {
    setPiecesCoord(ep, 3, 3, false, coord);
}
int CubieCube::cornerParity() const {
    return permutationParity(cp);
}
int CubieCube::edgeParity() const {
    return permutationParity(ep);
}

// The cube is meaningful only when None is returned: a bad letter, count or centre leaves it
// unchanged, but a later failure leaves it partly filled. `why` is written on failure alone.
FaceletError fromFacelets(std::string_view facelets, CubieCube& cube, std::string* why) {
    auto fail = [&](FaceletError e, std::string text) {
        if (why)
            *why = std::move(text);
        return e;
    };
    int count[6] = {};
    for (char c : facelets) {
        const int color = letterColor(c);
        if (color < 0) {
            const bool printable = c > ' ' && c < 127;
            return fail(FaceletError::Letters,
                        (printable ? "character '" + std::string(1, c) + "'"
                                   : "byte " + std::to_string(static_cast<unsigned char>(c))) +
                            " is not one of U R F D L B");
        }
        ++count[color];
    }
    if (facelets.size() != kFaceletCount)
        return fail(FaceletError::Letters, "expected 54 letters, got " + std::to_string(facelets.size()));
    for (int face = 0; face < 6; ++face)
        if (count[face] != 9)
            return fail(FaceletError::Letters, "expected nine of each letter, got " +
                                                   std::to_string(count[face]) + " " + kFaceLetters[face]);
    // Turns do not move centres, so they fix which way round the cube is held; a string read from
    // another orientation is refused here.
    for (int face = 0; face < 6; ++face)
        if (facelets[face * 9 + 4] != kFaceLetters[face])
            return fail(FaceletError::Edges, std::string("centre of face ") + kFaceLetters[face] + " reads " +
                                                 facelets[face * 9 + 4]);

    cube = CubieCube{};
    for (int i = 0; i < 12; ++i) {
        const int a = letterColor(facelets[kEdgeFacelet[i][0]]),
                  b = letterColor(facelets[kEdgeFacelet[i][1]]);
        int found = -1;
        // Tries both readings of the two letters; the reversed match means the edge is flipped.
        // Two equal letters, or opposite faces such as U and D, match nothing.
        for (int j = 0; j < 12 && found < 0; ++j) {
            if (kEdgeColor[j][0] == a && kEdgeColor[j][1] == b) {
                found = j;
                cube.eo[i] = 0;
            } else if (kEdgeColor[j][0] == b && kEdgeColor[j][1] == a) {
                found = j;
                cube.eo[i] = 1;
            }
        }
        if (found < 0)
            return fail(FaceletError::Edges, "facelets " + std::to_string(kEdgeFacelet[i][0] + 1) + " and " +
                                                 std::to_string(kEdgeFacelet[i][1] + 1) + " (" +
                                                 kFaceLetters[a] + kFaceLetters[b] + ") are not an edge");
        cube.ep[i] = static_cast<uint8_t>(found);
    }
    for (int i = 0; i < 8; ++i) {
        int ori = 0;
        // Finds the slot showing U or D, which is also the twist. If none does, ori ends at 3 and
        // the corner is rejected below.
        while (ori < 3) {
            const int c = letterColor(facelets[kCornerFacelet[i][ori]]);
            if (c == 0 || c == 3)
                break;
            ++ori;
        }
        int found = -1;
        if (ori < 3) {
            // The other two letters are read onward from that slot in the same direction as the
            // colour table, so a mirrored corner such as U F R fails to match.
            const int c1 = letterColor(facelets[kCornerFacelet[i][(ori + 1) % 3]]);
            const int c2 = letterColor(facelets[kCornerFacelet[i][(ori + 2) % 3]]);
            const int c0 = letterColor(facelets[kCornerFacelet[i][ori]]);
            for (int j = 0; j < 8 && found < 0; ++j)
                if (kCornerColor[j][0] == c0 && kCornerColor[j][1] == c1 && kCornerColor[j][2] == c2)
                    found = j;
        }
        if (found < 0) {
            std::string colors;
            for (int n = 0; n < 3; ++n)
                colors += facelets[kCornerFacelet[i][n]];
            return fail(FaceletError::Corners, "facelets " + std::to_string(kCornerFacelet[i][0] + 1) + ", " +
                                                   std::to_string(kCornerFacelet[i][1] + 1) + " and " +
                                                   std::to_string(kCornerFacelet[i][2] + 1) + " (" + colors +
                                                   ") are not a corner");
        }
        cube.cp[i] = static_cast<uint8_t>(found);
        cube.co[i] = static_cast<uint8_t>(ori);
    }
    // The loops above accept each place on its own; repeated pieces and impossible twists, flips
    // or swaps show up only over the whole cube.
    const FaceletError e = cube.verify();
    switch (e) {
    case FaceletError::Edges:
        return fail(e, "an edge appears twice and another is missing");
    case FaceletError::EdgeFlip:
        return fail(e, "one edge has to be flipped");
    case FaceletError::Corners:
        return fail(e, "a corner appears twice and another is missing");
    case FaceletError::CornerTwist:
        return fail(e, "one corner has to be twisted");
    case FaceletError::Parity:
        return fail(e, "two corners or two edges have to be exchanged");
    default:
        return e;
    }
}

} // namespace twophase
