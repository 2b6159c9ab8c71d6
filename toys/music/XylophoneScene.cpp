// The xylophone: eight rainbow bars of one octave from C5 on two wooden rails, riveted at their
// nodes, with the two mallets resting beside.
#include "engine/audio/InstrumentSynth.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/music/MusicLook.h"
#include "toys/music/MusicScenes.h"
#include "toys/music/PlayXylophoneMusic.h"
#include "toys/music/xylophone.h"

#include <string>
#include <vector>

namespace toys::music {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {
constexpr int kScale[] = {72, 74, 76, 77, 79, 81, 83, 84}; // C major, C5 to C6
constexpr float kPitch = 0.92f, kBarWidth = 0.8f;

vec4 rainbow(int i, int n) {
    return colorFromHsv(static_cast<float>(i) / static_cast<float>(n) * 0.85f, 0.62f, 0.95f);
}
} // namespace

void buildXylophone(Scene& scene) {
    RenderSettings::current().shadowDistance = 30.f;
    kit::addStage(scene, {.camera = {0.f, 19.5f, -13.5f},
                          .lookAt = {0.f, 0.f, -0.9f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .floor = kit::FloorDef{.name = "Rug",
                                                 .mesh = primitives::roundedBox({20.f, 0.3f, 24.f}, 0.1f, 2),
                                                 .material = kit::silicone(hex(0xDCEBF6), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.9f, 0.f}}}});

    std::vector<int> notes(std::begin(kScale), std::end(kScale));
    const std::vector<KeyClips> clips = makeKeys(notes, {0.85f}, instrument::mallet, 0x41, 3);
    const int n = static_cast<int>(notes.size());
    const float span = kPitch * static_cast<float>(n);

    SceneObject& model = scene.spawn("BigXylophone");
    xylophone& toy = scene.spawn("Xylophone").add<xylophone>();
    toy.Xylophones.push_back(model);

    // Two rails that narrow with the bars, on little feet.
    auto frame = wood(hex(0xC98B55), 43);
    for (int side : {-1, 1}) {
        SceneObject& rail =
            kit::spawnMesh(model, side < 0 ? "RailFront" : "RailBack",
                           primitives::roundedBox({span + 0.8f, 0.35f, 0.4f}, 0.12f, 3), frame,
                           {.position = {0.f, -0.35f, side < 0 ? -1.55f : 1.25f},
                            .euler = {0.f, side < 0 ? -4.f : 4.f, 0.f}});
        toy.BigXylophone[2].push_back(*rail.get<MeshRenderer>());
    }

    auto rivet = kit::chrome(hex(0xE8EAF0));
    for (int i = 0; i < n; ++i) {
        const float x = -0.5f * span + kPitch * (static_cast<float>(i) + 0.5f);
        const float length = 4.6f - 1.6f * static_cast<float>(i) / static_cast<float>(n - 1);
        const vec3 size(kBarWidth, 0.28f, length);
        SceneObject& bar =
            kit::spawnMesh(model, "Bar" + std::to_string(notes[static_cast<size_t>(i)]),
                           primitives::roundedBox(size, 0.1f, 3), kit::silicone(rainbow(i, n), kit::kGlossy),
                           {.position = {x, 0.f, -0.15f + 0.05f * static_cast<float>(i)}});
        toy.BigXylophone[0].push_back(*bar.get<MeshRenderer>());
        bar.setLayer(kKeyLayer);
        BoxCollider& box = bar.add<BoxCollider>();
        box.setSize(size);
        PlayXylophoneMusic& note = bar.add<PlayXylophoneMusic>();
        note.AS = bar.add<AudioSource>();
        note.BX = box;
        note.clips = clips[static_cast<size_t>(i)];
        note.midi = notes[static_cast<size_t>(i)];
        note.pressTravel = 0.06f;
        for (float end : {-0.28f, 0.28f}) // a bar rests on its nodes, 22 % in from each end
            kit::spawnMesh(bar, end < 0 ? "RivetFront" : "RivetBack", primitives::sphere(0.07f, 10, 6), rivet,
                           {.position = {0.f, 0.15f, end * length}});
    }

    // Mallets: a beech handle and a ball head each, resting beside the bars.
    auto handle = wood(hex(0xEBCB9B), 44);
    auto head = kit::glossy(palette::kCoral);
    for (int m = 0; m < 2; ++m) {
        SceneObject& stick = model.spawnChild(m == 0 ? "MalletLeft" : "MalletRight");
        kit::setPose(stick, {.position = {-0.9f + 1.6f * static_cast<float>(m), -0.62f,
                                          -3.1f - 0.5f * static_cast<float>(m)},
                             .euler = {0.f, -28.f, 90.f}});
        SceneObject& rod = kit::spawnMesh(stick, "Handle", primitives::cylinder(0.06f, 2.4f, 14), handle);
        SceneObject& ball = kit::spawnMesh(stick, "Head", primitives::sphere(0.2f, 18, 12), head,
                                           {.position = {0.f, 1.3f, 0.f}});
        toy.BigXylophone[1].push_back(*rod.get<MeshRenderer>());
        toy.BigXylophone[1].push_back(*ball.get<MeshRenderer>());
    }

    registerBursts();
    toy.mask = 1u << kKeyLayer;
    toy.Particles = kNoteBurst;

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    ui::label(canvas, "Hint", {.anchor = {0.5f, 1.f}, .position = {0.f, -170.f}, .size = {660.f, 48.f}},
              "Tap the bars, or slide across them", ui::type::kBody, palette::kTextSecondary);

    shell::addInSceneShell(scene);
}

} // namespace toys::music
