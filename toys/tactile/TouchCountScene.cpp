// The touch dial toy: a soft device with a numbered dial window above a round touch pad; every
// finger on the pad turns the dial one notch.
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/tactile/RotateBlade.h"
#include "toys/tactile/SpinnerLook.h"
#include "toys/tactile/SpinnerScenes.h"
#include "toys/tactile/TouchCount.h"

#include <cmath>
#include <string>

namespace toys::tactile {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {
// Height of the dial's centre, shared by the bezel, the face and the pointer so that they move
// together.
constexpr float kDialY = 1.25f;

// The pad gives under the fingers: it sinks a little and deepens its colour per counted finger.
class TouchCountPadPress : public Behaviour {
public:
    Ref<TouchCount> counter;
    Ref<MeshRenderer> pad;
    vec4 rest{1.f}, pressed{1.f};
    void onUpdate() override {
        if (!counter || !pad)
            return;
        // The share of the seven countable fingers: three give about 0.43. The clamp keeps the
        // scale and colour below within their range whatever the count holds.
        const float goal = clamp01(static_cast<float>(counter->touchCount) / TouchCount::kMaxFingers);
        // Covers part of the remaining distance per frame, about 0.23 of it at 60 frames a second,
        // so the pad eases in and out and does not jump when a finger lands.
        press_ = lerp(press_, goal, clamp01(Time::deltaTime() * 14.f));
        // The pad is a cylinder turned to face the camera, so its local y is its thickness. Fully
        // pressed it shrinks from 0.16 to 0.064 in depth but only by a twentieth in width.
        transform().setLocalScale(vec3(1.f - 0.05f * press_, 1.f - 0.6f * press_, 1.f - 0.05f * press_));
        pad->uniqueMaterial().color = glm::mix(rest, pressed, press_);
    }

private:
    float press_ = 0.f;
};

constexpr float kPadY = -1.75f;
// Half the device's 0.6 depth in front of its centre, so the two must change together. The camera
// sits at negative z, and parts that should stand out subtract a little more.
constexpr float kFaceZ = -0.3f; // the device's front face
} // namespace

// Parts are spawned before the components that refer to them: TouchCount needs the dial and its
// sound, and TouchCountPadPress needs the counter and the pad's renderer. These links are set here
// by hand, at the end of the function.
void buildTouchDial(Scene& scene) {
    // A wall just behind the device takes its soft shadow.
    kit::addStage(scene, {.camera = {0.f, 2.33f, -14.08f},
                          .lookAt = {0.f, -0.67f, 0.f},
                          .skyTop = palette::kLilacTop,
                          .skyBottom = palette::kLilacBottom,
                          .light = {0.35f, -0.55f, 0.75f},
                          .floor = kit::FloorDef{.name = "Backdrop",
                                                 .mesh = primitives::quad({30.f, 30.f}),
                                                 .material = kit::soft(hex(0xEDE5F8)),
                                                 .pose = {.position = {0.f, 0.f, 0.34f}},
                                                 .castShadows = false}});

    kit::spawnMesh(scene, "Device", primitives::roundedBox({3.7f, 6.5f, 0.6f}, 0.5f, 5),
                   kit::glossy(palette::kSky), {.position = {0.f, -0.2f, 0.f}});

    // The dial window: a bezel, the turning face with its numbers, and the fixed pointer at the top.
    kit::spawnMesh(scene, "Bezel", primitives::torus(1.45f, 0.12f, 56, 10), kit::chrome(hex(0xF2F4FA)),
                   {.position = {0.f, kDialY, kFaceZ - 0.04f}, .euler = {90.f, 0.f, 0.f}});

    SceneObject& dial = scene.spawn("NumericalRotator");
    dial.transform().setPosition({0.f, kDialY, kFaceZ - 0.02f});
    {
        auto face = std::make_shared<Mesh>();
        // The quarter turn is baked into the mesh and not set on the dial, because TouchCount
        // overwrites the dial's rotation with a pure turn about z.
        look::add(*face, *primitives::cylinder(1.4f, 0.08f, 56), look::at(vec3(0.f), vec3(90.f, 0.f, 0.f)));
        dial.add<MeshRenderer>().set(face, kit::soft(hex(0xFFFDF8)));
        auto ticks = std::make_shared<Mesh>();
        const auto tick = primitives::roundedBox({0.05f, 0.16f, 0.04f}, 0.02f, 1);
        for (int k = 0; k < 8; ++k) {
            // Number k sits 45k degrees round from the top, against the direction in which the
            // dial turns. With three fingers the dial turns by +135 degrees, and number 3 moves
            // from -45 to 90, right under the pointer. Eight notches of 45 degrees fill the
            // circle, matching the counts 0 to 7.
            const float phi = 90.f - 45.f * static_cast<float>(k);
            const vec3 dir(std::cos(phi * kDeg2Rad), std::sin(phi * kDeg2Rad), 0.f);
            // Turning the tick by phi - 90 points its long side at the centre. The numeral below
            // gets the same angle, so it stands upright once its notch reaches the top.
            look::add(*ticks, *tick,
                      look::at(dir * 1.24f + vec3(0.f, 0.f, -0.05f), vec3(0.f, 0.f, phi - 90.f)));
            kit::spawnMesh(
                dial, "Notch" + std::to_string(k), look::numeral(k, 0.4f, 0.05f),
                kit::soft(k == 0 ? palette::kCoral : palette::kText),
                {.position = dir * 0.86f + vec3(0.f, 0.f, -0.06f), .euler = {0.f, 0.f, phi - 90.f}});
        }
        kit::spawnMesh(dial, "Ticks", ticks, kit::soft(palette::kTextSecondary));
        kit::spawnMesh(dial, "Hub", primitives::sphere(0.2f, 20, 12), kit::chrome(hex(0xE9ECF5)),
                       {.position = {0.f, 0.f, -0.05f}});
    }
    // The tip reaches down to 1.3 above the dial's centre, just inside the bezel's inner edge at
    // 1.33 and over the ticks, which span 1.16 to 1.32.
    kit::spawnMesh(scene, "Pointer", primitives::extrude({{-0.2f, 0.16f}, {0.2f, 0.16f}, {0.f, -0.2f}}, 0.1f),
                   kit::glossy(palette::kCoral), {.position = {0.f, kDialY + 1.5f, kFaceZ - 0.16f}});

    // The pad every finger presses, with beads drifting round it as an invitation.
    SceneObject& pad = scene.spawn("TouchPad");
    // TouchCount accepts a finger only when the picked object carries this tag, so it must equal
    // the targetTag set below.
    pad.setTag("TouchTarget");
    pad.add<MeshRenderer>().set(primitives::cylinder(1.25f, 0.16f, 56), kit::glossy(palette::kMint));
    pad.transform().setPosition({0.f, kPadY, kFaceZ - 0.06f});
    pad.transform().setEulerAngles({90.f, 0.f, 0.f});
    // The pick needs a collider to hit. The radius repeats that of the visible disc, and a sphere
    // is unaffected by the pad's quarter turn.
    pad.add<SphereCollider>().setRadius(1.25f);
    kit::spawnMesh(scene, "PadRing", primitives::torus(1.32f, 0.07f, 56, 8), kit::glossy(hex(0xFFFFFF)),
                   {.position = {0.f, kPadY, kFaceZ - 0.04f}, .euler = {90.f, 0.f, 0.f}});
    SceneObject& beads = scene.spawn("PadBeads");
    {
        auto mesh = std::make_shared<Mesh>();
        const auto bead = primitives::sphere(0.055f, 10, 6);
        for (int i = 0; i < 18; ++i) {
            // Eighteen beads stand 20 degrees apart at radius 1.55, outside the pad's ring, which
            // ends at 1.39.
            const float a = 2.f * kPi * static_cast<float>(i) / 18.f;
            mesh->append(*bead, vec3(std::cos(a), std::sin(a), 0.f) * 1.55f);
        }
        beads.add<MeshRenderer>().set(mesh, kit::glossy(palette::kButter));
    }
    // The beads were laid out around the mesh's own origin, so placing that origin on the pad's
    // centre makes them circle the pad.
    beads.transform().setPosition({0.f, kPadY, kFaceZ - 0.05f});
    // Degrees per second, so one round takes 20 seconds.
    beads.add<RotateBlade>().Z = 18.f;

    // The counter plays this one source both when a finger is added and when it is taken off.
    AudioSource& weight = kit::addSound(dial, "soft_pop");
    TouchCount& counter = scene.spawn("TouchDial").add<TouchCount>();
    counter.targetTag = "TouchTarget";
    counter.numericalRotator = dial;
    counter.weightAudioSource = weight;
    TouchCountPadPress& give = pad.add<TouchCountPadPress>();
    give.counter = counter;
    // The dereference relies on the MeshRenderer added to the pad above. Until both references are
    // set, the press component does nothing.
    give.pad = *pad.get<MeshRenderer>();
    give.rest = palette::kMint;
    give.pressed = palette::kSuccess;

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    ui::label(canvas, "Hint", {.anchor = {0.5f, 0.f}, .position = {0.f, 190.f}, .size = {660.f, 48.f}},
              "Put fingers on the pad: one notch each", ui::type::kBody, palette::kTextSecondary);

    shell::addInSceneShell(scene);
}

} // namespace toys::tactile
