/*
 * Pops the bubbles that fingers hit and lays the sheet again once enough are gone. Each frame
 * onUpdate sends a hit through popWrapBubble and countPops, and a hit on a bomb also starts its
 * blast routine. When NoOfPopIts reaches 59, restoreSheet zeroes it, waits briefly and puts the
 * bubbles back, while NoOfPopItsForReset keeps growing as the total on the label.
 */
#include "toys/tactile/FidgetWrap.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Haptics.h"
#include "toys/tactile/BomberWrap.h"

#include <string>

namespace toys::tactile {

using namespace zen;

void popWrapBubble(SceneObject& bubble) {
    if (auto* r = bubble.get<MeshRenderer>())
        r->setEnabled(false);
    if (auto* c = bubble.get<Collider>())
        c->setEnabled(false);
    if (bubble.childCount() > 0)
        bubble.child(0).setActive(true);
}

void FidgetWrap::onStart() {
    instance = Ref<FidgetWrap>(this);
    cam = Camera::main();
    Haptics::current().initialise();
    if (meter) {
        meter->listen();
    }
    feedback_ = {.camera = cam, .mask = mask, .multiTouch = true, .sound = PopItSound, .meter = meter};
}

void FidgetWrap::onDestroy() {
    // Cleared only while it still points here, so a newer wrap that has taken over the slot keeps
    // it.
    if (instance.get() == this)
        instance = {};
}

void FidgetWrap::onUpdate() {
    feedback_.poll(interactable, [this](const RaycastHit& hit) {
        SceneObject& bubble = *hit.object;
        if (auto* bomb = bubble.get<BomberWrap>()) {
            bomb->startRoutine(bomb->BomberTask());
            if (bubble.childCount() > 1)
                bubble.child(1).setActive(true);
        }
        popWrapBubble(bubble);
        countPops(1);
        return true;
    });
    if (NoOfPopIts > kPopsPerSheet - 1)
        startRoutine(restoreSheet());
}

Routine FidgetWrap::restoreSheet() {
    confetti.play();
    interactable = false;
    // Zeroed before the wait, so the check in onUpdate no longer holds and does not start a second
    // restore meanwhile.
    NoOfPopIts = 0;
    for (const Ref<BomberWrap>& b : Bomberreset)
        if (b)
            b->Bomber = 0;
    co_await WaitForSeconds{0.01};
    interactable = true;
    for (const Ref<SceneObject>& bubble : BubblesWrap) {
        if (!bubble)
            continue;
        if (bubble->childCount() > 0)
            bubble->child(0).setActive(false);
        if (auto* r = bubble->get<MeshRenderer>())
            r->setEnabled(true);
        if (auto* c = bubble->get<Collider>())
            c->setEnabled(true);
    }
    // Popping switched a bomb's renderer off; it is turned on again for the bomb's next showing,
    // and the bomb itself is hidden.
    for (const Ref<SceneObject>& bomb : Bombs) {
        if (!bomb)
            continue;
        if (auto* r = bomb->get<MeshRenderer>())
            r->setEnabled(true);
        bomb->setActive(false);
    }
}

void FidgetWrap::countPops(int pops) {
    NoOfPopIts += pops;
    NoOfPopItsForReset += pops;
    if (TextCounter)
        TextCounter->text = std::to_string(NoOfPopItsForReset);
}

void FidgetWrap::ValueChangeCheck() {
    if (meter)
        meter->ValueChangeCheck();
}

void FidgetWrap::inspect(Inspector& out) const {
    out.field("NoOfPopIts", NoOfPopIts);
    out.field("NoOfPopItsForReset", NoOfPopItsForReset);
    out.field("interactable", interactable);
}

} // namespace toys::tactile
