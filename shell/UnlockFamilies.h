// The toy families whose variants are locked behind a rewarded video, with the form of their keys,
// and the developer switch that unlocks them all.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace shell {

struct UnlockFamily {
    const char* prefix;
    int first, last; // 0, 0: a single key without a number ("fanUnlock"); last -1: open-ended
    const char* suffix;
    bool writtenByUnlockAll;
};

[[nodiscard]] std::span<const UnlockFamily> unlockFamilies();
// Every key of a family, in order; an open-ended family yields nothing (no upper end to write).
[[nodiscard]] std::vector<std::string> unlockKeysOf(const UnlockFamily& family);
// Writes 1 under every key the unlock-all switch covers, in the table's order.
void writeUnlockAll();

} // namespace shell
