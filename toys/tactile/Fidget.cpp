/*
 * Clears the covers of models already unlocked when the scene starts, then keeps one model visible
 * on the spinner body as the chooser's buttons call ActiveObject.
 */
#include "toys/tactile/Fidget.h"

#include "engine/render/Camera.h"
#include "shell/PrefKeys.h"

namespace toys::tactile {

using namespace zen;

void fidget::onStart() {
    cam_ = Camera::main();
    // Unlock keys count from 1 and the arrays from 0, so key 1 frees AdsBtn[0] and Spinner[0]; the
    // model in Spinners[0] has no key.
    for (int k = 1; k <= 4; ++k) {
        if (!shell::isUnlocked(shell::unlockKey("spinner", k, "Unlock")))
            continue;
        if (AdsBtn[k - 1])
            AdsBtn[k - 1]->setActive(false);
        if (Spinner[k - 1])
            Spinner[k - 1]->interactable = true;
    }
}

void fidget::ActiveObject(SceneObject& Target) {
    if (FS)
        FS->Reset();
    for (const auto& s : Spinners)
        if (s)
            s->setActive(false);
    Target.setActive(true);
    if (FidgetSpinner)
        FidgetSpinner->transform().setPosition(kSpinnerHome);
    if (shell::UIHandler::isOnSound && uih && uih->ButtonClickSound)
        uih->ButtonClickSound->play();
}

void fidget::inspect(Inspector& out) const {
    InspectArray shown;
    for (const auto& s : Spinners)
        shown.emplace_back(s && s->activeSelf());
    out.field("shown", shown);
}

} // namespace toys::tactile
