// The nail salon: a hand on the table whose nails are painted with a brush in the colour picked,
// and a board of nails to hammer in, one at a time through the tabs at the bottom.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/paint/PaintBrush.h"
#include "engine/paint/PaintSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/desk/DeskStage.h"
#include "toys/desk/ToySwitch.h"
#include "toys/paint/NailBoard.h"
#include "toys/paint/NailHammer.h"
#include "toys/paint/NailPainter.h"
#include "toys/paint/PaintScenes.h"
#include "toys/paint/SwitchedToys.h"

#include <string>

namespace toys::paint {

using namespace zen;
namespace palette = zen::ui::palette;
using toys::desk::DeskToyParts;
using zen::ui::hex;

namespace {

// Centre of the boards in world space. They are 0.3 thick, so the front face, on the camera's
// side, lies at z = 2.05.
constexpr float kBoardZ = 2.2f, kBoardY = 1.f;
constexpr float kNailOut = 0.36f; // how far a fresh nail's head stands off the board

// A finger lying along +z with its nail on top of the tip.
PaintSurface& finger(SceneObject& hand, int k, vec3 base, float length, float radius, float yaw,
                     const std::shared_ptr<Material>& skin) {
    SceneObject& f = hand.spawnChild("Finger" + std::to_string(k));
    // The yaw turns the whole finger about its base, so bone and nail can be laid out straight
    // along the local z axis.
    kit::setPose(f, {.position = base, .euler = {0.f, yaw, 0.f}});
    kit::spawnMesh(f, "Bone", primitives::capsule(radius, length, 16, 8), skin,
                   {.position = {0.f, 0.f, length * 0.5f - radius}, .euler = {90.f, 0.f, 0.f}});
    // A unit sphere flattened into an oval by its scale. For a radius of 0.2 and a length of 1.05
    // the half-axes are 0.164, 0.056 and 0.21, and the centre lies at y = 0.156, z = 0.64, partly
    // sunk into the top of the finger.
    SceneObject& nail =
        kit::spawnMesh(f, "Nail", primitives::sphere(1.f, 24, 16), kit::silicone(vec4(1.f), kit::kGlossy),
                       {.position = {0.f, radius * 0.78f, length - radius * 2.05f},
                        .scale = {radius * 0.82f, radius * 0.28f, radius * 1.05f}});
    // The hammer toy takes the next two layers, so picks by its masks cannot land on a finger's
    // nail.
    nail.setLayer(kPaperLayer + 1);
    return nail.add<PaintSurface>().setup(128, 64, hex(0xF7D9D2));
}

SceneObject& brushTool(SceneObject& root, const char* name, vec3 at, float tipRadius,
                       const std::shared_ptr<Material>& polish, vec4 handle) {
    SceneObject& tool = root.spawnChild(name);
    tool.transform().setPosition(at);
    // The tip sits at the tool's origin, so the tool's position is also the point that meets the
    // finger and ToolFollow's tipOffset can stay zero.
    kit::spawnMesh(tool, "Tip", primitives::sphere(tipRadius, 16, 10), polish);
    kit::spawnMesh(tool, "Ferrule", primitives::cylinder(0.07f, 0.22f, 16), kit::chrome(hex(0xE6E8F0)),
                   {.position = {0.12f, 0.2f, -0.12f}, .euler = {-35.f, 0.f, -35.f}});
    kit::spawnMesh(tool, "Handle", primitives::capsule(0.08f, 1.3f, 16, 8), kit::glossy(handle),
                   {.position = {0.42f, 0.72f, -0.42f}, .euler = {-35.f, 0.f, -35.f}});
    ToolFollow& follow = tool.add<ToolFollow>();
    // The tool glides on the plane of its resting height, so following the pointer changes x and z
    // but not y.
    follow.height = at.y;
    // The same spot that NailPainter records as the tool's home at the start. A tool that is
    // swapped in therefore appears there, not where it was last left.
    NailPainterResetBrush& home = tool.add<NailPainterResetBrush>();
    home.x = at.x;
    home.Y = at.y;
    home.Z = at.z;
    return tool;
}

void buildPolish(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    auto skin = kit::silicone(hex(0xF6C9AE), kit::kSoft);
    SceneObject& hand = root.spawnChild("Hand");
    hand.transform().setPosition({-0.1f, 0.f, 1.5f});
    kit::spawnMesh(hand, "Palm", primitives::roundedBox({1.75f, 0.4f, 1.7f}, 0.2f, 4), skin,
                   {.position = {0.f, 0.22f, -0.6f}});
    NailPainter& toy = root.add<NailPainter>();
    // Where each finger starts on the hand, its size, and its turn in degrees. The last row is the
    // thumb, set back on the hand and turned 50 degrees outwards.
    const struct {
        float x, z, length, radius, yaw;
    } fingers[] = {{-0.62f, 0.15f, 1.05f, 0.2f, -6.f},
                   {-0.2f, 0.25f, 1.25f, 0.21f, -2.f},
                   {0.22f, 0.25f, 1.2f, 0.21f, 2.f},
                   {0.6f, 0.15f, 1.0f, 0.19f, 6.f},
                   {1.0f, -0.85f, 0.95f, 0.22f, 50.f}};
    // The fingers have to be built before the brushes, because the brush loop below fills its
    // surfaces from inkreset.
    for (int k = 0; k < 5; ++k)
        toy.inkreset.emplace_back(finger(hand, k, {fingers[k].x, 0.24f, fingers[k].z}, fingers[k].length,
                                         fingers[k].radius, fingers[k].yaw, skin));

    // One material is shared by toy.mat and both tips, so the single colour NailPainter writes
    // each frame tints both tools.
    toy.mat = kit::glossy(palette::kPink);
    SceneObject& brush = brushTool(root, "Brush", {1.45f, 0.75f, 2.5f}, 0.09f, toy.mat, palette::kLavender);
    SceneObject& dauber = brushTool(root, "Dauber", {1.45f, 0.75f, 2.5f}, 0.16f, toy.mat, palette::kMint);
    // One tool has to start hidden, since ButtonChange flips both and would otherwise show or hide
    // them together.
    dauber.setActive(false);
    toy.objectToToggle1 = brush;
    toy.objectToToggle2 = dauber;
    // Listed in the same order as tools: the dauber, with the larger tip, paints with twice the
    // brush's radius.
    const float radii[] = {9.f, 18.f};
    SceneObject* tools[] = {&brush, &dauber};
    for (int i = 0; i < 2; ++i) {
        PaintBrush& b = tools[i]->add<PaintBrush>();
        b.brush = {.color = palette::kPink, .radius = radii[i], .hardness = 0.75f};
        for (const auto& nail : toy.inkreset)
            b.surfaces.push_back(nail);
        toy.brushes.emplace_back(b);
    }

    SceneObject& panel = *parts.panel;
    SceneObject& tray =
        ui::panel(panel, "Tools", {.anchor = {0.5f, 0.f}, .position = {0.f, 272.f}, .size = {680.f, 290.f}});
    // The picker starts in the same pink as the polish, the brushes, the selector and the dot, so
    // the first update causes no jump in colour.
    SceneObject& picker = ui::colorPicker(tray, "Picker", palette::kPink, {300.f, 262.f});
    picker.get<RectTransform>()->place({0.f, 0.5f}, {24.f, 0.f}, {300.f, 262.f});
    toy.picker = *picker.get<ColorPicker>();
    SceneObject& selector =
        ui::panel(tray, "Selector", {.anchor = {1.f, 1.f}, .position = {-24.f, -24.f}, .size = {300.f, 36.f}},
                  palette::kPink);
    toy.buttonselector = *selector.get<Image>();
    // The click listeners hold a Ref, not the toy itself, and test it before use.
    const Ref<NailPainter> self(toy);
    SceneObject& swap = ui::button(tray, "ToolButton",
                                   {.anchor = {1.f, 0.5f}, .position = {-24.f, 10.f}, .size = {300.f, 88.f}},
                                   "Tool", palette::kLavender);
    swap.get<Button>()->onClick += [self] {
        if (self)
            self->ButtonChange();
    };
    SceneObject& dot =
        ui::panel(swap, "PolishDot", {.anchor = {0.f, 0.5f}, .position = {16.f, 0.f}, .size = {40.f, 40.f}},
                  palette::kPink);
    dot.get<Image>()->cornerRadius = 20.f;
    // The dot lies on top of the button; left as a raycast target it could take the taps meant for
    // the button.
    dot.get<Image>()->raycastTarget = false;
    toy.nob = *dot.get<Image>();
    SceneObject& reset = ui::button(tray, "ResetButton",
                                    {.anchor = {1.f, 0.f}, .position = {-24.f, 24.f}, .size = {300.f, 80.f}},
                                    "Wipe", palette::kCoral);
    // The click just raises the flag; the glide and the wipe follow from NailPainter's onUpdate.
    reset.get<Button>()->onClick += [self] {
        if (self)
            self->ResetPosition(true);
    };
    toys::desk::hint(panel, "Paint the nails with the brush", 1110.f);
}

// A nail: head and shaft along -z from the board, its box round the head for the finger.
SceneObject& nail(SceneObject& board, int k, vec2 at, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& out, NoOfNails& count, int nailLayer) {
    // Measured from the board's centre: half its thickness, 0.15, plus 0.36 of free nail puts the
    // start at z = -0.51.
    const vec3 start{at.x, at.y, -0.15f - kNailOut};
    SceneObject& n = kit::spawnMesh(board, "Nail" + std::to_string(k), mesh, out, {.position = start});
    n.setLayer(nailLayer);
    BoxCollider& box = n.add<BoxCollider>();
    // 0.34 across against a head 0.26 wide, which leaves a finger some margin around the nail.
    box.setSize({0.34f, 0.34f, 0.3f});
    // The reset position is the same local vector the nail is spawned at, so a board that is shown
    // again looks like a fresh one.
    n.add<ResetNailPosition>().Position = start;
    // NoOfNails reaches a nail through its box, so a nail left out of BX would not be stood up
    // again.
    count.BX.emplace_back(box);
    return n;
}

void buildHammer(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    // Wood and nails need separate layers, because NailHammer picks each with its own mask and
    // handles the two hits differently.
    constexpr int kWallLayer = kPaperLayer + 2, kNailLayer = kPaperLayer + 3;
    NailHammer& toy = root.add<NailHammer>();
    toy.WallMask = 1u << kWallLayer;
    toy.NailMask = 1u << kNailLayer;
    // A third of the free length, 0.12, so three strikes bring a nail from -0.51 to -0.15, level
    // with the board's front. The 3 has to match NailHammer::kStrikesToDrive, or driven nails
    // would end up proud of the wood or sunk in it.
    toy.NailZPosition = kNailOut / 3.f;
    // World z = 2.0, just before the front face at 2.05, so the splinters burst there however deep
    // the nail already is.
    toy.NailParticleZ = kBoardZ - 0.2f;

    auto nailMesh = std::make_shared<Mesh>();
    {
        Mesh head = *primitives::cylinder(0.13f, 0.05f, 24);
        Mesh shaft = *primitives::cylinder(0.035f, kNailOut + 0.3f, 12);
        // Lay both along z: the head at the front, the shaft into the board.
        for (glm::vec3& p : head.positions)
            p = {p.x, p.z, -p.y};
        // Normals need the same quarter turn as the positions, or the nail would be lit as if it
        // still stood upright.
        for (glm::vec3& p : head.normals)
            p = {p.x, p.z, -p.y};
        // The shift by half the shaft's length, 0.33, makes it start at the head and run back to z
        // = 0.66. On a fresh nail at -0.51 it ends at 0.15, the back of the board, so no gap shows
        // in front.
        for (glm::vec3& p : shaft.positions)
            p = {p.x, p.z, -p.y + (kNailOut + 0.3f) * 0.5f};
        // Directions are turned but not shifted, unlike the positions above.
        for (glm::vec3& p : shaft.normals)
            p = {p.x, p.z, -p.y};
        nailMesh->append(head);
        nailMesh->append(shaft);
    }
    // The nails are spawned in this material and the boards put it back on reset, so both must use
    // the same one.
    auto sticking = kit::chrome(hex(0xC9CED9));
    auto driven = kit::chrome(hex(0xF3C96B));
    toy.KilThokaHowa = driven;

    SceneObject& boards = root.spawnChild("Boards");
    // The parent moves the boards but does not turn them. strikeNail pushes along world z while
    // the nails' reset position is local, and the two agree only as long as both z axes point the
    // same way.
    boards.transform().setPosition({0.f, kBoardY, kBoardZ});
    const vec4 woods[] = {hex(0xD9A877), hex(0xC98F62), hex(0xE3BC8A)};
    // Boards with three, four and five nails, placed from the board's centre. The outermost, at
    // 0.95 and 0.55, stay well inside the half-sizes of 1.45 and 1.
    const std::vector<std::vector<vec2>> layouts = {
        {{-0.85f, 0.45f}, {0.f, -0.3f}, {0.85f, 0.45f}},
        {{-0.85f, 0.5f}, {0.85f, 0.5f}, {-0.85f, -0.5f}, {0.85f, -0.5f}},
        {{-0.95f, 0.55f}, {0.95f, 0.55f}, {0.f, 0.f}, {-0.95f, -0.55f}, {0.95f, -0.55f}}};
    for (size_t b = 0; b < layouts.size(); ++b) {
        SceneObject& board = boards.spawnChild("Board" + std::to_string(b));
        SceneObject& wood = kit::spawnMesh(board, "Wood", primitives::roundedBox({2.9f, 2.f, 0.3f}, 0.08f, 3),
                                           kit::silicone(woods[b], kit::kMatte));
        // The wood carries the wall layer and a box of its full size, so taps between the nails
        // still bring the hammer down.
        wood.setLayer(kWallLayer);
        wood.add<BoxCollider>().setSize({2.9f, 2.f, 0.3f});
        NoOfNails& count = board.add<NoOfNails>();
        count.kilniklahowa = sticking;
        // Taken from the layout, so the number of nails that completes a board cannot drift from
        // the number spawned.
        count.NailsLenght = static_cast<int32_t>(layouts[b].size());
        for (size_t k = 0; k < layouts[b].size(); ++k)
            nail(board, static_cast<int>(k), layouts[b][k], nailMesh, sticking, count, kNailLayer);
        // The boards are all built in one place and left active; NailHammer's onStart then hides
        // all but the one it draws.
        toy.NailType.emplace_back(count);
    }

    SceneObject& hammer = root.spawnChild("Hammer");
    hammer.transform().setPosition({1.2f, kBoardY - 0.3f, kBoardZ - 0.8f});
    // The clip turns this child while NailHammer moves the parent to the tapped point, so
    // animation and placement do not overwrite each other.
    SceneObject& swing = hammer.spawnChild("Swing");
    kit::spawnMesh(swing, "Head", primitives::roundedBox({0.26f, 0.26f, 0.7f}, 0.06f, 2),
                   kit::chrome(hex(0x9AA3B5)), {.position = {0.f, 0.f, -0.5f}});
    kit::spawnMesh(swing, "Grip", primitives::capsule(0.07f, 1.5f, 14, 6), kit::glossy(palette::kCoral),
                   {.position = {0.55f, -0.55f, -0.5f}, .euler = {0.f, 0.f, 45.f}});
    auto clip = std::make_shared<AnimationClip>("hammerN");
    // The swing starts drawn back 40 degrees about y, passes 8 degrees beyond rest at 0.07 s and
    // settles at 0 by 0.22 s, which reads as a quick blow with a small rebound.
    clip->eulerRotation("Swing",
                        {{0.f, {0.f, -40.f, 0.f}}, {0.07f, {0.f, 8.f, 0.f}}, {0.22f, {0.f, 0.f, 0.f}}},
                        Interpolation::Smooth);
    Animator& anim = hammer.add<Animator>();
    anim.addState("hammerN", clip);
    // The hammer has to rest until a tap plays the state by name.
    anim.playOnEnable = false;
    toy.Hammer = hammer;
    toy.HammerAnimation = anim;

    SceneObject& dust = root.spawnChild("TapParticle");
    // Plays when NailHammer asks for it, after it has moved the object to the tap. The end colour
    // keeps the same tint with zero alpha, so the dust fades out without changing hue.
    addBurst(dust, {.count = 14,
                    .coneAngle = 70.f,
                    .speed = {0.6f, 1.4f},
                    .lifetime = {0.3f, 0.6f},
                    .size = {0.04f, 0.09f},
                    .gravityModifier = 0.4f,
                    .startColor = hex(0xE8CFA8),
                    .endColor = vec4(vec3(hex(0xE8CFA8)), 0.f),
                    .playOnEnable = false});
    // Half a turn about x points the object's z axis away from the board, towards the camera.
    dust.transform().setEulerAngles({180.f, 0.f, 0.f});
    toy.TapParticle = dust;
    SceneObject& sparks = root.spawnChild("NailParticle");
    addBurst(sparks, {.count = 12,
                      .coneAngle = 60.f,
                      .speed = {1.f, 2.2f},
                      .lifetime = {0.2f, 0.4f},
                      .size = {0.03f, 0.06f},
                      .startColor = palette::kButter,
                      .endColor = vec4(vec3(palette::kApricot), 0.f),
                      .playOnEnable = false});
    sparks.transform().setEulerAngles({180.f, 0.f, 0.f});
    toy.NailParticle = sparks;
    SceneObject& shatter = root.spawnChild("Shater");
    shatter.transform().setPosition({0.f, kBoardY, kBoardZ - 0.3f});
    shatter.transform().setEulerAngles({180.f, 0.f, 0.f});
    // Unlike the two bursts above, this one plays on being enabled, which suits changeBoard
    // switching the object on and, 2 s later, off again.
    addBurst(shatter, {.count = 60,
                       .duration = 1.5f,
                       .coneAngle = 80.f,
                       .shapeRadius = 1.f,
                       .speed = {1.5f, 3.5f},
                       .lifetime = {0.6f, 1.2f},
                       .size = {0.08f, 0.18f},
                       .gravityModifier = 1.f,
                       .startColor = woods[0],
                       .endColor = vec4(vec3(woods[1]), 0.f),
                       .playOnEnable = true});
    // Hidden until a board is finished; left active, it would burst as the scene opens.
    shatter.setActive(false);
    toy.Shater = shatter;
    // The sound sits on the parent, which stays active while the single boards are switched off
    // and on.
    toy.WallTapSound = kit::addSound(boards, "thud");
    toy.NailTapSound = kit::addSound(hammer, "click");

    toy.Counter = toys::desk::countCard(*parts.panel, "nails in");
    toys::desk::hint(*parts.panel, "Tap a nail three times to drive it in", 330.f);
}

} // namespace

void buildNailSalon(Scene& scene) {
    // The table top is a slab 0.4 thick centred at y = -0.2, so its surface lies at y = 0, the
    // height the toys are laid out from.
    kit::addStage(scene, {.camera = {0.f, 5.2f, -6.4f},
                          .lookAt = {0.f, 0.55f, 0.8f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kLilacTop,
                          .skyBottom = palette::kLilacBottom,
                          .light = {-0.3f, -0.85f, 0.45f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Table",
                                                 .mesh = primitives::roundedBox({12.f, 0.4f, 12.f}, 0.1f, 2),
                                                 .material = kit::silicone(hex(0xF2E4EE), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.2f, 1.f}},
                                                 .castShadows = false}});
    // Each entry pairs an object name and a tab label with the function that builds the toy under
    // the root and panel it is given in DeskToyParts.
    buildSwitchedToys(scene, kNailSalonIndex,
                      {{"NailPolish", "Polish", buildPolish}, {"NailHammer", "Hammer", buildHammer}});
}

} // namespace toys::paint
