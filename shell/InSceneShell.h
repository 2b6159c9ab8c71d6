// The in-scene shell every toy and game scene adds with one call: back to the menu by its button or
// the back key (resetting the toy's carried-over time), restart, settings with the three switches,
// the background music player, the entry ads and the elapsed-time counter; optionally random play
// and a share button.
#pragma once

#include "shell/TimeCount.h"
#include "shell/UIHandler.h"

#include <optional>

namespace zen {
class Scene;
}

namespace shell {

struct InSceneShellOptions {
    bool randomPlay = false;
    bool share = false;
    bool showTimer = false;
    // The toy whose carried-over time the back button resets.
    std::optional<TimedToy> timedToy;
    int sortOrder = 50; // above the toy's own UI
};

struct InSceneShell {
    UIHandler* handler = nullptr;
    zen::SceneObject* canvas = nullptr;
};

InSceneShell addInSceneShell(zen::Scene& scene, const InSceneShellOptions& options = {});

// The background music player; a scene that already has the kept one loses this newcomer at once.
zen::SceneObject& addMusicPlayer(zen::Scene& scene);

} // namespace shell
