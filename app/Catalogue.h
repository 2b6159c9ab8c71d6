// The scene catalogue of the app: every subsystem's scenes registered at their build indices.
#pragma once

namespace app {

// adsOnScreen: house ads are drawn (a window run); headless runs leave them to the network.
void registerAllScenes(bool adsOnScreen = false);

} // namespace app
