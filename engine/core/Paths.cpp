/*
 * Picks the asset folder from the environment, then the executable's location, then a path
 * relative to the working directory.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace zen {

std::string assetDir() {
    if (const char* env = std::getenv("ZEN_ASSET_DIR"); env && *env)
        return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "assets";
    // /b/bin/app becomes /b/bin/../assets, then /b/assets.
    return (exe.parent_path() / ".." / "assets").lexically_normal().string();
}

} // namespace zen
