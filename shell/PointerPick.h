// PointerPick: the press test every tactile toy shares: a ray from the camera through a pressed
// pointer, against the toy's layer mask. The mouse is touch 0, so it is one of the pressed pointers.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zen {
class Camera;
}

namespace shell {

// Screen points of the pointers down this frame (held, not only newly pressed, and also those
// pressed and released within this one frame, as a quick click or tap is): every touch when
// multiTouch is true, else only the first. The mouse button counts as touch 0.
[[nodiscard]] std::vector<zen::vec2> heldPointers(bool multiTouch);

// The nearest collider on mask that a ray from camera through screen meets within maxDistance.
[[nodiscard]] std::optional<zen::RaycastHit> pick(const zen::Camera& camera, zen::vec2 screen,
                                                  float maxDistance = 100.f, uint32_t mask = zen::kAllLayers);

// The haptic pop of the toys: only when the player's vibration switch is on.
void hapticPop();

} // namespace shell
