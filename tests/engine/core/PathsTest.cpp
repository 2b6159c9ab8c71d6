/*
 * Checks which asset directory is chosen for a given executable path and environment value. The
 * test lays out a small tree of directories in the temporary folder, runs a table of cases against
 * it and removes it again. Both inputs are passed as arguments, so the process's real environment
 * and location play no part.
 */
#include "engine/core/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(Paths, AssetDirPrefersTheVariableThenTheBuildTreeThenTheInstalledCopy) {
    // The process id keeps test processes that run at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("zen_paths_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "build" / "assets");
    fs::create_directories(root / "usr" / "share" / "zentovo" / "assets");
    fs::create_directories(root / "both" / "assets");
    // Holds both layouts at once, so this root shows which is tried first.
    fs::create_directories(root / "both" / "share" / "zentovo" / "assets");
    const std::string r = root.string();
    const struct {
        const char* what;
        // Only asset directories are created, not the executables. The base is two levels up:
        // build/bin/zentovo leads to build, then to build/assets.
        std::string exe;
        const char* env;
        std::string expected;
    } cases[] = {
        {"the variable wins", r + "/usr/bin/zentovo", "/elsewhere/assets", "/elsewhere/assets"},
        {"an empty variable is unset", r + "/build/bin/zentovo", "", r + "/build/assets"},
        {"a build tree", r + "/build/bin/zentovo", nullptr, r + "/build/assets"},
        {"test binaries of a build tree", r + "/build/tests/test_x", nullptr, r + "/build/assets"},
        {"an installed copy", r + "/usr/bin/zentovo", nullptr, r + "/usr/share/zentovo/assets"},
        {"both: the build tree", r + "/both/bin/zentovo", nullptr, r + "/both/assets"},
        {"neither: the build-tree place", r + "/none/bin/zentovo", nullptr, r + "/none/assets"},
        {"no executable path", "", nullptr, "assets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zen::assetDirFor(c.exe, c.env), c.expected);
    }
    fs::remove_all(root);
}
