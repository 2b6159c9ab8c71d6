// The balloon pump scene: a chunky hand pump on a round table, its hose up to a nozzle stand that
// holds the balloon, a pressure gauge on the barrel and the count of balloons sent off.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/StateAnimator.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/tactile/BalloonFloat.h"
#include "toys/tactile/BalloonGauge.h"
#include "toys/tactile/BalloonPump.h"
#include "toys/tactile/BalloonScenes.h"
#include "toys/tactile/BalloonShapes.h"

#include <string>

namespace toys::tactile {

using namespace zen;

namespace {

namespace pal = ui::palette;

// The pump stands left of centre and the nozzle right of it, at almost equal distances. The ends
// of the hose follow these two constants, but its middle knots are fixed numbers, so moving either
// one means adjusting those knots as well.
constexpr float kPumpX = -1.0f;
constexpr vec3 kNozzleTip{0.92f, 1.62f, 0.f};

// The six balloons that float off, one per shape, sharing the release material the pump tints.
void registerReleaseTemplates(const std::shared_ptr<Material>& latex) {
    auto string = balloonStringMesh(1.4f);
    auto stringMat = kit::silicone(colorFromHex("#FFFFFF"), {.smoothness = 0.2f, .specular = 0.05f});
    for (int i = 0; i < kBalloonShapes; ++i) {
        auto body = tiedBalloonMesh(i);
        // These names must match the ones pushed into toy.Baloons in buildBalloonPump. The
        // captures are copies of shared pointers, which keeps the meshes and materials alive after
        // this function returns.
        Resources::registerTemplate("BalloonPump/Release" + std::to_string(i),
                                    [body, string, latex, stringMat](SceneObject& root) {
                                        root.add<MeshRenderer>().set(body, latex);
                                        SceneObject& s = root.spawnChild("String");
                                        // BalloonFloat's hangBelow has to cover the string's reach
                                        // under the origin. A longer string or a lower offset
                                        // needs a larger value there, or the balloon is destroyed
                                        // while the string's end is still in view.
                                        s.transform().setLocalPosition({0.f, -0.14f, 0.f});
                                        s.add<MeshRenderer>().set(string, stringMat).castShadows = false;
                                        // Added after both renderers, because its onCreate walks
                                        // them and gives each its own material. That is what lets
                                        // the pump tint the shared latex again without recolouring
                                        // balloons already in the air.
                                        root.add<BalloonFloat>();
                                    });
    }
}

void buildGauge(SceneObject& pump, BalloonPump& toy) {
    SceneObject& gauge = pump.spawnChild("Gauge");
    // The camera is on the negative z side, so subtracting the radius puts the dial on the front
    // of the barrel.
    gauge.transform().setLocalPosition({0.f, 1.5f, -kPumpBarrelRadius - 0.02f});
    gauge.transform().setLocalEulerAngles({-90.f, 0.f, 0.f}); // the dial's y axis faces the camera
    gauge.add<MeshRenderer>().set(
        primitives::cylinder(0.3f, 0.08f, 28),
        kit::silicone(colorFromHex("#FFFFFF"), {.smoothness = 0.6f, .specular = 0.25f}));
    kit::spawnMesh(gauge, "Rim", primitives::torus(0.3f, 0.04f, 28, 8), kit::soft(colorFromHex("#5E9FE0")));

    // The face's marks and needle lie in the pump's xy plane, just proud of the dial.
    SceneObject& face = gauge.spawnChild("Face");
    face.transform().setLocalPosition({0.f, 0.045f, 0.f});
    // The two quarter turns cancel out, so angles on the face are plain turns about z, as the
    // needle needs. The face's offset is still along the dial's own y axis, which points at the
    // camera.
    face.transform().setLocalEulerAngles({90.f, 0.f, 0.f}); // back to an xy plane facing the camera
    auto tick = primitives::roundedBox({0.025f, 0.07f, 0.02f}, 0.01f, 1);
    const vec4 tickColours[] = {pal::kMint,    pal::kMint,  pal::kButter, pal::kButter,
                                pal::kApricot, pal::kCoral, pal::kCoral};
    for (int t = 0; t < 7; ++t) {
        // The seven marks run 60, 40, 20, 0, -20, -40, -60 degrees. The ends equal the default
        // restAngle and fullAngle of BalloonGauge, so a change to that range must be made here
        // too.
        const float a = 60.f - 20.f * float(t); // from the rest mark round to the full mark
        SceneObject& mark = face.spawnChild("Tick");
        const float r = 0.2f;
        // A turn by a about z carries the y axis to (-sin a, cos a), so each mark sits where the
        // needle points at that angle. The first, at 60 degrees, lands at about (-0.173, 0.1), on
        // the left; the middle one is at (0, 0.2), straight up.
        mark.transform().setLocalPosition({-std::sin(a * kDeg2Rad) * r, std::cos(a * kDeg2Rad) * r, 0.f});
        mark.transform().setLocalEulerAngles({0.f, 0.f, a});
        mark.add<MeshRenderer>().set(tick, kit::soft(tickColours[t])).castShadows = false;
    }
    // BalloonGauge turns this pivot. The hand is a child set 0.09 up from it, so it swings around
    // the dial's centre rather than its own. The small negative z keeps both in front of the
    // marks.
    SceneObject& pivot = face.spawnChild("Needle");
    pivot.transform().setLocalPosition({0.f, 0.f, -0.02f});
    SceneObject& hand = pivot.spawnChild("Hand");
    hand.transform().setLocalPosition({0.f, 0.09f, 0.f});
    hand.add<MeshRenderer>()
        .set(primitives::roundedBox({0.035f, 0.2f, 0.02f}, 0.012f, 1), kit::soft(pal::kCoral))
        .castShadows = false;
    pivot.add<MeshRenderer>().set(primitives::sphere(0.045f, 12, 8), kit::soft(pal::kText)).castShadows =
        false;

    shell::StateAnimator& animator = gauge.add<shell::StateAnimator>();
    BalloonGauge& g = gauge.add<BalloonGauge>();
    // The gauge and the pump toy hold the same animator, and its flag is the link between them;
    // neither refers to the other.
    g.animator = animator;
    g.pointer = pivot;
    toy.needle = animator;
}

} // namespace

void buildBalloonPump(Scene& scene) {
    // The table is lowered by half its 0.24 thickness, which brings its top to y = 0, the height
    // at which the pump is placed.
    kit::addStage(scene,
                  {.camera = {0.f, 4.4f, -11.4f},
                   .lookAt = {0.f, 1.85f, 0.f},
                   .fieldOfView = 38.f,
                   .skyTop = pal::kCoolTop,
                   .skyBottom = pal::kCoolBottom,
                   .listener = true,
                   .floor = kit::FloorDef{.name = "Table",
                                          .mesh = primitives::cylinder(3.1f, 0.24f, 56),
                                          .material = kit::silicone(colorFromHex("#FFFFFF"),
                                                                    {.smoothness = 0.3f, .specular = 0.1f}),
                                          .pose = {.position = {0.f, -0.12f, 0.f}}}});

    // A few soft clouds far behind, so a balloon let go has a sky to rise into.
    auto puffMesh = primitives::sphere(1.f, 12, 8);
    auto cloudMat = kit::silicone(vec4(1.f), {.smoothness = 0.1f, .specular = 0.f});
    // The glow keeps the shaded side of the clouds from turning dark.
    cloudMat->emission = vec3(0.42f);
    const struct {
        vec3 at;
        float size;
    } clouds[] = {{{-2.9f, 4.5f, 10.f}, 0.55f}, {{3.1f, 4.95f, 13.f}, 0.7f}, {{-0.3f, 5.3f, 18.f}, 0.65f}};
    for (const auto& c : clouds) {
        SceneObject& cloud = scene.spawn("Cloud");
        cloud.transform().setPosition(c.at);
        cloud.transform().setLocalScale(vec3(c.size));
        // In each entry x, y and z are the lump's place within the cloud and w is its size.
        const vec4 lumps[] = {{-0.9f, 0.f, 0.f, 0.75f}, {0.f, 0.25f, 0.f, 1.f}, {0.95f, -0.05f, 0.f, 0.7f}};
        for (vec4 l : lumps) {
            SceneObject& lump = cloud.spawnChild("Lump");
            lump.transform().setLocalPosition(vec3(l));
            // Flattens the sphere in height and more so in depth. A lump of size 1 in the 0.7
            // cloud ends up scaled by 0.7, 0.504 and 0.35.
            lump.transform().setLocalScale(vec3(l.w, l.w * 0.72f, l.w * 0.5f));
            MeshRenderer& r = lump.add<MeshRenderer>().set(puffMesh, cloudMat);
            r.castShadows = false;
            r.receiveShadows = false;
        }
    }

    // The pump: barrel, rod and handle in one mesh whose blend shape 0 is the handle travel.
    SceneObject& pump = scene.spawn("Pump");
    // Must be the same layer that toy.mask is built from below, so that a ray cast with that mask
    // can meet the pump.
    pump.setLayer(kBalloonLayer);
    pump.transform().setPosition({kPumpX, 0.f, 0.f});
    MeshRenderer& pumpRenderer =
        pump.add<MeshRenderer>().set(pumpMesh(), kit::silicone(vec4(1.f), kit::kSatin));
    BoxCollider& grip = pump.add<BoxCollider>();
    // The handle moves by blend shape while the box stays put, so the height includes the full
    // travel. Centring the box at half its height puts its bottom on the table.
    const float pumpHeight = kPumpBarrelHeight + 0.6f + kPumpTravel;
    grip.setSize({2.0f, pumpHeight, 1.3f});
    grip.setCenter({0.f, pumpHeight * 0.5f, 0.f});
    kit::spawnMesh(pump, "Feet", primitives::roundedBox({1.9f, 0.12f, 0.5f}, 0.06f, 3),
                   kit::soft(pal::kCoral), {.position = {0.f, 0.05f, 0.f}});

    BalloonPump& toy = scene.spawn("BalloonPump").add<BalloonPump>();
    toy.mask = 1u << kBalloonLayer;
    toy.SMR = pumpRenderer;
    // Comes after the toy is created, because it stores the gauge's animator in toy.needle.
    buildGauge(pump, toy);

    // The hose runs from the barrel's foot across the table and up into the nozzle.
    const std::vector<vec3> hoseKnots = {{kPumpX + 0.4f, 0.42f, 0.f}, {kPumpX + 0.85f, 0.22f, -0.15f},
                                         {0.1f, 0.14f, -0.55f},       {0.75f, 0.16f, -0.5f},
                                         {1.02f, 0.5f, -0.12f},       {kNozzleTip.x, 1.0f, 0.f},
                                         {kNozzleTip.x, 1.2f, 0.f}};
    // The last two knots share the nozzle's x and z, so the hose arrives straight from below. It
    // ends at y = 1.2, which is the nozzle's lower end: 1.62 - 0.3 - 0.12.
    kit::spawnMesh(scene, "Hose", balloonTubeMesh(balloonSmoothPath(hoseKnots, 7), 0.075f, 12),
                   kit::silicone(colorFromHex("#5E9FE0"), {.smoothness = 0.5f, .specular = 0.3f}));

    // Set 0.34 to the side, the radius of its disc, so the post stands clear of the hose rising
    // under the nozzle.
    SceneObject& stand =
        kit::spawnMesh(scene, "NozzleStand", primitives::cylinder(0.34f, 0.1f, 28), kit::soft(pal::kCoral),
                       {.position = {kNozzleTip.x + 0.34f, 0.f, 0.12f}});
    kit::spawnMesh(stand, "Post", primitives::cylinder(0.05f, 1.2f, 12),
                   Material::metal(colorFromHex("#D9DCE8")), {.position = {0.f, 0.62f, 0.f}});
    // Bridges the gap between post and nozzle. Its centre is at x = 1.06 and it is 0.44 wide, so
    // it spans 0.84 to 1.28, taking in the nozzle at 0.92 and the post at 1.26.
    kit::spawnMesh(stand, "Clamp", primitives::roundedBox({0.44f, 0.1f, 0.12f}, 0.04f, 2),
                   kit::soft(pal::kCoral), {.position = {-0.2f, 1.24f, -0.06f}});
    // The outline is given as radius and height, and the zero radius at both ends closes the
    // shape. Its top is at height 0.3, so placing it 0.3 under kNozzleTip puts the opening exactly
    // at that point.
    kit::spawnMesh(
        scene, "Nozzle",
        primitives::lathe(
            {{0.f, -0.12f}, {0.1f, -0.12f}, {0.11f, 0.f}, {0.08f, 0.1f}, {0.05f, 0.3f}, {0.f, 0.3f}}, 20,
            40.f),
        kit::silicone(pal::kButter, kit::kSatin), {.position = kNozzleTip - vec3(0.f, 0.3f, 0.f)});

    // The balloon on the nozzle: blend shape i is balloon i's inflation.
    auto balloonMat = latexMaterial(balloonColours()[0]);
    SceneObject& balloon = scene.spawn("Balloon");
    // Starts 0.12 below the tip, so the balloon's neck overlaps the nozzle instead of resting on
    // its edge.
    balloon.transform().setPosition(kNozzleTip - vec3(0.f, 0.12f, 0.f));
    toy.Balloon = balloon.add<MeshRenderer>().set(inflatableBalloonMesh(), balloonMat);
    // The same material the renderer was given, so tinting it recolours the fitted balloon.
    toy.BalloonColor = balloonMat;
    toy.BaloonPosition = balloon;

    SceneObject& puffObj = balloon.spawnChild("Puff");
    puffObj.transform().setLocalPosition({0.f, 0.35f, 0.f});
    // Not played on enable, so loading the scene does not set off a puff.
    toy.ParticleColor = addBurst(puffObj, {.count = 26,
                                           .speed = {0.8f, 1.6f},
                                           .lifetime = {0.35f, 0.7f},
                                           .size = {0.07f, 0.16f},
                                           .endSizeScale = 0.3f,
                                           .playOnEnable = false});

    // A second material, separate from the fitted balloon's, so the two can hold different colours
    // at the same time. Both begin with colour 0, matching the initial BaloonIndex.
    toy.BalloonColorOfUpper = latexMaterial(balloonColours()[0]);
    registerReleaseTemplates(toy.BalloonColorOfUpper);
    // The order matters: entry i names the template of shape i, and BaloonIndex selects both this
    // entry and the blend shape of the balloon on the nozzle.
    for (int i = 0; i < kBalloonShapes; ++i)
        toy.Baloons.push_back("BalloonPump/Release" + std::to_string(i));
    toy.BallonsColor.assign(balloonColours().begin(), balloonColours().end());

    SceneObject& sounds = scene.spawn("Sounds");
    toy.AirPump = kit::addSound(sounds, "whoosh", {.volume = 0.55f});

    // The count of balloons sent off, low on the screen and clear of the banner.
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& card = ui::panel(canvas, "CounterCard",
                                  {.anchor = {0.5f, 0.f}, .position = {0.f, 150.f}, .size = {280.f, 124.f}});
    // Starts at "0" to agree with the toy's initial Counter. The number hangs from the card's top
    // edge and the caption stands on its bottom edge, so changing the card's height changes the
    // gap between them.
    SceneObject& count = ui::label(card, "CounterText",
                                   {.anchor = {0.5f, 1.f}, .position = {0.f, -10.f}, .size = {240.f, 68.f}},
                                   "0", ui::type::kTitle);
    count.get<Label>()->face = FontFace::Bold;
    toy.CounterText = count.get<Label>();
    ui::label(card, "CounterCaption", {.anchor = {0.5f, 0.f}, .position = {0.f, 16.f}, .size = {240.f, 32.f}},
              "balloons filled", ui::type::kCaption, pal::kTextSecondary);

    shell::addInSceneShell(scene);
}

} // namespace toys::tactile
