// The maze's procedural templates, registered by resource name: plain floor tile, holed tile, wall,
// goal, power-up and the ball. Their looks live here; the builder only places and colours them.
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace zen {
class SceneObject;
struct Material;
} // namespace zen

namespace games::maze {

inline constexpr const char* kFloorTemplate = "MazeFloor";
inline constexpr const char* kFloorWithHoleTemplate = "MazeFloorWithHole";
inline constexpr const char* kWallTemplate = "MazeWall";
inline constexpr const char* kTargetTemplate = "MazeTarget";
inline constexpr const char* kPowerUpTemplate = "MazePowerUp";
inline constexpr const char* kGoalPitTemplate = "MazeGoalPit";

// Where the Wall template sits in the scene: the builder adds it to every wall it places.
inline constexpr zen::vec3 kWallTemplatePosition{0.f, 1.85f, 0.f};
// Top of a plain floor tile, and the hole's side in a holed one.
inline constexpr float kFloorThickness = 0.3f;
inline constexpr float kHoleSize = 1.5f;
inline constexpr float kWallThickness = 0.2f;
// The goal cell's floor lies this far under the others (twice the floor layer's offset and 0.16):
// the goal pit's sides rise that far from its floor to the top of the tiles around it.
inline constexpr float kGoalPitDepth = 2.16f;

void registerMazeTemplates();

// Every mesh renderer in the object's tree draws with `material`.
void paintTree(zen::SceneObject& root, const std::shared_ptr<zen::Material>& material);
// The ball: a Rigidbody sphere with the neutral mass and scale.
zen::SceneObject& spawnBall(zen::SceneObject& ball);

} // namespace games::maze
