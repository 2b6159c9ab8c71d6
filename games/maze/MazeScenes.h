// The maze game's scenes: the intro, the play scene "Game", its result, the maze menu, and the
// maze-ball boards.
#pragma once

namespace zen {
class Scene;
}

namespace games::maze {

void buildGame(zen::Scene& scene);
void buildResult(zen::Scene& scene);
void buildMenu(zen::Scene& scene);
void buildIntro(zen::Scene& scene);
void buildBoards(zen::Scene& scene);
void buildSingleBoard(zen::Scene& scene);

// Registers the scenes and the maze templates with the catalogue.
void registerScenes();

} // namespace games::maze
