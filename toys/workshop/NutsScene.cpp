// The nuts: three toys behind one switch. A nut on a bolt that sideways swipes screw down and up, a
// free brass nut that drags tilt and turn, and a plate of nuts that turn with a dial.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/interact/SelectableDial.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/desk/DeskStage.h"
#include "toys/workshop/NutBolt.h"
#include "toys/workshop/RotateNut.h"
#include "toys/workshop/RotationNuts.h"
#include "toys/workshop/WorkshopLook.h"
#include "toys/workshop/WorkshopScenes.h"

#include <cmath>
#include <string>

namespace toys::workshop {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

constexpr int kDialLayer = 14;
// The bolt's sizes are shared by the meshes and by the nut's travel limits, so changing one here
// keeps the nut on the thread.
constexpr float kBoltLength = 6.2f, kHeadHeight = 0.55f, kNutHeight = 0.62f;

SceneObject& buildBoltToy(Scene& scene) {
    SceneObject& root = scene.spawn("BoltToy");
    root.transform().setPosition({0.f, -2.7f, 0.f});
    // The block is 0.7 high and sits 0.35 below the root, which puts its top at the root's y of 0,
    // where the bolt stands.
    kit::spawnMesh(root, "Block", primitives::roundedBox({3.2f, 0.7f, 2.2f}, 0.14f, 3),
                   look::wood(hex(0xD8A46E), 41, vec2(1.f, 0.4f)), {.position = {0.f, -0.35f, 0.f}});
    kit::spawnMesh(root, "Bolt", look::bolt(kBoltLength, 0.36f, 1.35f, kHeadHeight), look::steel(),
                   {.position = {0.f, 0.f, 0.f}});
    SceneObject& nut = kit::spawnMesh(root, "Nut", look::nut(1.25f, kNutHeight, 0.38f), look::steel(),
                                      {.position = {0.f, kBoltLength - 0.5f, 0.f}});
    AudioSource& click = root.add<AudioSource>();
    click.setClip("ratchet");
    NutBolt& bolt = root.add<NutBolt>();
    bolt.Nut = nut;
    bolt.turnSound = click;
    // This equals the nut's starting height, 6.2 - 0.5 = 5.7, so the toy opens with the nut at the
    // top of its travel and a first left swipe turns it without raising it.
    bolt.highestY = kBoltLength - 0.5f;
    // Head height plus half the nut plus a small gap: 0.55 + 0.31 + 0.02 = 0.88. With the default
    // step of 1 the nut goes 5.7, 4.7, 3.7, 2.7, 1.7 and is then clamped to 0.88, so the fifth
    // swipe down seats it just clear of the head.
    bolt.lowestY = kHeadHeight + kNutHeight * 0.5f + 0.02f;
    return root;
}

SceneObject& buildFreeNut(Scene& scene) {
    SceneObject& root = scene.spawn("FreeNutToy");
    SceneObject& nut = kit::spawnMesh(root, "FreeNut", look::nut(2.6f, 1.15f, 0.8f), look::brass(),
                                      {.position = {0.f, 0.4f, 0.f}, .euler = {-62.f, 0.f, 18.f}});
    nut.add<RotateNut>();
    return root;
}

SceneObject& buildDialNuts(Scene& scene, SceneObject& ui) {
    SceneObject& root = scene.spawn("DialNutsToy");
    root.transform().setPosition({0.f, 0.75f, 0.f});
    kit::spawnMesh(root, "Plate", primitives::roundedBox({4.4f, 3.1f, 0.3f}, 0.3f, 4), look::steel(),
                   {.position = {0.f, 1.5f, 0.4f}});
    RotationNuts& nuts = root.add<RotationNuts>();
    // Positions on the plate, read as x and y in the root's space. The loop below runs to 5 and
    // indexes both this list and the tints, so the three must change together.
    const vec2 spots[] = {{-1.3f, 2.35f}, {1.3f, 2.35f}, {0.f, 1.5f}, {-1.3f, 0.65f}, {1.3f, 0.65f}};
    const vec4 tints[] = {palette::kPink, palette::kSky, palette::kButter, palette::kMint,
                          palette::kLavender};
    // The nut and stud meshes are built once and handed to all five spawns; the nuts differ only
    // in their material.
    const auto nutMesh = look::nut(1.0f, 0.45f, 0.3f);
    const auto stud = primitives::cylinder(0.28f, 0.7f, 24);
    for (int i = 0; i < 5; ++i) {
        // A quarter turn about x lays the cylinder's length along z, out of the plate. The nuts
        // get the same turn, so the world z rotation that ChangeAngle applies spins each one about
        // its stud.
        kit::spawnMesh(root, "Stud" + std::to_string(i), stud, look::steel(),
                       {.position = {spots[i].x, spots[i].y, 0.05f}, .euler = {90.f, 0.f, 0.f}});
        SceneObject& n =
            kit::spawnMesh(root, "Nut" + std::to_string(i), nutMesh, kit::glossy(tints[i]),
                           {.position = {spots[i].x, spots[i].y, 0.f}, .euler = {90.f, 0.f, 0.f}});
        // ChangeAngle turns only the nuts in this list; one left out would stay still while the
        // rest follow the dial.
        nuts.Nuts.emplace_back(n);
    }
    // The dial: a knurled knob facing the camera with a pointer notch.
    SceneObject& dialObj = scene.spawn("Dial");
    dialObj.setParent(&root);
    dialObj.transform().setLocalPosition({0.f, -1.25f, 0.f});
    dialObj.setLayer(kDialLayer);
    // A little larger than the knob, whose ridges reach 1.12 + 0.08 = 1.2 from the centre, so a
    // finger on the rim still lands on the dial.
    dialObj.add<SphereCollider>().setRadius(1.25f);
    {
        auto knob = std::make_shared<Mesh>();
        knob->append(*primitives::cylinder(1.1f, 0.5f, 48));
        const auto ridge = primitives::cube({0.09f, 0.46f, 0.16f});
        // 36 ridges at 10 degrees apart close the full circle; a different count needs a different
        // step.
        for (int k = 0; k < 36; ++k) {
            // A fresh copy each time, because the loops below change the vertices in place and the
            // turns would otherwise add up.
            Mesh r(*ridge);
            const quat q = angleAxis(10.f * static_cast<float>(k), vec3(0.f, 1.f, 0.f));
            // The ridge is pushed out to the rim first and turned second; the other order would
            // shift all the ridges to one side. At k = 9 the offset (0, 0, 1.12) becomes (1.12, 0,
            // 0). The normals are directions, so they are turned but not moved.
            for (vec3& p : r.positions)
                p = q * (p + vec3(0.f, 0.f, 1.12f));
            for (vec3& v : r.normals)
                v = q * v;
            knob->append(r);
        }
        kit::spawnMesh(dialObj, "Knob", knob, kit::glossy(palette::kPrimary), {.euler = {90.f, 0.f, 0.f}});
        // Half the knob's depth is 0.25, so at z -0.27 the notch stands slightly out of the knob's
        // front face.
        kit::spawnMesh(dialObj, "Notch", primitives::roundedBox({0.16f, 0.6f, 0.08f}, 0.04f, 2),
                       kit::soft(hex(0xFFFFFF)), {.position = {0.f, 0.62f, -0.27f}});
    }
    SelectableDial& dial = dialObj.add<SelectableDial>();
    dial.input = DialInput::Twist;
    dial.axis = {0.f, 0.f, -1.f};
    // Limits the dial to the layer its own object was put on above; the two must stay the same
    // layer.
    dial.layerMask = 1u << kDialLayer;
    dial.response = 20.f;
    nuts.dial = dial;
    nuts.Dial = dialObj;
    nuts.reset = true;
    // The two values the event passes are dropped, since ChangeAngle reads the angle from
    // nuts.dial itself. That reference therefore has to be set, or ChangeAngle returns without
    // turning anything.
    dial.onValueChanged +=
        bound(Ref<RotationNuts>(nuts), [](RotationNuts& n, float, float) { n.ChangeAngle(); });
    AudioSource& ratchet = root.add<AudioSource>();
    ratchet.setClip("ratchet");
    nuts.RotateSound = ratchet;

    SceneObject& row = ui::panel(ui, "SpeedRow", {620.f, 96.f});
    row.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 410.f}, {620.f, 96.f});
    SceneObject& caption = ui::label(row, "Caption", "Speed", ui::type::kCaption, palette::kTextSecondary);
    caption.get<RectTransform>()->place({0.f, 0.5f}, {28.f, 0.f}, {110.f, 40.f});
    // The slider starts at 1, the default of RotationNuts::Speed, so the handle and the nuts agree
    // before it is first moved.
    SceneObject& slider = ui::slider(row, "SpeedSlider", 0.2f, 3.f, 1.f, {440.f, 56.f});
    slider.get<RectTransform>()->place({1.f, 0.5f}, {-28.f, 0.f}, {440.f, 56.f});
    slider.get<Slider>()->onValueChanged += bound(Ref<RotationNuts>(nuts), &RotationNuts::RotatingSpeed);
    return root;
}

} // namespace

