// The procedural look of the desk toys: a hexagonal pencil with its tip and eraser, the sharpener,
// the ruler, the click pen's parts, potted flowers, and the stones and cut diamonds of the drop toys.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace toys::desk::look {

// The pencil runs along local +z from its sharpened end (z = 0) to the eraser; the body is one unit
// long so that its z scale is its length, while the tip and the end keep their own size.
[[nodiscard]] std::shared_ptr<zen::Mesh> pencilBody();    // hexagonal, 0..1 along z
[[nodiscard]] std::shared_ptr<zen::Mesh> pencilStripe();  // a printed band along one face
[[nodiscard]] std::shared_ptr<zen::Mesh> pencilWood();    // the shaved cone, toward -z
[[nodiscard]] std::shared_ptr<zen::Mesh> pencilLead();    // the graphite point at its end
[[nodiscard]] std::shared_ptr<zen::Mesh> pencilFerrule(); // from z = 0 along +z
[[nodiscard]] std::shared_ptr<zen::Mesh> pencilEraser();
inline constexpr float kPencilRadius = 0.17f;

// A chunky desk sharpener whose mouth faces -z at z = -depth/2.
[[nodiscard]] std::shared_ptr<zen::Mesh> sharpenerBody(zen::vec3 size);
// A flat ruler along z with a tick every `step`, a longer one every fifth.
[[nodiscard]] std::shared_ptr<zen::Mesh> rulerBody(float length);
[[nodiscard]] std::shared_ptr<zen::Mesh> rulerTicks(float length, float step);

// The click pen along +z from its writing end: barrel, grip, clip, the tip out and in, the plunger.
inline constexpr float kPenLength = 3.4f, kPenRadius = 0.2f;
[[nodiscard]] std::shared_ptr<zen::Mesh> penBarrel();
[[nodiscard]] std::shared_ptr<zen::Mesh> penGrip();
[[nodiscard]] std::shared_ptr<zen::Mesh> penClip();
[[nodiscard]] std::shared_ptr<zen::Mesh> penTip();     // the refill's point, toward -z
[[nodiscard]] std::shared_ptr<zen::Mesh> penPlunger(); // the button, toward +z

// A flower in a pot: pot, stem with leaves, and the head's petals and heart.
[[nodiscard]] std::shared_ptr<zen::Mesh> flowerPot();
[[nodiscard]] std::shared_ptr<zen::Mesh> flowerStem();
[[nodiscard]] std::shared_ptr<zen::Mesh> flowerPetals(int petals);
[[nodiscard]] std::shared_ptr<zen::Mesh> flowerHeart();

// A river stone of kind 0..kStoneKinds-1 and the points of its hull, for its collider.
inline constexpr int kStoneKinds = 4;
[[nodiscard]] std::shared_ptr<zen::Mesh> stone(int kind);
[[nodiscard]] std::vector<zen::vec3> stoneHull(int kind);
[[nodiscard]] zen::vec4 stoneColour(int kind);

// A cut gem of kind 0..kDiamondKinds-1 (brilliant, emerald, pear...), and its hull.
inline constexpr int kDiamondKinds = 5;
[[nodiscard]] std::shared_ptr<zen::Mesh> diamond(int kind);
[[nodiscard]] std::vector<zen::vec3> diamondHull(int kind);
[[nodiscard]] zen::vec4 diamondColour(int kind);

} // namespace toys::desk::look
