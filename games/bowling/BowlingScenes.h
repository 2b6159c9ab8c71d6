// The bowling game's scenes in the catalogue: the lane (one scene, opened in the mode the menu
// chose) and the bowling menu; and the lane's templates (bowlers and the pin rack).
#pragma once

namespace zen {
class Scene;
}

namespace games::bowling {

void buildLane(zen::Scene& scene);
void buildBowlingMenu(zen::Scene& scene);
// "HumanPlayer1", "HumanPlayer2", "AIPlayer0".."AIPlayer2" and "Pins1".
void registerTemplates();
void registerScenes();

} // namespace games::bowling
