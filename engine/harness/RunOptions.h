// The options of one run of the app or of a scene test; the command line fills them in app/.
#pragma once

#include "engine/core/Result.h"
#include "engine/prefs/Prefs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zen::harness {

struct RunOptions {
    bool headless = true;
    std::string scene;            // name or build index; empty: the splash (build index 0)
    int frames = -1;              // -1: until something asks to quit
    double fixedDt = 1.0 / 60.0;  // seconds per headless frame
    std::optional<uint64_t> seed; // unset: 0 in headless runs, the clock in a window
    int width = 720, height = 1280;
    bool sizeGiven = false; // otherwise a landscape scene turns the screen
    std::string prefsPath;  // empty: an in-memory store (tests); the app passes the user's file
    std::vector<std::string> prefAssignments; // "KEY=i:3", "KEY=f:0.5", "KEY=s:text"
    std::string inputScript;
    std::string dumpPath;
    std::string screenshotPath;
    std::string logPath;
    bool stats = false;
    double monkeyRate = 0.0;
    // The render level for this run, window and screenshot alike (QualitySettings::kLow/kHigh);
    // unset: the level the device's tier chose.
    std::optional<int> quality;
};

struct PrefAssignment {
    std::string key;
    PrefValue value;
};
// "maze.best=i:3": the prefix gives the type; anything else is an error that says what is expected.
[[nodiscard]] Result<PrefAssignment> parsePrefAssignment(const std::string& text);
// "720x1280"
[[nodiscard]] Result<std::pair<int, int>> parseSize(const std::string& text);
// "low" or "high": the render level (QualitySettings::kLow or kHigh).
[[nodiscard]] Result<int> parseQuality(const std::string& text);

} // namespace zen::harness
