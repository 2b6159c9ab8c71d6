// The paper toys: a bin on the floor to throw crumpled paper into, and a board of paper notes to
// burn with a held finger, one at a time through the tabs at the bottom.
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "toys/desk/DeskStage.h"
#include "toys/desk/ToySwitch.h"
#include "toys/paint/BallUIHandler.h"
#include "toys/paint/DoDissolve.h"
#include "toys/paint/PaintScenes.h"
#include "toys/paint/PaintingCounter.h"
#include "toys/paint/PaperFire.h"
#include "toys/paint/PaperThrowBall.h"
#include "toys/paint/SwitchedToys.h"

#include <cmath>
#include <string>

namespace toys::paint {

using namespace zen;
namespace palette = zen::ui::palette;
using toys::desk::DeskToyParts;
using zen::ui::hex;

namespace {

constexpr float kBinRadius = 0.8f, kBinHeight = 0.55f, kBinZ = 1.25f;
constexpr float kBallRadius = 0.15f;
constexpr float kBoardZ = 1.2f;
// These make 20 sheets, three more than PaperFire::kSheetsPerBoard, so the board is renewed while
// three are still unlit.
constexpr int kSheetsX = 4, kSheetsY = 5;

// A crumpled ball: a coarse sphere pushed in and out a little, faceted like folded paper.
std::shared_ptr<Mesh> crumpledBall() {
    auto mesh = primitives::sphere(kBallRadius, 9, 7);
    for (glm::vec3& p : mesh->positions) {
        // A product of a sine and a cosine stays within -1 to 1, so each point is scaled by 0.84
        // to 1.16 and the radius of 0.15 becomes 0.126 to 0.174. The value depends on position
        // alone, so points that coincide at the sphere's seam move together and no crack opens.
        const float n = std::sin(p.x * 41.f + p.y * 17.f) * std::cos(p.z * 37.f - p.y * 23.f);
        p *= 1.f + 0.16f * n;
    }
    // Must follow the loop: the sphere's old normals no longer fit the moved points.
    mesh->recalculateNormals(20.f);
    mesh->markChanged();
    return mesh;
}

void buildBin(SceneObject& root) {
    SceneObject& bin = root.spawnChild("Bin");
    bin.transform().setPosition({0.f, 0.f, kBinZ});
    const float r = kBinRadius, h = kBinHeight;
    // The profile pairs are radius and height. They run from the axis along the underside to 0.64,
    // up the outside to 0.8 at the rim, then back down 0.04 further in to an inner floor 0.04
    // high.
    kit::spawnMesh(
        bin, "Body",
        primitives::lathe(
            {{0.f, 0.f}, {r * 0.8f, 0.f}, {r, h}, {r - 0.04f, h}, {r * 0.8f - 0.04f, 0.04f}, {0.f, 0.04f}},
            40, 40.f),
        kit::glossy(palette::kSky));
    kit::spawnMesh(bin, "Rim", primitives::torus(r - 0.02f, 0.035f, 48, 8), kit::glossy(hex(0xFFFFFF)),
                   {.position = {0.f, h, 0.f}});
    // Walls of boxes round the lathe so balls bounce off the rim or drop inside.
    bin.add<BoxCollider>().setSize({r * 1.4f, 0.06f, r * 1.4f});
    constexpr int kWalls = 14;
    for (int k = 0; k < kWalls; ++k) {
        const float a = 360.f * static_cast<float>(k) / kWalls;
        SceneObject& wall = bin.spawnChild("Wall" + std::to_string(k));
        const float rad = a * kDeg2Rad;
        const float mid = r * 0.78f; // inside the tapered wall all the way up
        // Sine for x and cosine for z match a turn of a degrees about y, so each box's thin z side
        // faces outward and its width follows the circle.
        wall.transform().setLocalPosition({std::sin(rad) * mid, h * 0.5f, std::cos(rad) * mid});
        wall.transform().setLocalEulerAngles({0.f, a, 0.f});
        // Each box covers a fourteenth of the circumference, 3.92 / 14 = 0.28, plus 0.04 so that
        // neighbours overlap and leave no gaps at the corners.
        wall.add<BoxCollider>().setSize({2.f * kPi * mid / kWalls + 0.04f, h, 0.05f});
    }
    SceneObject& inside = bin.spawnChild("BinTrigger");
    inside.transform().setLocalPosition({0.f, 0.22f, 0.f});
    BoxCollider& trigger = inside.add<BoxCollider>();
    // Reaches from 0.07 to 0.37 above the floor. The rim is at 0.55, so a ball resting on top of
    // it stays above this box.
    trigger.setSize({r * 1.2f, 0.3f, r * 1.2f});
    // As a trigger it notices balls without stopping them, so they still drop to the base.
    trigger.setIsTrigger(true);
    inside.add<BallUIHandler>();
}

void buildThrow(Scene& scene, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    buildBin(root);
    PaperThrowBall& toy = root.add<PaperThrowBall>();
    toy.ZPosition = 0.95f;
    // At this distance the middle of the screen lies about 1.21 high, from a camera at 1.25 that
    // looks slightly down. That is inside the band from ZPosition to kHighestThrow; changing the
    // camera, this distance or either bound shifts which taps throw.
    toy.CameraZPosition = 2.5f;
    toy.forceAmount = 10.f;
    auto mesh = crumpledBall();
    const vec4 papers[] = {hex(0xFFFFFF), hex(0xFFF6D8), hex(0xE8F3FF), hex(0xFFE9F0)};
    std::vector<std::shared_ptr<Material>> looks;
    for (vec4 c : papers)
        looks.push_back(kit::silicone(c, kit::kMatte));
    // The mesh and materials are captured by value: the shared pointers keep them alive after this
    // function returns, and all balls reuse them instead of building their own.
    toy.ball = [mesh, looks](Scene& s) -> SceneObject& {
        SceneObject& b =
            kit::spawnMesh(s, "PaperBall", mesh, looks[static_cast<size_t>(Random::range(0, 4))]);
        b.setTag("Player");
        // Physics uses a plain sphere of the uncrumpled radius, so the dents and bumps affect only
        // the look.
        b.add<SphereCollider>().setRadius(kBallRadius);
        Rigidbody& body = b.add<Rigidbody>();
        // Throw's impulse of 10 on this mass gives a starting speed of 10 / 0.7, about 14.3 units
        // per second. A heavier ball needs a larger forceAmount to fly as far.
        body.setMass(0.7f);
        body.setAngularDrag(0.4f);
        body.setAngularVelocity({Random::range(-6.f, 6.f), Random::range(-6.f, 6.f), 0.f});
        return b;
    };
    const shell::Confetti confetti =
        shell::addConfetti(scene, {0.f, 3.f, 0.f}, shell::ConfettiStyle::Rain, "BinFull");
    toy.ParticlesComplete = confetti.root;

    SceneObject& panel = *parts.panel;
    SceneObject& card = ui::panel(panel, "BinCard",
                                  {.anchor = {0.5f, 1.f}, .position = {0.f, -146.f}, .size = {600.f, 84.f}});
    SceneObject& count =
        ui::label(card, "Count", {.anchor = {0.f, 0.5f}, .position = {70.f, 0.f}, .size = {110.f, 64.f}}, "0",
                  ui::type::kTitle);
    count.get<Label>()->face = FontFace::Bold;
    toy.Counter = *count.get<Label>();
    SceneObject& bar = ui::slider(card, "Bar", 0.f, 1.f, 0.f, {400.f, 40.f});
    bar.get<RectTransform>()->place({0.5f, 0.5f}, {90.f, 0.f}, {400.f, 40.f});
    bar.get<Slider>()->interactable = false; // the bin fills it, not the finger
    bar.find("Handle")->setActive(false);
    toy.Bar = *bar.get<Slider>();
    toys::desk::hint(panel, "Tap to throw paper into the bin", 300.f);
}

// A flame that follows the finger: a looping plume of sparks rising from the lit sheet.
SceneObject& flame(SceneObject& root) {
    SceneObject& f = root.spawnChild("FireParticle");
    f.transform().setEulerAngles({-90.f, 0.f, 0.f}); // emits upward
    ParticleSystem& p = f.add<ParticleSystem>();
    p.looping = true;
    // Stays unlit until PaperFire plays it on the first sheet that is hit.
    p.playOnEnable = false;
    p.duration = 1.f;
    // With lifetimes of at most 0.7 s, about 49 sparks can be alive at once.
    p.rateOverTime = 70.f;
    p.lifetime = {0.35f, 0.7f};
    p.speed = {0.5f, 1.2f};
    p.size = {0.12f, 0.26f};
    p.endSizeScale = 0.2f;
    p.coneAngle = 18.f;
    p.shapeRadius = 0.12f;
    p.startColor = hex(0xFFD46B);
    // Zero alpha lets sparks fade out instead of vanishing abruptly.
    p.endColor = vec4(1.f, 0.3f, 0.1f, 0.f);
    // Negative gravity pulls the sparks up, adding to their upward start.
    p.gravityModifier = -0.15f;
    // The sound belongs on the same object as the particles, because PaperFire looks up both on
    // FireParticle.
    kit::addSound(f, "whoosh", {.volume = 0.6f});
    return f;
}

void buildBurn(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    kit::spawnMesh(root, "Board", primitives::roundedBox({3.1f, 3.4f, 0.12f}, 0.08f, 3),
                   kit::silicone(hex(0xC9A37E), kit::kMatte), {.position = {0.f, 1.45f, kBoardZ + 0.1f}});
    const vec4 papers[] = {hex(0xFFF3B8), hex(0xFFFFFF), hex(0xDDEEFF), hex(0xFFDDE8), hex(0xE3F7DA)};
    const auto sheet = primitives::quad({0.64f, 0.52f});
    int n = 0;
    for (int y = 0; y < kSheetsY; ++y)
        for (int x = 0; x < kSheetsX; ++x, ++n) {
            // Columns run from -1.08 to 1.08 and rows from 2.72 down to 0.2, leaving gaps of 0.08
            // and 0.11 between untilted sheets. The depth steps through 1.2, 1.19 and 1.18; the
            // board's front is at 1.24, so every sheet lies clear of it.
            const vec3 at{-1.08f + 0.72f * x, 2.72f - 0.63f * y, kBoardZ - 0.01f * static_cast<float>(n % 3)};
            // The remainder runs from 0 to 8, so tilts lie between -6 and 6 degrees: sheet 0 gets
            // -6, sheet 1 gets 4.5 and sheet 2 gets 1.5. The pattern looks random but is the same
            // on every build.
            const float tilt = static_cast<float>((n * 7) % 9 - 4) * 1.5f;
            SceneObject& s = kit::spawnMesh(root, "Paper" + std::to_string(n), sheet,
                                            kit::silicone(papers[n % 5], kit::kMatte),
                                            {.position = at, .euler = {0.f, 0.f, tilt}});
            // Must match the WallMask set below, or PaperFire's rays pass the sheets by. The mask
            // also keeps the board behind them from being hit.
            s.setLayer(kPaperLayer);
            s.add<BoxCollider>().setSize({0.64f, 0.52f, 0.02f});
            // The dissolve settings sit on the material, so each sheet needs one of its own; on a
            // shared one they would apply to every sheet using it.
            Material& m = kit::meshOf(s).uniqueMaterial();
            m.dissolveEdge = 0.12f;
            m.dissolveScale = 5.f + static_cast<float>(n % 3);
            m.dissolveEdgeColor = {1.f, 0.5f, 0.1f};
            s.add<DoDissolve>();
        }
    PaperFire& fire = root.add<PaperFire>();
    fire.WallMask = 1u << kPaperLayer;
    // Sheets lie at z 1.18 to 1.2, which puts the flame at 1.06 to 1.08, between the sheet and the
    // camera at -7.
    fire.OffSet = -0.12f;
    fire.FireParticle = flame(root);
    toys::desk::hint(*parts.panel, "Hold a finger on the paper to burn it", 300.f);
}

} // namespace

void buildPaperToys(Scene& scene) {
    // The floor is 0.4 thick and centred at -0.2, so its top is at height 0, where the bin stands.
    // Its collider has the same size as the mesh; a ball that leaves its edge falls until
    // PaperThrowBall sweeps it up.
    kit::addStage(scene, {.camera = {0.f, 1.25f, -7.f},
                          .lookAt = {0.f, 1.15f, 0.f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .light = {-0.35f, -0.8f, 0.5f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Floor",
                                                 .mesh = primitives::roundedBox({12.f, 0.4f, 12.f}, 0.1f, 2),
                                                 .material = kit::silicone(hex(0xE9DCCB), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.2f, 0.f}},
                                                 .castShadows = false,
                                                 .colliderSize = {12.f, 0.4f, 12.f}}});
    kit::spawnMesh(scene, "BackWall", primitives::quad({14.f, 8.f}),
                   kit::silicone(hex(0xF1E9F7), kit::kMatte), {.position = {0.f, 3.8f, 3.f}});

    // Each entry pairs a tab with the function that fills its part of the scene. The play time
    // goes by the PaperThrowBall slot, the same one that toy reads and writes, so the two must
    // stay in step.
    buildSwitchedToys(scene, kPaperToysIndex,
                      {{"PaperThrow", "Throw", buildThrow}, {"PaperBurn", "Burn", buildBurn}},
                      {.timedToy = shell::TimedToy::PaperThrowBall});
}

// Multi-touch is off for all three; the paper toys and the frame painting follow a single pointer
// through mouse button 0.
void registerPaintScenes() {
    kit::registerToy(kFramePaintingIndex, buildFramePainting, {.multiTouch = false});
    kit::registerToy(kNailSalonIndex, buildNailSalon, {.multiTouch = false});
    kit::registerToy(kPaperToysIndex, buildPaperToys, {.multiTouch = false});
}

} // namespace toys::paint
