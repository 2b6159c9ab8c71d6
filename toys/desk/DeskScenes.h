// The desk toys in the catalogue: the two pencil sharpeners and the click pen in one scene, and the
// stone drop and the diamond crusher in another, each with an in-scene switch between its toys.
#pragma once

namespace zen {
class Scene;
}

namespace toys::desk {

inline constexpr int kDeskToysIndex = 29;
inline constexpr int kStoneDropIndex = 60;
// The layers the press tests look on.
inline constexpr int kDialLayer = 9, kPenLayer = 10;

void buildDeskToys(zen::Scene& scene);
void buildStoneDrop(zen::Scene& scene);

// The toys of one desk scene, each built under its own root and UI panel.
struct DeskToyParts;
void buildSwipeSharpener(zen::Scene& scene, DeskToyParts& parts);
void buildDialSharpener(zen::Scene& scene, DeskToyParts& parts);
void buildClickPen(zen::Scene& scene, DeskToyParts& parts);

// Registers "29.DeskToys" and "60.StoneDrop" under their planned names.
void registerDeskScenes();

} // namespace toys::desk
