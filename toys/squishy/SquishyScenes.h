// The squishy toys in the catalogue: the soft, jelly and fluid bodies in one scene with an in-scene switch
// between them, and the squish balls in another.
#pragma once

namespace zen {
class Scene;
}

namespace toys::squishy {

inline constexpr int kSoftBodiesIndex = 24;
inline constexpr int kSquishBallsIndex = 25;
inline constexpr int kBodyLayer = 8; // what the finger presses
inline constexpr int kBallLayer = 9;

void buildSoftBodies(zen::Scene& scene);
void buildSquishBalls(zen::Scene& scene);

// Registers "24.SoftBodies" and "25.SquishBalls" under their planned names, with their templates.
void registerSquishyScenes();

} // namespace toys::squishy
