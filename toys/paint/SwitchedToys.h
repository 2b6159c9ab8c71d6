// The scenes that hold two toys behind in-scene tabs (the nail salon, the paper toys): each toy is
// built under its own world root and UI panel, the in-scene shell on top, the tabs at the bottom.
#pragma once

#include "shell/InSceneShell.h"
#include "toys/desk/DeskStage.h"

#include <functional>
#include <string>
#include <vector>

namespace zen {
class Scene;
}

namespace toys::paint {

struct SwitchedToy {
    std::string name; // the toy's root; its panel is name + "UI"
    std::string tab;  // the tab's label
    std::function<void(zen::Scene&, toys::desk::DeskToyParts&)> build;
};

void buildSwitchedToys(zen::Scene& scene, int buildIndex, const std::vector<SwitchedToy>& toys,
                       const shell::InSceneShellOptions& shellOptions = {});

} // namespace toys::paint
