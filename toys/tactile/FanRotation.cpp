/*
 * Eases one rotor's speed towards full or zero each frame, then sets the motor's pitch from that
 * speed and turns the rotor. The target depends only on isAccelerating. Both directions share
 * rotationSpeedVelocity, so a switch in mid-change carries on smoothly.
 */
#include "toys/tactile/FanRotation.h"

#include "engine/core/Time.h"

namespace toys::tactile {

using namespace zen;

void FanRotation::onEnable() {
    if (audioSource)
        audioSource->setVolume(0.f);
}

void FanRotation::onUpdate() {
    const float dt = Time::deltaTime();
    if (isAccelerating) {
        currentRotationSpeed =
            smoothDamp(currentRotationSpeed, maxRotationSpeed, rotationSpeedVelocity, accelerationTime, dt);
        if (audioSource)
            audioSource->setVolume(lerp(audioSource->volume(), targetVolume, clamp01(lerpSpeed * dt)));
    } else {
        currentRotationSpeed =
            smoothDamp(currentRotationSpeed, 0.f, rotationSpeedVelocity, decelerationTime, dt);
        // Each frame closes a share of the remaining gap, so the fade slows as it nears silence;
        // 1.2 is four times the default fade-in rate.
        if (audioSource)
            audioSource->setVolume(lerp(audioSource->volume(), 0.f, clamp01(1.2f * dt)));
    }
    if (audioSource && maxRotationSpeed > 0.f)
        audioSource->setPitch(lerp(idlePitch, fullPitch, clamp01(currentRotationSpeed / maxRotationSpeed)));
    transform().rotate(vec3(0.f, 0.f, 1.f), currentRotationSpeed * dt, Space::Self);
}

void FanRotation::inspect(Inspector& out) const {
    out.field("isAccelerating", isAccelerating);
    out.field("currentRotationSpeed", currentRotationSpeed);
    out.field("volume", audioSource ? audioSource->volume() : 0.f);
}

} // namespace toys::tactile
