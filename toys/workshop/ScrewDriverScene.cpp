// The screwdriver board: two planks of screws on a workbench board, one shown at a time; the player
// drags the screwdriver onto a screw and holds the green button to drive it in (red backs it out).
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/interact/DragTransform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/workshop/NoOfNuts.h"
#include "toys/workshop/ScrewDriver.h"
#include "toys/workshop/ScrewTargetPosition.h"
#include "toys/workshop/ScrewTighter.h"
#include "toys/workshop/WorkshopLook.h"
#include "toys/workshop/WorkshopScenes.h"

#include <cmath>
#include <string>
#include <vector>

namespace toys::workshop {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

constexpr int kScrewLayer = 1;   // the screws: a layer that never touches itself
constexpr int kButtonLayer = 9;  // the buttons and the sound pad the controller's ray looks for
constexpr int kDriverLayer = 15; // the screwdriver: in front of the buttons, it takes the finger first
// The z of the planks' front face. The viewer is on the lower z side, so a smaller z is nearer to
// the camera; holes, buttons, board and chips are all placed relative to this.
constexpr float kPlankFace = 3.36f;
constexpr float kShownDepth = 2.5f;

// A curved arrow (most of a circle with a head) in the xy plane, for the buttons' faces.
std::shared_ptr<Mesh> turnArrow(bool clockwise) {
    // The outline is one closed loop: along the outer arc, round the arrow head, then back along
    // the inner arc.
    std::vector<vec2> outline;
    const float r0 = 0.2f, r1 = 0.3f;
    constexpr int kSteps = 16;
    // The arc covers 290 degrees, from 110 to 400, in 16 steps of about 18 degrees, leaving a gap
    // of 70 degrees for the head to point into.
    const float from = 110.f, to = 400.f;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * kDeg2Rad;
        outline.push_back(vec2(std::cos(a), std::sin(a)) * r1);
    }
    const float end = to * kDeg2Rad, mid = (r0 + r1) * 0.5f;
    const vec2 tangent(-std::sin(end), std::cos(end)), radial(std::cos(end), std::sin(end));
    // The head's base runs from radius 0.4 to 0.1, wider than the band's 0.3 to 0.2, and its tip
    // lies 0.16 further along the tangent at the middle radius.
    outline.push_back(radial * (r1 + 0.1f));
    outline.push_back(radial * mid + tangent * 0.16f);
    outline.push_back(radial * (r0 - 0.1f));
    // Runs backwards so the inner arc continues from the head; going forwards would make the
    // outline cross itself.
    for (int i = kSteps; i >= 0; --i) {
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * kDeg2Rad;
        outline.push_back(vec2(std::cos(a), std::sin(a)) * r0);
    }
    // The angles above increase anticlockwise, so mirroring x gives the clockwise arrow.
    if (clockwise)
        for (vec2& p : outline)
            p.x = -p.x;
    return primitives::extrude(outline, 0.05f);
}

// Builds a steel base and a coloured cap on it, and returns the cap, the only part with a collider
// and the button layer, so that the caller can give its collider to the controller.
SceneObject& pushButton(Scene& scene, const char* name, vec3 at, vec4 color, bool clockwise) {
    SceneObject& base =
        kit::spawnMesh(scene, std::string(name) + "Base", primitives::cylinder(0.62f, 0.16f, 40),
                       look::steel(), {.position = at + vec3(0.f, 0.f, -0.02f), .euler = {90.f, 0.f, 0.f}});
    (void)base;
    SceneObject& cap = kit::spawnMesh(scene, name, primitives::cylinder(0.5f, 0.2f, 40), kit::glossy(color),
                                      {.position = at + vec3(0.f, 0.f, -0.16f), .euler = {90.f, 0.f, 0.f}});
    cap.setLayer(kButtonLayer);
    cap.add<SphereCollider>().setRadius(0.55f);
    // The cap is turned 90 degrees about x, so the arrow turns back by 90 to face the viewer
    // again. Its y of -0.11 in the cap's space points towards the viewer, just past the cap's half
    // height of 0.1.
    kit::spawnMesh(cap, "Arrow", turnArrow(clockwise), kit::soft(hex(0xFFFFFF)),
                   {.position = {0.f, -0.11f, 0.f}, .euler = {-90.f, 0.f, 0.f}});
    return cap;
}

