// The stone drop and the diamond crusher: stones of four kinds dropped into a water tank, and cut
// gems piling up on a tray under a press; the tabs at the top switch between them.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/interact/DragRigidbody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/desk/DeskLook.h"
#include "toys/desk/DeskScenes.h"
#include "toys/desk/DeskStage.h"
#include "toys/desk/DiamondSpawns.h"
#include "toys/desk/StoneInstantiates.h"
#include "toys/desk/StoneSoundHandler.h"
#include "toys/desk/StoneSounds.h"
#include "toys/desk/ToySwitch.h"
#include "toys/desk/WaterSurface.h"

#include <string>

namespace toys::desk {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// The tank's inside measurements, shared by the drawn parts and the colliders. With these values
// the water is 0.1 - (-3.55) = 3.65 deep and the inside is 5.2 wide and 2.1 from front to back.
constexpr float kFloorY = -3.55f, kWaterY = 0.1f, kHalfWidth = 2.6f, kHalfDepth = 1.05f;

// Makes a child with a box collider and no mesh, so the boundary can be placed and sized apart
// from what is drawn.
void wall(SceneObject& parent, const std::string& name, vec3 at, vec3 size) {
    SceneObject& w = parent.spawnChild(name);
    w.transform().setPosition(at);
    w.add<BoxCollider>().setSize(size);
}

// Returns the shared material rather than a finished constant, so a caller can go on tuning it, as
// the gems do with smoothness and specular.
std::shared_ptr<Material> glassOf(vec4 colour, float rim) {
    auto m = Material::glass(colour);
    m->rim = rim;
    return m;
}

// Registers one named recipe per stone and gem kind. The names are the only link to the spawners:
// buildStones and buildDiamonds put together the same strings, so a changed prefix or number must
// change in both places.
void registerTemplates() {
    for (int k = 0; k < look::kStoneKinds; ++k) {
        auto mesh = look::stone(k);
        auto hull = look::stoneHull(k);
        auto mat = kit::silicone(look::stoneColour(k), {.smoothness = 0.5f, .specular = 0.28f});
        // Mesh, hull and material are made once per kind and captured here. The lambda only
        // attaches them, so dropping a stone doesn't build its shape again.
        Resources::registerTemplate("StoneDrop/Stone" + std::to_string(k), [mesh, hull, mat](SceneObject& s) {
            // StoneSoundHandler::onTriggerEnter looks for this exact tag. Without it a stone would
            // enter the water with no splash.
            s.setTag("NoSound");
            s.add<MeshRenderer>().set(mesh, mat);
            s.add<MeshCollider>().setPoints(hull);
            s.add<Rigidbody>().setMass(0.6f);
            AudioSource& clack = s.add<AudioSource>();
            clack.setClip("thud");
            clack.setPitch(2.4f);
            clack.setVolume(0.7f);
            // StoneSounds plays the source set up just above, on the same object, so each stone
            // clacks with its own voice.
            s.add<StoneSounds>().PlayAudio = clack;
        });
    }
    for (int k = 0; k < look::kDiamondKinds; ++k) {
        auto mesh = look::diamond(k);
        auto hull = look::diamondHull(k);
        constexpr float kGemScale = 1.35f;
        // The drawn points and the hull points take the same factor. Scaling only one would let
        // gems overlap visibly or stop short of each other.
        for (vec3& p : mesh->positions)
            p *= kGemScale;
        for (vec3& p : hull)
            p *= kGemScale;
        auto mat = glassOf(look::diamondColour(k), 0.45f);
        mat->smoothness = 0.92f;
        mat->specular = 0.9f;
        Resources::registerTemplate("DiamondCrusher/Gem" + std::to_string(k),
                                    [mesh, hull, mat](SceneObject& g) {
                                        g.add<MeshRenderer>().set(mesh, mat);
                                        g.add<MeshCollider>().setPoints(hull);
                                        g.add<Rigidbody>().setMass(0.3f);
                                    });
    }
}

// Builds the stone toy under parts.root and its labels on parts.panel, then hands the pieces to
// StoneInstantiates, which finds nothing by name and relies on the references set here.
void buildStones(DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    // The tank: a plinth, sand, glass walls and the water, with the colliders the stones land on.
    kit::spawnMesh(root, "Plinth", primitives::roundedBox({5.9f, 0.5f, 2.7f}, 0.14f, 3),
                   kit::soft(hex(0xF1D9C4)), {.position = {0.f, kFloorY - 0.3f, 0.f}});
    kit::spawnMesh(root, "Sand",
                   primitives::roundedBox({2.f * kHalfWidth, 0.22f, 2.f * kHalfDepth}, 0.08f, 2),
                   kit::silicone(hex(0xF6E2B8), kit::kMatte), {.position = {0.f, kFloorY + 0.02f, 0.f}});
    SceneObject& glass = kit::spawnMesh(
        root, "Glass",
        primitives::roundedBox({2.f * kHalfWidth + 0.12f, 4.3f, 2.f * kHalfDepth + 0.12f}, 0.08f, 2),
        glassOf(hex(0xEAF6FF, 0.16f), 0.35f), {.position = {0.f, kFloorY + 2.08f, 0.f}});
    // The glass encloses everything in the tank, so its shadow would fall on the stones and the
    // sand.
    kit::meshOf(glass).castShadows = false;
    SceneObject& colliders = root.spawnChild("TankColliders");
    // The collider's top is at kFloorY + 0.1 and the sand's at kFloorY + 0.13, so a resting stone
    // sits 0.03 deep in the sand instead of hovering over it.
    wall(colliders, "Floor", {0.f, kFloorY - 0.1f, 0.f}, {2.f * kHalfWidth, 0.4f, 2.f * kHalfDepth});
    // Each side wall is 0.2 thick and centred 0.1 outside the tank's half width, which puts its
    // inner face exactly at 2.6. The walls reach up to kFloorY + 5.1 = 1.55, above the glass rim
    // at 0.68, so a stone that bounces over the water is still held in.
    wall(colliders, "Left", {-kHalfWidth - 0.1f, kFloorY + 2.5f, 0.f}, {0.2f, 5.2f, 2.f * kHalfDepth});
    wall(colliders, "Right", {kHalfWidth + 0.1f, kFloorY + 2.5f, 0.f}, {0.2f, 5.2f, 2.f * kHalfDepth});
    // Front is the negative z side, where the camera stands.
    wall(colliders, "Front", {0.f, kFloorY + 2.5f, -kHalfDepth - 0.1f}, {2.f * kHalfWidth, 5.2f, 0.2f});
    wall(colliders, "Back", {0.f, kFloorY + 2.5f, kHalfDepth + 0.1f}, {2.f * kHalfWidth, 5.2f, 0.2f});

    const float waterHeight = kWaterY - kFloorY;
    // Drawn 0.02 short of the inside on each side, so its faces don't coincide with the sides of
    // the sand.
    SceneObject& water = kit::spawnMesh(
        root, "Water",
        primitives::roundedBox({2.f * kHalfWidth - 0.04f, waterHeight, 2.f * kHalfDepth - 0.04f}, 0.05f, 2),
        glassOf(hex(0x7CC8F8, 0.34f), 0.2f), {.position = {0.f, kFloorY + waterHeight * 0.5f, 0.f}});
    kit::meshOf(water).castShadows = false;
    // The zone uses the full inside size, not the slightly smaller drawn one, and its top lies at
    // kWaterY, so entering it means crossing the visible surface.
    BoxCollider& zone = water.add<BoxCollider>();
    zone.setSize({2.f * kHalfWidth, waterHeight, 2.f * kHalfDepth});
    // A trigger lets stones sink through while still reporting them. WaterSurface and
    // StoneSoundHandler both sit on this object and react to the same entry, one with drag and
    // spray, the other with sound.
    zone.setIsTrigger(true);
    AudioSource& splash = water.add<AudioSource>();
    splash.setClip("splash");
    WaterSurface& surface = water.add<WaterSurface>();
    surface.surfaceY = kWaterY;
    SceneObject& spray = root.spawnChild("Spray");
    // Pitches the burst to point straight up out of the water.
    spray.transform().setEulerAngles({-90.f, 0.f, 0.f});
    surface.spray = bitsBurst(spray, 0, hex(0xFFFFFF, 0.9f), hex(0x7CC8F8, 0.f), 3.2f, 1.f);

    StoneInstantiates& toy = root.add<StoneInstantiates>();
    toy.WaterSound = splash;
    StoneSoundHandler& handler = water.add<StoneSoundHandler>();
    // The handler reaches the splash through SI->WaterSound, so this link and the WaterSound
    // assignment are both needed for it to be heard.
    handler.SI = toy;
    SceneObject& spawn = root.spawnChild("SpawnPoint");
    // Centred over the tank and above the tops of the walls, 2.5 over the water. Stones start here
    // wherever the player taps, so they fall inside the walls.
    spawn.transform().setPosition({0.f, 2.6f, 0.f});
    toy.SpawnPoint = spawn;
    // Each pass adds one entry to Stones and one to StonesImg. Keep them in step, as
    // randomGeneration draws only from the length of the shorter list. The shown kinds stand 1.2
    // apart, at x = -1.8, -0.6, 0.6 and 1.8.
    for (int k = 0; k < look::kStoneKinds; ++k) {
        toy.Stones.push_back("StoneDrop/Stone" + std::to_string(k));
        // The kinds lie on the plinth's ledge in front of the glass.
        SceneObject& shown = kit::spawnMesh(
            root, "Kind" + std::to_string(k), look::stone(k),
            kit::silicone(look::stoneColour(k), {.smoothness = 0.5f, .specular = 0.28f}),
            {.position = {-1.8f + 1.2f * static_cast<float>(k), kFloorY - 0.05f + 0.05f, -1.55f},
             .scale = vec3(0.55f)});
        toy.StonesImg.emplace_back(shown);
    }

    // A big flat pebble on the sand the player may push about once stones are falling.
    // Untagged: it lies in the water from the start and is no dropped stone.
    SceneObject& pebble = root.spawnChild("Pebble");
    pebble.transform().setPosition({1.4f, kFloorY + 0.35f, 0.f});
    pebble.transform().setLocalScale(vec3(1.5f));
    pebble.add<MeshRenderer>().set(look::stone(2),
                                   kit::silicone(hex(0xA7B4C2), {.smoothness = 0.5f, .specular = 0.3f}));
    std::vector<vec3> hull = look::stoneHull(2);
    for (vec3& p : hull)
        p *= 1.5f;
    pebble.add<MeshCollider>().setPoints(hull);
    // Five times the mass of a dropped stone, so falling stones nudge it rather than throw it.
    pebble.add<Rigidbody>().setMass(3.f);
    DragRigidbody& drag = pebble.add<DragRigidbody>();
    drag.damping = 12.f;
    // Off until StoneInstantiates::dropStone enables it with the first stone, through the
    // reference stored next.
    drag.setEnabled(false);
    toy.dragthestone = drag;

    // dropStone writes the running count into this label; onUpdate hides the hint at the first
    // release.
    toy.TextCout = countCard(*parts.panel, "stones dropped", 240.f);
    toy.tutorialtext = hint(*parts.panel, "Tap below the tabs to drop a stone", 860.f);
}

// Builds the tray, the press and its clip, then hands them to DiamondSpawns. Heights hang on
// kTrayY, so moving it moves tray, colliders and press together, but not the spawn point.
void buildDiamonds(DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    constexpr float kTrayY = -2.7f;
    kit::spawnMesh(root, "Stand", primitives::roundedBox({5.6f, 0.7f, 2.6f}, 0.18f, 3),
                   kit::soft(hex(0xD9D4F2)), {.position = {0.f, kTrayY - 0.55f, 0.f}});
    kit::spawnMesh(root, "Tray", primitives::roundedBox({4.6f, 0.16f, 2.2f}, 0.06f, 2),
                   kit::chrome(hex(0xE4E7F0)), {.position = {0.f, kTrayY - 0.1f, 0.f}});
    kit::spawnMesh(root, "TrayRim", primitives::roundedBox({4.8f, 0.3f, 0.12f}, 0.05f, 2),
                   kit::chrome(hex(0xD9DCE8)), {.position = {0.f, kTrayY + 0.05f, -1.1f}});
    SceneObject& colliders = root.spawnChild("TrayColliders");
    wall(colliders, "Floor", {0.f, kTrayY - 0.2f, 0.f}, {4.6f, 0.2f, 2.2f});
    // The walls rise to kTrayY + 1.4 while the visible rim ends at kTrayY + 0.2, so a heap of gems
    // can stand well above the rim without spilling.
    wall(colliders, "Left", {-2.4f, kTrayY + 0.6f, 0.f}, {0.2f, 1.6f, 2.2f});
    wall(colliders, "Right", {2.4f, kTrayY + 0.6f, 0.f}, {0.2f, 1.6f, 2.2f});
    wall(colliders, "Front", {0.f, kTrayY + 0.6f, -1.15f}, {4.6f, 1.6f, 0.2f});
    wall(colliders, "Back", {0.f, kTrayY + 0.6f, 1.15f}, {4.6f, 1.6f, 0.2f});
    // The press's frame stands behind the tray; its head comes down only for a crush.
    for (float x : {-2.55f, 2.55f})
        kit::spawnMesh(root, "Pillar", primitives::cylinder(0.16f, 4.6f, 20), kit::chrome(hex(0xC9CDD9)),
                       {.position = {x, kTrayY + 2.1f, 0.f}});
    kit::spawnMesh(root, "Beam", primitives::roundedBox({5.5f, 0.5f, 0.6f}, 0.12f, 3),
                   kit::glossy(palette::kCoral), {.position = {0.f, kTrayY + 4.5f, 0.f}});

    DiamondSpawns& toy = root.add<DiamondSpawns>();
    SceneObject& spawn = root.spawnChild("SpawnPoint");
    spawn.transform().setPosition({0.f, 2.4f, 0.f});
    toy.SpawnPoint = spawn;
    for (int k = 0; k < look::kDiamondKinds; ++k)
        toy.Diamonds.push_back("DiamondCrusher/Gem" + std::to_string(k));

    // Groups only the moving parts. The pillars and the beam hang on root, so they stay in view
    // while this group is inactive.
    SceneObject& crush = root.spawnChild("Crush");
    SceneObject& head = kit::spawnMesh(crush, "Head", primitives::roundedBox({4.3f, 0.7f, 2.0f}, 0.16f, 3),
                                       kit::glossy(palette::kCoral));
    // A child of the head, so it needs no keys of its own. Its underside is 0.46 below the head's
    // centre, which leaves it at kTrayY + 0.16 when the head is at its lowest.
    kit::spawnMesh(head, "Plate", primitives::roundedBox({4.2f, 0.12f, 1.9f}, 0.04f, 2),
                   kit::chrome(hex(0xE9ECF5)), {.position = {0.f, -0.4f, 0.f}});
    // The piston spans the beam to the head, so its keys follow the head's.
    const float beamY = kTrayY + 4.5f, up = kTrayY + 4.0f, down = kTrayY + 0.62f;
    // The cylinder is 1 high, so its y scale equals its length.
    SceneObject& piston =
        kit::spawnMesh(crush, "Piston", primitives::cylinder(0.3f, 1.f, 24), kit::chrome(hex(0xD9DCE8)));
    // Pairs of time and head height: a slow start, a fast drop to the lowest point at 1.8, a hold
    // until 2.3, then back to the starting height at 3.
    const std::pair<float, float> keys[] = {
        {0.f, up}, {1.1f, up - 0.8f}, {1.8f, down}, {2.3f, down}, {3.f, up}};
    std::vector<std::pair<float, vec3>> headKeys, pistonAt, pistonScale;
    // The piston's centre is midway between beam and head, and its length is the gap between them.
    // With the beam at 1.8 and the head down at -2.08, the centre is -0.14 and the length 3.88;
    // with the head up at 1.3 they are 1.55 and 0.5.
    for (const auto& [t, y] : keys) {
        headKeys.push_back({t, {0.f, y, 0.f}});
        pistonAt.push_back({t, {0.f, 0.5f * (beamY + y), 0.f}});
        pistonScale.push_back({t, {1.f, beamY - y, 1.f}});
    }
    auto press = std::make_shared<AnimationClip>("Press");
    // The tracks address children of Crush by name, so these strings must match the names given to
    // spawnMesh. All three share key times and interpolation, which keeps the piston joined to the
    // head between keys too.
    press->position("Head", headKeys, Interpolation::Smooth);
    press->position("Piston", pistonAt, Interpolation::Smooth);
    press->scale("Piston", pistonScale, Interpolation::Smooth);
    crush.add<Animator>().addState("Press", press);
    // The rest pose equals the clip's first key, so nothing jumps when the clip starts.
    head.transform().setLocalPosition({0.f, up, 0.f});
    piston.transform().setLocalPosition(pistonAt.front().second);
    piston.transform().setLocalScale(pistonScale.front().second);
    crush.setActive(false);
    toy.Crush = crush;
    AudioSource& crunch = head.add<AudioSource>();
    crunch.setClip("crunch");
    toy.CrunchSound = crunch;
    // Placed under root rather than Crush, so the burst doesn't depend on the press being active.
    SceneObject& glitter = root.spawnChild("Shards");
    glitter.transform().setEulerAngles({-20.f, 180.f, 0.f}); // toward the player, a little up
    toy.Shards = bitsBurst(glitter, 0, hex(0xFFFFFF), hex(0xFFFFFF, 0.f), 3.f, 0.6f);
    toy.Shards->size = {0.07f, 0.15f};

    toy.TextCout = countCard(*parts.panel, "diamonds", 240.f);
    SceneObject& button = ui::button(*parts.panel, "CrushButton", "Crush!", {300.f, 104.f}, palette::kDanger);
    button.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 200.f}, {300.f, 104.f});
    // The callback holds a Ref and tests it, so a click does nothing once the toy is gone.
    button.get<Button>()->onClick += [t = Ref<DiamondSpawns>(toy)] {
        if (t)
            t->DestroyParticless();
    };
    // Starts hidden; DiamondSpawns gets the reference to it below.
    button.setActive(false);
    toy.Button = button;
}

} // namespace

