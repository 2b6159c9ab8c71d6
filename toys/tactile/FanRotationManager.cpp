/*
 * Turns touches on two switches into fans speeding up or coasting down. onUpdate picks under the
 * first held pointer, against mask for on and mask2 for off, then sets isAccelerating on both
 * rotors and swaps the switches' looks and colours. Both switches share the stop flag, which
 * StopPressing raises for a short wait, so a resting finger does not trigger on every frame.
 */
#include "toys/tactile/FanRotationManager.h"

#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"

namespace toys::tactile {

using namespace zen;

namespace {
void show(const FanRotationManager::Looks& looks, bool pressed) {
    if (looks[0])
        looks[0]->setActive(!pressed);
    if (looks[1])
        looks[1]->setActive(pressed);
}
} // namespace

void FanRotationManager::onStart() {
    if (!cam)
        cam = Camera::main();
    Haptics::current().initialise();
    paint(0, 2);
    paint(1, 2);
}

// Button 0 is the off switch and 1 the on switch. Colour 2 is the resting one; 0 and 1 mark the
// off or on switch as last pressed.
void FanRotationManager::paint(int button, int color) {
    if (ButtonsMeshRenderers[button])
        ButtonsMeshRenderers[button]->color = ONOFFColors[color];
}

// Each switch shows one look at a time: the one pressed in, the other raised.
void FanRotationManager::showSwitched(bool on) {
    show(ON, on);
    show(ONB, on);
    show(OFF, !on);
    show(OFFB, !on);
}

void FanRotationManager::onUpdate() {
    if (!cam)
        return;
    const std::vector<vec2> held = shell::heldPointers(false);
    if (held.empty())
        return;
    if (shell::pick(*cam, held.front(), 100.f, mask) && !stop) {
        for (FanRotation* f : {FR.get(), FRB.get()})
            if (f)
                f->isAccelerating = true;
        showSwitched(true);
        paint(1, 1);
        paint(0, 2);
        startRoutine(StopPressing(0.1f));
    }
    if (shell::pick(*cam, held.front(), 100.f, mask2) && !stop) {
        for (FanRotation* f : {FR.get(), FRB.get()})
            if (f)
                f->isAccelerating = false;
        showSwitched(false);
        paint(0, 0);
        paint(1, 2);
        startRoutine(StopPressing(0.1f));
    }
}

Routine FanRotationManager::StopPressing(float wait) {
    shell::hapticPop();
    stop = true;
    if (ClickButton)
        ClickButton->play();
    co_await WaitForSeconds{wait};
    stop = false;
}

void FanRotationManager::Reset() {
    if (shell::UIHandler::isOnSound && uih && uih->ButtonClickSound)
        uih->ButtonClickSound->play();
    for (FanRotation* f : {FR.get(), FRB.get()}) {
        if (!f)
            continue;
        // Clearing the speed and its velocity as well stops the rotor at once, where the off
        // switch lets it coast.
        f->isAccelerating = false;
        f->currentRotationSpeed = 0.f;
        f->rotationSpeedVelocity = 0.f;
    }
    showSwitched(false);
    paint(0, 2);
    paint(1, 2);
}

void FanRotationManager::inspect(Inspector& out) const {
    out.field("stop", stop);
}

} // namespace toys::tactile
