// The breaking toys in the catalogue: the colour ball collector (four heaps sent away by a touch on
// their collector), and the breakable walls scene (a Voronoi wall blown apart under the finger and a
// glass pane that cracks under each tap, one scene with an in-scene switch).
#pragma once

namespace zen {
class Scene;
}

namespace toys::breakables {

inline constexpr int kColourBallsIndex = 62;
inline constexpr int kBreakableWallsIndex = 63;
// The collectors' layers, yellow, green, blue, red: the balls (layer 0) pass through them.
inline constexpr int kCollectorLayers[4] = {5, 6, 7, 8};
inline constexpr int kWallLayer = 11, kShardLayer = 12, kPaneLayer = 13, kEffectLayer = 14;

void buildColourBalls(zen::Scene& scene);
void buildBreakableWalls(zen::Scene& scene);

// Registers "62.ColourBalls" and "63.BreakableWalls" under their planned names.
void registerBreakScenes();

} // namespace toys::breakables
