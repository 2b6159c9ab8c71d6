// The piano: two octaves from middle C in a black lacquer case, ivory and ebony keys that press in.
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
#include "toys/music/Piano.h"
#include "toys/music/PlayPianoBarSound.h"
#include "toys/music/StopPionoSound.h"

#include <string>
#include <vector>

namespace toys::music {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {
constexpr int kLowest = 60, kOctaves = 2;
constexpr float kWhiteWidth = 1.f, kWhiteLength = 4.6f, kBlackLength = 2.9f, kGap = 0.05f;
// Semitones count from C and must be 0 to 11. Callers pass (midi - kLowest) % 12, which works
// because kLowest is itself a C and no note lies below it: 61 gives 1, black, and 64 gives 4,
// white.
constexpr bool isBlack(int semitone) {
    return semitone == 1 || semitone == 3 || semitone == 6 || semitone == 8 || semitone == 10;
}
} // namespace

namespace {
struct PianoModel {
    const char* name;
    vec4 caseColour;
    bool damper; // the top key silences the others, and is named "upper"
};

// One piano under `root`: keybed, cheeks, fallboard and its keys under "Keys".
SceneObject& buildPianoModel(Scene& scene, const PianoModel& def, const std::vector<int>& notes,
                             const std::vector<KeyClips>& clips) {
    SceneObject& root = scene.spawn(def.name);
    int whites = 0;
    // Only white keys take up width, as black ones sit over the joints. Notes 60 to 84 hold 15
    // white keys, so the span is 15.
    for (int m : notes)
        whites += !isBlack((m - kLowest) % 12);
    const float span = static_cast<float>(whites) * kWhiteWidth;

    // The case: keybed, cheeks each side, and the back with its fallboard and a gold line.
    auto body = lacquer(def.caseColour);
    kit::spawnMesh(root, "Keybed", primitives::roundedBox({span + 1.6f, 0.5f, kWhiteLength + 0.6f}, 0.12f, 3),
                   body, {.position = {0.f, -0.55f, 0.f}});
    // With a span of 15 a cheek is centred at 7.95 and reaches from 7.6 to 8.3: it clears the
    // outermost key by 0.1 and ends flush with the keybed's edge.
    for (int side : {-1, 1})
        kit::spawnMesh(root, side < 0 ? "CheekLeft" : "CheekRight",
                       primitives::roundedBox({0.7f, 1.1f, kWhiteLength + 0.6f}, 0.2f, 4), body,
                       {.position = {side * (0.5f * span + 0.45f), -0.05f, 0.f}});
    kit::spawnMesh(root, "Fallboard", primitives::roundedBox({span + 1.6f, 2.2f, 1.6f}, 0.25f, 4), body,
                   {.position = {0.f, 0.6f, 0.5f * kWhiteLength + 0.75f}});
    // The fallboard's front face lies at z = 2.25 and this strip spans 2.22 to 2.26, so it stands
    // 0.03 proud while its back is sunk in. Moved further back it would vanish inside the board.
    kit::spawnMesh(root, "GoldLine", primitives::roundedBox({span - 2.f, 0.06f, 0.04f}, 0.02f, 1), brass(),
                   {.position = {0.f, 1.05f, 0.5f * kWhiteLength - 0.06f}});
    kit::spawnMesh(root, "Felt", primitives::roundedBox({span + 0.1f, 0.12f, 0.2f}, 0.04f, 1),
                   kit::silicone(hex(0xA3243B), kit::kMatte),
                   {.position = {0.f, -0.12f, 0.5f * kWhiteLength + 0.02f}});

    SceneObject& keys = root.spawnChild("Keys");
    auto white = ivory();
    auto ebony = lacquer(hex(0x14141A));
    auto damperKey = kit::silicone(hex(0xE4574F), kit::kSatin);
    // Gathers the sound sources of the keys built so far, for the damper key to stop.
    std::vector<Ref<AudioSource>> ringing;
    int w = 0;
    for (size_t k = 0; k < notes.size(); ++k) {
        const int midi = notes[k];
        const bool sharp = isBlack((midi - kLowest) % 12);
        // The damper must be the last note: its stop list is copied when it is built, so a key
        // added after it would go on ringing.
        const bool upper = def.damper && k + 1 == notes.size();
        // w counts the white keys already placed. A white key is centred half a width further on,
        // a black one right on the joint. With a span of 15, note 60 lands at -7, 61 at -6.5 (w is
        // now 1) and 62 at -6.
        const float x = -0.5f * span + kWhiteWidth * (static_cast<float>(w) + (sharp ? 0.f : 0.5f));
        const vec3 size =
            sharp ? vec3(0.56f, 0.5f, kBlackLength) : vec3(kWhiteWidth - kGap, 0.4f, kWhiteLength);
        // Shifting a black key back by half the difference in length, 0.85, lines its rear end up
        // with the white keys' at z = 2.3. Its top stands at 0.61 against their 0.2, so a finger
        // can meet it first.
        const vec3 at = sharp ? vec3(x, 0.36f, 0.5f * (kWhiteLength - kBlackLength)) : vec3(x, 0.f, 0.f);
        SceneObject& key = kit::spawnMesh(keys, upper ? std::string("upper") : "Key" + std::to_string(midi),
                                          primitives::roundedBox(size, sharp ? 0.07f : 0.05f, 2),
                                          upper   ? damperKey
                                          : sharp ? ebony
                                                  : white,
                                          {.position = at});
        // Piano looks for keys through a mask of this layer alone, so a key left on another layer
        // would not be struck.
        key.setLayer(kKeyLayer);
        BoxCollider& box = key.add<BoxCollider>();
        box.setSize(size);
        PlayPianoBarSound& bar = key.add<PlayPianoBarSound>();
        bar.AS = key.add<AudioSource>();
        bar.BX = box;
        // clips runs parallel to notes, so the same k must index both or a key would sound
        // another's pitch.
        bar.clips = clips[k];
        bar.midi = midi;
        // strikeAt spreads the velocity over this length, from 1 at the player's edge to 0.4 at
        // the back. Giving black keys their own shorter length lets them cover that full range
        // too.
        bar.length = size.z;
        bar.pressTravel = sharp ? 0.14f : 0.12f;
        if (upper) // its own note still sounds over the silence it makes
            key.add<StopPionoSound>().Stopall = ringing;
        else
            ringing.emplace_back(*bar.AS);
        // Moves on only after a white key, so a black key shares its joint with the white key that
        // follows.
        w += !sharp;
    }
    return root;
}
} // namespace

void buildPiano(Scene& scene) {
    RenderSettings::current().shadowDistance = 30.f;
    // The camera stands on the -z side, where the keys' front edges face the player. The table's
    // top comes to y = -0.8, just where the underside of the keybed rests.
    kit::addStage(scene, {.camera = {0.f, 11.4f, -11.4f},
                          .lookAt = {0.f, 0.f, 0.9f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .floor = kit::FloorDef{.name = "Table",
                                                 .mesh = primitives::roundedBox({26.f, 0.4f, 14.f}, 0.1f, 2),
                                                 .material = wood(hex(0xE9CFAE), 40),
                                                 .pose = {.position = {0.f, -1.0f, 1.5f}}}});

    std::vector<int> notes;
    // The bound is inclusive to close the second octave on a C: 60 to 84, 25 notes rather than 24.
    for (int m = kLowest; m <= kLowest + 12 * kOctaves; ++m)
        notes.push_back(m);
    // One take a layer: the strike point and the level drift already vary each play, and two
    // octaves of long notes are the bulk of the scene's memory. Both pianos share them.
    const std::vector<KeyClips> clips = makeKeys(notes, {0.45f, 1.f}, instrument::piano, 0x9A40, 1);

    registerBursts();
    Piano& piano = scene.spawn("Piano").add<Piano>();
    // The mask takes one bit per layer: layer 8 becomes 1 << 8, or 256.
    piano.mask = 1u << kKeyLayer;
    piano.Particles = kNoteBurst;
    piano.Piono1 = buildPianoModel(scene, {"Piano1", hex(0x1B1B22), false}, notes, clips);
    piano.Piono2 = buildPianoModel(scene, {"Piano2", hex(0xF3EEE6), true}, notes, clips);
    // Both pianos stand in the same place, so one has to be hidden at all times. The second is
    // built complete here, and ShowPiano only switches between them.
    piano.Piono2->setActive(false);

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    ui::label(canvas, "Hint", {.anchor = {0.5f, 0.f}, .position = {0.f, 34.f}, .size = {330.f, 40.f}},
              "Chords: use several fingers", ui::type::kCaption, palette::kTextSecondary);
    const std::vector<SceneObject*> buttons = swatchRow(canvas, {.name = "PianoButton",
                                                                 .anchor = {0.5f, 1.f},
                                                                 .y = -16.f,
                                                                 .size = 68.f,
                                                                 .colours = {hex(0x2A2A33), hex(0xF3EEE6)},
                                                                 .texts = {"Grand", "White"}});
    // The first swatch is much darker than the second, so its label takes a text colour of its
    // own.
    buttons[0]->find("Label")->get<Label>()->color = palette::kTextOnAccent;
    // Btns must keep the order of the pianos, because GunNoFunction uses the piano's number as the
    // index of the button to hold pressed.
    for (SceneObject* b : buttons)
        piano.Btns.emplace_back(*b->get<Button>());
    // The chosen index goes straight to ShowPiano, where 0 shows Piano1 and 1 shows Piano2.
    // Swatches, texts and models must therefore stay in one order.
    const kit::VariantChooser& chooser =
        kit::addVariantChooser(scene, buttons, {.unlockPrefix = "piano", .unlockSuffix = "unlock"},
                               zen::bound(Ref<Piano>(piano), [](Piano& p, int i) { p.ShowPiano(i); }));
    // The first locked entry stands for the second piano. GunNoFunction reads this cover and
    // button to keep the button shut while the cover is still showing.
    piano.AdsBtn1 = chooser.covers.at(0);
    piano.gun2 = chooser.locked.at(0);
    // Runs after Btns, AdsBtn1 and gun2 are filled in, since it reads all three. ShowPiano isn't
    // needed, as the first piano is already the visible one.
    piano.GunNoFunction(0);

    shell::addInSceneShell(scene);
}

} // namespace toys::music
