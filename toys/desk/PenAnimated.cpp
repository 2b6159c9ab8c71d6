/*
 * Turns presses on the pen into clicks that swap two sets of objects. onUpdate checks the button,
 * the pick and the timer, then raises isSwitching, which ToggleObjectsActiveState needs and
 * clears, so one accepted press gives one swap. isObject0Active records which set is showing, and
 * show() keeps each part's animator in step with its visibility. ResetButtons returns to the first
 * set and a zero count without touching the timer.
 */
#include "toys/desk/PenAnimated.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "shell/PrefKeys.h"

#include <string>

namespace toys::desk {

using namespace zen;

void PenAnimated::onStart() {
    startRoutine(firstFrame());
}

Routine PenAnimated::firstFrame() {
    cam = Camera::main();
    // Counter and pen are static and outlive the scene, so a new scene has to clear them itself.
    Counter = 0;
    if (Count)
        Count->text = "0";
    Haptics::current().initialise();
    pen = 0;
    // The keys are numbered one below the buttons: pen1Unlock frees Pen2 and pen2Unlock frees
    // Pen3.
    if (shell::isUnlocked("pen1Unlock")) {
        if (AdsBtn1)
            AdsBtn1->setActive(false);
        if (Pen2)
            Pen2->interactable = true;
    }
    if (shell::isUnlocked("pen2Unlock")) {
        if (AdsBtn2)
            AdsBtn2->setActive(false);
        if (Pen3)
            Pen3->interactable = true;
    }
    co_await WaitForSeconds{0.5};
    if (ParticlePen[0])
        ParticlePen[0]->play();
    if (PlaySwitchButton)
        PlaySwitchButton->play();
}

void PenAnimated::onUpdate() {
    timer += Time::deltaTime();
    if (!Input::getMouseButton(0) || !cam)
        return;
    // A press that misses the pen leaves the timer running, so only accepted clicks start the
    // wait. With the default interval of 2, a press 1.5 seconds after a click does nothing.
    if (!shell::pick(*cam, Input::mousePosition(), 100.f, mask) || timer < switchInterval)
        return;
    timer = 0.f;
    isSwitching = true;
    ToggleObjectsActiveState();
    for (const auto& p : ParticlePen)
        if (p)
            p->play();
}

void PenAnimated::ToggleObjectsActiveState() {
    if (!isSwitching)
        return;
    isSwitching = false;
    ++Counter;
    if (Count)
        Count->text = std::to_string(Counter);
    shell::hapticPop();
    // From the first state a is false: object0 and object01 hide, object1 and object2 show, and
    // the flag flips only after all four calls have read it.
    const bool a = !isObject0Active;
    show(object0, a);
    show(object01, a);
    show(object1, isObject0Active);
    show(object2, isObject0Active);
    if (PlaySwitchButton)
        PlaySwitchButton->play();
    isObject0Active = !isObject0Active;
}

void PenAnimated::show(const Ref<SceneObject>& part, bool on) {
    if (!part)
        return;
    part->setActive(on);
    if (Animator* animator = part->get<Animator>())
        animator->setEnabled(on);
}

void PenAnimated::PenNo(int no) {
    pen = no;
    if (no == 2)
        ApplyMaterial(PenABodyChange);
}

// An empty material is ignored, so the body keeps the one it has.
void PenAnimated::ApplyMaterial(const std::shared_ptr<Material>& Mat) {
    if (!PenATexture || !Mat)
        return;
    if (MeshRenderer* r = PenATexture->get<MeshRenderer>())
        r->material = Mat;
}

void PenAnimated::SetActive(SceneObject& Target) {
    // Target may itself be in the list, so it is switched on only after the list has been hidden.
    for (const auto& f : Flowers)
        if (f)
            f->setActive(false);
    Target.setActive(true);
}

void PenAnimated::ResetButtons() {
    // All four animators stop first; the show() calls below then restart just the first state's
    // two.
    for (const auto* part : {&object0, &object01, &object1, &object2})
        if (*part)
            if (Animator* animator = (*part)->get<Animator>())
                animator->setEnabled(false);
    clickSound();
    Counter = 0;
    if (Count)
        Count->text = "0";
    show(object0, true);
    show(object01, true);
    show(object1, false);
    show(object2, false);
    isObject0Active = true;
}

void PenAnimated::clickSound() {
    if (shell::UIHandler::isOnSound && uih && uih->ButtonClickSound)
        uih->ButtonClickSound->play();
}

Routine PenAnimated::PenMaterialChange() {
    co_await WaitForSeconds{0.2};
}

void PenAnimated::inspect(Inspector& out) const {
    out.field("Counter", Counter);
    out.field("pen", pen);
    out.field("isObject0Active", isObject0Active);
    out.field("timer", timer);
}

} // namespace toys::desk
