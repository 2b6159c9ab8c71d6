// The cube scene's pure rules: move tokens, the shuffle length text, and naming a read by its centres.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games::cube {

// The 18 tokens in the order the shuffle draws from.
inline constexpr std::array<std::string_view, 18> kAllMoves = {
    "U", "D", "L", "R", "F", "B", "U2", "D2", "L2", "R2", "F2", "B2", "U'", "D'", "L'", "R'", "F'", "B'"};

inline constexpr int kMinShuffle = 10;   // 10 is ignored silently, below it is an error
inline constexpr int kMaxShuffle = 1000; // longer shuffles would lock the cube for many minutes
inline constexpr std::string_view kInputError = "Error: Input Valid Data";

struct LayerTurn {
    char face;   // U R F D L B
    float angle; // degrees about the axis from the face centre toward the cube centre
};

// The layer and angle of a token; empty for anything outside the 18.
[[nodiscard]] std::optional<LayerTurn> parseMove(std::string_view token);

// A whole integer with an optional sign and surrounding spaces; anything else (or out of range) is 0.
[[nodiscard]] int parseShuffleLength(std::string_view text);

enum class ShuffleCheck { Invalid, Ignore, Accept };
// What the shuffle does with this text, and the length when it is accepted.
[[nodiscard]] ShuffleCheck checkShuffleText(std::string_view text, int& length);

// Splits an answer at spaces, dropping empty pieces.
[[nodiscard]] std::vector<std::string> splitMoves(std::string_view answer);

// The letters of a read named by the face whose centre now shows each colour, so a cube turned as a
// whole reads as the same cube in its new pose. Returned unchanged unless it is 54 letters with six
// distinct centre letters from U R F D L B.
[[nodiscard]] std::string nameByCentres(std::string_view facelets);

} // namespace games::cube
