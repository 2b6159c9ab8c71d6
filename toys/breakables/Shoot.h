// Shoot: the blaster. While the finger is held on the wall, the shards near it are knocked loose,
// blown away from it and timed to vanish about three seconds later.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/fracture/DebrisField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <cstdint>

namespace toys::breakables {

class Shoot : public zen::Behaviour {
public:
    static constexpr float kShardTime = 3.f; // the DestroyIn time each blast gives

    uint32_t HitLayers = zen::kAllLayers;
    uint32_t ShardLayers = zen::kAllLayers;
    float ExplosionRadius = 0.6f;
    float ExplosionForce = 6.f;
    zen::Ref<zen::Camera> cam;
    zen::Ref<zen::DebrisField> field; // the shards' clocks (DestroyIn: Time 3, Window 0.5)
    zen::Ref<zen::AudioSource> BlastSound;

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    int blasts_ = 0;
};

} // namespace toys::breakables
