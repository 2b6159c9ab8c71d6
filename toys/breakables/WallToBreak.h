// WallToBreak: the effect wall. While a finger is held on it, a randomly chosen effect bursts where
// the finger is, about ten a second; every effect goes after its lifetime and the oldest go first
// once the cap is reached, so a held finger never piles them up.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/fracture/PieceCap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace toys::breakables {

// Spawns one effect at `point` on a surface facing along `normal`; returns what it spawned (or
// nothing), which the wall then caps.
using WallEffect = std::function<zen::Ref<zen::SceneObject>(zen::Scene&, zen::vec3 point, zen::vec3 normal)>;

class WallToBreak : public zen::Behaviour {
public:
    static constexpr float kPause = 0.1f; // between two effects under a held finger

    zen::Ref<zen::Camera> cam;
    uint32_t mask = zen::kAllLayers;
    std::vector<WallEffect> Destroy_Particle;
    bool newitem = true;
    int effectCap = 24;
    zen::Ref<zen::AudioSource> HitSound;

    void onStart() override;
    void onUpdate() override;
    [[nodiscard]] int spawned() const { return spawned_; }
    [[nodiscard]] size_t live() const { return effects_.live(); }
    void inspect(zen::Inspector& out) const override;

private:
    zen::RandomStream rng_ = zen::Random::derive("WallToBreak");
    zen::PieceCap effects_;
    float pauseLeft_ = 0.f;
    int spawned_ = 0;
};

} // namespace toys::breakables
