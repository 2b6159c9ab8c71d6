/*
 * Connects a row of variant buttons to one callback and puts ad locks on those past the free ones.
 * addVariantChooser fills the lists while the scene is built; onStart then opens the variants
 * whose keys are stored, and a click passes through choose to onChoose.
 */
#include "shell/kit/VariantChooser.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "shell/AdLock.h"
#include "shell/PrefKeys.h"
#include "shell/RewardVideo.h"
#include "shell/UnlockAfterReward.h"

namespace kit {

using namespace zen;

void VariantChooser::choose(int variant) {
    // With 4 buttons, 0 to 3 pass; anything else is logged and never reaches the callback.
    if (variant < 0 || variant >= static_cast<int>(buttons.size())) {
        ZEN_LOG_WARN("kit", "variant %d chosen of %zu; ignored", variant, buttons.size());
        return;
    }
    if (onChoose)
        onChoose(variant);
}

void VariantChooser::onStart() {
    shell::applyUnlockKeys(unlockKeys, covers, locked);
}

void VariantChooser::inspect(Inspector& out) const {
    // Gives one flag for each variant that was built with a lock, in lock order; free variants are
    // not in the list.
    InspectArray open;
    for (const Ref<Button>& b : locked)
        open.emplace_back(b && b->interactable);
    out.field("unlocked", open);
}

namespace {
// Reuses the first RewardVideo found on a root object, so locks in a scene can share one; children
// are not searched.
shell::RewardVideo& rewardsOf(Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (auto* r = scene.root(i).get<shell::RewardVideo>())
            return *r;
    return scene.spawn("Rewards").add<shell::RewardVideo>();
}
} // namespace

VariantChooser& addVariantChooser(Scene& scene, const std::vector<SceneObject*>& buttons,
                                  const ChooserDef& def, std::function<void(int)> onChoose) {
    VariantChooser& chooser = scene.spawn("VariantChooser").add<VariantChooser>();
    chooser.onChoose = std::move(onChoose);
    shell::RewardVideo* rewards = nullptr;
    // The click handlers hold this Ref rather than the chooser itself, so a click after the
    // chooser is gone does nothing.
    const Ref<VariantChooser> self(chooser);
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* button = buttons[i] ? buttons[i]->get<Button>() : nullptr;
        if (!ZEN_ASSERT(button, "every variant of a chooser has a button"))
            continue;
        chooser.buttons.emplace_back(button);
        button->onClick += [self, i] {
            if (self)
                self->choose(static_cast<int>(i));
        };
        if (static_cast<int>(i) < def.freeVariants)
            continue;
        // Looked up only at the first locked variant, so a chooser whose variants are all free
        // spawns no "Rewards" object.
        if (!rewards)
            rewards = &rewardsOf(scene);
        if (Button* lock = shell::addAdLock(*buttons[i], *rewards)) {
            // k counts locks, not variants: with two free variants, the button at i = 2 gets k = 0
            // and, unless a key is spelled out for it, number 1. Covers, boards and keys are added
            // together, because applyUnlockKeys matches them by position.
            const size_t k = chooser.covers.size();
            chooser.covers.emplace_back(&lock->object());
            chooser.locked.emplace_back(button);
            chooser.unlockKeys.push_back(
                k < def.unlockKeys.size()
                    ? def.unlockKeys[k]
                    : shell::unlockKey(def.unlockPrefix, static_cast<int>(k) + 1, def.unlockSuffix));
        }
    }
    return chooser;
}

} // namespace kit
