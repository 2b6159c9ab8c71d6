// PencilSharpner: the swipe sharpener. Each rightward swipe turns the pencil in the sharpener a
// little and shortens it, with a grind and a burst of shavings; a used-up pencil shatters, the count
// of pencils sharpened goes up and the scene reloads with a fresh one.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"

#include <cstdint>

namespace toys::desk {

class PencilSharpner : public zen::Behaviour {
public:
    static constexpr float kStartLock = 2.f, kStepCoolDown = 0.31f, kSoundGap = 0.42f, kFinishWait = 1.f;

    zen::Ref<zen::SceneObject> Pencil; // its local z scale is its remaining length
    float Speed = 0.f;                 // degrees per second of turning
    float PositionScale = 0.f;         // length lost per second of turning
    zen::Ref<zen::SceneObject> ParticleSharpner, Shater;
    zen::Ref<zen::Label> Count;
    static inline int32_t counter = 0; // pencils finished since the app started
    zen::Ref<zen::SceneObject> Envoiment;
    float ZValue = 0.f, Timetravel = 0.f;
    zen::Ref<zen::AudioSource> SharpSound;
    zen::Ref<zen::ParticleSystem> SharpnerParticle;
    zen::Ref<zen::SceneObject> Tutorial;
    zen::vec2 swipeDelta{0.f}, startTouch{0.f};
    bool isDraging = false;
    float SwipeValue = 0.f; // pixels
    bool Stop = false;
    bool audioplay = true;
    bool StopRotation = false;
    // The sharpener's body gives a little turn with each step (its "Turn" state).
    zen::Ref<zen::Animator> SharpenerTurn;

    void ResetCounter();

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine startLock();
    zen::Routine coolDown();
    zen::Routine soundGap();
    zen::Routine finish();
    void sharpenStep();
    [[nodiscard]] float length() const;

    bool locking_ = false, finishing_ = false; // routines a switch to another toy may have cut short
};

} // namespace toys::desk
