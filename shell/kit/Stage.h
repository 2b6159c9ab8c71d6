// The stage every 3D toy stands on, from one definition: the main camera over a sky gradient, the
// key light with soft shadows, and optionally a floor (a table, a desk, a wall behind).
//
//     kit::addStage(scene, {.camera = {0.f, 1.4f, -10.6f}, .lookAt = {0.f, -1.15f, 0.f},
//                           .fieldOfView = 38.f, .skyTop = pal::kCoolTop, .skyBottom = pal::kCoolBottom,
//                           .floor = kit::FloorDef{.name = "Desk", .mesh = ..., .material = ...}});
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiStyle.h"
#include "shell/kit/Spawn.h"

#include <memory>
#include <optional>

namespace zen {
class Camera;
class Scene;
class SceneObject;
struct Material;
struct Mesh;
} // namespace zen

namespace kit {

struct FloorDef {
    const char* name = "Floor";
    std::shared_ptr<zen::Mesh> mesh = nullptr;
    std::shared_ptr<zen::Material> material = nullptr;
    Pose pose;
    bool castShadows = true;
    zen::vec3 colliderSize{0.f}; // when set, a box collider of this size makes the floor solid
};

struct StageDef {
    zen::vec3 camera{0.f, 0.f, -10.f}; // where the camera stands
    zen::vec3 lookAt{0.f};             // and the point it looks at
    float fieldOfView = 36.f;
    float nearPlane = 0.1f, farPlane = 100.f;
    zen::vec4 skyTop = zen::ui::palette::kWarmTop, skyBottom = zen::ui::palette::kWarmBottom;
    zen::vec3 light{-0.4f, -0.8f, 0.45f}; // the key light's direction
    float lightIntensity = 1.f;
    bool shadows = true;
    bool listener = false; // an AudioListener on the camera
    std::optional<FloorDef> floor = std::nullopt;
};

struct Stage {
    zen::Camera* camera = nullptr;
    zen::SceneObject* light = nullptr;
    zen::SceneObject* floor = nullptr;
};

// Spawns "Main Camera" (tagged MainCamera), "Key Light" and the floor.
Stage addStage(zen::Scene& scene, const StageDef& def);

// Where a camera `distance` from `target` stands to look down at it `pitch` degrees below level.
[[nodiscard]] zen::vec3 orbit(zen::vec3 target, float distance, float pitch);

} // namespace kit
