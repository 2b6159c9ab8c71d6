/*
 * Reads the held pointer by raycast and turns it into the Farward and BackWard flags that
 * ScrewTargetPosition consumes one step at a time. A held button raises its flag again each frame,
 * and release or a pause lowers both. A reset runs as a routine that bursts, waits a second and
 * swaps the two screw sets, with Stop shutting out presses and further resets meanwhile. The index
 * random says which set is shown, and revealResetButton polls that set for a moved screw.
 */
#include "toys/workshop/ScrewTighter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interact/DragTransform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "toys/workshop/NoOfNuts.h"
#include "toys/workshop/ScrewTargetPosition.h"

namespace toys::workshop {

using namespace zen;

void ScrewTighter::onCreate() {
    // One finger drives; a second must not press a button while the first drags.
    Input::setMultiTouchEnabled(false);
}

void ScrewTighter::onStart() {
    Haptics::current().initialise();
    cam = Camera::main();
    RenderSettings::current().shadowDistance = 30.f;
    random = 0;
    if (Screw[0])
        Screw[0]->setActive(true);
    if (const NoOfNuts* set = shownSet())
        NoofNuts = set->NoofNutsOnGame;
}

NoOfNuts* ScrewTighter::shownSet() const {
    // Masking with 1 keeps the index at 0 or 1, within the two-element array.
    const Ref<SceneObject>& set = Screw[static_cast<size_t>(random & 1)];
    return set ? set->get<NoOfNuts>() : nullptr;
}

void ScrewTighter::setScrewSound(bool on) {
    // onUpdate repeats this call on held frames; the test lets only a change reach the source.
    if (ScrewAudio && ScrewAudio->enabled() != on)
        ScrewAudio->setEnabled(on);
}

void ScrewTighter::onUpdate() {
    if (Input::getMouseButton(0) && !Stop && cam) {
        RaycastHit hit;
        PhysicsWorld* world = PhysicsWorld::find();
        const Ray ray = cam->screenPointToRay(Input::mousePosition());
        if (world && world->raycast(ray.origin, ray.direction, hit, 100.f, mask) && hit.object) {
            // The buttons are told apart by exact object name, so these spellings must match the
            // scene's.
            const std::string& name = hit.object->name();
            if (name == "backword_botton") {
                if (Rotater)
                    Rotater->transform().rotate(vec3(0.f, 0.f, 1.f), -Speed * Time::deltaTime());
                Farward = false;
                BackWard = true;
                setScrewSound(true);
                // The opposite collider stays off until release, so a finger sliding across cannot
                // reverse the direction in mid-hold.
                if (FarwardCollider)
                    FarwardCollider->setEnabled(false);
            } else if (name == "forword_botton") {
                if (Rotater)
                    Rotater->transform().rotate(vec3(0.f, 0.f, 1.f), Speed * Time::deltaTime());
                Farward = true;
                BackWard = false;
                setScrewSound(true);
                if (BackWardCollider)
                    BackWardCollider->setEnabled(false);
            } else if (name == "stopsound") {
                setScrewSound(false);
                // Silencing repeats while held, but the knock needs the frame of the press itself.
                if (Input::getMouseButtonDown(0) && KnockSound)
                    KnockSound->play();
            }
            // The driver cannot be dragged while a button is held.
            if (LDT)
                LDT->setEnabled(!Farward && !BackWard);
        }
    }
    // Not guarded by Stop: a finger lifted during the shatter must still clear the flags and
    // restore the colliders and dragging.
    if (Input::getMouseButtonUp(0)) {
        Farward = BackWard = false;
        setScrewSound(false);
        if (FarwardCollider)
            FarwardCollider->setEnabled(true);
        if (BackWardCollider)
            BackWardCollider->setEnabled(true);
        if (LDT)
            LDT->setEnabled(true);
    }
    revealResetButton();
}

// Nothing else brings the reset button back once a set hides it: it shows again (pressable) as soon
// as a screw of the shown set has been driven, so a half-done board can be started over.
void ScrewTighter::revealResetButton() {
    // An active button ends the check early, so the screws are scanned only while it is hidden.
    if (Stop || !ResetBtn || ResetBtn->activeSelf())
        return;
    const NoOfNuts* set = shownSet();
    if (!set)
        return;
    for (const Ref<ScrewTargetPosition>& screw : set->AllScrew)
        if (screw && screw->driven()) {
            ResetBtn->setActive(true);
            if (Button* b = ResetBtn->get<Button>())
                b->interactable = true;
            return;
        }
}

void ScrewTighter::ResetBtnFun() {
    if (Stop)
        return; // one shatter at a time
    if (ResetBtn)
        if (Button* b = ResetBtn->get<Button>())
            b->interactable = false;
    startRoutine(ShatterOFf());
}

Routine ScrewTighter::ShatterOFf() {
    setScrewSound(false);
    if (Shater) {
        Shater->setActive(false); // re-enabling restarts its burst
        Shater->setActive(true);
    }
    // Set before the wait, so for that second onUpdate ignores presses and ResetBtnFun returns at
    // once.
    Stop = true;
    co_await WaitForSeconds{1.f};
    for (const Ref<SceneObject>& set : Screw)
        if (set)
            set->setActive(false);
    // Flips between the sets: 0 becomes 1, 1 becomes 0.
    random = 1 - random;
    if (Screw[static_cast<size_t>(random)])
        Screw[static_cast<size_t>(random)]->setActive(true);
    if (const NoOfNuts* set = shownSet())
        NoofNuts = set->NoofNutsOnGame;
    if (ScrewDriver) {
        ScrewDriver->setActive(false);
        ScrewDriver->setActive(true);
    }
    // Cleared last, once the new set and its nut count are in place.
    Stop = false;
}

void ScrewTighter::onApplicationPause(bool paused) {
    (void)paused;
    // The release may never arrive if the app is paused mid-press, so the flags are dropped here.
    Farward = BackWard = false;
    setScrewSound(false);
}

void ScrewTighter::inspect(Inspector& out) const {
    out.field("Farward", Farward);
    out.field("BackWard", BackWard);
    out.field("Stop", Stop);
    out.field("random", random);
    out.field("NoofNuts", NoofNuts);
    out.field("screwSound", ScrewAudio && ScrewAudio->enabled());
}

} // namespace toys::workshop
