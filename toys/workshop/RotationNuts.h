// RotationNuts: nuts on a plate that turn with an on-screen dial; a slider sets how fast they
// follow, and a ratchet clicks at most every quarter second while they turn.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace zen {
class SelectableDial;
}

namespace toys::workshop {

class RotationNuts : public zen::Behaviour {
public:
    static constexpr float kGain = 200.f; // nut degrees per dial degree, per second of frame time

    std::vector<zen::Ref<zen::SceneObject>> Nuts;
    zen::Ref<zen::SelectableDial> dial;
    zen::Ref<zen::SceneObject> Dial;
    float Speed = 1.f;
    bool reset = true; // wrap the dial back to 0 at a full turn
    float deltaAngle = 0.f, prevAngle = 0.f, currentAngle = 0.f;
    zen::Ref<zen::AudioSource> RotateSound;
    bool play = true;

    // Bound to the dial: applies the dial's change to the nuts.
    void ChangeAngle();
    // Bound to the speed slider.
    void RotatingSpeed(float Angle) { Speed = Angle; }
    void RotatingAngle(float Angle);

    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine soundGap();
};

} // namespace toys::workshop
