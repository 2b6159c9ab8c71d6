// The soft bodies scene: a soft ball (or, behind an ad lock, a soft cube) in a choice of silicone
// colours, a jelly on a plate and a blob of droplets, one at a time through the tabs at the bottom. Held,
// each dents under the finger; let go, it wobbles back.
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "shell/kit/VariantChooser.h"
#include "toys/desk/DeskStage.h"
#include "toys/desk/ToySwitch.h"
#include "toys/squishy/CameraTouch.h"
#include "toys/squishy/CameraTouchRandomForce.h"
#include "toys/squishy/Fluidbody.h"
#include "toys/squishy/Jellybody.h"
#include "toys/squishy/PressSquish.h"
#include "toys/squishy/Riggedbody.h"
#include "toys/squishy/Softbody.h"
#include "toys/squishy/SquishyScenes.h"

#include <array>
#include <cmath>

namespace toys::squishy {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

constexpr const char* kPressTemplate = "SoftBodies/Press";
constexpr const char* kParticleTemplate = "SoftBodies/JellyVertex";
constexpr const char* kDropletTemplate = "SoftBodies/Droplet";
constexpr float kDropletRadius = 0.2f;
constexpr vec3 kBodyCentre{0.f, 0.1f, 0.f};
constexpr float kPad = 0.5f; // local units
constexpr float kGumDropRadius = 0.28f;

// `scale` to the size it shows: modelled large, as the press falls off over local units, so a finger's
// dent stays a finger's width on the body.
Softbody& softItem(SceneObject& root, const char* name, std::shared_ptr<Mesh> mesh, vec4 color, float radius,
                   float scale) {
    SceneObject& body = kit::spawnMesh(root, name, std::move(mesh), kit::silicone(color, kit::kGlossy),
                                       {.position = kBodyCentre, .scale = vec3(scale)});
    body.setLayer(kBodyLayer);
    // The collider stands a finger's pad proud of the surface, so a press pushes the skin in.
    body.add<SphereCollider>().setRadius(radius + kPad);
    Softbody& soft = body.add<Softbody>();
    soft.Money = body;
    return soft;
}

void buildSoft(Scene& scene, desk::DeskToyParts& parts, CameraTouch& touch) {
    // The ball at seven times its size: a dent pressed head-on is narrow and steep enough to show
    // its walls from the camera.
    Softbody& ball =
        softItem(*parts.root, "SoftBall", primitives::sphere(7.f, 120, 80), palette::kPink, 7.f, 1.25f / 7.f);
    ball.bounciness = 20.f; // a softer skin, pressed deeper
    Softbody& cube = softItem(*parts.root, "SoftCube", primitives::roundedBox(vec3(8.2f), 2.2f, 14),
                              palette::kSky, 4.8f, 0.25f);
    cube.object().setActive(false);

    SceneObject& items = ui::panel(*parts.panel, "Items",
                                   {.anchor = {0.5f, 0.f}, .position = {0.f, 300.f}, .size = {660.f, 116.f}});
    SceneObject& b1 = ui::button(items, "BallButton", {.position = {-225.f, 0.f}, .size = {150.f, 88.f}},
                                 "Ball", palette::kPink);
    SceneObject& b2 = ui::button(items, "CubeButton", {.position = {-65.f, 0.f}, .size = {150.f, 88.f}},
                                 "Cube", palette::kSky);
    touch.Btns = {*b1.get<Button>(), *b2.get<Button>()};
    const Ref<CameraTouch> touchRef(touch);
    const kit::VariantChooser& chooser =
        kit::addVariantChooser(scene, {&b1, &b2}, {.unlockKeys = {"soft1unlock"}}, [touchRef](int item) {
            if (touchRef)
                touchRef->GunNoFunction(item);
        });
    ball.Ads1 = chooser.covers[0];
    ball.click2 = chooser.locked[0];
    const Ref<SceneObject> ballObj(ball.object()), cubeObj(cube.object());
    touch.onItem = [ballObj, cubeObj](int item) {
        if (ballObj)
            ballObj->setActive(item == 0);
        if (cubeObj)
            cubeObj->setActive(item == 1);
    };
    touch.Btns[0]->interactable = false; // the item shown at the start

    // The colour swatches dress whichever item shows.
    const std::array<vec4, 4> colours = {palette::kPink, palette::kMint, palette::kLavender,
                                         palette::kApricot};
    const Ref<Softbody> ballRef(ball), cubeRef(cube);
    for (size_t i = 0; i < colours.size(); ++i) {
        SceneObject& swatch = ui::button(
            items, "Colour" + std::to_string(i + 1),
            {.position = {67.f + 74.f * static_cast<float>(i), 0.f}, .size = {64.f, 88.f}}, "", colours[i]);
        auto material = kit::silicone(colours[i], kit::kGlossy);
        swatch.get<Button>()->onClick += [ballRef, cubeRef, touchRef, material] {
            Softbody* shown = touchRef && touchRef->globe == 1 ? cubeRef.get() : ballRef.get();
            if (shown)
                shown->SetMaterial(material);
        };
    }
}

void buildJelly(desk::DeskToyParts& parts) {
    kit::spawnMesh(*parts.root, "Plate", primitives::cylinder(1.9f, 0.12f, 64),
                   kit::silicone(hex(0xFFFFFF), kit::kSatin), {.position = {0.f, -1.08f, 0.f}});
    // Modelled at twice its size, as the soft items are, so a press dents it rather than shoves it.
    SceneObject& jelly = kit::spawnMesh(*parts.root, "Jelly", primitives::sphere(2.3f, 20, 14),
                                        kit::silicone(palette::kMint, kit::kGlossy),
                                        {.position = kBodyCentre, .scale = vec3(0.5f)});
    jelly.setLayer(kBodyLayer);
    jelly.add<SphereCollider>().setRadius(2.3f + kPad);
    jelly.add<Rigidbody>().setIsKinematic(true);
    Jellybody& body = jelly.add<Jellybody>();
    body._jellyVertex = kParticleTemplate;
}

void buildFluid(desk::DeskToyParts& parts) {
    kit::spawnMesh(*parts.root, "Bowl", primitives::cylinder(1.9f, 0.12f, 64),
                   kit::silicone(hex(0xFFFFFF), kit::kSatin), {.position = {0.f, -1.08f, 0.f}});
    SceneObject& core = parts.root->spawnChild("Fluid");
    core.transform().setPosition(kBodyCentre);
    core.add<Rigidbody>().setIsKinematic(true);
    Fluidbody& fluid = core.add<Fluidbody>();
    fluid._droplet = kDropletTemplate;
}

// A mochi: a plump dome, flatter underneath (a superellipse turned about y), in local units.
vec2 mochiOutline(float degrees) {
    constexpr float kWidth = 6.f, kHeight = 3.6f, kPower = 2.f / 2.6f;
    const float t = glm::radians(degrees);
    const float c = std::cos(t), sn = std::sin(t);
    return {kWidth * std::pow(std::fabs(c), kPower),
            kHeight * std::copysign(std::pow(std::fabs(sn), kPower), sn)};
}

void buildRigged(desk::DeskToyParts& parts) {
    std::vector<vec2> outline;
    for (int i = 0; i <= 48; ++i)
        outline.push_back(mochiOutline(-90.f + 180.f * static_cast<float>(i) / 48.f));
    outline.front().x = outline.back().x = 0.f;
    // Modelled at five times its size, as the soft items are modelled large.
    SceneObject& mochi = kit::spawnMesh(*parts.root, "Mochi", primitives::lathe(outline, 72),
                                        kit::silicone(palette::kButter, kit::kGlossy),
                                        {.position = {0.f, -0.43f, 0.f}, .scale = vec3(0.2f)});
    mochi.setLayer(kBodyLayer);
    std::vector<vec3> hull;
    for (const vec3& v : mochi.get<MeshRenderer>()->mesh->positions)
        hull.push_back(v + glm::normalize(v + vec3(0.f, 1e-3f, 0.f)) * kPad);
    mochi.add<MeshCollider>().setPoints(std::move(hull));
    mochi.add<Rigidbody>().setIsKinematic(true);

    // The bones: rings a little under the skin, and one at each pole.
    Riggedbody& rig = mochi.add<Riggedbody>();
    const struct {
        float degrees;
        int count;
    } rings[] = {{-90.f, 1}, {-55.f, 10}, {-20.f, 12}, {15.f, 12}, {50.f, 9}, {90.f, 1}};
    for (const auto& ring : rings) {
        const vec2 at = mochiOutline(ring.degrees) * 0.88f;
        for (int k = 0; k < ring.count; ++k) {
            const float a = glm::radians(360.f * (static_cast<float>(k) + 0.5f * (ring.count % 2)) /
                                         static_cast<float>(ring.count));
            SceneObject& bone = mochi.spawnChild("Bone" + std::to_string(rig._bones.size()));
            bone.transform().setLocalPosition({at.x * std::cos(a), at.y, at.x * std::sin(a)});
            rig._bones.emplace_back(bone);
        }
    }

    // Gum drops beside it on the table top (only this toy's: the droplets keep clear of it), which
    // a tap shoves somewhere at random.
    SceneObject& top = parts.root->spawnChild("TableTop");
    top.transform().setPosition({0.f, -1.3f, 0.f});
    top.add<MeshCollider>().setPoints(primitives::cylinder(3.4f, 0.3f, 32)->positions);
    parts.root->add<CameraTouchRandomForce>().force = 8.f;
    const std::array<vec4, 3> drops = {palette::kCoral, palette::kSky, palette::kMint};
    for (size_t i = 0; i < drops.size(); ++i) {
        const float a = glm::radians(228.f + 42.f * static_cast<float>(i));
        SceneObject& drop =
            kit::spawnMesh(*parts.root, "GumDrop" + std::to_string(i + 1),
                           primitives::sphere(kGumDropRadius, 24, 16), kit::silicone(drops[i], kit::kGlossy),
                           {.position = {2.f * std::cos(a), -1.15f + kGumDropRadius, 2.f * std::sin(a)}});
        drop.add<SphereCollider>().setRadius(kGumDropRadius);
        Rigidbody& body = drop.add<Rigidbody>();
        body.setMass(0.2f);
        body.setDrag(1.2f);
        body.setAngularDrag(1.f);
    }
}

void registerTemplates() {
    Resources::registerTemplate(kPressTemplate, [](SceneObject& root) {
        PressSquish& squish = root.add<PressSquish>();
        squish.sound = kit::addSound(root, "soft_pop", {.volume = 0.7f, .pitch = 0.7f});
    });
    Resources::registerTemplate(kParticleTemplate, [](SceneObject& root) {
        Rigidbody& body = root.add<Rigidbody>();
        body.setMass(0.05f);
        body.setUseGravity(false);
        body.setDrag(1.f);
        // Unturning particles keep each joint's offset fixed, so the jelly holds its shape.
        body.setConstraints(FreezeRotation);
    });
    Resources::registerTemplate(kDropletTemplate, [](SceneObject& root) {
        static const auto mesh = primitives::sphere(kDropletRadius, 16, 10);
        root.add<MeshRenderer>().set(mesh, kit::silicone(vec4(1.f), kit::kGlossy));
        root.setLayer(kBodyLayer);
        root.add<SphereCollider>().setRadius(kDropletRadius);
        Rigidbody& body = root.add<Rigidbody>();
        body.setMass(0.1f);
        body.setUseGravity(false);
        body.setDrag(2.f);
    });
}

} // namespace

