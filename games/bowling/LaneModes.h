// LaneModes: the ways the one lane scene can open — the practice lane and each alley's look — and
// the table that maps an alley choice of the bowling menu to its mode.
#pragma once

#include "engine/core/Math.h"

#include <span>

namespace games::bowling {

inline constexpr int kLaneSceneIndex = 8;
inline constexpr int kBowlingMenuIndex = 9;

struct LaneMode {
    int mode;         // what the menu hands the connection manager; never 0 or 1 (splash, main menu)
    const char* name; // shown on the alley button
    bool practice;    // no scoring: the practice controller runs the lane
    zen::vec4 wood;   // lane boards
    zen::vec4 walls;  // kickbacks and masking
    zen::vec4 skyTop, skyBottom;
    zen::vec4 fog;
};

[[nodiscard]] std::span<const LaneMode> laneModes();
// The mode of alley `alley` (0-based as the menu counts); an alley past the list wraps round.
[[nodiscard]] const LaneMode& alleyMode(int alley);
// The number of alleys the menu offers.
[[nodiscard]] int alleyCount();
// The mode with this number; the practice lane when there is none.
[[nodiscard]] const LaneMode& laneMode(int mode);
[[nodiscard]] const LaneMode& practiceMode();

} // namespace games::bowling
