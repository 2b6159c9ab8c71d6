// The xylophone: eight rainbow bars of one octave from C5 on two wooden rails, riveted at their
// nodes, with the two mallets resting beside.
#include "engine/audio/InstrumentSynth.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/VariantChooser.h"
#include "toys/music/ItemButtons.h"
#include "toys/music/MusicLook.h"
#include "toys/music/MusicScenes.h"
#include "toys/music/PlayXylophoneMusic.h"
#include "toys/music/xylophone.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace toys::music {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {
constexpr int kScale[] = {72, 74, 76, 77, 79, 81, 83, 84}; // C major, C5 to C6
// Centre-to-centre spacing and width of the bars, which leaves a gap of 0.12 between neighbours.
constexpr float kPitch = 0.92f, kBarWidth = 0.8f;

// Hue runs from 0 to less than 0.85, so the last bar does not come round to red again: for bar 7
// of 8 it is 7 / 8 * 0.85, about 0.74. n must not be 0.
vec4 rainbow(int i, int n) {
    return colorFromHsv(static_cast<float>(i) / static_cast<float>(n) * 0.85f, 0.62f, 0.95f);
}
} // namespace

namespace {
// The bar material comes from a function because it may differ from bar to bar; frame, handle and
// head are one material each.
struct XyloModel {
    const char* name;
    std::function<std::shared_ptr<Material>(int bar, int bars)> bar;
    std::shared_ptr<Material> frame, handle, head;
};

// One model: two rails that narrow with the bars, the bars riveted at their nodes, two mallets.
// `slots` collects the renderers of the three material slots when given (the big model's).
SceneObject& buildModel(Scene& scene, const XyloModel& def, const std::vector<int>& notes,
                        const std::vector<KeyClips>& clips,
                        std::array<std::vector<Ref<MeshRenderer>>, 3>* slots) {
    // At least two notes are needed, as the bar length divides by n - 1. The clips must have an
    // entry for each note.
    const int n = static_cast<int>(notes.size());
    const float span = kPitch * static_cast<float>(n);
    SceneObject& model = scene.spawn(def.name);
    // Files a part's renderer under its slot, 0 for bars, 1 for mallets and 2 for the frame, and
    // does nothing when the caller gave no slots.
    auto wear = [slots](int slot, SceneObject& o) {
        if (slots)
            (*slots)[static_cast<size_t>(slot)].emplace_back(*o.get<MeshRenderer>());
    };
    // Each rail is 0.8 longer than the row of bars, and the two are turned 4 degrees in opposite
    // directions to follow the bars as they shorten.
    for (int side : {-1, 1})
        wear(2, kit::spawnMesh(model, side < 0 ? "RailFront" : "RailBack",
                               primitives::roundedBox({span + 0.8f, 0.35f, 0.4f}, 0.12f, 3), def.frame,
                               {.position = {0.f, -0.35f, side < 0 ? -1.55f : 1.25f},
                                .euler = {0.f, side < 0 ? -4.f : 4.f, 0.f}}));

    // One material for all rivets. They are not passed to wear, so they stay out of the finish
    // slots.
    auto rivet = kit::chrome(hex(0xE8EAF0));
    for (int i = 0; i < n; ++i) {
        // Centres the row on x = 0: with eight bars the span is 7.36 and the centres run from
        // -3.22 to 3.22.
        const float x = -0.5f * span + kPitch * (static_cast<float>(i) + 0.5f);
        // The lowest note gets the longest bar: 4.6 for the first, down to 3.0 for the last.
        const float length = 4.6f - 1.6f * static_cast<float>(i) / static_cast<float>(n - 1);
        const vec3 size(kBarWidth, 0.28f, length);
        SceneObject& bar = kit::spawnMesh(model, "Bar" + std::to_string(notes[static_cast<size_t>(i)]),
                                          primitives::roundedBox(size, 0.1f, 3), def.bar(i, n),
                                          {.position = {x, 0.f, -0.15f + 0.05f * static_cast<float>(i)}});
        wear(0, bar);
        bar.setLayer(kKeyLayer);
        BoxCollider& box = bar.add<BoxCollider>();
        // The collider takes the same size as the mesh, so the touch area shortens with the bar.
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

    // Mallets: a handle and a ball head each, resting beside the bars.
    for (int m = 0; m < 2; ++m) {
        // An empty parent that lays the whole mallet down, so the handle and head can be built
        // along its local y, the head at 1.3 just past the handle's end at 1.2.
        SceneObject& stick = model.spawnChild(m == 0 ? "MalletLeft" : "MalletRight");
        kit::setPose(stick, {.position = {-0.9f + 1.6f * static_cast<float>(m), -0.62f,
                                          -3.1f - 0.5f * static_cast<float>(m)},
                             .euler = {0.f, -28.f, 90.f}});
        // Handle and head start with different materials but share slot 1, the one for the
        // mallets.
        wear(1, kit::spawnMesh(stick, "Handle", primitives::cylinder(0.06f, 2.4f, 14), def.handle));
        wear(1, kit::spawnMesh(stick, "Head", primitives::sphere(0.2f, 18, 12), def.head,
                               {.position = {0.f, 1.3f, 0.f}}));
    }
    return model;
}

// A row of material buttons bound to one of the big model's slots.
void materialRow(SceneObject& canvas, xylophone& toy, const char* name, const char* caption, vec2 at,
                 const std::vector<std::shared_ptr<Material>>& mats,
                 void (xylophone::*apply)(std::shared_ptr<Material>)) {
    // Swatch colours are read from the materials themselves, so a button cannot drift from the
    // finish it applies. No entry in mats may be null.
    std::vector<vec4> colours;
    for (const auto& m : mats)
        colours.push_back(m->color);
    const std::vector<SceneObject*> buttons = swatchRow(
        canvas, {.name = name, .caption = caption, .x = at.x, .y = at.y, .size = 56.f, .colours = colours});
    // Each handler copies its shared pointer and the member pointer, because mats is a temporary
    // list at the call and is gone before any click.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->get<Button>()->onClick +=
            zen::bound(Ref<xylophone>(toy), [mat = mats[i], apply](xylophone& x) { (x.*apply)(mat); });
}
} // namespace

void buildXylophone(Scene& scene) {
    RenderSettings::current().shadowDistance = 30.f;
    kit::addStage(scene, {.camera = {0.f, 19.5f, -13.5f},
                          .lookAt = {0.f, 0.f, -1.5f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .floor = kit::FloorDef{.name = "Rug",
                                                 .mesh = primitives::roundedBox({20.f, 0.3f, 24.f}, 0.1f, 2),
                                                 .material = kit::silicone(hex(0xDCEBF6), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.9f, 0.f}}}});

    // Bars, clips and MIDI numbers are all matched by their index in this list.
    std::vector<int> notes(std::begin(kScale), std::end(kScale));
    // The three models share one set of notes.
    const std::vector<KeyClips> clips = makeKeys(notes, {0.85f}, instrument::mallet, 0x41, 3);

    xylophone& toy = scene.spawn("Xylophone").add<xylophone>();
    // The order counts: the first is the one shown at the start, and the model buttons index the
    // list in the same order.
    const XyloModel models[] = {
        {"BigXylophone", [](int i, int n) { return kit::silicone(rainbow(i, n), kit::kGlossy); },
         wood(hex(0xC98B55), 43), wood(hex(0xEBCB9B), 44), kit::glossy(palette::kCoral)},
        {"Marimba", [](int i, int) { return wood(hex(0x9A4A2E), 50 + static_cast<uint32_t>(i)); },
         lacquer(hex(0x2B2B33)), wood(hex(0xEBCB9B), 45), kit::silicone(hex(0x3A3F75), kit::kMatte)},
        {"Glockenspiel", [](int, int) { return kit::chrome(hex(0xDCE3EE)); }, lacquer(hex(0x2F6FD0)),
         lacquer(hex(0x22232B)), kit::glossy(hex(0xF2C230))},
    };
    for (const XyloModel& m : models) {
        // An empty list marks the first pass, so only that model hands its renderers to the finish
        // slots.
        SceneObject& model =
            buildModel(scene, m, notes, clips, toy.Xylophones.empty() ? &toy.BigXylophone : nullptr);
        // Must run before the append below: the list is still empty for the first model, which
        // stays active, and filled for the others, which are hidden.
        model.setActive(toy.Xylophones.empty());
        toy.Xylophones.emplace_back(model);
    }

    registerBursts();
    toy.mask = 1u << kKeyLayer;
    toy.Particles = kBarBurst;

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    ui::label(canvas, "Hint", {.anchor = {0.5f, 1.f}, .position = {0.f, -150.f}, .size = {660.f, 48.f}},
              "Tap the bars, or slide across them", ui::type::kBody, palette::kTextSecondary);

    // The models: the first free, the others behind their ad locks.
    const std::vector<SceneObject*> modelButtons =
        swatchRow(canvas, {.name = "ModelButton",
                           .caption = "Xylophones",
                           .anchor = {0.5f, 1.f},
                           .y = -210.f,
                           .size = 96.f,
                           .colours = {hex(0xF2C230), hex(0x9A4A2E), hex(0xDCE3EE)}});
    // Button i picks model i with no range check, so there must not be more swatches than models.
    for (size_t i = 0; i < modelButtons.size(); ++i)
        modelButtons[i]->get<Button>()->onClick +=
            zen::bound(Ref<xylophone>(toy), [i](xylophone& x) { x.TrueTargets(x.Xylophones[i]); });
    // The clicks are already wired above, hence the empty callback; this call supplies the covers
    // and locked buttons.
    const kit::VariantChooser& locks = kit::addVariantChooser(
        scene, modelButtons, {.unlockPrefix = "xylo", .unlockSuffix = "unlock"}, [](int) {});
    // Three models with the first free leave two covers, for the marimba and the glockenspiel.
    toy.Ads1 = locks.covers.at(0);
    toy.Ads2 = locks.covers.at(1);
    toy.Button1 = locks.locked.at(0);
    toy.Button2 = locks.locked.at(1);

    // The big model's finishes: bars, mallets and frame.
    materialRow(canvas, toy, "BarMaterial", "Bars", {-152.f, 236.f},
                {kit::glossy(hex(0xF06A8A)), kit::chrome(hex(0xE9C46A)), kit::chrome(hex(0xDCE3EE)),
                 wood(hex(0x9A4A2E), 60)},
                &xylophone::ApplySoundMaterial);
    // The first swatch matches the handles' starting wood; the heads start in coral, which this
    // row does not offer.
    materialRow(canvas, toy, "StickMaterial", "Mallets", {152.f, 236.f},
                {wood(hex(0xEBCB9B), 44), lacquer(hex(0x22232B)), kit::glossy(hex(0x3D7FD9)),
                 kit::glossy(hex(0x2FA37A))},
                &xylophone::ApplyStickMaterial);
    // The first finish is the frame's starting wood. This row is centred below the other two,
    // which sit side by side at y 236.
    materialRow(
        canvas, toy, "BaseMaterial", "Frame", {0.f, 110.f},
        {wood(hex(0xC98B55), 43), lacquer(hex(0x2B2B33)), lacquer(hex(0xF3EEE6)), lacquer(hex(0x2F6FD0))},
        &xylophone::ApplyBaseMaterial);

    shell::addInSceneShell(scene);
}

} // namespace toys::music
