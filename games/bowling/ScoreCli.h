// The bowling-score tool: scores whole games given as pin counts, one game per line.
#pragma once

#include "engine/core/Result.h"

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

namespace games::bowling {

using FrameTotals = std::array<int, 10>;

// The ten running totals of one complete game, its balls' pin counts separated by white space;
// an Error names the ball and frame at fault, or says where an unfinished game stopped.
[[nodiscard]] zen::Result<FrameTotals> scoreGame(std::string_view line);

// "30,60,...,300"
[[nodiscard]] std::string formatTotals(const FrameTotals& totals);

// Reads games from `in` and writes one line each to `out`: the totals, or "Error: line N: ..."
// for a game that is invalid or unfinished. Blank lines are no game and are skipped. Returns the
// exit status: 0, or 1 when the input could not be read (said on `err`).
[[nodiscard]] int runScoreCli(std::istream& in, std::ostream& out, std::ostream& err);

} // namespace games::bowling
