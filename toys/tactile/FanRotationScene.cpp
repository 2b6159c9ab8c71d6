// The fan toy: a desk fan with on and off switches on its base; a second fan behind an ad lock and
// a reset that stops both at once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/RewardVideo.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/VariantChooser.h"
#include "toys/tactile/FanRotation.h"
#include "toys/tactile/FanRotationManager.h"
#include "toys/tactile/SpinnerBlur.h"
#include "toys/tactile/SpinnerLook.h"
#include "toys/tactile/SpinnerScenes.h"

#include <cmath>
#include <string>

namespace toys::tactile {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// These are layer numbers, not masks: buildFans shifts 1 by each, giving 256 for the on switches
// and 512 for the off switches. They must differ, as the layer is what tells the two kinds apart.
constexpr int kOnSwitchLayer = 8;
constexpr int kOffSwitchLayer = 9;
// Motor, cage and rotor in buildFan all use this height, which keeps them on one axis.
constexpr float kMotorHeight = 0.3f;

struct FanStyle {
    vec4 body, blades, cage;
    int bladeCount;
};

// Outlines one paddle, extrudes it and merges count copies and a hub into a single mesh. With
// count 4 the copies stand at 0, 90, 180 and 270 degrees.
std::shared_ptr<Mesh> bladesMesh(int count) {
    std::vector<vec2> petal;
    for (int i = 0; i < 28; ++i) { // a rounded paddle, wide at the tip
        const float a = 2.f * kPi * static_cast<float>(i) / 28.f;
        const float x = std::cos(a), y = std::sin(a);
        // The outline runs from y 0.14 to y 1.30: the root is buried in the hub of radius 0.26 and
        // the tip stays clear of the cage ring at 1.52.
        petal.emplace_back(x * (0.3f + 0.08f * y), 0.58f * y + 0.72f);
    }
    const auto blade = primitives::extrude(petal, 0.05f, 35.f);
    auto mesh = std::make_shared<Mesh>();
    // The 22 degree pitch about the blade's length is applied first and the spread about z second;
    // swapped, the whole wheel would tilt as one instead of each blade being pitched.
    for (int k = 0; k < count; ++k)
        look::add(*mesh, *blade,
                  look::at(vec3(0.f), vec3(0.f, 0.f, 360.f * k / count)) *
                      look::at(vec3(0.f), vec3(0.f, 22.f, 0.f)));
    const auto hub = primitives::cylinder(0.26f, 0.26f, 32);
    look::add(*mesh, *hub, look::at(vec3(0.f, 0.f, -0.06f), vec3(90.f, 0.f, 0.f)));
    return mesh;
}

// Merges the wire cage into one mesh: the front face lies at z -0.3, towards the camera, with
// rings, spokes and badge, while the rear at 0.26 has the outer ring alone.
std::shared_ptr<Mesh> cageMesh() {
    auto mesh = std::make_shared<Mesh>();
    const auto ring = primitives::torus(1.f, 0.03f, 64, 6);
    for (float r : {1.52f}) {
        look::add(*mesh, *ring, look::at(vec3(0.f, 0.f, -0.3f), vec3(90.f, 0.f, 0.f), vec3(r, 1.6f, r)));
        look::add(*mesh, *ring, look::at(vec3(0.f, 0.f, 0.26f), vec3(90.f, 0.f, 0.f), vec3(r, 1.6f, r)));
    }
    for (float r : {0.55f, 1.05f})
        look::add(*mesh, *ring, look::at(vec3(0.f, 0.f, -0.3f), vec3(90.f, 0.f, 0.f), vec3(r, 1.f, r)));
    const auto spoke = primitives::cylinder(0.018f, 1.f, 6);
    for (int k = 0; k < 16; ++k) {
        const float a = 360.f * k / 16.f;
        const vec3 dir(std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad), 0.f);
        // A spoke of length 1.28 centred at 0.88 reaches from 0.24, just outside the badge, to the
        // outer ring at 1.52. Cylinders stand along y, hence a - 90: at a = 0 the spoke must point
        // along x.
        look::add(
            *mesh, *spoke,
            look::at(dir * 0.88f + vec3(0.f, 0.f, -0.3f), vec3(0.f, 0.f, a - 90.f), vec3(1.f, 1.28f, 1.f)));
        // The side bars join the front and back rings.
        look::add(*mesh, *spoke,
                  look::at(dir * 1.52f - vec3(0.f, 0.f, 0.02f), vec3(90.f, 0.f, 0.f), vec3(1.f, 0.56f, 1.f)));
    }
    const auto badge = primitives::cylinder(0.2f, 0.08f, 28);
    look::add(*mesh, *badge, look::at(vec3(0.f, 0.f, -0.33f), vec3(90.f, 0.f, 0.f)));
    return mesh;
}

