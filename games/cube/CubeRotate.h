// CubeRotate: the fidget cube's taps (push buttons, flip switch, tilt arrows), its bound operations
// (reset, tilt, sounds, colliders, recolouring) and the unlock keys of the four locked variants.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/interact/SelectableDial.h"
#include "engine/render/Material.h"
#include "games/cube/ButtonAnimation.h"

#include <array>
#include <memory>
#include <vector>

namespace zen {
class AudioSource;
class BoxCollider;
class Button;
class Camera;
class Collider;
class MeshCollider;
class MeshRenderer;
} // namespace zen

namespace games::cube {

inline constexpr int kPushButtonLayer = 9, kSwitchOffLayer = 10, kSwitchOnLayer = 11, kDialLayer = 12;

class CubeRotate : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask1 = 1u << kPushButtonLayer, mask2 = 0, mask3 = 0, mask4 = 0, mask5 = 0;
    uint32_t mask7 = 1u << kSwitchOffLayer, mask8 = 1u << kSwitchOnLayer;
    bool interactable = true;
    zen::Ref<ButtonAnimation> ButtonAnimation1, ButtonAnimation2, ButtonAnimation3, ButtonAnimation4,
        ButtonAnimation5;
    zen::Ref<zen::SceneObject> SwitchOn, SwitchOff;
    zen::Ref<zen::SelectableDial> L;
    zen::Ref<zen::AudioSource> RotatingSound, As;
    zen::Ref<zen::SceneObject> Ads1, Ads2, Ads3, Ads4;
    zen::Ref<zen::Button> Button1, Button2, Button3, Button4;
    std::vector<zen::Ref<zen::BoxCollider>> TiltButtons;
    std::vector<zen::Ref<zen::SelectableDial>> Gears;
    std::vector<zen::Ref<zen::MeshCollider>> AllButtons;
    zen::Ref<zen::MeshRenderer> cube;
    std::vector<zen::Ref<zen::MeshRenderer>> buttons;

    void ResetRotation();
    void ChangeXValue(float Value);
    void ChangeZValue(float Value);
    void ResetAngle();
    void FalseAllCollider();
    void PlayRotateSound();
    void PlayRotateSoundStop();
    void MeshColliderOff(bool MEsh);
    void ApplyMaterial(std::shared_ptr<zen::Material> Mat);
    void ColorsApply(std::shared_ptr<zen::Material> Mat);

    // A tap at this screen point, as a press of the primary button would be handled.
    void tapAt(zen::vec2 screen);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine falseAllColliderAfter();
    zen::Routine lockSwitch(float seconds);
    void feedback();
};

} // namespace games::cube
