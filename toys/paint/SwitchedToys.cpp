/*
 * Assembles several toys in one scene on a shared canvas. The shell is added first because its
 * handler goes into every toy's parts before that toy is built, and the switch comes last, once
 * all the toys exist.
 */
#include "toys/paint/SwitchedToys.h"

#include "engine/ui/UiFactory.h"
#include "toys/desk/ToySwitch.h"

namespace toys::paint {

using namespace zen;

void buildSwitchedToys(Scene& scene, int buildIndex, const std::vector<SwitchedToy>& toys,
                       const shell::InSceneShellOptions& shellOptions) {
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    const shell::InSceneShell hud = shell::addInSceneShell(scene, shellOptions);
    std::vector<toys::desk::DeskToyParts> parts;
    std::vector<std::string> tabs;
    for (const SwitchedToy& t : toys) {
        parts.push_back(toys::desk::toyParts(scene, canvas, t.name));
        parts.back().handler = hud.handler;
        tabs.push_back(t.tab);
    }
    // Building waits until parts has stopped growing, so the reference each build receives is not
    // invalidated by a later push_back.
    for (size_t i = 0; i < toys.size(); ++i)
        toys[i].build(scene, parts[i]);
    toys::desk::ToySwitch& sw = toys::desk::addToySwitch(scene, canvas, tabs, parts, buildIndex, 150.f);
    if (hud.handler && hud.handler->ButtonClickSound)
        sw.clickSound = hud.handler->ButtonClickSound;
}

} // namespace toys::paint