// One switch on the base: a collider on its layer and its raised and pressed looks.
FanRotationManager::Looks fanSwitch(SceneObject& base, const char* name, int layer, float x,
                                    std::shared_ptr<Material> capMaterial, bool on) {
    SceneObject& sw = base.spawnChild(name);
    sw.setLayer(layer);
    sw.transform().setLocalPosition({x, 0.02f, -0.62f});
    // The collider is on the switch itself rather than on a cap, so hiding either cap leaves it in
    // place.
    sw.add<BoxCollider>().setSize({0.56f, 0.56f, 0.4f});
    static const auto mark = std::make_shared<Mesh>(*primitives::roundedBox({0.07f, 0.24f, 0.05f}, 0.03f, 2));
    static const auto ring = primitives::torus(0.1f, 0.028f, 24, 6);
    static const auto markMaterial = kit::soft(palette::kText);
    FanRotationManager::Looks looks;
    // Each cap is shifted by half its own height, so its back stays at the switch's origin while
    // the front stands at 0.2 raised or 0.07 pressed.
    const float heights[2] = {0.2f, 0.07f};
    for (int i = 0; i < 2; ++i) {
        SceneObject& l = kit::spawnMesh(
            sw, i == 0 ? "Raised" : "Pressed", primitives::cylinder(0.24f, heights[i], 28), capMaterial,
            {.position = {0.f, 0.f, -heights[i] * 0.5f}, .euler = {90.f, 0.f, 0.f}});
        SceneObject& symbol = l.spawnChild("Symbol");
        symbol.transform().setLocalPosition(
            {0.f, -heights[i] * 0.5f - 0.012f, 0.f}); // on the face towards the camera
        // The bar is tall along y and must be laid down into the cap's face; the ring already lies
        // in it.
        if (on) {
            symbol.add<MeshRenderer>().set(mark, markMaterial);
            symbol.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
        } else {
            symbol.add<MeshRenderer>().set(ring, markMaterial);
        }
        looks[i] = l;
    }
    return looks;
}

// Hands the parts of one fan back to buildFans. The pointers own nothing; buildFans turns them
// into Refs for whatever outlives the call.
struct BuiltFan {
    SceneObject* root;
    FanRotation* rotor;
    FanRotationManager::Looks on, off;
};

// Both fans receive the same two materials, index 0 for off and 1 for on, so recolouring one
// recolours that switch on both fans.
BuiltFan buildFan(Scene& scene, const std::string& name, const FanStyle& style,
                  const std::array<std::shared_ptr<Material>, 2>& switchMaterials) {
    SceneObject& root = scene.spawn(name);
    auto bodyMat = kit::glossy(style.body);
    SceneObject& base = kit::spawnMesh(root, "Base", primitives::roundedBox({2.3f, 0.5f, 1.3f}, 0.22f, 4),
                                       bodyMat, {.position = {0.f, -2.28f, 0.1f}});
    kit::spawnMesh(root, "Stand", primitives::cylinder(0.14f, 2.4f, 20), kit::chrome(hex(0xE9ECF5)),
                   {.position = {0.f, -0.9f, 0.55f}});
    kit::spawnMesh(root, "Motor", primitives::capsule(0.44f, 1.2f, 24, 6), bodyMat,
                   {.position = {0.f, kMotorHeight, 0.62f}, .euler = {90.f, 0.f, 0.f}});
    kit::spawnMesh(root, "Cage", cageMesh(), kit::chrome(style.cage), {.position = {0.f, kMotorHeight, 0.f}});

    SceneObject& rotorObj =
        kit::spawnMesh(root, "Rotor", bladesMesh(style.bladeCount), kit::glossy(style.blades),
                       {.position = {0.f, kMotorHeight, -0.02f}});
    AudioSource& motorSound = kit::addSound(rotorObj, "hum", kit::kMotorHum);
    FanRotation& rotor = rotorObj.add<FanRotation>();
    rotor.audioSource = motorSound;
    rotor.maxRotationSpeed = 720.f; // a desk fan on full blurs its blades
    rotor.targetVolume = 0.8f;
    SceneObject& blurObj = look::blurDisc(rotorObj, 1.34f, style.blades, -0.1f);
    SpinnerBlur& blur = blurObj.add<SpinnerBlur>();
    blur.disc = *blurObj.get<MeshRenderer>();
    // The rate is read through a Ref, so a rotor that is gone counts as standing still. The
    // fullRate of 650 lies below the rotor's 720 maximum, so the upper rate is passed before top
    // speed.
    blur.rate = [r = Ref<FanRotation>(rotor)] { return r ? r->currentRotationSpeed : 0.f; };
    blur.startRate = 200.f;
    blur.fullRate = 650.f;
    blur.maxAlpha = 0.6f;

    BuiltFan built{&root, &rotor, {}, {}};
    // Colliders are 0.56 wide, so centres at -0.42 and 0.42 leave a gap of 0.28 between the two.
    built.on = fanSwitch(base, "OnSwitch", kOnSwitchLayer, -0.42f, switchMaterials[1], true);
    built.off = fanSwitch(base, "OffSwitch", kOffSwitchLayer, 0.42f, switchMaterials[0], false);
    return built;
}

} // namespace

