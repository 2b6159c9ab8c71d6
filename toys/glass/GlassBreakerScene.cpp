// The glass breaker: framed glass panes in a random set stand before a wall; each tap throws a ball
// at them, a hit pane shatters into its triangles, and a broken (or spent) set makes way for another.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fracture/DebrisField.h"
#include "engine/fracture/PaneMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "toys/glass/BallThrow.h"
#include "toys/glass/GlassScenes.h"
#include "toys/glass/NoOfGlasses.h"
#include "toys/glass/RandomBallsActive.h"
#include "toys/glass/SphereBall.h"

#include <string>

namespace toys::glass {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// Depth at which each set is placed; the panes inside a set only have x and y offsets from there.
constexpr float kPaneZ = 3.f;
constexpr float kFrame = 0.08f;
constexpr float kBallRadius = 0.18f;

// Used for both panes and frame bars, with the centre relative to the parent: the set for a pane,
// the frame for a bar.
struct PaneDef {
    vec2 centre;
    vec2 size;
};

// One framed pane: a crack-fan mesh (a fresh random fan each time) inside four wooden bars.
void addPane(SceneObject& set, int n, const PaneDef& def, RandomStream& rng) {
    // The frame carries the pane's offset, so the bars and the glass can both be laid out around
    // zero.
    SceneObject& frame = set.spawnChild("Frame" + std::to_string(n));
    frame.transform().setLocalPosition({def.centre.x, def.centre.y, 0.f});
    const auto wood = kit::silicone(hex(0xB98B5E), kit::kSatin);
    const vec2 s = def.size;
    // The top and bottom bars run over the corners and the side bars fit between them. For a 2.8
    // by 3.2 pane, the top bar is 2.96 wide and centred at y 1.64, while the side bars are 3.2
    // tall at x -1.44 and 1.44.
    const PaneDef bars[] = {{{0.f, s.y * 0.5f + kFrame * 0.5f}, {s.x + 2.f * kFrame, kFrame}},
                            {{0.f, -s.y * 0.5f - kFrame * 0.5f}, {s.x + 2.f * kFrame, kFrame}},
                            {{-s.x * 0.5f - kFrame * 0.5f, 0.f}, {kFrame, s.y}},
                            {{s.x * 0.5f + kFrame * 0.5f, 0.f}, {kFrame, s.y}}};
    int b = 0;
    for (const PaneDef& bar : bars) {
        SceneObject& o = kit::spawnMesh(frame, "Bar" + std::to_string(b++),
                                        primitives::cube({bar.size.x, bar.size.y, 0.14f}), wood,
                                        {.position = {bar.centre.x, bar.centre.y, 0.f}});
        // The bars have colliders but no TriangleExplosion, so a ball bounces off them and nothing
        // is counted.
        o.add<BoxCollider>().setSize({bar.size.x, bar.size.y, 0.14f});
    }
    // The cracks start somewhere in the middle half of the pane: on a 2.8 by 3.2 pane that is
    // within 0.7 of the centre sideways and 0.8 up or down.
    const vec2 impact{rng.range(-0.25f, 0.25f) * s.x, rng.range(-0.25f, 0.25f) * s.y};
    auto glass = Material::glass(vec4(0.72f, 0.9f, 1.f, 0.42f));
    // The pane is a flat sheet, so both faces are drawn; its shards reuse this material and show
    // their backs as they tumble.
    glass->doubleSided = true;
    SceneObject& pane = kit::spawnMesh(frame, "Pane", crackFanPane(rng, s, impact, 16, 3), glass);
    pane.add<BoxCollider>().setSize({s.x, s.y, 0.1f});
    TriangleExplosion& t = pane.add<TriangleExplosion>();
    t.BreakSound = kit::addSound(pane, "shatter");
    // Needs NoOfGlasses on the set already. The list lets a change-over reach the shards of each
    // pane before the set is destroyed.
    set.get<NoOfGlasses>()->TriangleExplosions.emplace_back(t);
}

// Returns a recipe rather than a set: name and panes are moved into the closure because it runs
// again for each change-over, long after the builder has returned.
RandomBallsActive::Template glassSet(std::string name, std::vector<PaneDef> panes, int toBreak) {
    return [name = std::move(name), panes = std::move(panes), toBreak](Scene& scene) -> SceneObject& {
        SceneObject& set = scene.spawn(name);
        set.transform().setPosition({0.f, 0.f, kPaneZ});
        // Added before the panes, since addPane looks it up to register each one.
        set.add<NoOfGlasses>().NoOfGlass = toBreak;
        // Seeded anew on each call, so the same kind of set comes back with different cracks.
        RandomStream rng(static_cast<uint32_t>(Random::range(1, 1 << 30)));
        int n = 0;
        for (const PaneDef& p : panes)
            addPane(set, n++, p, rng);
        return set;
    };
}

RandomBallsActive::Template ballTemplate() {
    // The mesh and the four materials are made once and shared by all thrown balls; the closure
    // keeps them alive.
    const auto mesh = primitives::sphere(kBallRadius, 20, 14);
    const vec4 colours[] = {hex(0xFF7A7A), hex(0x7AC8FF), hex(0xFFD25E), hex(0x8EE29B)};
    std::vector<std::shared_ptr<Material>> looks;
    for (vec4 c : colours)
        looks.push_back(kit::glossy(c));
    return [mesh, looks](Scene& scene) -> SceneObject& {
        SceneObject& b = scene.spawn("Ball");
        // The model varies: one of the colours, picked on the ball's first frame.
        ActiveRandomBalls& pick = b.add<ActiveRandomBalls>();
        // Each ball carries all four looks as children at the same spot, and ActiveRandomBalls
        // leaves one of them showing. The collider and body sit on the parent, so physics is the
        // same for every colour.
        for (size_t i = 0; i < looks.size(); ++i)
            pick.balls.emplace_back(kit::spawnMesh(b, "Look" + std::to_string(i), mesh, looks[i]));
        b.add<SphereCollider>().setRadius(kBallRadius);
        Rigidbody& body = b.add<Rigidbody>();
        body.setMass(1.f);
        // Without this the ball would hit panes but never break them.
        b.add<SphereBall>();
        return b;
    };
}

} // namespace

