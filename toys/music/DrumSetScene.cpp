// The drum set, seen from the front: kick, snare, two rack toms and a floor tom in red lacquer with
// chrome rims, and hi-hat, crash and ride cymbals in brass on their stands.
#include "engine/audio/InstrumentSynth.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/music/DrumSet.h"
#include "toys/music/MusicLook.h"
#include "toys/music/MusicScenes.h"
#include "toys/music/PlayDrumMusic.h"

#include <future>
#include <string>
#include <vector>

namespace toys::music {

using namespace zen;
using instrument::Drum;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// `at` is the centre of the shell, and `depth` runs along the drum's own y axis before the tilt is
// applied.
struct DrumDef {
    const char* name;
    Drum sound;
    vec3 at;
    float radius, depth, tilt; // tilt: degrees the head leans towards the player
};

struct Parts {
    std::shared_ptr<Material> shell, head, rim, metal, brass;
};

// Clips are looked up by the enum's number, so the list must hold one clip for each Drum value, in
// enum order. The voice and its AudioSource go on the object itself, where DrumSet looks for a
// PlayDrumMusic after a hit.
PlayDrumMusic& addVoice(SceneObject& o, Drum sound, const std::vector<ClipPtr>& clips) {
    PlayDrumMusic& d = o.add<PlayDrumMusic>();
    d.Music = o.add<AudioSource>(clips[static_cast<size_t>(sound)]);
    return d;
}

// The pole is placed by its middle, so it is raised half its height from the floor. With the
// snare's top at 0.45 and the floor at -1.8, it is 2.25 long and centred at y -0.675.
void stand(Scene& scene, const char* name, vec3 top, float floorY, const Parts& p) {
    const float h = top.y - floorY;
    kit::spawnMesh(scene, std::string(name) + "Stand", primitives::cylinder(0.06f, h, 10), p.metal,
                   {.position = {top.x, floorY + 0.5f * h, top.z}});
    kit::spawnMesh(scene, std::string(name) + "Foot", primitives::cylinder(0.5f, 0.05f, 16), p.metal,
                   {.position = {top.x, floorY + 0.03f, top.z}});
}

// The parts are children of the drum and placed in its own space, so the one tilt on the drum
// turns them all together.
void addDrum(Scene& scene, const DrumDef& d, const Parts& p, const std::vector<ClipPtr>& clips) {
    SceneObject& drum = scene.spawn(d.name);
    // A negative turn about x swings the top head towards negative z, where the camera stands. At
    // 90 degrees the head faces straight forward, which is how the kick is laid down.
    kit::setPose(drum, {.position = d.at, .euler = {-d.tilt, 0.f, 0.f}});
    kit::spawnMesh(drum, "Shell", primitives::cylinder(d.radius, d.depth, 40), p.shell);
    // The head is 0.02 thick and raised by 0.01 past the shell's end, so its underside rests on
    // the shell. It is slightly narrower than the shell to sit within the rim.
    kit::spawnMesh(drum, "Head", primitives::cylinder(d.radius * 0.97f, 0.02f, 40), p.head,
                   {.position = {0.f, 0.5f * d.depth + 0.01f, 0.f}});
    for (float y : {0.5f, -0.5f})
        kit::spawnMesh(drum, y > 0 ? "RimTop" : "RimBottom", primitives::torus(d.radius, 0.045f, 40, 8),
                       p.rim, {.position = {0.f, y * d.depth, 0.f}});
    // Eight lugs stand 45 degrees apart, their centres 0.03 outside the shell; lug 2 lands at x 0,
    // z radius + 0.03. Their length follows the depth: 0.472 on the 1.4 deep kick.
    for (int lug = 0; lug < 8; ++lug) {
        const float a = 6.2831853f * static_cast<float>(lug) / 8.f;
        kit::spawnMesh(
            drum, "Lug" + std::to_string(lug),
            primitives::roundedBox({0.08f, 0.28f * d.depth + 0.08f, 0.08f}, 0.03f, 1), p.rim,
            {.position = {std::cos(a) * (d.radius + 0.03f), 0.f, std::sin(a) * (d.radius + 0.03f)}});
    }
    // Layer, collider and voice must share this object: the ray finds the collider by its layer,
    // and the voice is then fetched from the object that was hit.
    drum.setLayer(kKeyLayer);
    // The box covers the full diameter both ways, so presses just beside the round shell, at the
    // box's corners, also count.
    drum.add<BoxCollider>().setSize({2.f * d.radius, d.depth, 2.f * d.radius});
    addVoice(drum, d.sound, clips);
}

void addCymbal(Scene& scene, const char* name, Drum sound, vec3 at, float radius, float tilt, const Parts& p,
               const std::vector<ClipPtr>& clips) {
    SceneObject& c = scene.spawn(name);
    kit::setPose(c, {.position = at, .euler = {-tilt, 0.f, 0.f}});
    // The profile gives radius and height pairs: out along the flat underside, up the thin edge,
    // then in over the bow to the raised bell. It starts and ends on the axis, so the plate has no
    // hole.
    kit::spawnMesh(c, "Plate",
                   primitives::lathe({{0.f, 0.f},
                                      {radius, 0.f},
                                      {radius, 0.025f},
                                      {0.3f * radius, 0.13f},
                                      {0.2f * radius, 0.2f},
                                      {0.f, 0.22f}},
                                     48, 40.f),
                   p.brass);
    c.setLayer(kCymbalLayer);
    c.add<BoxCollider>().setSize({2.f * radius, 0.3f, 2.f * radius});
    addVoice(c, sound, clips).cymbal = true;
}

} // namespace

