/*
 * Reads the stored maze size, scores a run and keeps the best three scores in Prefs, which is read
 * afresh on each call.
 */
#include "games/maze/Util.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "games/maze/MazeLayout.h"
#include "shell/PrefKeys.h"

#include <algorithm>
#include <cmath>

namespace games::maze {

int storedMazeSize(const char* key) {
    const int stored = zen::Prefs::current().getInt(key);
    const int size = mazeDimension(stored);
    if (stored > kMaxMazeDimension)
        ZEN_LOG_WARN("maze", "stored '%s' is %d, above the largest maze; using %d (sizes run %d..%d)", key,
                     stored, size, kMinMazeDimension, kMaxMazeDimension);
    return size;
}

// The negated test also sends a NaN duration to 0.
int mazeScore(double seconds, int rows, int columns) {
    // A zero or negative duration would divide by zero or give a negative score.
    if (!(seconds > 0.0))
        return 0;
    // A 10 x 10 maze in 30 seconds gives 333.83, floored to 333.
    const double raw = static_cast<double>(rows) * columns / seconds * 100.0 + 0.5;
    // Capped before the cast, because converting a double beyond int's range is undefined.
    return raw >= 2147483647.0 ? 2147483647 : static_cast<int>(std::floor(raw));
}

std::array<int, 3> loadScoreTable() {
    auto& prefs = zen::Prefs::current();
    return {prefs.getInt(shell::keys::s1), prefs.getInt(shell::keys::s2), prefs.getInt(shell::keys::s3)};
}

void addToScoreTable(int score) {
    const auto table = loadScoreTable();
    // With 50, 30, 20 stored, a 40 leaves 50, 40, 30 and the 20 drops into the fourth slot, which
    // is not stored. Equal scores each keep a place.
    Util::scores = {table[0], table[1], table[2], score};
    std::sort(Util::scores.begin(), Util::scores.end());
    std::reverse(Util::scores.begin(), Util::scores.end());
    auto& prefs = zen::Prefs::current();
    prefs.setInt(shell::keys::s1, Util::scores[0]);
    prefs.setInt(shell::keys::s2, Util::scores[1]);
    prefs.setInt(shell::keys::s3, Util::scores[2]);
}

std::string scoreTableText() {
    const auto t = loadScoreTable();
    return "1. " + std::to_string(t[0]) + "\n2. " + std::to_string(t[1]) + "\n3. " + std::to_string(t[2]);
}

} // namespace games::maze
