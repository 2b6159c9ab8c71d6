/*
 * Applies stored unlock keys to the scene on its first frame: each key held hides a lock cover and
 * makes its board pressable. The numbered form only builds the key names and hands them to the
 * spelled-out form, which does the work. The belt behaviour checks a single key, then shows the
 * belt picked by the static beltNo, which carries the choice across the scene reload that Restart
 * asks for.
 */
#include "shell/UnlockAfterReward.h"

#include "engine/core/Log.h"
#include "shell/PrefKeys.h"
#include "shell/UIHandler.h"

namespace shell {

void applyUnlockKeys(const char* prefix, const char* suffix,
                     const std::vector<zen::Ref<zen::SceneObject>>& covers,
                     const std::vector<zen::Ref<zen::Button>>& boards) {
    std::vector<std::string> keys;
    // Keys count from 1 while the lists count from 0, so k = 0 with prefix "toyspopit" gives
    // toyspopit1Unlock. The shorter list sets how many keys are built.
    for (size_t k = 0; k < covers.size() && k < boards.size(); ++k)
        keys.push_back(unlockKey(prefix, static_cast<int>(k) + 1, suffix));
    applyUnlockKeys(keys, covers, boards);
}

void applyUnlockKeys(const std::vector<std::string>& keys,
                     const std::vector<zen::Ref<zen::SceneObject>>& covers,
                     const std::vector<zen::Ref<zen::Button>>& boards) {
    // The shortest of the three lists ends the loop. A key not held leaves its cover and board as
    // the scene built them; nothing gets locked here.
    for (size_t k = 0; k < keys.size() && k < covers.size() && k < boards.size(); ++k) {
        if (!isUnlocked(keys[k]))
            continue;
        if (covers[k])
            covers[k]->setActive(false);
        if (boards[k])
            boards[k]->interactable = true;
    }
}

void UnlockToysFidgetAfterReward::onStart() {
    applyUnlockKeys("toyspopit", "Unlock", {AdsBtn.begin(), AdsBtn.end()}, {Popit.begin(), Popit.end()});
}

void UnlockAnimalFidgetAfterReward::onStart() {
    applyUnlockKeys("animalpopit", "Unlock", {AdsBtn.begin(), AdsBtn.end()}, {Popit.begin(), Popit.end()});
}

void breakitemsunlock::onStart() {
    if (isUnlocked("beltbreak1Unlock")) {
        if (AdsBtn1)
            AdsBtn1->setActive(false);
        if (belt2)
            belt2->interactable = true;
    }
    for (const auto& b : belts)
        if (b)
            b->setActive(false);
    // Restart stores its number unchecked, so the range is tested here before indexing: with 3
    // belts, -1 or 3 falls back to 0. With no belts at all, 0 still fails the size tests below and
    // nothing is shown.
    if (beltNo < 0 || static_cast<size_t>(beltNo) >= belts.size()) {
        ZEN_LOG_WARN("belt", "belt %d does not exist (%zu belts); showing belt 0", beltNo, belts.size());
        beltNo = 0;
    }
    if (static_cast<size_t>(beltNo) < belts.size() && belts[beltNo])
        belts[beltNo]->setActive(true);
    if (static_cast<size_t>(beltNo) < fogs.size() && fogs[beltNo])
        fogs[beltNo]->setActive(true);
}

void breakitemsunlock::Restart(int belt) {
    // Set before the reload starts, because the fresh scene's onStart reads this static to pick
    // its belt.
    beltNo = belt;
    startRoutine(reloadSoon());
}

zen::Routine breakitemsunlock::reloadSoon() {
    co_await zen::WaitForSeconds{0.1};
    UIHandler::ReloadCurrentScene();
}

} // namespace shell
