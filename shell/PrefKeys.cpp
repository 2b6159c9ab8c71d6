/*
 * Builds the preference keys of unlockable variants and tells whether such a key is unlocked.
 */
#include "shell/PrefKeys.h"

#include "engine/prefs/Prefs.h"

namespace shell {

std::string unlockKey(std::string_view prefix, int number, std::string_view suffix) {
    // The parts are joined without a separator.
    std::string key(prefix);
    key += std::to_string(number);
    key += suffix;
    return key;
}

bool isUnlocked(const std::string& key) {
    return zen::Prefs::current().getInt(key, 0) == 1;
}

} // namespace shell
