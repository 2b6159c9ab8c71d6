// The first two scenes: the splash that hands over to the menu, and the menu.
#pragma once

namespace zen {
class Scene;
}

namespace app {

// adsOnScreen puts the house ads on screen (a window); otherwise the network settles each ad itself.
void buildSplash(zen::Scene& scene, bool adsOnScreen);
// Sets up the ads in `scene` as the splash would, unless they already run; for a run that starts in a
// later scene, whose consent is taken as given.
void startAdsPastTheSplash(zen::Scene& scene, bool adsOnScreen);
void buildMainMenu(zen::Scene& scene);

} // namespace app