void buildGlassBreaker(Scene& scene) {
    kit::addStage(scene, {.camera = {0.f, 3.f, -8.f},
                          .lookAt = {0.f, 3.f, 0.f},
                          .fieldOfView = 40.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .light = {-0.35f, -0.8f, 0.5f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Floor",
                                                 .mesh = primitives::roundedBox({16.f, 0.4f, 16.f}, 0.1f, 2),
                                                 .material = kit::silicone(hex(0xDCCFC0), kit::kMatte),
                                                 .pose = {.position = {0.f, -0.2f, 2.f}},
                                                 .castShadows = false,
                                                 .colliderSize = {16.f, 0.4f, 16.f}}});
    SceneObject& wall =
        kit::spawnMesh(scene, "BackWall", primitives::cube({16.f, 10.f, 0.2f}),
                       kit::silicone(hex(0xEDE4F4), kit::kMatte), {.position = {0.f, 5.f, 7.f}});
    wall.add<BoxCollider>().setSize({16.f, 10.f, 0.2f});

    // Panes find this object by the name "Debris" and expect a DebrisField on it; under another
    // name they would break without shards.
    DebrisField& debris = scene.spawn("Debris").add<DebrisField>();
    debris.cap = 150;
    debris.lifetime = 3.5f;

    SceneObject& root = scene.spawn("GlassBreaker");
    RandomBallsActive& game = root.add<RandomBallsActive>();
    // The last argument is how many panes must break: one of one, two of two, but three of the
    // four in the grid. Neighbouring frames must not overlap: in the grid, panes 1.7 wide at x
    // -0.95 and 0.95 have frames reaching to 0.02 from the middle, which leaves a gap of 0.04.
    game.GlassTypes = {glassSet("SinglePane", {{{0.f, 2.6f}, {2.8f, 3.2f}}}, 1),
                       glassSet("PanePair", {{{-1.f, 2.6f}, {1.7f, 3.f}}, {{1.f, 2.6f}, {1.7f, 3.f}}}, 2),
                       glassSet("PaneGrid",
                                {{{-0.95f, 3.45f}, {1.7f, 1.5f}},
                                 {{0.95f, 3.45f}, {1.7f, 1.5f}},
                                 {{-0.95f, 1.75f}, {1.7f, 1.5f}},
                                 {{0.95f, 1.75f}, {1.7f, 1.5f}}},
                                3)};
    game.ball = ballTemplate();
    // Taps at this height or above are ignored before Throw applies its own limit of 5.5.
    game.Area = 5.f;
    game.NoofBalls = RandomBallsActive::kBallsPerSet;
    game.AS = kit::addSound(root, "whoosh", {.volume = 0.7f});
    // The confetti starts out active; firstSet puts it away after a second.
    game.Shater = shell::addConfetti(scene, {0.f, 4.5f, 1.f}, shell::ConfettiStyle::Burst, "Shater").root;

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    shell::addInSceneShell(scene);
    SceneObject& card = ui::panel(canvas, "BallsCard",
                                  {.anchor = {0.5f, 1.f}, .position = {0.f, -146.f}, .size = {300.f, 84.f}});
    ui::label(
        card, "Caption",
        {.anchor = {0.f, 0.5f}, .position = {36.f, 0.f}, .size = {150.f, 64.f}, .pivot = vec2(0.f, 0.5f)},
        "Balls");
    // The "10" stands only until onStart writes NoofBalls over it.
    SceneObject& count = ui::label(
        card, "Count",
        {.anchor = {1.f, 0.5f}, .position = {-36.f, 0.f}, .size = {110.f, 64.f}, .pivot = vec2(1.f, 0.5f)},
        "10", ui::type::kTitle);
    count.get<Label>()->face = FontFace::Bold;
    game.BallsText = *count.get<Label>();
}

void registerGlassScenes() {
    // Both toys read a single pointer through mouse button 0, so multi-touch is off.
    kit::registerToy(kGlassBreakerIndex, buildGlassBreaker, {.multiTouch = false});
    kit::registerToy(kTargetThrowIndex, buildTargetThrow, {.multiTouch = false});
}

} // namespace toys::glass