void buildSoftBodies(Scene& scene) {
    kit::addStage(scene, {.camera = kit::orbit(vec3(0.f, -0.1f, 0.f), 11.5f, 20.f),
                          .lookAt = {0.f, -0.1f, 0.f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kLilacTop,
                          .skyBottom = palette::kLilacBottom,
                          // Low from the side, so a dent facing the camera has a lit wall and a shaded one.
                          .light = {-0.72f, -0.52f, 0.45f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Table",
                                                 .mesh = primitives::cylinder(3.4f, 0.3f, 64),
                                                 .material = kit::silicone(hex(0xF4EBF9), kit::kMatte),
                                                 .pose = {.position = {0.f, -1.3f, 0.f}}}});
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    const shell::InSceneShell hud = shell::addInSceneShell(scene);

    CameraTouch& touch = scene.spawn("CameraTouch").add<CameraTouch>();
    touch.pressTemplate = kPressTemplate;
    touch.AS = kit::addSound(touch.object(), "click");

    std::vector<desk::DeskToyParts> toys = {
        desk::toyParts(scene, canvas, "Soft"), desk::toyParts(scene, canvas, "JellyToy"),
        desk::toyParts(scene, canvas, "FluidToy"), desk::toyParts(scene, canvas, "RiggedToy")};
    buildSoft(scene, toys[0], touch);
    buildJelly(toys[1]);
    buildFluid(toys[2]);
    buildRigged(toys[3]);
    SceneObject& hint = desk::hint(canvas, "Press and hold the body", 1040.f);
    touch.Text = hint;
    desk::ToySwitch& sw =
        desk::addToySwitch(scene, canvas, {"Soft", "Jelly", "Fluid", "Mochi"}, toys, kSoftBodiesIndex, 160.f);
    if (hud.handler && hud.handler->ButtonClickSound)
        sw.clickSound = hud.handler->ButtonClickSound;
}

void registerSquishyScenes() {
    registerTemplates();
    kit::registerToy(kSoftBodiesIndex, buildSoftBodies);
    kit::registerToy(kSquishBallsIndex, buildSquishBalls);
}

} // namespace toys::squishy
