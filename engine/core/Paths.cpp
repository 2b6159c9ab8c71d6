/*
 * Picks the asset folder from the environment value, the executable's location or a relative
 * fallback. The override is returned without checking that it exists, and an empty one counts as
 * unset.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace zen {

std::string assetDirFor(const std::string& exe, const char* envValue) {
    namespace fs = std::filesystem;
    if (envValue && *envValue)
        return envValue;
    if (exe.empty())
        return "assets";
    const fs::path bin = fs::path(exe).parent_path();
    // Normalising is purely textual: /opt/app/bin/../assets becomes /opt/app/assets.
    const fs::path buildTree = (bin / ".." / "assets").lexically_normal();
    const fs::path installed = (bin / ".." / "share" / "zentovo" / "assets").lexically_normal();
    // With an error code, a missing folder reads as false instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(buildTree, ec) && fs::is_directory(installed, ec))
        return installed.string();
    return buildTree.string();
}

std::string assetDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return assetDirFor(ec ? std::string() : exe.string(), std::getenv("ZEN_ASSET_DIR"));
}

} // namespace zen
