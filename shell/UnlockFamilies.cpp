/*
 * Holds the table of unlock-key families and turns a row into its stored key names. writeUnlockAll
 * walks the table, builds the keys of each covered row with unlockKeysOf and writes 1 under each.
 */
#include "shell/UnlockFamilies.h"

#include "engine/prefs/Prefs.h"
#include "shell/PrefKeys.h"

namespace shell {

namespace {

// The suffix becomes part of the key text, so its letter case, which differs between rows, must
// stay as it is. The last three rows are not covered by writeUnlockAll.
constexpr UnlockFamily kFamilies[] = {
    {"fan", 0, 0, "Unlock", true},          {"spinner", 1, 4, "Unlock", true},
    {"pen", 1, 2, "Unlock", true},          {"gun", 1, 3, "Unlock", true},
    {"dice", 1, 2, "Unlock", true},         {"animalpopit", 1, 2, "Unlock", true},
    {"toyspopit", 1, 6, "Unlock", true},    {"woodwinds", 1, 2, "Unlock", true},
    {"piano", 1, 1, "unlock", true},        {"painting", 1, 3, "unlock", true},
    {"soft", 1, 1, "unlock", true},         {"Telephone", 1, 4, "unlock", true},
    {"boxing", 1, 2, "unlock", true},       {"ballflew", 1, 2, "unlock", true},
    {"bottle", 1, 2, "unlock", true},       {"xylo", 1, 2, "unlock", true},
    {"flower", 1, 2, "unlock", true},       {"baloon", 1, 4, "unlock", true},
    {"trimmer", 1, 2, "unlock", true},      {"memorycard", 1, 1, "unlock", true},
    {"belt", 1, 1, "Unlock", true},         {"beltbreak", 1, 1, "Unlock", true},
    {"CubeRotator", 1, 4, "unlock", true},  {"soap", 1, 2, "unlock", true},
    {"squidgame", 1, 3, "unlock", false},   {"knifeWood", 1, 4, "unlock", false},
    {"knifeBlade", 1, -1, "unlock", false},
};

} // namespace

std::span<const UnlockFamily> unlockFamilies() {
    return kFamilies;
}

std::vector<std::string> unlockKeysOf(const UnlockFamily& family) {
    std::vector<std::string> out;
    // A first of 0 means a single key, so the fan row gives fanUnlock alone.
    if (family.first == 0)
        out.push_back(std::string(family.prefix) + family.suffix);
    // The range includes both ends: spinner, 1 to 4, gives four keys. With last at -1 the test 1
    // <= -1 fails at once and the list stays empty.
    for (int n = family.first; family.first > 0 && n <= family.last; ++n)
        out.push_back(unlockKey(family.prefix, n, family.suffix));
    return out;
}

void writeUnlockAll() {
    zen::Prefs& prefs = zen::Prefs::current();
    for (const UnlockFamily& f : kFamilies)
        if (f.writtenByUnlockAll)
            for (const std::string& key : unlockKeysOf(f))
                prefs.setInt(key, 1);
}

} // namespace shell
