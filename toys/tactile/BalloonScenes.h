// The balloon toys in the catalogue: the balloon pump and the balloon popping wall.
#pragma once

namespace zen {
class Scene;
}

namespace toys::tactile {

inline constexpr int kBalloonPumpIndex = 22;
inline constexpr int kBalloonWallIndex = 23;
// The layer the pump's press test and the wall's balloons sit on.
inline constexpr int kBalloonLayer = 8;

void buildBalloonPump(zen::Scene& scene);
void buildBalloonWall(zen::Scene& scene);
void registerBalloonScenes();

} // namespace toys::tactile
