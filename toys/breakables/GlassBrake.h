// GlassBrake: the glass pane. Each tap on it leaves a crack where the finger hit, with a crack
// sound and a haptic pop; old cracks fade once the layer's cap or lifetime is reached.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/fracture/DecalLayer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <cstdint>

namespace toys::breakables {

class GlassBrake : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t Brake = zen::kAllLayers;
    zen::Ref<zen::DecalLayer> GlassBrakeImage; // stamps the cracks
    zen::Ref<zen::SceneObject> TextHide;
    zen::Ref<zen::AudioSource> PlaySwitchButton;
    float crackSize = 0.9f;

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::RandomStream rng_ = zen::Random::derive("GlassBrake");
    int cracks_ = 0;
};

} // namespace toys::breakables
