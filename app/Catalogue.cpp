#include "app/Catalogue.h"

#include "app/BootScenes.h"
#include "app/DevScenes.h"
#include "app/ScenePlan.h"
#include "engine/core/SceneCatalogue.h"
#include "games/cube/CubeScenes.h"
#include "games/maze/MazeScenes.h"

namespace app {

void registerAllScenes() {
    planAllScenes();
    registerDevScenes();
    games::cube::registerScenes();
    games::maze::registerScenes();
    zen::SceneCatalogue::registerScene(0, "Splash", buildSplash);
    zen::SceneCatalogue::registerScene(1, "MainMenu", buildMainMenu);
}

} // namespace app
