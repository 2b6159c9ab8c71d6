/*
 * Turns finger presses into popped bubbles and restarts the toy once the shown board is used up.
 * Hits found by feedback_ go to press(), which sinks the bubble, switches off its collider and
 * raises NoOfPopIts. The same update then compares that count with the active board's total and
 * starts restart(), which reloads the scene after one second.
 */
#include "toys/tactile/RaycastMousePopIt.h"

#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "shell/UIHandler.h"

namespace toys::tactile {

using namespace zen;

void RaycastMousePopIt::onStart() {
    cam = Camera::main();
    Haptics::current().initialise();
    feedback_ = {.camera = cam, .mask = mask, .multiTouch = true, .sound = PopItSound};
}

void RaycastMousePopIt::onUpdate() {
    const kit::Presses presses = feedback_.poll(true, [this](const RaycastHit& hit) {
        press(*hit.object, *hit.collider);
        return true;
    });
    if (presses.idle)
        return;
    const bool board0 = Popit[0] && Popit[0]->activeInHierarchy();
    const bool board1 = Popit[1] && Popit[1]->activeInHierarchy();
    // Both tests mean the same thing: board 0 is done at 24 pops and board 1 at 44. Further
    // non-idle frames in the waiting second start restart() again, and celebrated_ keeps the
    // confetti to one burst.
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
    // With the collider off a later ray cannot hit this bubble again, so it adds to NoOfPopIts
    // once.
    collider.setEnabled(false);
    ++NoOfPopIts;
}

Routine RaycastMousePopIt::restart() {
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
