// What the music toys share to look and react alike: lacquer, ivory and metal finishes, the small
// burst of light that answers every note, and the instrument's notes made ahead on worker threads.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zen {
struct Material;
class SceneObject;
} // namespace zen

namespace toys::music {

// The music toys' layers: what a ray from the finger may strike.
inline constexpr int kKeyLayer = 8, kCymbalLayer = 9, kReleaseLayer = 10;

[[nodiscard]] std::shared_ptr<zen::Material> lacquer(zen::vec4 color); // piano black, drum shells
[[nodiscard]] std::shared_ptr<zen::Material> ivory();                  // white keys
[[nodiscard]] std::shared_ptr<zen::Material> brass();                  // cymbals, flute keys
[[nodiscard]] std::shared_ptr<zen::Material> wood(zen::vec4 tint, uint32_t seed);

// Templates of the note bursts (registered once per scene build): each plays on creation and
// destroys itself after its lifetime, so strikes never pile up effects.
inline constexpr const char* kNoteBurst = "Music/NoteBurst";
inline constexpr const char* kBarBurst = "Music/BarBurst"; // larger, for the far xylophone
inline constexpr const char* kDrumBurst = "Music/DrumBurst";
inline constexpr const char* kCymbalBurst = "Music/CymbalBurst";
inline constexpr float kBurstLifetime = 2.f;
void registerBursts();
// A burst at `where` thrown along `euler`'s forward (upwards unless told), skipped on low-end
// devices; null when skipped.
inline constexpr zen::vec3 kUpwards{-90.f, 0.f, 0.f}, kTowardsThePlayer{-35.f, 180.f, 0.f};
zen::SceneObject* burstAt(const char* burst, zen::vec3 where, zen::vec3 euler = kUpwards);

// Velocity layers of one key, soft to hard, each with its own takes.
struct KeyClips {
    std::vector<zen::ClipPtr> layers;
    std::vector<float> velocities;
};
// `make(midi, velocity, seed)` for each note and layer velocity, run across the cores.
[[nodiscard]] std::vector<KeyClips>
makeKeys(const std::vector<int>& notes, const std::vector<float>& velocities,
         const std::function<zen::ClipPtr(int midi, float velocity, uint64_t seed)>& make, uint64_t seed,
         int takes = 2);

} // namespace toys::music
