// PenAnimated: the click pen. Pressing the pen clicks it between its two states (tip out, tip in)
// at most once every switchInterval seconds, counting the clicks; pen bodies and materials can be
// chosen, two pens locked behind rewarded videos; decorations on the desk are shown one at a time.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/UIHandler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace toys::desk {

class PenAnimated : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask = zen::kAllLayers;              // layers of the pen
    zen::Ref<zen::AudioSource> PlaySwitchButton;  // the click
    zen::Ref<zen::SceneObject> object0, object01; // the first state, shown together
    zen::Ref<zen::SceneObject> object1, object2;  // the second state
    float switchInterval = 2.f;
    bool isObject0Active = true;
    bool isSwitching = false;
    float timer = 0.f;
    std::array<zen::Ref<zen::ParticleSystem>, 2> ParticlePen;
    static inline int32_t pen = 0;     // the chosen pen body
    static inline int32_t Counter = 0; // clicks since the scene started
    zen::Ref<zen::SceneObject> AdsBtn1, AdsBtn2;
    zen::Ref<zen::Button> Pen2, Pen3;
    std::shared_ptr<zen::Material> PenABodyChange; // the body of pen 2
    zen::Ref<zen::Label> Count;
    zen::Ref<shell::UIHandler> uih;
    zen::Ref<zen::SceneObject> PenATexture; // the body whose material changes
    std::vector<zen::Ref<zen::SceneObject>> Flowers;

    void PenNo(int no);
    void ApplyMaterial(const std::shared_ptr<zen::Material>& Mat);
    void SetActive(zen::SceneObject& Target);
    void ResetButtons();
    zen::Routine PenMaterialChange();

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine firstFrame();
    void ToggleObjectsActiveState();
    void show(const zen::Ref<zen::SceneObject>& part, bool on);
    void clickSound();
};

} // namespace toys::desk
