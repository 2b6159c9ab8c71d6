// The cube subsystem's scenes in the catalogue: the Rubik cube and the cube rotator toy.
#pragma once

namespace zen {
class Scene;
}

namespace games::cube {

inline constexpr int kRubikCubeIndex = 6;
inline constexpr int kCubeRotatorIndex = 7;

void buildRubikCube(zen::Scene& scene);
void buildCubeRotator(zen::Scene& scene);
void registerScenes();

} // namespace games::cube
