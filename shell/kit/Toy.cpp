/*
 * Registers scene builders under the names the catalogue already holds for their indices, so the
 * plan has to be in place before any toy is registered.
 */
#include "shell/kit/Toy.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace kit {

std::string plannedName(int buildIndex) {
    const zen::SceneEntry* e = zen::SceneCatalogue::byIndex(buildIndex);
    return e ? e->name : std::string();
}

void registerToy(int buildIndex, zen::SceneBuilder build, ToyOptions options) {
    std::string name = plannedName(buildIndex);
    if (name.empty()) {
        ZEN_LOG_ERROR("kit", "build index %d has no planned name; its scene is not registered", buildIndex);
        return;
    }
    // Tests whether the option is set, not its value, so an explicit false also wraps the builder
    // and switches multi-touch off. The value is copied into the lambda because the builder runs
    // after options is gone.
    if (options.multiTouch)
        build = [build = std::move(build), multiTouch = *options.multiTouch](zen::Scene& scene) {
            // Set before anything is built, so every behaviour's first frame already sees it.
            zen::Input::setMultiTouchEnabled(multiTouch);
            build(scene);
        };
    zen::SceneCatalogue::registerScene(buildIndex, std::move(name), std::move(build), options.landscape);
}

} // namespace kit