// Where a camera stands `distance` from `target`, looking down `pitch` and round `yaw` degrees.
vec3 viewFrom(vec3 target, float distance, float pitch, float yaw) {
    // With no pitch or yaw this is the target moved back along z: from z 3.36 at distance 25.5 the
    // camera stands at -22.14, looking towards +z.
    return target - quatFromEuler(vec3(pitch, yaw, 0.f)) * vec3(0.f, 0.f, distance);
}

struct SetPlan {
    std::vector<vec2> screws;
    vec4 tint;
    uint32_t seed;
};

// Builds one plank with its holes and screws, and a NoOfNuts that is given the controller, the
// reset button, the particles and each screw. The controller and the button must already exist.
SceneObject& screwSet(Scene& scene, int index, const SetPlan& plan, ScrewTighter& controller,
                      SceneObject& resetButton, std::vector<Ref<SceneObject>> particles) {
    SceneObject& set = scene.spawn("ScrewSet" + std::to_string(index));
    // Both planks are built in the same place, so each starts hidden; showing them together would
    // make them overlap.
    set.setActive(false);
    kit::spawnMesh(set, "Plank", primitives::roundedBox({5.4f, 5.6f, 0.36f}, 0.12f, 3),
                   look::wood(plan.tint, plan.seed, vec2(1.f, 1.f)),
                   {.position = {0.f, 2.f, kPlankFace + 0.18f}});
    // The screws' parent stands so far back that their shown local depth puts them just proud of
    // the plank.
    SceneObject& sockets = set.spawnChild("Sockets");
    // The screws' local depth is added to this, so they come out at kShownDepth whatever
    // kEnabledLocalDepth is: (2.5 - d) + d = 2.5, which is 0.86 in front of the plank's face.
    sockets.transform().setLocalPosition({0.f, 0.f, kShownDepth - ScrewTargetPosition::kEnabledLocalDepth});
    NoOfNuts& counter = set.add<NoOfNuts>();
    // Taken from the plan, which also drives the loop below, so the count matches the number of
    // entries put into AllScrew.
    counter.NoofNutsOnGame = static_cast<int32_t>(plan.screws.size());
    counter.st = controller;
    counter.ResetBtn = resetButton;
    counter.particle = std::move(particles);
    const auto mesh = look::screw(1.05f, 0.34f, 0.16f);
    const auto metal = look::steel();
    for (size_t i = 0; i < plan.screws.size(); ++i) {
        const vec2 p = plan.screws[i];
        // A dark countersink in the plank where the screw goes.
        kit::spawnMesh(set, "Hole" + std::to_string(i), primitives::cylinder(0.17f, 0.02f, 24),
                       kit::soft(hex(0x6B4A2E)),
                       {.position = {p.x, p.y, kPlankFace - 0.005f}, .euler = {90.f, 0.f, 0.f}});
        SceneObject& s = kit::spawnMesh(sockets, "Screw" + std::to_string(i), mesh, metal,
                                        {.position = {p.x, p.y, ScrewTargetPosition::kEnabledLocalDepth}});
        s.setLayer(kScrewLayer);
        SceneObject& head = s.spawnChild("ScrewPosition");
        head.transform().setLocalPosition({0.f, 0.f, -0.16f});
        BoxCollider& zone = s.add<BoxCollider>();
        zone.setIsTrigger(true);
        // The zone is deep because the driver hovers far in front of the board. Centred 1.6 ahead
        // of the screw and 4.4 long, it covers world z from -1.3 to 3.1 while the screw is at 2.5,
        // which takes in the driver's resting depth of -0.49.
        zone.setSize({0.7f, 0.7f, 4.4f});
        zone.setCenter({0.f, 0.f, -1.6f});
        AudioSource& click = s.add<AudioSource>();
        click.setClip("click");
        ScrewTargetPosition& target = s.add<ScrewTargetPosition>();
        target.Z = kPlankFace - 0.02f;
        target.ResetPosition = kShownDepth;
        target.ST = controller;
        target.AS = click;
        counter.AllScrew.emplace_back(target);
    }
    return set;
}

} // namespace

