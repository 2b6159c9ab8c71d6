/*
 * Turns a rightward drag into one sharpening step. onUpdate measures the drag from where the touch
 * began, and sharpenStep turns and shortens the pencil, then starts the cool-down that blocks
 * further steps. Stop covers the gap between steps, whereas StopRotation covers the opening lock
 * and the end. locking_ and finishing_ remember which longer wait was under way, so onEnable can
 * restart it in full after the toy was hidden.
 */
#include "toys/desk/PencilSharpner.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "shell/UIHandler.h"

#include <glm/geometric.hpp>

#include <string>

namespace toys::desk {

using namespace zen;

void PencilSharpner::onStart() {
    if (Count)
        Count->text = std::to_string(counter);
    startRoutine(startLock());
}

void PencilSharpner::onEnable() {
    if (!started())
        return;
    // Hidden behind another toy, the waits were stopped with it: pick up where they were.
    Stop = false;
    audioplay = true;
    isDraging = false;
    // A finished pencil comes first: going back to the start lock would never reach the reload.
    if (finishing_)
        startRoutine(finish());
    else if (locking_)
        startRoutine(startLock());
}

Routine PencilSharpner::startLock() {
    locking_ = true;
    StopRotation = true;
    co_await WaitForSeconds{kStartLock};
    locking_ = false;
    // Takes finishing_ rather than false, so the end of the lock can't free a used-up pencil.
    StopRotation = finishing_;
}

void PencilSharpner::onUpdate() {
    if (Input::touchCount() > 0) {
        const Touch first = Input::getTouch(0);
        if (first.phase == TouchPhase::Began) {
            isDraging = true;
            startTouch = first.position;
        } else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) {
            isDraging = false;
        }
    }
    // Cleared each frame, so a drag that has ended leaves no old distance behind to trigger a
    // step.
    swipeDelta = vec2(0.f);
    if (isDraging) {
        if (Input::touchCount() == 1)
            swipeDelta = Input::getTouch(0).position - startTouch;
        else if (Input::getMouseButton(0))
            swipeDelta = Input::mousePosition() - startTouch;
    }
    // The distance counts both axes but the direction only x: with SwipeValue at 60, a drag of
    // (30, 60) is about 67 long and passes. The length test also keeps sharpenStep from using an
    // empty Pencil, for which length() is 0.
    if (glm::length(swipeDelta) >= SwipeValue && length() > 1.f && !StopRotation && swipeDelta.x > 0.f &&
        !Stop)
        sharpenStep();
}

void PencilSharpner::sharpenStep() {
    const float dt = Time::deltaTime();
    Transform& pencil = Pencil->transform();
    pencil.rotate(vec3(0.f, 0.f, Speed * dt));
    vec3 s = pencil.localScale();
    // At 60 frames a second a PositionScale of 10 takes off about 0.167, so a pencil of 3.6
    // reaches 1 in 16 steps.
    s.z -= PositionScale * dt;
    pencil.setLocalScale(s);
    // The slide starts from the ruler's current position, so Timetravel (0.25) is kept below
    // kStepCoolDown (0.31) to let one slide end before the next.
    if (Envoiment)
        Tween::moveZ(Envoiment, Envoiment->transform().position().z + ZValue, Timetravel);
    if (SharpenerTurn)
        SharpenerTurn->play("Turn");
    // The sound gap of 0.42 is longer than the cool-down, so a quick second step can pass without
    // a new grind.
    if (audioplay) {
        if (SharpSound)
            SharpSound->play();
        startRoutine(soundGap());
    }
    startRoutine(coolDown());
    if (length() <= 1.f && !StopRotation)
        startRoutine(finish());
}

Routine PencilSharpner::coolDown() {
    Stop = true;
    if (SharpnerParticle)
        SharpnerParticle->play();
    if (Tutorial && Tutorial->activeSelf())
        Tutorial->setActive(false);
    isDraging = false; // one swipe, one step: the next needs a new touch
    co_await WaitForSeconds{kStepCoolDown};
    Stop = false;
}

Routine PencilSharpner::soundGap() {
    audioplay = false;
    co_await WaitForSeconds{kSoundGap};
    audioplay = true;
}

Routine PencilSharpner::finish() {
    StopRotation = true;
    // Counts the pencil once even when onEnable runs this routine again.
    if (!finishing_) {
        finishing_ = true;
        ++counter;
    }
    if (ParticleSharpner)
        ParticleSharpner->setActive(false);
    if (Shater)
        Shater->setActive(true);
    co_await WaitForSeconds{kFinishWait};
    shell::UIHandler::ReloadCurrentScene();
}

void PencilSharpner::ResetCounter() {
    // The static count is cleared with the label, or the next reload would bring the old total
    // back.
    counter = 0;
    if (Count)
        Count->text = "0";
}

float PencilSharpner::length() const {
    return Pencil ? Pencil->transform().localScale().z : 0.f;
}

void PencilSharpner::inspect(Inspector& out) const {
    out.field("counter", counter);
    out.field("length", length());
    out.field("Stop", Stop);
    out.field("StopRotation", StopRotation);
    out.field("isDraging", isDraging);
}

} // namespace toys::desk
