// Pencil: the dial sharpener. Turning the on-screen dial turns the pencil in the sharpener and
// shortens it, the dial riding along the pencil; a used-up pencil shatters, counts once, and the
// scene reloads with a fresh one.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/interact/SelectableDial.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"

#include <cstdint>

namespace toys::desk {

class Pencil : public zen::Behaviour {
public:
    static constexpr float kShavingsDelay = 0.5f, kFinishWait = 1.f;

    zen::Ref<zen::SceneObject> PencilChild; // the turning part
    zen::Ref<zen::SelectableDial> dial;     // angle in degrees
    zen::Ref<zen::SceneObject> Dial;        // the dial's transform, moved along the pencil
    float Speed = 1.f;                      // set by the speed slider
    float PositionScale = 0.f;
    zen::Ref<zen::SceneObject> PencilModel; // local z scale = length
    zen::Ref<zen::SceneObject> Envoiment, Shater;
    float ZValue = 0.f, RotationSpeed = 0.f;
    zen::Ref<zen::ParticleSystem> Sharpner, Sharpner2;
    bool reset = false; // keep the dial's angle within a turn
    float deltaAngle = 0.f, prevAngle = 0.f, currentAngle = 0.f;
    zen::Ref<zen::AudioSource> RotateSound;
    bool play = true;
    zen::Ref<zen::Label> Count;
    static inline int32_t counter = 0;
    bool StopRotation = false;
    bool counterreset = false;

    void ResetCounter();
    void ChangeAngle();              // the dial's change
    void RotatingSpeed(float Angle); // the speed slider
    void RotatingAngle(float Angle);

    void onStart() override;
    void onEnable() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine shavings();
    zen::Routine finish();
    [[nodiscard]] float length() const;
};

} // namespace toys::desk