// The controller is made first because the driver and both planks hold references to it. The
// planks come last, since they also need the shatter effect and the reset button.
void buildScrewDriver(Scene& scene) {
    kit::addStage(scene, {.camera = viewFrom({0.f, -0.1f, kPlankFace}, 25.5f, 24.f, -12.f),
                          .lookAt = {0.f, -0.1f, kPlankFace},
                          .fieldOfView = 30.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .light = {-0.4f, -0.8f, 0.45f}});

    // The workbench board the planks sit on; pressing it anywhere quiets the screw sound.
    SceneObject& board = kit::spawnMesh(
        scene, "stopsound", primitives::roundedBox({6.2f, 9.4f, 0.5f}, 0.3f, 4),
        look::wood(hex(0x9A6A48), 5, vec2(1.2f, 1.6f)), {.position = {0.f, 0.9f, kPlankFace + 0.6f}});
    board.setLayer(kButtonLayer);
    board.add<BoxCollider>().setSize({6.2f, 9.4f, 0.5f});

    SceneObject& controllerObj = scene.spawn("ScrewTighter");
    ScrewTighter& controller = controllerObj.add<ScrewTighter>();
    // The screws' layer is left out, so a ray using this mask passes through them to the driver,
    // the buttons or the board.
    controller.mask = 1u << kButtonLayer | 1u << kDriverLayer;
    AudioSource& ratchet = controllerObj.add<AudioSource>();
    ratchet.setClip("ratchet");
    ratchet.setLoop(true);
    ratchet.playOnAwake = true;
    ratchet.setVolume(0.8f);
    // Disabled here so the looping ratchet does not start with the scene.
    ratchet.setEnabled(false);
    controller.ScrewAudio = ratchet;
    AudioSource& knock = board.add<AudioSource>();
    knock.setClip("thud");
    knock.setVolume(0.5f);
    controller.KnockSound = knock;

    // The z of kPlankFace + 0.35 is the front of the board, 0.6 - 0.25 behind the plank's face, so
    // the buttons sit on the board below the plank.
    SceneObject& back =
        pushButton(scene, "backword_botton", {-1.35f, -2.05f, kPlankFace + 0.35f}, palette::kCoral, false);
    SceneObject& fwd =
        pushButton(scene, "forword_botton", {1.35f, -2.05f, kPlankFace + 0.35f}, palette::kSuccess, true);
    // The collider is dereferenced without a check, which relies on pushButton adding a
    // SphereCollider to the cap it returns.
    controller.BackWardCollider = *back.get<SphereCollider>();
    controller.FarwardCollider = *fwd.get<SphereCollider>();

    // The screwdriver: the carrier (its origin is the tip, tagged "toy") is what the finger drags.
    SceneObject& carrier = scene.spawn("Screwdriver");
    carrier.setTag("toy");
    carrier.setLayer(kDriverLayer);
    // Inside ScrewDriver's x and y limits and already at its resting depth of -0.49, so its first
    // update leaves the driver where it is.
    carrier.transform().setPosition({0.3f, 3.f, -0.49f});
    Rigidbody& body = carrier.add<Rigidbody>();
    // The position comes from the drag and from ScrewDriver's limits, so neither gravity nor
    // contacts may move the body.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    // A small collider at the tip, much narrower than the 0.7 wide zones, so the tip rather than
    // the whole driver decides which screw is met.
    carrier.add<SphereCollider>().setRadius(0.12f);
    DragTransform& drag = carrier.add<DragTransform>();
    drag.layerMask = ~0u;               // its own colliders: the grip
    drag.depth = DragDepth::WorldPlane; // over the board at its depth, however the camera looks
    SceneObject& driverObj = carrier.spawnChild("Driver");
    ScrewDriver& driver = driverObj.add<ScrewDriver>();
    driver.ST = controller;
    // ScrewDriver sits on a child but must limit the dragged parent; without this it would move
    // only itself and pull the visible driver away from the tip's collider.
    driver.carrier = carrier;
    // Shaft, grip and band hang under this one object, so turning it spins them together without
    // turning the carrier.
    SceneObject& rotater = driverObj.spawnChild("Rotater");
    kit::spawnMesh(rotater, "Shaft", look::driverShaft(2.3f), look::steel());
    SceneObject& grip =
        kit::spawnMesh(rotater, "Grip", look::driverGrip(2.3f), kit::glossy(palette::kApricot));
    grip.setLayer(kDriverLayer);
    CapsuleCollider& gripPick = grip.add<CapsuleCollider>();
    // The finger takes the driver anywhere along it, shaft or grip.
    gripPick.setRadius(0.55f);
    // Along z, the capsule runs from -2.2 - 2.3 = -4.5 up to 0.1, from behind the grip to just
    // past the tip. It is round about that axis, so spinning the driver does not change where it
    // can be picked.
    gripPick.setHeight(4.6f);
    gripPick.setDirection(2);
    gripPick.setCenter({0.f, 0.f, -2.2f});
    kit::spawnMesh(rotater, "Band", primitives::torus(0.27f, 0.035f, 24, 8), kit::soft(palette::kCoral),
                   {.position = {0.f, 0.f, -2.95f}, .euler = {90.f, 0.f, 0.f}});
    controller.Rotater = rotater;
    controller.ScrewDriver = carrier;
    controller.LDT = drag;

    // Wood chips and dust when a plank is done.
    SceneObject& shatter = scene.spawn("Shater");
    // Hidden until a plank is done; it is shared by both sets, as only one is shown at a time.
    shatter.setActive(false);
    shatter.transform().setPosition({0.f, 2.f, kPlankFace - 0.2f});
    shatter.transform().setEulerAngles({180.f, 0.f, 0.f});
    ParticleSystem& chips = shatter.add<ParticleSystem>();
    chips.looping = false;
    chips.duration = 1.2f;
    chips.rateOverTime = 0.f;
    // With a steady rate of 0, the chips come only from these bursts: 70 at once and 40 more after
    // 0.08 s.
    chips.bursts = {{0.f, 70}, {0.08f, 40}};
    chips.coneAngle = 75.f;
    chips.shapeRadius = 2.f;
    chips.speed = {2.f, 6.f};
    chips.lifetime = {0.6f, 1.1f};
    chips.size = {0.18f, 0.42f};
    chips.gravityModifier = 1.4f;
    chips.startColor = hex(0x9C6A3C);
    chips.endColor = vec4(0.78f, 0.56f, 0.33f, 0.f);
    AudioSource& crack = shatter.add<AudioSource>();
    crack.setClip("whoosh");
    crack.playOnAwake = true; // shown, it sounds
    controller.Shater = shatter;

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& reset = ui::button(canvas, "ResetBtn", "New plank", {300.f, 96.f}, palette::kPrimary);
    reset.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 236.f}, {300.f, 96.f});
    reset.get<Button>()->onClick += bound(Ref<ScrewTighter>(controller), &ScrewTighter::ResetBtnFun);
    // The same button is also given to each plank's NoOfNuts below.
    controller.ResetBtn = reset;
    look::hintCard(canvas, "Drag the driver onto a screw; hold green to drive it");

    // Screw positions must stay within ScrewDriver's limits, x from -2 to 2 and y from 0 to 4, or
    // the tip could not be centred on them. The outermost here are at 1.5 and 3.7.
    const std::vector<SetPlan> plans = {
        {{{-1.2f, 0.6f}, {1.2f, 0.6f}, {-1.2f, 3.4f}, {1.2f, 3.4f}}, hex(0xFFF1E0), 11},
        {{{-1.5f, 0.3f}, {1.5f, 0.3f}, {0.f, 2.f}, {-1.5f, 3.7f}, {1.5f, 3.7f}}, hex(0xF3D9C0), 23}};
    // Screw needs a slot for each plan, since the index is used directly.
    for (size_t i = 0; i < plans.size(); ++i)
        controller.Screw[i] =
            screwSet(scene, static_cast<int>(i), plans[i], controller, reset, {Ref<SceneObject>(shatter)});

    shell::addInSceneShell(scene);
}

} // namespace toys::workshop
