// FanRotation: one fan rotor. Switched on it eases up to full speed and fades its motor in;
// switched off it coasts down while the motor fades out.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace toys::tactile {

class FanRotation : public zen::Behaviour {
public:
    float maxRotationSpeed = 100.f; // degrees per second about the rotor's own z axis
    float accelerationTime = 2.f;
    float decelerationTime = 2.f;
    float currentRotationSpeed = 0.f;
    float rotationSpeedVelocity = 0.f;
    bool isAccelerating = false;
    zen::Ref<zen::AudioSource> audioSource;
    float targetVolume = 1.f;
    float lerpSpeed = 0.3f; // fade-in rate per second
    // The motor's pitch from idle to full speed, so it sounds like it winds up.
    float idlePitch = 0.6f, fullPitch = 1.f;

    void IsAccelerationFalse() { isAccelerating = false; }

    void onEnable() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::tactile
