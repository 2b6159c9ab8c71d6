/*
 * Drives the ball from the fixed step: key axes change its velocity directly, otherwise the
 * accelerometer pushes it with a force, and both are mirrored and scaled by the power-up in
 * effect. The collision callbacks keep `touched`, which gates the jump and the tilt force, and
 * start a power-up routine when the object hit carries one. That routine goes to neutral, applies
 * the effect, waits and goes back to neutral. The run's timer is mirrored into a shared slot, from
 * which the boards scene restores it on creation.
 */
#include "games/maze/Control.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/DeviceInfo.h"
#include "games/maze/PowerUp.h"
#include "games/maze/Util.h"

#include <cmath>

namespace games::maze {

using namespace zen;

void Control::onCreate() {
    if (object().scene().buildIndex() == kBoardsScene && !Boards.empty()) {
        // The slot holds whole seconds only, so a run left at 12.7 resumes at 12.
        timer = static_cast<float>(TimeCount());
        // The index is static and outlives this object, so it is checked against this scene's list
        // before it is used.
        if (MazeBallNo < 0 || MazeBallNo >= static_cast<int>(Boards.size()))
            MazeBallNo = 0;
        for (size_t i = 0; i < Boards.size(); ++i)
            if (Boards[i])
                Boards[i]->setActive(static_cast<int>(i) == MazeBallNo);
        if (SceneObject* board = Boards[static_cast<size_t>(MazeBallNo)].get())
            if (auto* start = board->get<MazeBallStartPosition>())
                transform().setPosition(start->V3);
    } else {
        transform().setPosition(StartPosition);
    }
}

void Control::onStart() {
    startRoutine(firstFrame());
}

Routine Control::firstFrame() {
    Util::helpView = false;
    speedModifier = 1.0f;
    andMul = 7500.f;
    Util::reverse = false;
    if (object().scene().buildIndex() == kSingleBoardScene)
        transform().setPosition(StartPosition);
    thisRigid = object().get<Rigidbody>();
    co_await WaitForSeconds{2.0};
    // Until the wait ends `isDesktop` keeps its default of false, so the ball answers to tilt
    // alone.
    isDesktop = DeviceInfo::deviceType() == "Desktop";
}

void Control::onFixedUpdate() {
    Rigidbody* body = object().get<Rigidbody>();
    if (PlayBallRollerSound && body)
        PlayBallRollerSound->setVolume(glm::length(body->velocity()) * VolumeHelper);
    // The help view stops the steering only; the timer further down keeps counting.
    if (!Util::helpView && body) {
        thisRigid = body;
        const float sign = Util::reverse ? -1.f : 1.f;
        lr = Input::getAxis("Vertical");
        fb = Input::getAxis("Horizontal");
        // On a desktop the keys (and stick) steer while held; otherwise the accelerometer does, which
        // the desktop host emulates, so a tilt works everywhere.
        if (isDesktop && (fb != 0.f || lr != 0.f)) {
            if (Input::getKeyDown(KeyCode::Space) && touched) {
                vec3 v = body->velocity();
                // The boost grows with the ball's speed: 300 * 0.01 makes it three times that
                // speed, so 2 gives 6 upward and a ball at rest does not jump.
                v.y += jumpModifier * glm::length(v) * 0.01f;
                body->setVelocity(v);
            }
            // This adds to the velocity on every fixed step while a key is held, and the ball's
            // mass plays no part in it.
            body->setVelocity(body->velocity() + sign * vec3(fb, 0.f, lr) * speedModifier * powerUpSpeedMod);
        } else if (touched) {
            const vec3 a = Input::acceleration();
            moveH = a.x;
            moveV = a.y;
            body->addForce(sign * vec3(moveH, 0.f, moveV) * andMul * powerUpSpeedMod);
        }
    }
    if (isTimerRunning) {
        timer += Time::deltaTime();
        TimeCount() = static_cast<int>(std::floor(timer));
    }
}

void Control::onCollisionEnter(const Collision& c) {
    if (SceneObject* other = c.object.get()) {
        if (auto* power = other->get<PowerUp>()) {
            // The code is read before the destroy, since the component belongs to the object being
            // removed.
            const int code = power->powerUpCode;
            other->destroy();
            stopRoutine(countdown_);
            startRoutine(powerUpRoutine(code));
            countdown_ = startRoutine(countdown());
        }
    }
    touched = true;
    SceneObject* hit = c.collider ? &c.collider->object() : c.object.get();
    // Touching anything not tagged as floor halves the velocity on all axes, so a speed of 6
    // leaves the wall as 3.
    if (hit && !hit->compareTag("floor"))
        if (Rigidbody* body = object().get<Rigidbody>())
            body->setVelocity(body->velocity() * 0.5f);
}

void Control::onCollisionStay(const Collision&) {
    touched = true;
}
void Control::onCollisionExit(const Collision&) {
    touched = false;
}

void Control::resetToNeutral() {
    // The help view takes the body away: only a body that is there now is touched.
    if (Rigidbody* body = object().get<Rigidbody>())
        body->setMass(kNeutralMass);
    transform().setLocalScale(vec3(kNeutralScale));
    Util::reverse = false;
    powerUpSpeedMod = 1.f;
    lastPowerUp_ = -1;
}

void Control::applyPowerUp(int code) {
    lastPowerUp_ = code;
    Rigidbody* body = object().get<Rigidbody>();
    switch (code) {
    case 0:
        Util::reverse = true;
        break;
    case 1:
        transform().setLocalScale(vec3(1.f));
        break;
    case 2:
        transform().setLocalScale(vec3(0.5f));
        break;
    case 3:
        powerUpSpeedMod = 1.5f;
        break;
    case 4:
        powerUpSpeedMod = 0.5f;
        break;
    case 5:
        // The half is taken in whole numbers: the neutral 500 becomes 750 here and 250 under the
        // next code.
        if (body)
            body->setMass(body->mass() + static_cast<float>(static_cast<int>(body->mass()) / 2));
        break;
    case 6:
        if (body)
            body->setMass(body->mass() - static_cast<float>(static_cast<int>(body->mass()) / 2));
        break;
    // An unknown code changes nothing and is reported as no power-up.
    default:
        lastPowerUp_ = -1;
        break;
    }
}

Routine Control::powerUpRoutine(int code) {
    // Effects build on the current state, so the reset must come first; without it two heavy
    // pick-ups would take 500 to 750 and then 1125.
    resetToNeutral();
    applyPowerUp(code);
    co_await WaitForSeconds{kPowerUpSeconds};
    resetToNeutral();
}

Routine Control::countdown() {
    co_await WaitForSeconds{0.5};
}

void Control::inspect(Inspector& out) const {
    out.field("timer", timer);
    out.field("touched", touched);
    out.field("isDesktop", isDesktop);
    out.field("reverse", Util::reverse);
    out.field("powerUpSpeedMod", powerUpSpeedMod);
    out.field("powerUp", lastPowerUp_);
    const Rigidbody* body = object().get<Rigidbody>();
    // A mass of 0 here means the ball has no body at the moment.
    out.field("mass", body ? body->mass() : 0.f);
    out.field("MazeBallNo", MazeBallNo);
}

} // namespace games::maze
