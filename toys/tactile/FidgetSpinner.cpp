/*
 * Splits the work between physics steps and frames: onFixedUpdate turns drags into torque and sets
 * the hum, while onUpdate measures the spin rate the hum reads. The body is looked up once in
 * onCreate, and without one the speed stays zero. Reset starts a short coroutine that swaps the
 * rotation constraint and then swaps it back.
 */
#include "toys/tactile/FidgetSpinner.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <vector>

namespace toys::tactile {

using namespace zen;

void FidgetSpinner::onCreate() {
    rb = object().get<Rigidbody>();
}

void FidgetSpinner::onStart() {
    if (rb)
        rb->setMaxAngularVelocity(kRestingMaxAngularVelocity);
}

void FidgetSpinner::Reset() {
    startRoutine(stopRoutine());
}

Routine FidgetSpinner::stopRoutine() {
    speed = 0.f;
    if (rb)
        rb->setConstraints(FreezeRotationZ);
    // The wait lets physics steps run with z frozen; without it the second constraint would
    // replace the first at once.
    co_await WaitForSeconds{0.1};
    if (rb)
        rb->setConstraints(FreezeRotationY);
    Stop = false;
}

void FidgetSpinner::onUpdate() {
    speed = rb ? glm::length(rb->angularVelocity()) : 0.f;
    if (Stop)
        Reset();
}

void FidgetSpinner::onFixedUpdate() {
    Transform& t = transform();
    vec3 p = t.position();
    const vec3 kept = p;
    // A body past a limit is put back at or inside it: x of 2.5 becomes 2.1, y of 4 becomes 3.5.
    if (p.x > 2.2f)
        p.x = Xpositive;
    if (p.x < -2.2f)
        p.x = -Xpositive;
    if (p.y > 3.5f)
        p.y = Ypositive - 1.f;
    if (p.y < -2.6f)
        p.y = -YpositiveB;
    if (p != kept)
        t.setPosition(p);

    const std::vector<Touch> touches = Input::touches();
    if (touches.empty()) {
        trackedFinger_ = -1;
    } else {
        const Touch& touch = touches.front();
        // A new finger starts from its height before this movement: at 700 with a delta of 12,
        // lastY_ is 688 and 12 pixels count.
        if (touch.fingerId != trackedFinger_ || touch.phase == TouchPhase::Began) {
            trackedFinger_ = touch.fingerId;
            lastY_ = touch.position.y - touch.deltaPosition.y;
        }
        const float moved = touch.position.y - lastY_;
        // Updated inside the button band too, so a drag leaving the band does not push with all
        // its earlier movement.
        lastY_ = touch.position.y;
        if (touch.position.y > kButtonBand && rb) {
            rotationAmount = moved * spinSpeed;
            // Ten pixels up on the left give 0.25 * 1 * 100, a torque of 25 along forward; on the
            // right it is -25.
            const float side =
                touch.position.x < static_cast<float>(Camera::screenSize().x) / divident ? 1.f : -1.f;
            if (rotationAmount != 0.f)
                rb->addTorque(SlowDownSpeed * side * rotationAmount * t.forward(), ForceMode::Force);
        }
        if (rb)
            rb->setMaxAngularVelocity(kTouchedMaxAngularVelocity);
    }

    if (SpinnerSound) {
        SpinnerSound->setVolume(SoundController * speed);
        SpinnerSound->setPitch(humPitch + humPitchPerSpeed * speed);
    }
}

void FidgetSpinner::inspect(Inspector& out) const {
    out.field("speed", speed);
    out.field("rotationAmount", rotationAmount);
    out.field("Stop", Stop);
    out.field("maxAngularVelocity", rb ? rb->maxAngularVelocity() : 0.f);
}

} // namespace toys::tactile
