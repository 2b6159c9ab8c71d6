// The colour ball collector: four trays of small balls, yellow, green, blue and red, each with a
// round collector at its near edge. A touch on a collector sends its colour into it.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/breakables/BreakScenes.h"
#include "toys/breakables/CollectItems.h"
#include "toys/breakables/InstantiateBalls.h"
#include "toys/breakables/LerperPosition.h"
#include "toys/desk/DeskStage.h"

#include <string>

namespace toys::breakables {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// Used for the mesh and the sphere collider alike, so the balls touch where they appear to.
constexpr float kBallRadius = 0.11f;
constexpr float kTray = 1.7f, kWallHeight = 0.35f, kGuardHeight = 1.6f;
constexpr int kBallsPerHeap = 24;
// Names, colours, trays and collector layers are all indexed in BallColour order; reordering one
// alone would mix up the colours.
const char* const kNames[4] = {"Yellow", "Green", "Blue", "Red"};
const vec4 kColours[4] = {hex(0xFFD23F), hex(0x4CCB6A), hex(0x3E8EF0), hex(0xF0504E)};
// Tray centres on the table: two rows of two, the collectors on the near side of each.
const vec3 kTrays[4] = {{-1.f, 0.f, 1.35f}, {1.f, 0.f, 1.35f}, {-1.f, 0.f, -1.15f}, {1.f, 0.f, -1.15f}};

void buildTray(SceneObject& root, int colour, const std::shared_ptr<Material>& rim) {
    SceneObject& tray = root.spawnChild(std::string(kNames[colour]) + "Tray");
    tray.transform().setPosition(kTrays[colour]);
    kit::spawnMesh(tray, "Bed", primitives::roundedBox({kTray, 0.08f, kTray}, 0.03f, 2),
                   kit::silicone(glm::mix(kColours[colour], vec4(1.f), 0.7f), kit::kMatte));
    tray.add<BoxCollider>().setSize({kTray, 0.08f, kTray});
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 run along x and stand at z = +0.85 and -0.85; sides 2 and 3 run along z
        // and stand at the same distances in x.
        const bool alongX = side < 2;
        const float s = (side % 2 == 0 ? 1.f : -1.f) * (kTray * 0.5f);
        const vec3 size = alongX ? vec3(kTray, kWallHeight, 0.06f) : vec3(0.06f, kWallHeight, kTray);
        SceneObject& wall = kit::spawnMesh(
            tray, "Wall" + std::to_string(side), primitives::roundedBox(size, 0.025f, 2), rim,
            {.position = alongX ? vec3(0.f, kWallHeight * 0.5f, s) : vec3(s, kWallHeight * 0.5f, 0.f)});
        wall.add<BoxCollider>().setSize(size);
        // An unseen rim above it, so a fresh heap landing all at one point cannot spill out.
        SceneObject& guard = tray.spawnChild("Guard" + std::to_string(side));
        // Raised by half its height from the wall's centre, the guard is centred at 0.175 + 0.8 =
        // 0.975 and spans 0.175 to 1.775. It overlaps the wall's upper half, so there is no slit
        // between them, and it reaches above the spawn height of 0.9.
        guard.transform().setLocalPosition(wall.transform().localPosition() +
                                           vec3(0.f, kGuardHeight * 0.5f, 0.f));
        guard.add<BoxCollider>().setSize({size.x, kGuardHeight, size.z});
    }
}

} // namespace

