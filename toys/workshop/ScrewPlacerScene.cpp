// The screw placer: a pegboard of six brass-ringed holes, each with a pair of turn pads. A loose
// screw follows the finger and drops into whichever hole the finger is over.
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/workshop/ScrewHolder.h"
#include "toys/workshop/ScrewTight.h"
#include "toys/workshop/WorkshopLook.h"
#include "toys/workshop/WorkshopScenes.h"

#include <string>

namespace toys::workshop {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {
// Holes, turn pads and board each get a layer of their own, so that a ray can ask for one kind and
// ignore the others even where their colliders overlap.
constexpr int kHoleLayer = 10, kOnLayer = 11, kOffLayer = 12, kWallLayer = 13;
constexpr float kFace = 0.3f; // the board's front
} // namespace

// Builds the board and the placer, then six identical holes, each carrying its own hidden screw,
// ScrewHolder and pads. The placer is given layer masks rather than a list of holes, so a hole
// takes part through its layer and its holder.
void buildScrewPlacer(Scene& scene) {
    kit::addStage(scene, {.camera = kit::orbit({0.f, -0.45f, kFace}, 12.6f, 16.f),
                          .lookAt = {0.f, -0.45f, kFace},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom});

    // The board is 0.4 thick and centred 0.2 behind kFace, so its front lies exactly at kFace.
    SceneObject& wall = kit::spawnMesh(scene, "Board", primitives::roundedBox({4.1f, 6.3f, 0.4f}, 0.25f, 4),
                                       look::wood(hex(0xE9C9A0), 31, vec2(1.f, 1.4f)),
                                       {.position = {0.f, 0.2f, kFace + 0.2f}});
    wall.setLayer(kWallLayer);
    wall.add<BoxCollider>().setSize({4.1f, 6.3f, 0.4f});

    SceneObject& placer = scene.spawn("ScrewTight");
    ScrewTight& tight = placer.add<ScrewTight>();
    // The fields take bit masks, not layer numbers, hence the shifts; each has to match the layer
    // set on the objects built below.
    tight.fidget = 1u << kHoleLayer;
    tight.ON = 1u << kOnLayer;
    tight.OFF = 1u << kOffLayer;
    tight.wall = 1u << kWallLayer;
    tight.RotationSpeed = 240.f;

    const auto screwMesh = look::screw(0.9f, 0.3f, 0.14f);
    const auto metal = look::steel();
    // Starts near the board's lower edge, below the last row of holes, whose colliders end at -1.5
    // - 0.75 = -2.25, so the screw does not begin over a hole.
    SceneObject& loose =
        kit::spawnMesh(scene, "LooseScrew", screwMesh, metal, {.position = {0.f, -2.6f, kFace - 0.05f}});
    loose.get<MeshRenderer>()->castShadows = true;
    tight.Screw = loose;

    const vec4 pads[2] = {palette::kSuccess, palette::kCoral};
    for (int i = 0; i < 6; ++i) {
        // Even numbers go left and odd ones right, and the integer division gives the row: i = 5
        // lands at x 0.95, y 2.0 - 1.75 * 2 = -1.5.
        const vec2 at(i % 2 == 0 ? -0.95f : 0.95f, 2.0f - 1.75f * static_cast<float>(i / 2));
        SceneObject& hole = scene.spawn("Hole" + std::to_string(i));
        // Slightly in front of the board. The hole's collider then reaches z 0.23 while the
        // board's stops at 0.3, so a ray from the front meets the hole first.
        hole.transform().setPosition({at.x, at.y, kFace - 0.02f});
        hole.setLayer(kHoleLayer);
        // The hole catches the finger over its whole plate, pads included, so pressing a pad keeps
        // the screw in it.
        hole.add<BoxCollider>().setSize({1.6f, 1.5f, 0.1f});
        kit::spawnMesh(hole, "Plate", primitives::roundedBox({1.55f, 1.45f, 0.06f}, 0.08f, 3),
                       kit::silicone(hex(0xFFF8EE), kit::kMatte), {.position = {0.f, -0.05f, 0.f}});
        kit::spawnMesh(hole, "Ring", primitives::torus(0.27f, 0.05f, 32, 10), look::brass(),
                       {.position = {0.f, 0.18f, -0.04f}, .euler = {90.f, 0.f, 0.f}});
        kit::spawnMesh(hole, "Socket", primitives::cylinder(0.24f, 0.02f, 28), kit::soft(hex(0x3A3F4B)),
                       {.position = {0.f, 0.18f, -0.035f}, .euler = {90.f, 0.f, 0.f}});
        SceneObject& shown =
            kit::spawnMesh(hole, "screw", screwMesh, metal, {.position = {0.f, 0.18f, -0.04f}});
        // Each hole keeps its own screw, hidden at first, separate from the loose one.
        shown.setActive(false);
        ScrewHolder& holder = hole.add<ScrewHolder>();
        // Both references name the same object here, so what the pads turn is the visible screw
        // itself.
        holder.screw = shown;
        holder.Rotater = shown;
        // The pads sit two levels below the hole, where the placer looks for its holder.
        SceneObject& padRow = hole.spawnChild("Pads");
        // Raised 0.05 off the hole, which brings the front of the pads' colliders to z 0.17, ahead
        // of the hole's 0.23. They also stay inside the hole's 1.5 height, from 0.64 to 0.30 below
        // its centre.
        padRow.transform().setLocalPosition({0.f, -0.47f, -0.05f});
        for (int p = 0; p < 2; ++p) {
            SceneObject& pad = kit::spawnMesh(
                padRow, p == 0 ? "ON" : "OFF", primitives::roundedBox({0.56f, 0.34f, 0.1f}, 0.08f, 3),
                kit::glossy(pads[p]), {.position = {p == 0 ? 0.36f : -0.36f, 0.f, 0.f}});
            // The first pad is ON, green and on the right; the second is OFF, coral and on the
            // left. Name, colour, side, layer and chevron all follow from p, so they must be
            // swapped together.
            pad.setLayer(p == 0 ? kOnLayer : kOffLayer);
            pad.add<BoxCollider>().setSize({0.56f, 0.34f, 0.12f});
            // A chevron pointing the way the pad turns the screw.
            kit::spawnMesh(
                pad, "Mark",
                primitives::extrude(p == 0 ? std::vector<vec2>{{-0.06f, 0.1f}, {0.08f, 0.f}, {-0.06f, -0.1f}}
                                           : std::vector<vec2>{{0.06f, 0.1f}, {-0.08f, 0.f}, {0.06f, -0.1f}},
                                    0.03f),
                kit::soft(hex(0xFFFFFF)), {.position = {0.f, 0.f, -0.06f}});
        }
    }

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    look::hintCard(canvas, "Carry the screw to a hole; the pads turn it");

    shell::addInSceneShell(scene);
}

} // namespace toys::workshop
