// The player's favourite scenes, kept by name in one preference ("Favorites", comma-separated) so
// the menu's favourites panel outlives the process.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct Favorites {
    [[nodiscard]] static std::vector<std::string> list();
    [[nodiscard]] static bool contains(const std::string& sceneName);
    // Adds or removes; returns whether it is a favourite now. Names with commas are refused.
    static bool toggle(const std::string& sceneName);
};

} // namespace shell
