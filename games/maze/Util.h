// The maze game's shared state across its scenes (menu, play, result), and the score and its table.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string>

namespace games::maze {

struct Util {
    static inline bool helpView = false;
    static inline double startingTime = 0.0, endingTime = 0.0; // game time
    static inline std::array<int, 4> scores{};
    // A finished run waiting for the result scene to record it; cleared once it is recorded.
    static inline bool win = false;
    static inline int type = 1;
    static inline int menuScene = 1, gameScecne = 2, gameOverScene = 3;
    // The grid the score counts: the size of the maze actually built (the builder writes it).
    static inline int row = 3, column = 3;
    static inline int rowColumnHeightWidth = 4;
    static inline const char* gameSceneName = "Game";
    static inline zen::vec3 wallOffset{0.f, -0.1f, 0.f};
    static inline bool reverse = false;
    static inline zen::vec3 initialCameraPosition{0.f}, lastFloorPosition{0.f};
};

// A stored grid dimension ("rowCount" or "colCount") held to the sizes the sliders offer; a value
// above the largest is logged, since only a hand-edited or foreign store holds one.
[[nodiscard]] int storedMazeSize(const char* key);

// round-half-up(rows x columns / seconds x 100); a run of no measurable length scores 0.
[[nodiscard]] int mazeScore(double seconds, int rows, int columns);

// Reloads "s1".."s3", puts `score` in the fourth slot, keeps the best three (highest first) and
// writes them back.
void addToScoreTable(int score);
[[nodiscard]] std::array<int, 3> loadScoreTable();
// "1. s1\n2. s2\n3. s3" from the store.
[[nodiscard]] std::string scoreTableText();

} // namespace games::maze
