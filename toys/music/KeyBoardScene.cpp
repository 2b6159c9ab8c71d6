// The typing keyboard: a soft grey keyboard with white keycaps under a screen that shows the text.
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/music/KeyBoard.h"
#include "toys/music/KeyLegends.h"
#include "toys/music/MusicLook.h"
#include "toys/music/MusicScenes.h"

#include <string>

namespace toys::music {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {
// Each kind of key has a layer of its own, since KeyBoard tells them apart only by which mask the
// ray hits. Two kinds sharing a number would both act on one press.
constexpr int kLetters = kKeyLayer, kBackspace = 11, kEnter = 12, kNothing = 13, kSpace = 14;
// Distances between key centres, along a row and from row to row. Letter keys are 0.88 wide, so
// neighbouring colliders stay 0.04 apart.
constexpr float kPitch = 0.92f, kRowStep = 0.95f;

// What addKey needs for each key. The references only have to last while the scene is being built;
// the press clip and materials are shared by all keys.
struct Keys {
    Scene& scene;
    SceneObject& board;
    SceneObject& canvas;
    KeyLegends& legends;
    std::shared_ptr<const AnimationClip> press;
    std::shared_ptr<Material> cap, dark;
};

// For keys on the letter layer `name` is also what gets typed, while `legend` is only what is
// printed; an empty legend leaves the cap blank.
void addKey(Keys& k, const std::string& name, const std::string& legend, vec3 at, float width, int layer,
            bool darkCap) {
    SceneObject& key = k.board.spawnChild(name);
    // `at` is relative to the board, whose own origin lies at (0, -0.3, -0.35).
    key.transform().setLocalPosition(at);
    key.setLayer(layer);
    key.add<BoxCollider>().setSize({width, 0.5f, 0.8f});
    kit::spawnMesh(key, "Cap", primitives::roundedBox({width - 0.1f, 0.34f, 0.78f}, 0.12f, 3),
                   darkCap ? k.dark : k.cap);
    // KeyBoard plays "keyboardPress" by name, so the state must keep that name. Idle is an empty
    // clip that moves nothing.
    Animator& a = key.add<Animator>();
    a.addState("Idle", std::make_shared<AnimationClip>("Idle"));
    a.addState("keyboardPress", k.press);
    if (!legend.empty()) {
        // The label starts below the screen's edge and stays there until KeyLegends first places
        // it. Anchoring it at the canvas corner lets a screen point serve directly as its
        // position, and the middle pivot centres it on that point.
        SceneObject& label = ui::label(
            k.canvas, "Legend" + name,
            {.anchor = {0.f, 0.f}, .position = {0.f, -100.f}, .size = {120.f, 40.f}, .pivot = vec2(0.5f)},
            legend, legend.size() > 1 ? ui::type::kCaption : ui::type::kBody,
            darkCap ? palette::kTextOnAccent : palette::kText);
        k.legends.legends.emplace_back(key, *label.get<RectTransform>());
    }
}

} // namespace

void buildKeyBoard(Scene& scene) {
    RenderSettings::current().shadowDistance = 40.f; // the camera stands back far enough to take in every key
    kit::addStage(scene, {.camera = {0.f, 22.f, -15.f},
                          .lookAt = {0.f, 0.f, 4.6f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .floor = kit::FloorDef{.name = "Desk",
                                                 .mesh = primitives::roundedBox({24.f, 0.4f, 26.f}, 0.1f, 2),
                                                 .material = wood(hex(0xD8B58C), 68),
                                                 .pose = {.position = {0.f, -0.75f, 0.f}}}});

    SceneObject& board =
        kit::spawnMesh(scene, "KeyBoard", primitives::roundedBox({10.4f, 0.5f, 4.7f}, 0.3f, 4),
                       kit::silicone(hex(0x9AA3B5), kit::kSatin), {.position = {0.f, -0.3f, -0.35f}});
    SceneObject& canvas = ui::canvas(scene, "Canvas");

    // The screen: a dark card with the typed text, left and top aligned.
    SceneObject& screen =
        ui::panel(canvas, "Screen",
                  {.anchor = {0.5f, 1.f}, .position = {0.f, -150.f}, .size = {640.f, 420.f}}, hex(0x263044));
    // The size of this box sets where KeyBoard wraps the text and how many lines it shows. The
    // lone cursor is replaced when KeyBoard starts.
    SceneObject& text =
        ui::label(screen, "Text", {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {590.f, 372.f}},
                  "|", ui::type::kBody, hex(0xE8F1FF));
    Label& label = *text.get<Label>();
    label.alignment = HAlign::Left;
    label.verticalAlignment = VAlign::Top;

    auto press = std::make_shared<AnimationClip>("keyboardPress");
    // Moves the child named "Cap", not the key, so the collider stays put while the cap travels.
    // The cap drops 0.14, comes back 0.02 too high and settles at 0.22 seconds.
    press->position("Cap", {{0.f, vec3(0.f)},
                            {0.05f, vec3(0.f, -0.14f, 0.f)},
                            {0.16f, vec3(0.f, 0.02f, 0.f)},
                            {0.22f, vec3(0.f)}});
    KeyLegends& legends = board.add<KeyLegends>();
    Keys k{scene,
           board,
           canvas,
           legends,
           press,
           kit::silicone(hex(0xFBFBFD), kit::kSatin),
           kit::silicone(hex(0x5B6275), kit::kSatin)};

    const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    for (int r = 0; r < 3; ++r) {
        const std::string row = rows[r];
        const float z = 1.45f - kRowStep * static_cast<float>(r);
        // Centres the row on the board: ten letters start at -0.5 * 0.92 * 9 = -4.14. The last row
        // moves 0.45 left to make room for Backspace: its "m" ends at x 2.75 and Backspace begins
        // at 2.95.
        const float x0 = -0.5f * kPitch * static_cast<float>(row.size() - 1) + (r == 2 ? -0.45f : 0.f);
        for (size_t i = 0; i < row.size(); ++i) {
            // The object gets the lower case letter, which is typed, and the cap shows the upper
            // case one.
            const std::string name(1, row[i]);
            addKey(k, name, std::string(1, static_cast<char>(row[i] - 'a' + 'A')),
                   {x0 + kPitch * static_cast<float>(i), 0.2f, z}, 0.88f, kLetters, false);
        }
    }
    const float bottom = 1.45f - 3.f * kRowStep;
    // The names of these wider keys are never typed, because KeyBoard reads a name only from the
    // letter layer. Their centres and widths are set by hand to clear their neighbours: Shift ends
    // at -3.7, just before "z" at -3.65.
    addKey(k, "Backspace", "Del", {3.75f, 0.2f, 1.45f - 2.f * kRowStep}, 1.6f, kBackspace, true);
    addKey(k, "Shift", "", {-4.2f, 0.2f, 1.45f - 2.f * kRowStep}, 1.0f, kNothing, true);
    addKey(k, "Fn", "", {-4.f, 0.2f, bottom}, 1.4f, kNothing, true);
    // Spans -2.9 to 2.3, between Fn, which ends at -3.3, and Enter, which begins at 2.65.
    addKey(k, "SpaceBar", "", {-0.3f, 0.2f, bottom}, 5.2f, kSpace, false);
    addKey(k, "Enter", "Enter", {3.6f, 0.2f, bottom}, 1.9f, kEnter, true);

    SceneObject& sparks = scene.spawn("KeySparks");
    // One particle system serves the whole keyboard. It stays quiet until feedback moves it to the
    // pressed key and plays it.
    ParticleSystem& ps = addBurst(sparks, {.count = 10,
                                           .duration = 0.4f,
                                           .coneAngle = 50.f,
                                           .speed = {0.8f, 1.6f},
                                           .lifetime = {0.2f, 0.4f},
                                           .size = {0.06f, 0.12f},
                                           .endSizeScale = 0.2f,
                                           .startColor = palette::kSky,
                                           .endColor = vec4(1.f, 1.f, 1.f, 0.f),
                                           .maxParticles = 12,
                                           .playOnEnable = false});
    sparks.transform().setEulerAngles({-90.f, 0.f, 0.f});

    KeyBoard& toy = scene.spawn("KeyBoardToy").add<KeyBoard>();
    toy.textCanvas = label;
    // KeyBoard's masks all default to 0, which never hits, so a kind of key left out here would do
    // nothing.
    toy.mask = 1u << kLetters;
    toy.backspace = 1u << kBackspace;
    toy.Enter = 1u << kEnter;
    toy.nothing = 1u << kNothing;
    toy.Space = 1u << kSpace;
    toy.AS = toy.object().add<AudioSource>();
    toy.PS = ps;
    // The order matters: with two clips KeyBoard plays the second, so soft_pop is the typing
    // sound.
    toy.audio = {findClip("click"), findClip("soft_pop")};
    toy.ZPositionOfParticle = 0.f;
    // Shorter than the 0.22 seconds of the press clip, so the next key can go down while the last
    // cap is still settling.
    toy.wait = 0.18f;

    shell::addInSceneShell(scene);
}

} // namespace toys::music