void buildDrumSet(Scene& scene) {
    RenderSettings::current().shadowDistance = 80.f;
    constexpr float kFloor = -1.8f;
    // The riser is 0.4 thick and centred 0.2 below kFloor, which puts its top exactly at kFloor,
    // where the stands begin.
    kit::addStage(scene, {.camera = {0.f, 7.4f, -17.5f},
                          .lookAt = {0.f, 1.6f, 0.f},
                          .fieldOfView = 42.f,
                          .skyTop = palette::kLilacTop,
                          .skyBottom = palette::kLilacBottom,
                          .floor = kit::FloorDef{.name = "Riser",
                                                 .mesh = primitives::roundedBox({14.f, 0.4f, 9.f}, 0.15f, 2),
                                                 .material = wood(hex(0xB98155), 46),
                                                 .pose = {.position = {0.f, kFloor - 0.2f, 0.8f}}}});

    // One job per Drum value, from 0 up to Ride, so clip d belongs to drum d. A value added to the
    // enum after Ride would get no clip and addVoice would read past the list. Each drum has its
    // own seed, 0xD5 + d.
    std::vector<std::function<ClipPtr()>> jobs;
    for (int d = 0; d <= static_cast<int>(Drum::Ride); ++d)
        jobs.push_back([d] {
            return instrument::withTakes(
                [d](uint64_t s) { return instrument::drum(static_cast<Drum>(d), s); },
                0xD5 + static_cast<uint64_t>(d), 3);
        });
    const std::vector<ClipPtr> clips = instrument::makeAll(jobs);

    // Filled by position, so the order must match the fields of Parts: shell, head, rim, metal,
    // brass.
    const Parts p{lacquer(hex(0xC8323C)), kit::silicone(hex(0xF7F3EA), kit::kMatte),
                  kit::chrome(hex(0xEDEFF5)), kit::chrome(hex(0xC9CDD6)), brass()};

    // The kick lies on its side, its front head to the player.
    addDrum(scene, {"Kick", Drum::Kick, {0.f, -0.15f, 0.6f}, 1.55f, 1.4f, 90.f}, p, clips);
    // The badge is placed in the scene, not on the drum, so it has to follow the kick by hand. The
    // kick's front head ends at z 0.6 - 0.7 - 0.02 = -0.12, and the ring sits just before it at
    // -0.13.
    kit::spawnMesh(scene, "KickBadge", primitives::torus(0.75f, 0.09f, 40, 8), kit::glossy(palette::kButter),
                   {.position = {0.f, -0.15f, -0.13f}, .euler = {90.f, 0.f, 0.f}});
    addDrum(scene, {"TomHigh", Drum::HighTom, {-0.85f, 2.05f, 0.9f}, 0.68f, 0.6f, 32.f}, p, clips);
    addDrum(scene, {"TomMid", Drum::MidTom, {0.85f, 2.05f, 0.9f}, 0.74f, 0.65f, 32.f}, p, clips);
    addDrum(scene, {"Snare", Drum::Snare, {-2.25f, 0.75f, -0.6f}, 0.78f, 0.45f, 24.f}, p, clips);
    addDrum(scene, {"FloorTom", Drum::FloorTom, {2.35f, 0.3f, -0.4f}, 0.95f, 1.1f, 18.f}, p, clips);
    // Each pole stops just short of its shell: the snare's ends 0.3 below the drum's centre
    // against a half depth of 0.225, the floor tom's 0.6 below against 0.55. Moving a drum means
    // moving its stand too.
    stand(scene, "Snare", {-2.25f, 0.45f, -0.6f}, kFloor, p);
    stand(scene, "FloorTom", {2.35f, -0.3f, -0.4f}, kFloor, p);

    addCymbal(scene, "HiHat", Drum::HiHat, {-2.85f, 2.0f, -0.3f}, 0.75f, 22.f, p, clips);
    addCymbal(scene, "Crash", Drum::Crash, {-1.9f, 4.05f, 1.2f}, 1.15f, 30.f, p, clips);
    addCymbal(scene, "Ride", Drum::Ride, {2.3f, 3.7f, 1.2f}, 1.25f, 26.f, p, clips);
    // The cymbal poles end 0.1 below the origin of their plates.
    stand(scene, "HiHat", {-2.85f, 1.9f, -0.3f}, kFloor, p);
    stand(scene, "Crash", {-1.9f, 3.95f, 1.2f}, kFloor, p);
    stand(scene, "Ride", {2.3f, 3.6f, 1.2f}, kFloor, p);

    // The burst names given to the set below are looked up at the first hit, so they have to be
    // registered by then.
    registerBursts();
    DrumSet& set = scene.spawn("DrumSet").add<DrumSet>();
    // The layer constants are bit numbers while the set wants masks, hence the shifts.
    set.mask = 1u << kKeyLayer;
    set.mask2 = 1u << kCymbalLayer;
    set.m1 = kDrumBurst;
    set.m2 = kCymbalBurst;

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    ui::label(canvas, "Hint", {.anchor = {0.5f, 1.f}, .position = {0.f, -170.f}, .size = {660.f, 48.f}},
              "Tap the drums and cymbals", ui::type::kBody, palette::kTextSecondary);

    shell::addInSceneShell(scene);
}

} // namespace toys::music
