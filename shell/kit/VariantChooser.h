// VariantChooser: the row of buttons a toy's variants are chosen with (spinners, fans, prints,
// boards). Buttons past the free ones get an ad lock that asks the scene's RewardVideo for their
// video; on the first frame the stored unlock keys open their locks again (shell::applyUnlockKeys).
//
//     std::vector<zen::SceneObject*> buttons = ...;      // built and placed by the scene
//     kit::VariantChooser& chooser = kit::addVariantChooser(scene, buttons,
//         {.freeVariants = 1, .unlockPrefix = "spinner", .unlockSuffix = "Unlock"},
//         zen::bound(Ref<Toy>(toy), [](Toy& t, int variant) { t.show(variant); }));
//     toy.AdsBtn[k] = chooser.covers[k];  toy.Spinner[k] = chooser.locked[k];
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace shell {
class RewardVideo;
}

namespace kit {

struct ChooserDef {
    int freeVariants = 1; // the first ones, never locked
    // Lock k (1 for the first locked variant) opens for good under "<prefix>k<suffix>"...
    std::string unlockPrefix = {};
    std::string unlockSuffix = "Unlock";
    // ... or, when given, under these keys, one per lock ("fanUnlock").
    std::vector<std::string> unlockKeys = {};
};

class VariantChooser : public zen::Behaviour {
public:
    std::vector<zen::Ref<zen::Button>> buttons;     // every variant's, in order
    std::vector<zen::Ref<zen::SceneObject>> covers; // each lock's cover, lock 1 first
    std::vector<zen::Ref<zen::Button>> locked;      // the variant button under each cover
    std::vector<std::string> unlockKeys;            // one per lock
    std::function<void(int)> onChoose;              // called with the variant pressed

    void choose(int variant);
    void onStart() override;
    void inspect(zen::Inspector& out) const override;
};

// Adds the chooser on "VariantChooser" and locks the buttons past the free ones against the
// scene's RewardVideo (made on "Rewards" when the scene has none). Every button must have a Button.
VariantChooser& addVariantChooser(zen::Scene& scene, const std::vector<zen::SceneObject*>& buttons,
                                  const ChooserDef& def, std::function<void(int)> onChoose);

} // namespace kit
