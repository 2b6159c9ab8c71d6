// The throwing toys in the catalogue: the bottle flip and the basketball hoop.
#pragma once

namespace zen {
class Scene;
}

namespace toys::throwing {

inline constexpr int kBottleFlipIndex = 34;
inline constexpr int kBasketballIndex = 56;
inline constexpr int kSurfaceLayer = 6; // what the bottle lands on

void buildBottleFlip(zen::Scene& scene);
void buildBasketball(zen::Scene& scene);

// Registers "34.BottleFlip" and "56.Basketball" under their planned names.
void registerThrowScenes();

} // namespace toys::throwing