void buildColourBalls(Scene& scene) {
    // The table top lies at -0.19 + 0.15 = -0.04, exactly the underside of a tray bed 0.08 thick
    // centred on 0.
    kit::addStage(scene, {.camera = {0.f, 9.6f, -5.2f},
                          .lookAt = {0.f, 0.f, 0.05f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .light = {-0.3f, -0.85f, 0.4f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Table",
                                                 .mesh = primitives::roundedBox({5.2f, 0.3f, 6.4f}, 0.12f, 3),
                                                 .material = kit::silicone(hex(0xF3E6D6), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.19f, 0.f}},
                                                 .castShadows = false,
                                                 .colliderSize = {5.2f, 0.3f, 6.4f}}});
    SceneObject& root = scene.spawn("ColourBalls");
    // The rim material and both meshes are made once and shared, rather than built anew for each
    // of the 96 balls.
    const auto rim = kit::glossy(hex(0xFFFFFF));
    const auto ballMesh = primitives::sphere(kBallRadius, 14, 10);
    const auto collectorMesh = primitives::cylinder(0.32f, 0.12f, 40);

    CollectItems& collector = root.add<CollectItems>();
    std::array<Ref<SceneObject>, 4> ends;
    // Plain pointers, used only within this function to reach the spawners again after the loop.
    std::array<InstantiateBalls*, 4> spawners{};
    for (int c = 0; c < 4; ++c) {
        buildTray(root, c, rim);
        const vec3 tray = kTrays[c];
        // The collector: a round button on the near rim, on its colour's own layer.
        SceneObject& button = kit::spawnMesh(root, std::string(kNames[c]) + "Collector", collectorMesh,
                                             kit::glossy(kColours[c]),
                                             {.position = tray + vec3(0.f, 0.42f, -kTray * 0.5f - 0.02f)});
        button.setLayer(kCollectorLayers[c]);
        // A little wider than the button's 0.32, so a touch just off its edge still counts.
        button.add<SphereCollider>().setRadius(0.36f);
        SceneObject& end = root.spawnChild(std::string(kNames[c]) + "End");
        // The end marker sits just above the button. For yellow the button is at (-1, 0.42, 0.48),
        // so the marker is at (-1, 0.47, 0.48).
        end.transform().setPosition(button.transform().position() + vec3(0.f, 0.05f, 0.f));
        ends[static_cast<size_t>(c)] = end;
        SceneObject& start = root.spawnChild(std::string(kNames[c]) + "Start");
        start.transform().setPosition(tray + vec3(0.f, 0.2f, 0.f));

        SceneObject& spawn = root.spawnChild(std::string(kNames[c]) + "Spawner");
        // Left of the tray's centre in x, as spawnHeap pushes the balls towards +x and up.
        spawn.transform().setPosition(tray + vec3(-0.3f, 0.9f, 0.15f));
        InstantiateBalls& ib = spawn.add<InstantiateBalls>();
        ib.noofballs = kBallsPerHeap;
        // One flag is true per spawner, so its onStart drops one heap. The ball factory sets the
        // same flag on each LerperPosition, which picks the end marker by it.
        ib.Yellow = c == 0;
        ib.Green = c == 1;
        ib.Blue = c == 2;
        ib.Red = c == 3;
        const auto look = kit::glossy(kColours[c]);
        // A Ref can be copied into the factory; capturing start by value would mean copying the
        // object.
        const Ref<SceneObject> startRef = start;
        ib.Ball = [c, ballMesh, look, startRef](Scene& s) -> SceneObject& {
            SceneObject& b = kit::spawnMesh(s, std::string(kNames[c]) + "Ball", ballMesh, look);
            b.add<SphereCollider>().setRadius(kBallRadius);
            Rigidbody& body = b.add<Rigidbody>();
            body.setMass(0.05f);
            LerperPosition& lerp = b.add<LerperPosition>();
            lerp.startMarker = startRef;
            lerp.speed = 6.f;
            lerp.Yellow = c == 0;
            lerp.Green = c == 1;
            lerp.Blue = c == 2;
            lerp.Red = c == 3;
            return b;
        };
        spawners[static_cast<size_t>(c)] = &ib;
        collector.IB[static_cast<size_t>(c)] = ib;
    }
    // Done after the loop because ends is complete only then. Every spawner gets all four markers,
    // not just its own, since a ball reads them from InstantiateBalls::instance, the spawner
    // created last, whatever its own colour.
    for (InstantiateBalls* ib : spawners)
        ib->EndMarker = ends;
    // One bit per collector layer, matching the layers set on the buttons; these are the masks
    // CollectItems picks with.
    collector.MaskYellow = 1u << kCollectorLayers[0];
    collector.MaskGreen = 1u << kCollectorLayers[1];
    collector.MaskBlue = 1u << kCollectorLayers[2];
    collector.MaskRed = 1u << kCollectorLayers[3];

    const shell::InSceneShell hud = shell::addInSceneShell(scene);
    toys::desk::hint(*hud.canvas, "Touch a button to collect its balls", 120.f);
}

} // namespace toys::breakables
