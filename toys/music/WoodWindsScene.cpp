// The wind instruments, standing upright: a pearwood recorder and a black clarinet with silver
// keys, each with eight holes from C5 (bottom) to C6 (top). Next and Back switch between them; the
// strips either side are the release area.
#include "engine/audio/InstrumentSynth.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/VariantChooser.h"
#include "toys/music/ItemButtons.h"
#include "toys/music/MusicLook.h"
#include "toys/music/MusicScenes.h"
#include "toys/music/PlayWoodWindsMusic.h"
#include "toys/music/WoodWinds.h"

#include <string>
#include <vector>

namespace toys::music {

using namespace zen;
namespace palette = zen::ui::palette;
using instrument::WindVoice;
using zen::ui::hex;

namespace {
// MIDI note numbers, bottom hole first. The clip slices in buildWoodWinds count on exactly eight
// entries.
constexpr int kScale[] = {72, 74, 76, 77, 79, 81, 83, 84};
// Holes run from -3.6 up to -3.6 + 7 * 0.9 = 2.7, all on the straight part of the bore, which
// spans -3.8 to 3.6.
constexpr float kLowY = -3.6f, kHoleStep = 0.9f;

// What sets one instrument apart. The radius scales the widths of the body, rings and holes, while
// heights are the same for all, so the holes line up between instruments.
struct Look {
    const char* name;
    WindVoice voice;
    std::shared_ptr<Material> body, trim, hole;
    float radius;
};

// Builds one instrument and appends it to the toy's lists, so the order of calls decides its
// index, which the item buttons and InstrumentLocks must follow. It does not hide anything;
// WoodWinds::onStart leaves only the current one showing.
SceneObject& buildInstrument(Scene& scene, WoodWinds& toy, const Look& look,
                             const std::vector<ClipPtr>& notes) {
    SceneObject& root = scene.spawn(look.name);
    const float r = look.radius;
    // The body is lathed bottom to top: a flared bell, the bore, a beak mouthpiece.
    kit::spawnMesh(root, "Body",
                   primitives::lathe({{0.f, -5.3f},
                                      {r * 1.9f, -5.3f},
                                      {r * 1.5f, -4.9f},
                                      {r * 1.05f, -4.3f},
                                      {r, -3.8f},
                                      {r, 3.6f},
                                      {r * 1.12f, 3.9f},
                                      {r * 1.15f, 4.6f},
                                      {r * 0.75f, 5.5f},
                                      {0.f, 5.6f}},
                                     40, 35.f),
                   look.body);
    for (float y : {-4.3f, 3.75f})
        kit::spawnMesh(root, y < 0 ? "RingLow" : "RingHigh", primitives::torus(r * 1.07f, 0.05f, 36, 8),
                       look.trim, {.position = {0.f, y, 0.f}});
    kit::spawnMesh(root, "Window", primitives::roundedBox({r * 0.9f, 0.22f, 0.1f}, 0.04f, 1),
                   kit::silicone(hex(0x2A2320), kit::kMatte), {.position = {0.f, 4.15f, -r * 1.08f}});
    // Takes one hole per clip, pairing notes[i] with kScale[i], so there must be no more clips
    // than scale entries.
    for (size_t i = 0; i < notes.size(); ++i) {
        const int midi = kScale[i];
        SceneObject& hole = kit::spawnMesh(
            root, "Hole" + std::to_string(midi), primitives::cylinder(r * 0.42f, 0.08f, 24), look.hole,
            {.position = {0.f, kLowY + kHoleStep * static_cast<float>(i), -r * 0.97f},
             .euler = {90.f, 0.f, 0.f}});
        // A child of the hole, so it takes over the hole's 90 degree tilt and needs none of its
        // own.
        kit::spawnMesh(hole, "Rim", primitives::torus(r * 0.45f, 0.04f, 24, 6), look.trim);
        hole.setLayer(kKeyLayer);
        // Larger than the visible radius of r * 0.42 to be easier to hit. At the widest body,
        // 0.62, it is 0.341, so neighbours 0.9 apart do not overlap.
        hole.add<SphereCollider>().setRadius(r * 0.55f);
        PlayWoodWindsMusic& note = hole.add<PlayWoodWindsMusic>();
        // The source sits on the same object as the collider because WoodWinds::releaseAll reaches
        // the collider through the source's object.
        note.Music = hole.add<AudioSource>(notes[i]);
        toy.ClipsSphere.push_back(note.Music);
    }
    toy.WoodWindsIntruments.push_back(root);
    return root;
}

} // namespace

void buildWoodWinds(Scene& scene) {
    RenderSettings::current().shadowDistance = 30.f;
    kit::addStage(scene, {.camera = {0.f, 1.2f, -22.f},
                          .lookAt = {0.f, -0.1f, 0.f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .floor = kit::FloorDef{.name = "Backdrop",
                                                 .mesh = primitives::quad({30.f, 30.f}),
                                                 .material = kit::soft(hex(0xF4E6D6)),
                                                 .pose = {.position = {0.f, 0.f, 1.6f}},
                                                 .castShadows = false}});

    // Each job captures its voice and pitch by value, since the loop variables are gone by the
    // time makeAll is called.
    std::vector<std::function<ClipPtr()>> jobs;
    for (WindVoice v : {WindVoice::Recorder, WindVoice::Clarinet, WindVoice::Flute})
        for (int midi : kScale)
            jobs.push_back([v, midi] {
                return instrument::withTakes([&](uint64_t s) { return instrument::wind(midi, v, s); },
                                             0x3700 + static_cast<uint64_t>(midi), 2);
            });
    const std::vector<ClipPtr> clips = instrument::makeAll(jobs);
    // Jobs were queued voice by voice, eight pitches each: 0 to 7 recorder, 8 to 15 clarinet, 16
    // to 23 flute. Reordering the voices or changing the scale's length means changing these
    // offsets.
    const std::vector<ClipPtr> recorder(clips.begin(), clips.begin() + 8),
        clarinet(clips.begin() + 8, clips.begin() + 16), flute(clips.begin() + 16, clips.end());

    WoodWinds& toy = scene.spawn("WoodWinds").add<WoodWinds>();
    // Holes and release strips are on separate layers, so a press can ask for each with its own
    // ray.
    toy.mask = 1u << kKeyLayer;
    toy.mask2 = 1u << kReleaseLayer;
    toy.AS = kit::addSound(toy.object(), "click");
    // Index 0, which is also the toy's default currentIndex and so the instrument shown first.
    buildInstrument(scene, toy,
                    {"Recorder", WindVoice::Recorder, wood(hex(0xE2B67E), 64), wood(hex(0xB27B4A), 65),
                     kit::silicone(hex(0x3A2A20), kit::kMatte), 0.62f},
                    recorder);
    buildInstrument(scene, toy,
                    {"Clarinet", WindVoice::Clarinet, lacquer(hex(0x1E1E24)), kit::chrome(hex(0xE6E9F0)),
                     kit::chrome(hex(0xD9DDE6)), 0.58f},
                    clarinet);
    // The two behind ad locks: a silver flute and a golden one, which share the flute's notes.
    buildInstrument(scene, toy,
                    {"Flute", WindVoice::Flute, kit::chrome(hex(0xDDE2EA)), kit::chrome(hex(0xF4F6FA)),
                     kit::silicone(hex(0x2A2E38), kit::kMatte), 0.5f},
                    flute);
    // Index 3. It reuses the flute's clips but has its own holes and sources.
    buildInstrument(scene, toy,
                    {"GoldFlute", WindVoice::Flute, kit::chrome(hex(0xE9C46A)), brass(),
                     kit::silicone(hex(0x3A2A20), kit::kMatte), 0.5f},
                    flute);

    // Sliding a finger off to either side lets its notes go.
    for (int side : {-1, 1}) {
        // Only a collider, with nothing to see. Each strip covers 1.7 to 4.7 from the middle,
        // clear of the widest bell, which reaches 0.62 * 1.9 = 1.18.
        SceneObject& strip = scene.spawn(side < 0 ? "ReleaseLeft" : "ReleaseRight");
        strip.transform().setPosition({side * 3.2f, 0.f, 0.f});
        strip.setLayer(kReleaseLayer);
        strip.add<BoxCollider>().setSize({3.f, 14.f, 0.5f});
    }

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    ui::label(canvas, "Hint", {.anchor = {0.5f, 1.f}, .position = {0.f, -150.f}, .size = {660.f, 48.f}},
              "Hold a hole to play, let go to stop", ui::type::kBody, palette::kTextSecondary);
    // The button handlers keep this reference and test it before use, so a click after the toy is
    // gone does nothing.
    const Ref<WoodWinds> ref = toy;
    SceneObject& back = ui::button(
        canvas, "Back", {.anchor = {0.f, 0.f}, .position = {110.f, 284.f}, .size = {150.f, 96.f}}, "<");
    back.get<Button>()->onClick.subscribe([ref] {
        if (ref)
            ref->Back();
    });
    SceneObject& next = ui::button(
        canvas, "Next", {.anchor = {1.f, 0.f}, .position = {-110.f, 284.f}, .size = {150.f, 96.f}}, ">");
    next.get<Button>()->onClick.subscribe([ref] {
        if (ref)
            ref->Next();
    });

    // The swatches stand in the order the instruments were built, because the chooser's index is
    // handed to Choose as an instrument index.
    const std::vector<SceneObject*> items =
        swatchRow(canvas, {.name = "WindButton",
                           .caption = "Instruments",
                           .y = 110.f,
                           .size = 84.f,
                           .colours = {hex(0xE2B67E), hex(0x2A2A33), hex(0xDDE2EA), hex(0xE9C46A)}});
    // Also in instrument order, as GunNoFunction passes an instrument index along with this list.
    for (SceneObject* b : items)
        toy.Btns.emplace_back(*b->get<Button>());
    // Two of the four are free, so the covers belong to items 2 and 3: covers 0 is the silver
    // flute's, covers 1 the golden one's.
    const kit::VariantChooser& locks =
        kit::addVariantChooser(scene, items, {.freeVariants = 2, .unlockPrefix = "woodwinds"},
                               zen::bound(ref, [](WoodWinds& w, int i) { w.Choose(i); }));
    toy.AdsBtn1 = locks.covers.at(0);
    toy.AdsBtn2 = locks.covers.at(1);
    toy.woodwinds1 = locks.locked.at(0);
    toy.woodwinds2 = locks.locked.at(1);
    // One entry per instrument; the two empty ones mark the recorder and clarinet as free for Next
    // and Back.
    toy.InstrumentLocks = {{}, {}, toy.AdsBtn1, toy.AdsBtn2};
    // Needs Btns, the covers and the locked buttons filled in first; 0 matches the instrument
    // shown at the start.
    toy.GunNoFunction(0);

    shell::addInSceneShell(scene);
}

} // namespace toys::music
