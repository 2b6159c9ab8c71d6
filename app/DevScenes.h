// Developer scenes outside the player's catalogue (build indices from 100): reachable only with
// --scene NAME, for looking at what the engine draws.
#pragma once

namespace app {

inline constexpr int kFirstDevIndex = 100;
void registerDevScenes();

} // namespace app
