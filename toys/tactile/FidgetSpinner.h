// FidgetSpinner: a rigid body the first finger flicks into a spin. Vertical drags on either side of
// the side line push opposite ways; the body's own angular drag coasts it to rest, and its hum's
// volume and pitch follow the spin rate.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace toys::tactile {

class FidgetSpinner : public zen::Behaviour {
public:
    static constexpr float kRestingMaxAngularVelocity = 20.f;
    static constexpr float kTouchedMaxAngularVelocity = 50.f;
    static constexpr float kButtonBand = 500.f; // screen pixels above the bottom edge kept for the buttons

    float spinSpeed = 10.f; // torque per pixel of vertical finger movement
    float speed = 0.f;      // spin rate, radians per second
    zen::Ref<zen::Rigidbody> rb;
    zen::Ref<zen::AudioSource> SpinnerSound;
    float SoundController = 0.02f; // hum volume per radian per second
    float divident = 2.f;          // screen width / divident is the side line
    float SlowDownSpeed = 0.25f;   // scale on every torque
    float Xpositive = 2.1f;
    float Ypositive = 4.5f;
    float YpositiveB = 2.5f;
    bool Stop = false;
    float rotationAmount = 0.f;
    // The hum's pitch: humPitch at rest, rising by humPitchPerSpeed per radian per second.
    float humPitch = 0.7f;
    float humPitchPerSpeed = 0.014f;

    // The stop routine: halts the spin about the forward axis and restores the resting constraint.
    void Reset();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine stopRoutine();
    // The finger whose movement is being read, and its height when the last physics step read it,
    // so a drag pushes once per pixel however frames and physics steps interleave.
    int trackedFinger_ = -1;
    float lastY_ = 0.f;
};

} // namespace toys::tactile
