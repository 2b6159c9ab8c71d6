// DebrisField: spawns shards as bodies, each fading out and destroyed after its lifetime (jittered
// by a window so a burst does not vanish in one frame), never more than the cap at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/fracture/PieceCap.h"
#include "engine/fracture/Shard.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace zen {

struct ShardSpawn {
    vec3 position{0.f}; // of the source's origin: the shard goes to position + rotation * center
    quat rotation{1, 0, 0, 0};
    SceneObject* parent = nullptr; // null: a root of the active scene; else position is local to it
    std::shared_ptr<Material> material;
    std::string name = "Shard";
    int layer = 0;
    float mass = 0.1f;
    bool kinematic = false;
    bool timed = true; // false: it stays until expire() (a wall that stands until blasted)
};

class DebrisField final : public Behaviour {
public:
    int cap = 150;
    float lifetime = 3.f; // seconds of scaled time, each shard within lifetime +- window / 2
    float window = 0.5f;
    float fadeTime = 0.5f;

    Ref<SceneObject> spawn(const Shard& shard, const ShardSpawn& how);
    // Starts (or shortens) the shard's timer: gone within `seconds` +- window / 2.
    void expire(SceneObject& shard, float seconds);
    [[nodiscard]] size_t live() const { return pieces_.live(); }
    void destroyAll() { pieces_.destroyAll(); }

    void onCreate() override;
    [[nodiscard]] std::string typeName() const override { return "DebrisField"; }
    void inspect(Inspector& out) const override;

private:
    [[nodiscard]] float jittered(float seconds);
    PieceCap pieces_;
    RandomStream rng_;
};

} // namespace zen
