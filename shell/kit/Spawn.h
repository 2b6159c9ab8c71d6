// Spawning a posed object with a mesh in one call, for scene builders.
//
//     kit::spawnMesh(scene, "Desk", primitives::cylinder(3.6f, 0.3f, 64), kit::soft(hex(0xF4EBF9)),
//                    {.position = {0.f, -2.68f, 0.4f}});
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace zen {
class Scene;
class SceneObject;
class MeshRenderer;
struct Material;
struct Mesh;
} // namespace zen

namespace kit {

// Position, Euler angles (degrees) and scale, local to the parent (world for a scene root).
struct Pose {
    zen::vec3 position{0.f};
    zen::vec3 euler{0.f};
    zen::vec3 scale{1.f};
};

void setPose(zen::SceneObject& object, const Pose& pose);

zen::SceneObject& spawnMesh(zen::Scene& scene, std::string name, std::shared_ptr<zen::Mesh> mesh,
                            std::shared_ptr<zen::Material> material, const Pose& pose = {});
zen::SceneObject& spawnMesh(zen::SceneObject& parent, std::string name, std::shared_ptr<zen::Mesh> mesh,
                            std::shared_ptr<zen::Material> material, const Pose& pose = {});

// The object's mesh renderer (which spawnMesh always gives it), for its shadow switches.
[[nodiscard]] zen::MeshRenderer& meshOf(zen::SceneObject& object);

} // namespace kit
