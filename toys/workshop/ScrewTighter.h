// ScrewTighter: the screwdriver board's controller. A held forward or backward button turns the
// driver's bit and lets the engaged screw move one step per frame; completing (or resetting) a set
// of screws shatters it and shows the other set.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>

namespace zen {
class Camera;
class Collider;
class DragTransform;
class SceneObject;
} // namespace zen

namespace toys::workshop {

class NoOfNuts;

class ScrewTighter : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask = ~0u; // the two buttons and the sound pad
    zen::Ref<zen::SceneObject> Rotater;
    float Speed = 540.f; // degrees per second
    std::array<zen::Ref<zen::SceneObject>, 2> Screw;
    bool Farward = false;
    bool BackWard = false;
    zen::Ref<zen::SceneObject> ResetBtn;
    int32_t NoofNuts = 0;
    zen::Ref<zen::AudioSource> ScrewAudio;
    zen::Ref<zen::SceneObject> Shater;
    bool Stop = false;
    zen::Ref<zen::SceneObject> ScrewDriver;
    zen::Ref<zen::Collider> BackWardCollider, FarwardCollider;
    zen::Ref<zen::DragTransform> LDT;
    int32_t random = 0;
    zen::Ref<zen::AudioSource> KnockSound; // a finger coming down on the bare board knocks on wood

    // Bound to the reset button.
    void ResetBtnFun();
    zen::Routine ShatterOFf();
    // The screw sound is switched by enabling its source.
    void setScrewSound(bool on);
    [[nodiscard]] NoOfNuts* shownSet() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;
    void inspect(zen::Inspector& out) const override;

private:
    void revealResetButton();
};

} // namespace toys::workshop
