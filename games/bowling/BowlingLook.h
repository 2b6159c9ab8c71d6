// BowlingLook: the shapes and finishes the lane is built from (pins, balls, boards), shared by the
// lane's builder and its templates.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace zen {
class Scene;
class SceneObject;
} // namespace zen

namespace games::bowling::look {

inline constexpr float kBallRadius = 0.109f;
inline constexpr float kPinHeight = 0.381f;
inline constexpr float kLaneHalfWidth = 0.53f;
inline constexpr float kHeadPinZ = 17.4f;
inline constexpr float kRowDepth = 0.264f;
inline constexpr float kPinSpacing = 0.305f;
inline constexpr float kDeckEndZ = 18.7f; // the lane ends here and drops into the pit
inline constexpr float kBallRestZ = -0.3f;

// A pin standing on y = 0 around its own centre (half its height below, half above).
[[nodiscard]] std::shared_ptr<zen::Mesh> pinMesh();
// A coarser outline of the pin for its collision hull.
[[nodiscard]] std::vector<zen::vec3> pinHullPoints();
// The red band round the pin's neck.
[[nodiscard]] std::shared_ptr<zen::Mesh> pinBandMesh();
[[nodiscard]] std::shared_ptr<zen::Mesh> ballMesh();
// A flat arrow pointing +z, for the aiming pointer and the lane's target arrows.
[[nodiscard]] std::shared_ptr<zen::Mesh> arrowMesh(float length, float width);

[[nodiscard]] std::shared_ptr<zen::Material> wood(zen::vec4 color);
[[nodiscard]] std::shared_ptr<zen::Material> glossy(zen::vec4 color);
[[nodiscard]] std::shared_ptr<zen::Material> matte(zen::vec4 color);

// The ten pin spots of a rack, head pin first, at y = 0.
[[nodiscard]] zen::vec3 pinSpot(int index);

} // namespace games::bowling::look
