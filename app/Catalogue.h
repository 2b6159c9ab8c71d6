// The scene catalogue of the app: every subsystem's scenes registered at their build indices.
#pragma once

namespace app {

void registerAllScenes();

} // namespace app
