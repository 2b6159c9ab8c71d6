// TelephoneRotary: the rotary telephone. The finger hole under the finger decides how far the dial
// may be pulled; a pull that reaches the finger stop dials that hole's digit when the finger lets go,
// and the dial runs back to rest with its own whirr. The phone rings as the scene opens until a
// colour is chosen for the dial.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/interact/SelectableDial.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toys::music {

class DailerValue;

class TelephoneRotary : public zen::Behaviour {
public:
    static constexpr float kStopTolerance = 8.f; // degrees short of the stop that still dial
    static constexpr size_t kMaxDigits = 12;

    zen::Ref<zen::Camera> cam;
    zen::Ref<zen::SelectableDial> Dailer;
    bool ResetLerping = true;
    float resetSpeed = 4.f;
    uint32_t WallMask = 0; // layers of the finger holes
    std::vector<zen::Ref<zen::SceneObject>> Dailers;
    zen::Ref<zen::MeshRenderer> Phone, Dailermodel;
    std::vector<zen::Ref<zen::MeshRenderer>> PhoneParts; // handset and cradle, dressed like Phone
    zen::Ref<zen::SceneObject> Ads1, Ads2, Ads3, Ads4;   // lock covers of the phone colours
    zen::Ref<zen::Button> Button1, Button2, Button3, Button4;
    zen::Ref<zen::AudioSource> PhoneCall, DailAga, DailPicha;
    bool GO = false;
    zen::Ref<zen::Label> Number; // the digits dialled so far

    void DailMaxValueSet(float DailMaxValue);
    void Selected(bool Bx);
    void FalseColliders(bool Col);
    void PlayAgaWalaSound();
    void PlayPichaWalaSound();
    void ApplyMaterial(std::shared_ptr<zen::Material> Mat);
    void ColorsApply(std::shared_ptr<zen::Material> Mat);
    [[nodiscard]] const std::string& dialled() const { return dialled_; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine showDailers();
    void released();
    std::string dialled_;
    zen::Ref<DailerValue> hole_; // the hole the finger pulls
    float reached_ = 0.f;
    bool wasHeld_ = false;
};

} // namespace toys::music
