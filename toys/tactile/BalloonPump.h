// BalloonPump: the hand pump toy. Each stroke of the handle puts a little air into the balloon on
// the pump, which leaks slowly between strokes; a full balloon floats off, the counter rises and the
// next balloon, in the next of six colours, is fitted.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "shell/StateAnimator.h"

#include <memory>
#include <string>
#include <vector>

namespace toys::tactile {

class BalloonPump : public zen::Behaviour {
public:
    // Per frame of a stroke's descent and per frame of leaking; the handle's travel per frame.
    static constexpr float kAirPerFrame = 0.8f, kLeakPerFrame = 0.17f, kHandlePerFrame = 5.f;
    static constexpr int kColourCount = 6;

    zen::Ref<zen::Camera> cam;
    uint32_t mask = zen::kAllLayers;
    zen::Ref<zen::MeshRenderer> SMR;     // blend shape 0: the handle travel (0 up, 70 down)
    zen::Ref<zen::MeshRenderer> Balloon; // blend shape BaloonIndex: its inflation (0 empty, 70 full)
    int Counter = 0;
    zen::Ref<zen::Label> CounterText;
    std::vector<zen::vec4> BallonsColor;
    int BaloonIndex = 0;
    zen::Ref<zen::AudioSource> AirPump;
    std::shared_ptr<zen::Material> BalloonColor, BalloonColorOfUpper;
    // The puff that greets each new balloon; its start colour follows the balloon's.
    zen::Ref<zen::ParticleSystem> ParticleColor;
    zen::Ref<shell::StateAnimator> needle;
    float addvalue = 0.f;
    float addvaluesmr = 100.f;
    bool pressed = true;
    bool Stop = false;
    bool playairpumpSound = true;
    // Release templates by resource name, indexed by BaloonIndex.
    std::vector<std::string> Baloons;
    zen::Ref<zen::SceneObject> BaloonPosition;

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine releaseBalloon();
    zen::Routine hiss();
    void setHandleShape(float value);
    void setInflationShape(float value);
    void tint(const std::shared_ptr<zen::Material>& material, zen::vec4 colour);
    [[nodiscard]] zen::vec4 colourOf(int index) const;
    mutable bool warnedColours_ = false; // bad scene data is reported once, not every frame
};

} // namespace toys::tactile
