/*
 * Derives how face turns move the 54 facelets from geometry instead of hand-written tables. A
 * facelet index becomes a position and an outward normal, the vectors are rotated, and the result
 * is turned back into an index. The resulting permutations are built once and reused. Move text is
 * parsed into numbers, face * 3 + turns - 1, and applied by repeating clockwise quarter turns.
 */
#include "libs/twophase/Facelets.h"

namespace twophase {
namespace {

struct Vec {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vec&) const = default;
};

[[nodiscard]] Vec add(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[nodiscard]] Vec scale(Vec a, int s) {
    return {a.x * s, a.y * s, a.z * s};
}
[[nodiscard]] int dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
[[nodiscard]] Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A clockwise quarter turn seen from the tip of `axis`: -90 degrees about it, x right, y up, z front.
[[nodiscard]] Vec turnClockwise(Vec v, Vec axis) {
    // The rotation formula with cosine 0 and sine -1 keeps the part along the axis. Turning about
    // U = (0, 1, 0) takes the front (0, 0, 1) to (-1, 0, 0), the left side.
    return add(scale(cross(axis, v), -1), scale(axis, dot(axis, v)));
}

struct FaceFrame {
    Vec normal, right, down; // right and down as the face is drawn in the usual net
};

// U is seen from above with B at the top, D from below with F at the top, the side faces with U on top.
constexpr FaceFrame kFrames[6] = {
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
};

// Stickers of one corner or edge share a position, so the normal is needed to tell them apart.
struct Sticker {
    Vec position, normal;
};

[[nodiscard]] Sticker stickerOf(int index) {
    const FaceFrame& f = kFrames[index / 9];
    const int row = index % 9 / 3, column = index % 3;
    // Row and column run 0..2 and are centred to -1..1. Index 8 is row 2, column 2 of U and gives
    // (1, 1, 1), the same position as index 9 on R.
    return {add(f.normal, add(scale(f.right, column - 1), scale(f.down, row - 1))), f.normal};
}

[[nodiscard]] int faceOfNormal(Vec normal) {
    for (int face = 0; face < 6; ++face)
        if (kFrames[face].normal == normal)
            return face;
    return -1;
}

// Inverse of stickerOf: the dot products recover the centred row and column. The normal must be
// one of the six face directions, which quarter turns and axisTurn preserve; otherwise the face
// would be -1 and the frame lookup out of range.
[[nodiscard]] int indexOf(const Sticker& s) {
    const int face = faceOfNormal(s.normal);
    const FaceFrame& f = kFrames[face];
    return face * 9 + (dot(s.position, f.down) + 1) * 3 + dot(s.position, f.right) + 1;
}

// source[j] = the facelet whose sticker a clockwise quarter turn of `face` carries to facelet j.
[[nodiscard]] std::array<int, kFaceletCount> quarterTurnSource(int face) {
    std::array<int, kFaceletCount> source{};
    const Vec axis = kFrames[face].normal;
    for (int i = 0; i < kFaceletCount; ++i) {
        Sticker s = stickerOf(i);
        // Picks the whole layer, side stickers included. The others map to themselves, so `source`
        // is filled completely.
        if (dot(s.position, axis) == 1)
            s = {turnClockwise(s.position, axis), turnClockwise(s.normal, axis)};
        source[indexOf(s)] = i;
    }
    return source;
}

const std::array<std::array<int, kFaceletCount>, 6>& quarterTurns() {
    static const auto turns = [] {
        std::array<std::array<int, kFaceletCount>, 6> t{};
        for (int face = 0; face < 6; ++face)
            t[face] = quarterTurnSource(face);
        return t;
    }();
    return turns;
}

// The corner-axis turn permutes the axes x -> y -> z -> x.
[[nodiscard]] Vec axisTurn(Vec v) {
    return {v.z, v.x, v.y};
}

} // namespace

std::string moveToken(int move) {
    std::string token(1, kFaceLetters[moveFace(move)]);
    if (moveTurns(move) == 2)
        token += '2';
    else if (moveTurns(move) == 3)
        token += '\'';
    return token;
}

// Each move is followed by a space, the last one too; no moves give an empty string. parseMoves
// skips spaces and so reads this back.
std::string formatMoves(const std::vector<int>& moves) {
    std::string text;
    for (int m : moves) {
        text += moveToken(m);
        text += ' ';
    }
    return text;
}

// One bad token rejects the whole text, while empty text is a valid list of no moves.
std::optional<std::vector<int>> parseMoves(std::string_view text) {
    std::vector<int> moves;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view token = text.substr(i, end - i);
        const size_t face = kFaceLetters.find(token[0]);
        if (face == std::string_view::npos || token.size() > 2)
            return std::nullopt;
        int turns = 1;
        if (token.size() == 2) {
            if (token[1] == '2')
                turns = 2;
            else if (token[1] == '\'')
                turns = 3;
            else
                return std::nullopt;
        }
        // For R' the face is 1 and turns is 3, giving 1 * 3 + 3 - 1 = 5.
        moves.push_back(static_cast<int>(face) * 3 + turns - 1);
        i = end;
    }
    return moves;
}

void applyMove(std::string& facelets, int move) {
    const auto& source = quarterTurns()[moveFace(move)];
    for (int t = 0; t < moveTurns(move); ++t) {
        // The copy is needed because the letters move in cycles, and writing in place would
        // overwrite some before they are read. The string must hold all 54 letters; applyMoves
        // checks that, this function does not.
        const std::string before = facelets;
        for (int j = 0; j < kFaceletCount; ++j)
            facelets[j] = before[source[j]];
    }
}

std::optional<std::string> applyMoves(std::string_view facelets, std::string_view moveText) {
    const auto moves = parseMoves(moveText);
    if (!moves || facelets.size() != kFaceletCount)
        return std::nullopt;
    std::string state(facelets);
    for (int m : *moves)
        applyMove(state, m);
    return state;
}

// Uses the same direction as the quarter-turn tables: entry j names the facelet that moves to j.
// Here the whole cube turns, so centres move as well.
const std::array<int, kFaceletCount>& axisTurnSource() {
    static const auto source = [] {
        std::array<int, kFaceletCount> s{};
        for (int i = 0; i < kFaceletCount; ++i) {
            const Sticker st = stickerOf(i);
            s[indexOf({axisTurn(st.position), axisTurn(st.normal)})] = i;
        }
        return s;
    }();
    return source;
}

// U goes to F, F to R and R to U, so face 0 gives 2.
int axisTurnFace(int face) {
    return faceOfNormal(axisTurn(kFrames[face].normal));
}

} // namespace twophase
