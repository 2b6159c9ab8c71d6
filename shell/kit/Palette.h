// The toys' shared materials: silicone in a named finish, gloss and chrome. A finish is written
// with designated initialisers where a part needs its own:
//
//     kit::soft(pal::kCoral)                                   // the usual soft silicone
//     kit::silicone(vec4(1.f), {.smoothness = 0.2f, .specular = 0.05f})
// Each call makes a new material (a toy may tint its own); share the pointer between parts.
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace zen {
struct Material;
}

namespace kit {

struct Finish {
    float smoothness = 0.45f; // 0 broad highlight .. 1 tight
    float specular = 0.22f;   // highlight strength
    float rim = 0.f;          // edge light
    zen::vec3 emission{0.f};  // added after lighting: a part that glows a little
};

inline constexpr Finish kSoft{};                                                       // soft silicone parts
inline constexpr Finish kSatin{.smoothness = 0.55f, .specular = 0.3f};                 // a cube body, a pump
inline constexpr Finish kMatte{.smoothness = 0.35f, .specular = 0.15f};                // boards and walls
inline constexpr Finish kGlossy{.smoothness = 0.72f, .specular = 0.45f, .rim = 0.08f}; // shiny bodies

[[nodiscard]] std::shared_ptr<zen::Material> silicone(zen::vec4 color, const Finish& finish = kSoft);
[[nodiscard]] std::shared_ptr<zen::Material> soft(zen::vec4 color);
[[nodiscard]] std::shared_ptr<zen::Material> glossy(zen::vec4 color);
// Polished metal: bearings, bezels, stands.
[[nodiscard]] std::shared_ptr<zen::Material> chrome(zen::vec4 color);

} // namespace kit
