/*
 * Turns each change of the dial into a turn and a shortening of the pencil. ChangeAngle does the
 * work when the dial reports a change: it takes the step since prevAngle, and only steps of zero
 * or below sharpen. play spaces out the grind and shavings, while StopRotation ends sharpening
 * once finish() has begun. The count is static, so it survives the reload that finish() ends with,
 * and onStart then shows the new total.
 */
#include "toys/desk/Pencil.h"

#include "engine/core/Time.h"
#include "shell/UIHandler.h"

#include <string>

namespace toys::desk {

using namespace zen;

void Pencil::onStart() {
    deltaAngle = prevAngle = 0.f;
    if (Count)
        Count->text = std::to_string(counter);
}

void Pencil::onEnable() {
    if (!started())
        return;
    // Shown again after another toy: the waits hidden with this one were stopped.
    play = true;
    // counterreset also tells that finish() had begun; it starts over with its full wait but
    // doesn't count the pencil again.
    if (counterreset)
        startRoutine(finish());
}

void Pencil::ChangeAngle() {
    if (!dial)
        return;
    float angle = dial->angle();
    if (reset && (angle >= 360.f || angle <= -360.f)) {
        // The whole turns taken off are no turn of the pencil: the previous angle moves with them.
        dial->rebase(0.f);
        // With a previous angle of 350 and a new one of 365, a rebase to 5 moves the previous
        // angle to -10, and the step is still -15.
        prevAngle -= angle - dial->angle();
        angle = dial->angle();
    }
    if (!StopRotation) {
        deltaAngle = prevAngle - angle;
        prevAngle = currentAngle = angle;
        // Turning back never lengthens the pencil, but prevAngle has already followed the dial, so
        // the next forward step starts from there.
        if (deltaAngle <= 0.f && PencilModel) {
            const float dt = Time::deltaTime();
            Transform& pencil = PencilModel->transform();
            vec3 s = pencil.localScale();
            // Both factors are negative in the built scene: a step of -5 with a scale of -0.12 at
            // 60 frames a second takes 0.01 off.
            s.z -= PositionScale * dt * deltaAngle;
            pencil.setLocalScale(s);
            const float L = s.z;
            if (Envoiment) {
                vec3 p = Envoiment->transform().position();
                // ZValue is PositionScale / 2.3, so the ruler slides exactly as far as the pencil
                // shrinks at length 2.3, farther when it is longer and less when it is shorter.
                p.z += dt * deltaAngle * ZValue * L;
                Envoiment->transform().setPosition(p);
            }
            if (Dial) {
                // Later bands win, so a boundary length takes the later one.
                vec3 p = Dial->transform().localPosition();
                if (L >= 3.2f && L <= 3.6f)
                    p.y = 5.58f;
                if (L >= 2.f && L <= 3.2f)
                    p.y = 4.9f;
                if (L >= 1.5f && L <= 2.f)
                    p.y = 2.9f;
                if (L <= 1.5f)
                    p.y = 5.4f;
                Dial->transform().setLocalPosition(p);
            }
            if (PencilChild)
                PencilChild->transform().rotate(vec3(0.f, 0.f, 1.f), deltaAngle * RotationSpeed * dt * Speed,
                                                Space::World);
            // Steps smaller than one degree still sharpen, but silently and without shavings.
            if (play && deltaAngle <= -1.f) {
                if (RotateSound)
                    RotateSound->play();
                play = false;
                startRoutine(shavings());
            }
        }
    }
    // The model is checked first because length() gives 0 without one, which would pass for a
    // used-up pencil.
    if (PencilModel && length() <= 1.f)
        startRoutine(finish());
}

Routine Pencil::shavings() {
    co_await WaitForSeconds{kShavingsDelay};
    if (Sharpner)
        Sharpner->play();
    if (Sharpner2)
        Sharpner2->play();
    play = true;
}

Routine Pencil::finish() {
    StopRotation = true;
    if (Shater)
        Shater->setActive(true);
    if (!counterreset)
        ++counter;
    counterreset = true;
    co_await WaitForSeconds{kFinishWait};
    shell::UIHandler::ReloadCurrentScene();
}

void Pencil::ResetCounter() {
    counter = 0;
    if (Count)
        Count->text = "0";
}

void Pencil::RotatingSpeed(float Angle) {
    Speed = Angle;
}

void Pencil::RotatingAngle(float Angle) {
    if (dial)
        dial->setAngle(Angle);
}

float Pencil::length() const {
    return PencilModel ? PencilModel->transform().localScale().z : 0.f;
}

void Pencil::inspect(Inspector& out) const {
    out.field("counter", counter);
    out.field("length", length());
    out.field("deltaAngle", deltaAngle);
    out.field("prevAngle", prevAngle);
    out.field("StopRotation", StopRotation);
}

} // namespace toys::desk
