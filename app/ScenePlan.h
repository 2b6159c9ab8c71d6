// The catalogue plan: which scene sits at each build index, its name, and how the menu lists it.
// Build indices and names that code refers to are fixed; the rest is ours. Related toys share a
// scene with an in-scene switch so that every toy and game fits the 67 slots 2..68.
#pragma once

#include <span>

namespace app {

enum class MenuSection { None, Toys, Games }; // None: reached from another scene, not the menu

struct PlannedScene {
    int buildIndex;
    const char* name;  // what SceneManager loads it by
    const char* title; // the menu card's title
    MenuSection section;
};

[[nodiscard]] std::span<const PlannedScene> scenePlan();
// Names every slot of the plan in the engine's catalogue; builders are registered after this.
void planAllScenes();

} // namespace app