// The manager comes first because both fans are built with its materials; its references to their
// parts are filled in afterwards, and the buttons and shell follow.
void buildFans(Scene& scene) {
    const kit::Stage stage =
        kit::addStage(scene, {.camera = {0.f, 1.4f, -10.6f},
                              .lookAt = {0.f, -1.15f, 0.f},
                              .fieldOfView = 38.f,
                              .skyTop = palette::kCoolTop,
                              .skyBottom = palette::kCoolBottom,
                              .light = {0.4f, -0.8f, 0.45f},
                              .floor = kit::FloorDef{.name = "Desk",
                                                     .mesh = primitives::cylinder(3.6f, 0.3f, 64),
                                                     .material = kit::soft(hex(0xF4EBF9)),
                                                     .pose = {.position = {0.f, -2.68f, 0.4f}}}});

    FanRotationManager& manager = scene.spawn("FanSwitches").add<FanRotationManager>();
    manager.cam = *stage.camera;
    manager.mask = 1u << kOnSwitchLayer;
    manager.mask2 = 1u << kOffSwitchLayer;
    manager.ONOFFColors = {palette::kCoral, palette::kSuccess, hex(0xE4E6F0)};
    // Two separate materials, so on and off can be coloured apart; both start unlit. ONOFFColors
    // must be set before this line reads it.
    manager.ButtonsMeshRenderers = {kit::glossy(manager.ONOFFColors[2]), kit::glossy(manager.ONOFFColors[2])};
    manager.ClickButton = kit::addSound(manager.object(), "click");

    const BuiltFan first = buildFan(scene, "Fan1", {palette::kMint, hex(0xFFF1D6), hex(0xF2F4FA), 4},
                                    manager.ButtonsMeshRenderers);
    const BuiltFan second = buildFan(scene, "Fan2", {palette::kPink, palette::kButter, hex(0xFFE9B8), 5},
                                     manager.ButtonsMeshRenderers);
    second.root->setActive(false);
    manager.FR = *first.rotor;
    manager.FRB = *second.rotor;
    manager.ON = first.on;
    manager.OFF = first.off;
    manager.ONB = second.on;
    manager.OFFB = second.off;
    // Off is the switch pressed in at the start.
    for (const auto* looks : {&first.off, &second.off}) {
        (*looks)[0]->setActive(false);
        (*looks)[1]->setActive(true);
    }
    // fanSwitch leaves both caps active, so one of each pair has to be hidden here, or the raised
    // and pressed caps would show inside each other.
    for (const auto* looks : {&first.on, &second.on})
        (*looks)[1]->setActive(false);

    scene.spawn("Rewards").add<shell::RewardVideo>();
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& card =
        ui::panel(canvas, "Fans", {.anchor = {0.5f, 0.f}, .position = {0.f, 164.f}, .size = {660.f, 150.f}});
    // Three buttons 180 wide at -210, 0 and 210 leave gaps of 30 and span 600 of the card's 660.
    const vec2 kButton(180.f, 96.f);
    SceneObject& b1 =
        ui::button(card, "Fan1Button", {.position = {-210.f, 0.f}, .size = kButton}, "Fan 1", palette::kMint);
    SceneObject& b2 =
        ui::button(card, "Fan2Button", {.position = {0.f, 0.f}, .size = kButton}, "Fan 2", palette::kPink);
    // The callback is kept after this function returns, so it copies Refs instead of pointing at
    // the local BuiltFan values.
    const Ref<SceneObject> fan1(*first.root), fan2(*second.root);
    const kit::VariantChooser& locks =
        kit::addVariantChooser(scene, {&b1, &b2}, {.unlockKeys = {"fanUnlock"}}, [fan1, fan2](int chosen) {
            if (fan1)
                fan1->setActive(chosen == 0);
            if (fan2)
                fan2->setActive(chosen == 1);
        });
    manager.Fan2 = locks.locked[0];
    manager.AdsBtn = locks.covers[0];
    ui::button(card, "ResetButton", {.position = {210.f, 0.f}, .size = kButton}, "Reset")
        .get<Button>()
        ->onClick += zen::bound(Ref<FanRotationManager>(manager), &FanRotationManager::Reset);

    const shell::InSceneShell hud = shell::addInSceneShell(scene);
    manager.uih = *hud.handler;
}

} // namespace toys::tactile
