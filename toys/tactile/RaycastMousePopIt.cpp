/*
 * Turns held pointers into popped bubbles and ends the round when the active board's total is
 * reached. Each frame with a pointer down, every pointer is cast against the bubble layer and a
 * hit goes to `press`, which sinks the bubble and adds to the shared count. The count is then
 * compared with the active board's total, and `restart` celebrates, flips and reloads.
 */
#include "toys/tactile/RaycastMousePopIt.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

namespace toys::tactile {

using namespace zen;

void RaycastMousePopIt::onStart() {
    cam = Camera::main();
    Haptics::current().initialise();
    // Several fingers pop several bubbles; the mouse is the first finger.
    Input::setMultiTouchEnabled(true);
}

void RaycastMousePopIt::onUpdate() {
    const std::vector<vec2> pointers = shell::heldPointers(true);
    if (pointers.empty())
        return;
    for (vec2 p : pointers) {
        if (!cam)
            break;
        const auto hit = shell::pick(*cam, p, 100.f, mask);
        if (hit && hit->collider)
            press(*hit->object, *hit->collider);
    }
    const bool board0 = Popit[0] && Popit[0]->activeInHierarchy();
    const bool board1 = Popit[1] && Popit[1]->activeInHierarchy();
    if ((board0 && NoOfPopIts > kBoard0Bubbles - 1) || (board1 && NoOfPopIts >= kBoard1Bubbles))
        startRoutine(restart());
}

void RaycastMousePopIt::press(SceneObject& bubble, Collider& collider) {
    Transform& t = bubble.transform();
    const vec3 at = t.localPosition();
    if (Popit[0] && Popit[0]->activeInHierarchy())
        t.setLocalPosition(vec3(at.x, at.y, kBoard0PressedDepth));
    if (Popit[1] && Popit[1]->activeInHierarchy())
        t.setLocalPosition(vec3(at.x, at.y, kBoard1PressedDepth));
    if (auto* anim = bubble.get<PopItAnimation>())
        anim->setEnabled(true);
    // A held finger is cast again every frame; without this the same bubble would be counted
    // repeatedly.
    collider.setEnabled(false);
    ++NoOfPopIts;
    shell::hapticPop();
    if (PopItSound)
        PopItSound->play();
}

Routine RaycastMousePopIt::restart() {
    // A finger kept down starts this routine again each frame until the reload, so the flag limits
    // the confetti to one burst.
    if (!celebrated_) {
        celebrated_ = true;
        confetti.play();
    }
    for (auto& flip : Flip)
        if (flip)
            flip->setEnabled(true);
    co_await WaitForSeconds{1.0};
    shell::UIHandler::ReloadCurrentScene();
}

void RaycastMousePopIt::inspect(Inspector& out) const {
    out.field("NoOfPopIts", NoOfPopIts);
    out.field("board", Popit[1] && Popit[1]->activeInHierarchy() ? 1 : 0);
}

} // namespace toys::tactile
