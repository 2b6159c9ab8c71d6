// Registering a toy scene: by its build index alone. The name is the one the catalogue plan gave
// that index (app/ScenePlan.cpp), so no index or name string is written twice.
//
//     void registerScenes() {
//         kit::registerToy(kFansIndex, buildFans);
//         kit::registerToy(kPopItIndex, buildPopIt, {.multiTouch = true});
//     }
// A test plans the names first (tests/toys/ToyRig.h does).
#pragma once

#include "engine/core/SceneCatalogue.h"

#include <optional>
#include <string>

namespace kit {

struct ToyOptions {
    bool landscape = false; // 1280 x 720 instead of the portrait 720 x 1280
    // Whether more than the first finger is tracked while the scene runs (the engine puts the
    // switch back when it unloads); unset leaves the switch as the scene finds it.
    std::optional<bool> multiTouch = std::nullopt;
};

// Registers `build` at `buildIndex` under its planned name; an index the plan does not name is
// refused with a log line (the app's checks over every slot then report it as unbuilt).
void registerToy(int buildIndex, zen::SceneBuilder build, ToyOptions options = {});

// The name the plan gave `buildIndex`, or empty when it has none.
[[nodiscard]] std::string plannedName(int buildIndex);

} // namespace kit
