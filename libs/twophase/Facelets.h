#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Facelet strings and face turns: the 54-letter form the cube scene reads, and the move text the solver
// answers with. Independent of the solver's coordinates, so it can check the solver's answers.
namespace twophase {

inline constexpr int kFaceletCount = 54;
inline constexpr int kMoveCount = 18;
inline constexpr std::string_view kFaceLetters = "URFDLB";
inline constexpr std::string_view kSolvedFacelets = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

// Move index = face * 3 + quarter turns - 1, faces in the order U R F D L B: 0 is U, 1 is U2, 2 is U'.
[[nodiscard]] constexpr int moveFace(int move) {
    return move / 3;
}
[[nodiscard]] constexpr int moveTurns(int move) {
    return move % 3 + 1;
}
[[nodiscard]] constexpr int inverseMove(int move) {
    return move - move % 3 + (2 - move % 3);
}

// "R2", "U'", "F" for one move.
[[nodiscard]] std::string moveToken(int move);

// Each move followed by one space, the solver's answer format ("R2 U' F ").
[[nodiscard]] std::string formatMoves(const std::vector<int>& moves);

// Reads move text split at spaces; nullopt when a token is not one of the 18 moves.
[[nodiscard]] std::optional<std::vector<int>> parseMoves(std::string_view text);

// Turns the layers of a 54-letter string in place; any letters are carried along, so this also works
// on strings the solver would reject.
void applyMove(std::string& facelets, int move);

// The facelet string after the moves of `moveText`; nullopt when the text holds a bad token or the
// string is not 54 letters long.
[[nodiscard]] std::optional<std::string> applyMoves(std::string_view facelets, std::string_view moveText);

// Facelet j of the view after a whole-cube quarter of a turn about the URF-DBL corner axis comes from
// facelet source[j]; that turn carries R to U, F to R and U to F. The solver searches along the other
// two axes by solving the turned view.
[[nodiscard]] const std::array<int, kFaceletCount>& axisTurnSource();

// The face a sticker of `face` shows on after that whole-cube turn.
[[nodiscard]] int axisTurnFace(int face);

} // namespace twophase
