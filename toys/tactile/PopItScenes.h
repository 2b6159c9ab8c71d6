// The pop-it scenes: the two-board pop-it, the bubble wrap and the kids, animal and toy boards.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace zen {
class Scene;
class SceneObject;
} // namespace zen

namespace toys::tactile {

inline constexpr int kPopItIndex = 17;
inline constexpr int kBubbleWrapIndex = 18;

void buildPopIt(zen::Scene& scene);       // 17.PopIt
void buildBubbleWrap(zen::Scene& scene);  // 18.BubbleWrap
void buildKidsPopIt(zen::Scene& scene);   // 33.KidsPopIt
void buildAnimalPopIt(zen::Scene& scene); // 37.AnimalPopIt
void buildToysPopIt(zen::Scene& scene);   // 38.ToysPopIt

// Registers the five scenes at their build indices.
void registerPopItScenes();

// A silicone bubble under `parent` at `at` (local), sized by `scale`, on the bubble layer, with its
// collider and press animation. With `depthAlongZ` the dome rises along the parent's -z, else +y.
// A `domeScale` other than 1 draws the dome on a child "Dome" of that size, for bubbles whose own
// scale the toy sets (a restore puts it back to a fixed value).
zen::SceneObject& spawnPopItBubble(zen::SceneObject& parent, std::string name, zen::vec3 at, float scale,
                                   bool depthAlongZ, zen::vec4 color, float domeScale = 1.f);

} // namespace toys::tactile
