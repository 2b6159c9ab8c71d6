// The cube rotator toy: a soft fidget cube with push buttons, a flip switch, tilt arrows and gears.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/interact/SelectableDial.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/cube/ButtonAnimation.h"
#include "games/cube/CubeRotate.h"
#include "games/cube/CubeScenes.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"

#include <cmath>
#include <string>

namespace games::cube {

using namespace zen;

namespace {

// Placements on the faces start from this value, so the top face lies at y = 1.2 and the front
// face at z = -1.2.
constexpr float kHalf = 1.2f; // half the cube's side

// Builds the collider from the mesh's own points and returns it so the caller can list it in
// AllButtons. The body's collider is not listed there, so MeshColliderOff leaves it alone.
MeshCollider& hullCollider(SceneObject& o, const Mesh& mesh) {
    MeshCollider& c = o.add<MeshCollider>();
    c.setPoints(mesh.positions);
    return c;
}

// The outline runs counter-clockwise from the shaft's lower left corner. The shaft is 0.18 wide,
// the head 0.4 wide and the whole arrow 0.46 long.
std::shared_ptr<Mesh> arrowMesh() {
    // Pointing +y in its plane; laid flat on the top face by its object's rotation.
    const std::vector<vec2> outline = {{-0.09f, -0.22f}, {0.09f, -0.22f}, {0.09f, 0.02f}, {0.2f, 0.02f},
                                       {0.f, 0.24f},     {-0.2f, 0.02f},  {-0.09f, 0.02f}};
    return primitives::extrude(outline, 0.06f, 30.f);
}

} // namespace

// Builds the dial and body first, then the CubeRotate component, because the parts made after it
// store themselves in its references and lists as they are spawned. Buttons, levers, arrows and
// gear mounts are children of the dial object, so they turn with the cube. The sounds and the
// panel come last and bind to the finished component.
void buildCubeRotator(Scene& scene) {
    kit::addStage(scene,
                  {.camera = {-6.3f, 7.2f, -11.8f},
                   .lookAt = {0.f, -1.6f, 0.f},
                   .fieldOfView = 40.f,
                   .skyTop = ui::palette::kLilacTop,
                   .skyBottom = ui::palette::kLilacBottom,
                   .light = {0.55f, -1.f, 0.6f},
                   .floor = kit::FloorDef{.name = "Ground",
                                          .mesh = primitives::cylinder(2.55f, 0.14f, 48),
                                          .material = kit::silicone(colorFromHex("#E9E0F7"), kit::kSatin),
                                          .pose = {.position = {0.f, -1.75f, 0.f}}}});

    SceneObject& dialObj = scene.spawn("CubeDial");
    dialObj.transform().setPosition({0.f, 0.f, 0.f});
    SelectableDial& dial = dialObj.add<SelectableDial>();
    dial.layerMask = 1u << kDialLayer;

    auto bodyMesh = primitives::roundedBox(vec3(2.f * kHalf), 0.42f, 5);
    SceneObject& body = dialObj.spawnChild("Cube");
    // The layer goes on the child that carries the collider, while the dial component that looks
    // for this layer sits on the parent.
    body.setLayer(kDialLayer);
    MeshRenderer& bodyRenderer =
        body.add<MeshRenderer>().set(bodyMesh, kit::silicone(ui::palette::kLavender, kit::kSatin));
    hullCollider(body, *bodyMesh);

    CubeRotate& rotate = scene.spawn("CubeRotate").add<CubeRotate>();
    rotate.L = dial;
    rotate.cube = bodyRenderer;

    // Five push buttons on the front face (-z).
    auto capMesh = primitives::cylinder(0.25f, 0.18f, 28);
    // One material serves all five caps until ColorsApply swaps it for another.
    auto capMat = kit::silicone(ui::palette::kCoral, kit::kSatin);
    // Index i ties three things together: the position here, the object name i + 1 and the
    // animation slot below. Three caps form the upper row and two the lower.
    const vec2 spots[] = {{-0.62f, 0.42f}, {0.f, 0.42f}, {0.62f, 0.42f}, {-0.31f, -0.36f}, {0.31f, -0.36f}};
    Ref<ButtonAnimation>* animations[] = {&rotate.ButtonAnimation1, &rotate.ButtonAnimation2,
                                          &rotate.ButtonAnimation3, &rotate.ButtonAnimation4,
                                          &rotate.ButtonAnimation5};
    for (int i = 0; i < 5; ++i) {
        // The names "1" to "5" are the strings tapAt compares, so a renamed cap would no longer
        // react.
        SceneObject& cap = dialObj.spawnChild(std::to_string(i + 1));
        cap.setLayer(kPushButtonLayer);
        // The cap's origin lies 0.04 outside the face, at z = -1.24.
        cap.transform().setLocalPosition({spots[i].x, spots[i].y, -kHalf - 0.04f});
        cap.transform().setLocalEulerAngles({-90.f, 0.f, 0.f}); // its y axis points out of the face
        MeshRenderer& r = cap.add<MeshRenderer>().set(capMesh, capMat);
        rotate.buttons.emplace_back(r);
        rotate.AllButtons.emplace_back(hullCollider(cap, *capMesh));
        *animations[i] = cap.add<ButtonAnimation>();
    }

    // The flip switch on the top face: two lever positions, one shown at a time.
    kit::spawnMesh(dialObj, "SwitchPlate", primitives::roundedBox({0.5f, 0.1f, 0.78f}, 0.05f, 3),
                   kit::silicone(colorFromHex("#F7F3FF"), kit::kSatin),
                   {.position = {0.f, kHalf + 0.03f, 0.f}});
    auto leverMesh = primitives::capsule(0.09f, 0.62f, 16, 5);
    auto leverMat = Material::metal(colorFromHex("#D9DCE8"));
    // Name and layer must both agree with tapAt, which casts on the layer and then compares the
    // name.
    const struct {
        const char* name;
        int layer;
        float tiltX;
    } levers[] = {{"flip_switch_Off", kSwitchOffLayer, -32.f}, {"flip_switch_On", kSwitchOnLayer, 32.f}};
    for (const auto& l : levers) {
        SceneObject& lever = dialObj.spawnChild(l.name);
        lever.setLayer(l.layer);
        // The z offset takes the sign of the tilt, so the lever at -32 degrees stands at z = -0.12
        // and the one at 32 degrees at z = 0.12.
        lever.transform().setLocalPosition({0.f, kHalf + 0.3f, l.tiltX < 0.f ? -0.12f : 0.12f});
        lever.transform().setLocalEulerAngles({l.tiltX, 0.f, 0.f});
        lever.add<MeshRenderer>().set(leverMesh, leverMat);
        rotate.AllButtons.emplace_back(hullCollider(lever, *leverMesh));
        (l.layer == kSwitchOffLayer ? rotate.SwitchOff : rotate.SwitchOn) = lever;
    }
    // The switch starts in the Off position. This has to follow the loop, which is where SwitchOn
    // gets its object.
    rotate.SwitchOn->setActive(false);

    // Tilt arrows near the top face's edges, each pointing the way it tips the cube.
    auto arrow = arrowMesh();
    auto arrowMat = kit::silicone(ui::palette::kSky, kit::kSatin);
    // The names are the ones tapAt looks for. Each arrow sits 0.78 from the middle, on the side it
    // tips towards: Right, at +z, sets tilt.x to 15.
    const struct {
        const char* name;
        vec3 at;
        float yaw; // the arrow's direction on the face
    } arrows[] = {{"Right", {0.f, 0.f, 0.78f}, 0.f},
                  {"LeftBottom", {0.f, 0.f, -0.78f}, 180.f},
                  {"Left", {0.78f, 0.f, 0.f}, 90.f},
                  {"RightBottom", {-0.78f, 0.f, 0.f}, -90.f}};
    for (const auto& a : arrows) {
        // Has to be a direct child of the dial object, because tapAt takes the SelectableDial from
        // the parent of the arrow it hit.
        SceneObject& o = dialObj.spawnChild(a.name);
        // Shares the Off lever's layer so that mask7 finds both.
        o.setLayer(kSwitchOffLayer);
        o.transform().setLocalPosition(a.at + vec3(0.f, kHalf + 0.02f, 0.f));
        // The pitch of 90 lays the arrow's +y along +z, and the yaw then turns it on the face: 0
        // stays at +z, 90 points to +x.
        o.transform().setLocalEulerAngles({90.f, a.yaw, 0.f});
        o.add<MeshRenderer>().set(arrow, arrowMat);
        BoxCollider& box = o.add<BoxCollider>();
        // Sizes are in the arrow's own axes: across, along and through its thickness. The box is
        // slightly larger than the 0.4 by 0.46 outline.
        box.setSize({0.44f, 0.5f, 0.12f});
        // Listed apart from AllButtons, so FalseAllCollider affects the arrows and MeshColliderOff
        // does not.
        rotate.TiltButtons.emplace_back(box);
    }

    // Two gears on the left face (-x), each a dial of its own.
    auto gearMesh = primitives::cylinder(0.36f, 0.12f, 32);
    auto toothMesh = primitives::roundedBox({0.13f, 0.12f, 0.14f}, 0.03f, 2);
    auto gearMat = Material::metal(colorFromHex("#FFD36B"));
    // The first number becomes the position along z and the second the height, as the face lies in
    // the yz plane.
    const vec2 gearSpots[] = {{0.38f, 0.4f}, {-0.42f, -0.38f}};
    for (int g = 0; g < 2; ++g) {
        SceneObject& holder = dialObj.spawnChild("GearMount" + std::to_string(g + 1));
        // The mount holds the fixed position and quarter turn, which leaves the gear's own local
        // pose at identity under it.
        holder.transform().setLocalPosition({-kHalf - 0.05f, gearSpots[g].y, gearSpots[g].x});
        holder.transform().setLocalEulerAngles({0.f, 0.f, 90.f}); // y out of the face
        SceneObject& gear = holder.spawnChild("Gear" + std::to_string(g + 1));
        gear.setLayer(kDialLayer);
        gear.add<MeshRenderer>().set(gearMesh, gearMat);
        // Only the round gear body gets a collider; the teeth added below are for show.
        rotate.AllButtons.emplace_back(hullCollider(gear, *gearMesh));
        for (int t = 0; t < 10; ++t) {
            SceneObject& tooth = gear.spawnChild("Tooth");
            const float a = t * 36.f * kDeg2Rad;
            // Ten teeth 36 degrees apart close the circle. They sit at radius 0.4, just beyond the
            // gear's 0.36, so they stick out of the rim.
            tooth.transform().setLocalPosition({std::cos(a) * 0.4f, 0.f, std::sin(a) * 0.4f});
            // The yaw is negative because a positive turn about y carries +x towards -z, while the
            // teeth advance towards +z. Tooth 1 lies at about (0.32, 0, 0.24) and needs -36
            // degrees to point outward.
            tooth.transform().setLocalEulerAngles({0.f, -t * 36.f, 0.f});
            tooth.add<MeshRenderer>().set(toothMesh, gearMat);
        }
        SelectableDial& gd = gear.add<SelectableDial>();
        // The same mask as the body's dial, so the layer alone does not tell a gear from the cube.
        gd.layerMask = 1u << kDialLayer;
        gd.degreesPerPixel = 1.2f;
        rotate.Gears.emplace_back(gd);
    }

    SceneObject& sounds = scene.spawn("Sounds");
    // This sound loops, so it depends on the drag end subscribed below to stop it.
    rotate.RotatingSound = kit::addSound(sounds, "hum", {.volume = 0.5f, .loop = true});
    rotate.As = kit::addSound(sounds, "click");

    Ref<CubeRotate> self = rotate;
    zen::subscribe(dial.onDragBegin, self, &CubeRotate::PlayRotateSound);
    zen::subscribe(dial.onDragEnd, self, &CubeRotate::PlayRotateSoundStop);

    // The controls: body variants (four locked), button colours and a reset.
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& card = ui::panel(canvas, "Controls",
                                  {.anchor = {0.5f, 0.f}, .position = {0.f, 140.f}, .size = {660.f, 330.f}});
    SceneObject& caption = ui::label(card, "CubesCaption",
                                     {.anchor = {0.f, 1.f}, .position = {28.f, -14.f}, .size = {200.f, 32.f}},
                                     "Cubes", ui::type::kCaption, ui::palette::kTextSecondary);
    caption.get<Label>()->alignment = HAlign::Left;
    // Entry 0 is the colour the body starts with, so the first button brings the original look
    // back.
    const vec4 bodies[] = {ui::palette::kLavender, ui::palette::kMint, ui::palette::kPink, ui::palette::kSky,
                           ui::palette::kButter};
    // The null at index 0 marks the free variant. This array, the overlays and the colours are all
    // read with the same i.
    Ref<Button>* variantButtons[] = {nullptr, &rotate.Button1, &rotate.Button2, &rotate.Button3,
                                     &rotate.Button4};
    Ref<SceneObject>* overlays[] = {nullptr, &rotate.Ads1, &rotate.Ads2, &rotate.Ads3, &rotate.Ads4};
    for (int i = 0; i < 5; ++i) {
        SceneObject& b =
            ui::button(card, "Cube" + std::to_string(i),
                       {.anchor = {0.5f, 1.f}, .position = {(i - 2) * 120.f, -52.f}, .size = {100.f, 100.f}},
                       "", bodies[i]);
        // Created once per button and kept alive by the click handler, so repeated clicks reuse
        // the same material.
        auto mat = kit::silicone(bodies[i], kit::kSatin);
        b.get<Button>()->onClick += zen::bound(self, [mat](CubeRotate& r) { r.ApplyMaterial(mat); });
        if (!variantButtons[i])
            continue;
        // A locked variant starts disabled. Its button and overlay are stored in the component,
        // whose onStart passes them to the unlock keys.
        b.get<Button>()->interactable = false;
        *variantButtons[i] = *b.get<Button>();
        SceneObject& lock = b.spawnChild("Lock");
        lock.add<RectTransform>().stretch();
        Image& shade = lock.add<Image>();
        shade.color = vec4(0.17f, 0.18f, 0.26f, 0.35f);
        shade.cornerRadius = ui::metrics::kButtonRadius;
        // The shade is only a picture over the button and takes no part in pointer hits.
        shade.raycastTarget = false;
        SceneObject& tag = ui::label(lock, "Label", "AD", ui::type::kCaption, ui::palette::kTextOnAccent);
        tag.get<RectTransform>()->stretch();
        *overlays[i] = lock;
    }
    SceneObject& caption2 = ui::label(
        card, "ButtonsCaption", {.anchor = {0.f, 1.f}, .position = {28.f, -166.f}, .size = {200.f, 32.f}},
        "Buttons", ui::type::kCaption, ui::palette::kTextSecondary);
    caption2.get<Label>()->alignment = HAlign::Left;
    const vec4 caps[] = {ui::palette::kCoral, ui::palette::kApricot, ui::palette::kMint,
                         ui::palette::kPrimary};
    // The step of 104 is the button's 88 plus a gap of 16, which puts the four at x = 28, 132, 236
    // and 340.
    for (int i = 0; i < 4; ++i) {
        SceneObject& b = ui::button(
            card, "Colour" + std::to_string(i),
            {.anchor = {0.f, 0.f}, .position = {28.f + i * 104.f, 24.f}, .size = {88.f, 88.f}}, "", caps[i]);
        auto mat = kit::silicone(caps[i], kit::kSatin);
        b.get<Button>()->onClick += zen::bound(self, [mat](CubeRotate& r) { r.ColorsApply(mat); });
    }
    SceneObject& reset = ui::button(
        card, "Reset", {.anchor = {1.f, 0.f}, .position = {-28.f, 24.f}, .size = {180.f, 88.f}}, "Reset");
    // Both calls are needed: the first covers only the cube's dial, the second only the gears.
    reset.get<Button>()->onClick += zen::bound(self, [](CubeRotate& r) {
        r.ResetRotation();
        r.ResetAngle();
    });
    shell::addInSceneShell(scene);
}

// Hands over the builder functions without calling them, so no scene is built here.
void registerScenes() {
    kit::registerToy(kRubikCubeIndex, buildRubikCube);
    kit::registerToy(kCubeRotatorIndex, buildCubeRotator, {.multiTouch = false}); // one finger turns it
}

} // namespace games::cube