// Sets up the whole scene. Templates come first, so their names exist before a spawner asks for
// them, and both toys are built before the switch takes charge of their parts.
void buildStoneDrop(Scene& scene) {
    registerTemplates();
    // The table's top is at -4.1, which is also the underside of the tank's plinth; move one and
    // the other must follow.
    kit::addStage(scene, {.camera = {0.f, 1.6f, -15.f},
                          .lookAt = {0.f, -0.4f, 0.f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Table",
                                                 .mesh = primitives::roundedBox({16.f, 0.4f, 8.f}, 0.2f, 3),
                                                 .material = kit::silicone(hex(0xF3E9DD), kit::kMatte),
                                                 .pose = {.position = {0.f, -4.3f, 0.5f}},
                                                 .castShadows = false}});
    // The camera is about 15 from the point it looks at, so this distance takes in the toys and
    // the table's far edge.
    RenderSettings::current().shadowDistance = 24.f;
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    const shell::InSceneShell hud = shell::addInSceneShell(scene);
    // The order here must match the tab names passed to addToySwitch, since ToySwitch pairs tabs
    // and toys by index.
    std::vector<DeskToyParts> toys = {toyParts(scene, canvas, "Stones"), toyParts(scene, canvas, "Diamonds")};
    buildStones(toys[0]);
    buildDiamonds(toys[1]);
    ToySwitch& sw = addToySwitch(scene, canvas, {"Stones", "Diamonds"}, toys, kStoneDropIndex, 118.f, true);
    // Tabs borrow the shell's click sound. Without one the switch still works, silently.
    if (hud.handler && hud.handler->ButtonClickSound)
        sw.clickSound = hud.handler->ButtonClickSound;
}

} // namespace toys::desk
