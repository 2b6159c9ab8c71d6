/*
 * Keeps the favourites as one comma-joined preference string, with no copy in memory. Each query
 * parses the stored text again, and toggle() reads the list, edits it and writes it back whole.
 * Names keep the order in which they were added.
 */
#include "shell/Favorites.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "shell/PrefKeys.h"

#include <algorithm>

namespace shell {

namespace {
void store(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : ",") + n;
    zen::Prefs::current().setString(keys::Favorites, text);
}
} // namespace

std::vector<std::string> Favorites::list() {
    const std::string text = zen::Prefs::current().getString(keys::Favorites, "");
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes size() so that the last name, which has no comma after it, is handled by
    // the same steps. "a,,b" gives "a" and "b", since empty pieces are dropped; an empty text
    // gives an empty list.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start)
            out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

bool Favorites::contains(const std::string& sceneName) {
    const auto names = list();
    return std::find(names.begin(), names.end(), sceneName) != names.end();
}

bool Favorites::toggle(const std::string& sceneName) {
    // A comma would split the name in two on the next read, and an empty name would be dropped.
    if (sceneName.empty() || sceneName.find(',') != std::string::npos) {
        ZEN_LOG_WARN("menu", "favourite '%s': a scene name may not be empty or hold a comma",
                     sceneName.c_str());
        return false;
    }
    auto names = list();
    auto it = std::find(names.begin(), names.end(), sceneName);
    const bool now = it == names.end();
    if (now)
        names.push_back(sceneName);
    else
        names.erase(it);
    store(names);
    return now;
}

} // namespace shell
