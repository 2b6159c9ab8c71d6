/*
 * Supplies the music toys with materials, hit effects and sets of key sounds. registerBursts
 * stores each effect under a name, and burstAt creates one by that name, so registering has to
 * come first. makeKeys flattens notes and velocities into one list of jobs, has them made together
 * and sorts the clips back by note.
 */
#include "toys/music/MusicLook.h"

#include "engine/audio/InstrumentSynth.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleBurst.h"
#include "shell/LoadSceneSplash.h"
#include "shell/kit/Palette.h"
#include "toys/workshop/WorkshopLook.h"

namespace toys::music {

using namespace zen;

std::shared_ptr<Material> lacquer(vec4 color) {
    return kit::silicone(color, {.smoothness = 0.86f, .specular = 0.7f, .rim = 0.1f});
}
std::shared_ptr<Material> ivory() {
    return kit::silicone(vec4(0.98f, 0.97f, 0.93f, 1.f), {.smoothness = 0.6f, .specular = 0.3f});
}
std::shared_ptr<Material> brass() {
    return kit::chrome(vec4(0.93f, 0.76f, 0.38f, 1.f));
}
std::shared_ptr<Material> wood(vec4 tint, uint32_t seed) {
    return toys::workshop::look::wood(tint, seed);
}

// Adding an effect takes only a new entry in the table, under a name not yet used there.
void registerBursts() {
    struct Def {
        const char* name;
        BurstDef burst;
    };
    const Def defs[] = {
        {kNoteBurst,
         {.count = 14,
          .duration = 0.8f,
          .coneAngle = 40.f,
          .speed = {1.2f, 2.4f},
          .lifetime = {0.4f, 0.8f},
          .size = {0.08f, 0.18f},
          .endSizeScale = 0.3f,
          .gravityModifier = -0.15f,
          .startColor = vec4(1.f, 0.9f, 0.5f, 1.f),
          .endColor = vec4(0.7f, 0.6f, 1.f, 0.f),
          .maxParticles = 16}},
        // Seen from twice the piano's distance on a pale rug, so larger, faster and saturated.
        {kBarBurst,
         {.count = 22,
          .duration = 0.8f,
          .coneAngle = 75.f,
          .speed = {3.5f, 6.5f},
          .lifetime = {0.45f, 0.85f},
          .size = {0.22f, 0.42f},
          .endSizeScale = 0.35f,
          .gravityModifier = 0.6f,
          .startColor = vec4(1.f, 0.62f, 0.1f, 1.f),
          .endColor = vec4(0.85f, 0.2f, 0.75f, 0.f),
          .maxParticles = 24}},
        {kDrumBurst,
         {.count = 18,
          .duration = 0.6f,
          .coneAngle = 70.f,
          .speed = {1.5f, 3.f},
          .lifetime = {0.25f, 0.5f},
          .size = {0.1f, 0.22f},
          .endSizeScale = 0.2f,
          .startColor = vec4(1.f, 0.75f, 0.55f, 1.f),
          .endColor = vec4(1.f, 0.5f, 0.5f, 0.f),
          .maxParticles = 20}},
        {kCymbalBurst,
         {.count = 22,
          .duration = 0.9f,
          .coneAngle = 90.f,
          .speed = {1.f, 2.6f},
          .lifetime = {0.4f, 0.9f},
          .size = {0.05f, 0.12f},
          .endSizeScale = 0.2f,
          .startColor = vec4(1.f, 0.95f, 0.7f, 1.f),
          .endColor = vec4(1.f, 0.85f, 0.4f, 0.f),
          .maxParticles = 24}},
    };
    // The lambda keeps its own copy of the burst, because the table is gone when this function
    // returns and the template is used later.
    for (const Def& d : defs)
        Resources::registerTemplate(d.name, [burst = d.burst](SceneObject& root) {
            addBurst(root, burst);
            // Removal is arranged as the burst is set up, so callers need not keep or destroy what
            // burstAt returns.
            root.destroy(kBurstLifetime);
        });
}

// Gives null on low-end devices, where no burst is made, so a caller that uses the result must
// check it first.
SceneObject* burstAt(const char* burst, vec3 where, vec3 euler) {
    if (shell::LoadSceneSplash::LowEndDevices)
        return nullptr;
    return Resources::instantiate(burst, where, quatFromEuler(euler));
}

// Returns one KeyClips per note, in the order of `notes`, with one layer for each velocity.
std::vector<KeyClips> makeKeys(const std::vector<int>& notes, const std::vector<float>& velocities,
                               const std::function<ClipPtr(int, float, uint64_t)>& make, uint64_t seed,
                               int takes) {
    std::vector<std::function<ClipPtr()>> jobs;
    for (size_t k = 0; k < notes.size(); ++k)
        for (size_t v = 0; v < velocities.size(); ++v) {
            const int midi = notes[k];
            const float velocity = velocities[v];
            // Note and velocity index take separate bits, so each pair gets its own seed. Note 60
            // with index 1 changes the base seed by 0x3C0100.
            const uint64_t s = seed ^ (static_cast<uint64_t>(midi) << 16) ^ (static_cast<uint64_t>(v) << 8);
            // Copies everything, `make` included, since the jobs run after the loop variables are
            // gone.
            jobs.push_back([=] {
                return instrument::withTakes([&](uint64_t t) { return make(midi, velocity, t); }, s, takes);
            });
        }
    const std::vector<ClipPtr> clips = instrument::makeAll(jobs);
    std::vector<KeyClips> out(notes.size());
    for (size_t k = 0; k < notes.size(); ++k) {
        out[k].velocities = velocities;
        // Jobs were queued note by note, so with three velocities note 2, layer 1 is clip 2 * 3 +
        // 1 = 7. Changing the order of the loops above would mix up the notes.
        for (size_t v = 0; v < velocities.size(); ++v)
            out[k].layers.push_back(clips[k * velocities.size() + v]);
    }
    return out;
}

} // namespace toys::music
