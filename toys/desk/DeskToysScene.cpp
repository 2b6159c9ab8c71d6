// The desk toys scene: a desk seen from above with the swipe sharpener, the dial sharpener and the
// click pen, one at a time through the tabs at the bottom.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "toys/desk/DeskScenes.h"
#include "toys/desk/DeskStage.h"
#include "toys/desk/ToySwitch.h"

namespace toys::desk {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

// Builds the desk scene and registers it, along with the stone drop scene's builder, under their
// build indices. The stage and mat come first, then the canvas, since the toy panels hang from it.
// The toys vector carries each toy's root, panel and shell handler from there on: a builder fills
// one element's root and panel, and the switch gets the same vector once all three are built.
void buildDeskToys(Scene& scene) {
    kit::addStage(scene, {.camera = {0.f, 9.6f, -4.4f},
                          .lookAt = {0.f, 0.f, 1.75f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Desk",
                                                 .mesh = primitives::roundedBox({9.f, 0.4f, 12.f}, 0.2f, 3),
                                                 .material = kit::silicone(hex(0xF3E3D0), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.2f, 1.f}},
                                                 .castShadows = false}});
    // The toys are small: the shadow map spans just the desk, so their shadows stay crisp.
    RenderSettings::current().shadowDistance = 16.f;
    SceneObject& mat = scene.spawn("DeskMat");
    mat.add<MeshRenderer>().set(primitives::roundedBox({3.9f, 0.04f, 6.4f}, 0.02f, 2),
                                kit::silicone(hex(0xE6DDF6), kit::kMatte));
    // The floor box is 0.4 high and centred at y -0.2, so its top is at 0; the mat is 0.04 high,
    // so its centre at 0.02 rests it exactly on the desk.
    mat.transform().setPosition({0.f, 0.02f, 1.25f});
    mat.get<MeshRenderer>()->castShadows = false;

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    const shell::InSceneShell hud = shell::addInSceneShell(scene);
    std::vector<DeskToyParts> toys = {toyParts(scene, canvas, "SwipeSharpener"),
                                      toyParts(scene, canvas, "DialSharpener"),
                                      toyParts(scene, canvas, "ClickPen")};
    // Set through a reference and before the builders run, so that each builder finds the handler
    // in its parts. It may be null.
    for (DeskToyParts& t : toys)
        t.handler = hud.handler;
    buildSwipeSharpener(scene, toys[0]);
    buildDialSharpener(scene, toys[1]);
    buildClickPen(scene, toys[2]);
    // Labels pair with toys by position: "Dial" is toys[1], the element buildDialSharpener filled.
    // Reordering one list means reordering the other and the builder calls.
    ToySwitch& sw = addToySwitch(scene, canvas, {"Swipe", "Dial", "Pens"}, toys, kDeskToysIndex, 150.f);
    if (hud.handler && hud.handler->ButtonClickSound)
        sw.clickSound = hud.handler->ButtonClickSound;
}

void registerDeskScenes() {
    kit::registerToy(kDeskToysIndex, buildDeskToys);
    kit::registerToy(kStoneDropIndex, buildStoneDrop);
}

} // namespace toys::desk
