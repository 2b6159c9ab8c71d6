/*
 * Swaps the shown spinner model: the spin is stopped first, then the models are hidden, the target
 * is shown, the body moved home and the click played if sound is on.
 */
#include "toys/tactile/Fidget.h"

#include "engine/render/Camera.h"

namespace toys::tactile {

using namespace zen;

void fidget::onStart() {
    cam_ = Camera::main();
}

void fidget::ActiveObject(SceneObject& Target) {
    if (FS)
        FS->Reset();
    for (const auto& s : Spinners)
        if (s)
            s->setActive(false);
    // Target may be in the list just hidden, so this must follow the loop.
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