// Builds the stage, then the UI holders, then the toys. The holders come before the toys because
// buildDialNuts puts its speed slider into the third one.
void buildNuts(Scene& scene) {
    kit::addStage(scene, {.camera = kit::orbit({0.f, -0.6f, 0.f}, 16.f, 18.f),
                          .lookAt = {0.f, -0.6f, 0.f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kLilacTop,
                          .skyBottom = palette::kLilacBottom,
                          .floor = kit::FloorDef{.name = "Table",
                                                 .mesh = primitives::roundedBox({9.f, 0.4f, 7.f}, 0.2f, 3),
                                                 .material = look::wood(hex(0xE8C49A), 53, vec2(1.6f, 1.2f)),
                                                 .pose = {.position = {0.f, -3.65f, 1.2f}}}});

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    // Each toy's own words and controls, shown with it.
    SceneObject* toyUi[3] = {};
    for (int i = 0; i < 3; ++i) {
        toyUi[i] = &canvas.spawnChild("ToyUi" + std::to_string(i));
        toyUi[i]->add<RectTransform>().stretch();
    }
    SceneObject& boltToy = buildBoltToy(scene);
    SceneObject& freeNut = buildFreeNut(scene);
    SceneObject& dialNuts = buildDialNuts(scene, *toyUi[2]);

    const char* hints[] = {"Swipe right to screw the nut down, left to bring it up",
                           "Drag to tilt and turn the nut", "Turn the dial; the slider sets the speed"};
    for (int i = 0; i < 3; ++i)
        look::hintCard(*toyUi[i], hints[i], 330.f);
    // Labels, toy roots, UI holders and the hints above are matched by position, so a new or
    // reordered toy must be changed in all of them.
    toys::desk::addToySwitch(scene, canvas, {"Bolt", "Free nut", "Dial"},
                             {{&boltToy, toyUi[0]}, {&freeNut, toyUi[1]}, {&dialNuts, toyUi[2]}}, kNutsIndex,
                             196.f);

    shell::addInSceneShell(scene);
}

} // namespace toys::workshop
