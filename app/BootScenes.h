// The first two scenes: the splash that hands over to the menu, and the menu.
#pragma once

namespace zen {
class Scene;
}

namespace app {

void buildSplash(zen::Scene& scene);
void buildMainMenu(zen::Scene& scene);

} // namespace app
