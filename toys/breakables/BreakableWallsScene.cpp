// The breakable walls: a wall cut into Voronoi shards that a held finger blows apart, and a glass
// pane that cracks under each tap, an item thrower and a wall that sprays effects, switched by the tabs at
// the bottom.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fracture/DecalMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/ui/UiFactory.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/Toy.h"
#include "toys/breakables/BreakItems.h"
#include "toys/breakables/BreakMesh.h"
#include "toys/breakables/BreakScenes.h"
#include "toys/breakables/BreakableWall.h"
#include "toys/breakables/CollectItems.h"
#include "toys/breakables/GlassBrake.h"
#include "toys/breakables/Shoot.h"
#include "toys/breakables/WallToBreak.h"
#include "toys/desk/DeskStage.h"
#include "toys/paint/SwitchedToys.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace toys::breakables {

using namespace zen;
namespace palette = zen::ui::palette;
using toys::desk::DeskToyParts;
using zen::ui::hex;

namespace {

// Shared by the Voronoi wall and the effect wall; the glass frame and the throw board carry their
// own sizes.
constexpr vec3 kWallSize{3.4f, 4.6f, 0.3f};
// The wall's half height is 2.3, so its bottom lies at -0.3 - 2.3 = -2.6. The floor is 0.4 thick
// and centred at y -2.8, which puts its top at -2.6 too; move one and the other has to follow.
constexpr float kWallY = -0.3f; // standing on the floor

// The debris field is made first because both the wall and the blaster need a reference to it. The
// cut itself waits for the wall's onStart, by which time the fields set below have to be filled
// in.
void buildWall(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    DebrisField& field = root.spawnChild("Debris").add<DebrisField>();
    field.cap = 200;
    field.lifetime = Shoot::kShardTime;
    field.window = 0.5f;
    field.fadeTime = 0.4f;
    // A plain cube stretched by the scale, so the box collider is added without a size of its own.
    // The effect wall does it the other way round: its mesh has the full size and the collider is
    // told it.
    SceneObject& wall =
        kit::spawnMesh(root, "Wall", primitives::cube(), kit::silicone(hex(0xE98A5B), kit::kMatte),
                       {.position = {0.f, kWallY, 0.f}, .scale = kWallSize});
    wall.setLayer(kWallLayer);
    wall.add<BoxCollider>();
    BreakableWall& breakable = wall.add<BreakableWall>();
    breakable.NumberOfPoints = 40; // five makes a few huge slabs; this wall breaks finer
    breakable.field = field;
    // The blaster's two masks below are built from this same constant. Shards on another layer
    // would fall outside both.
    breakable.shardLayer = kShardLayer;
    breakable.shardMass = 0.2f;
    Shoot& blaster = root.add<Shoot>();
    blaster.HitLayers = 1u << kShardLayer;
    blaster.ShardLayers = 1u << kShardLayer;
    blaster.ExplosionRadius = 0.75f;
    blaster.ExplosionForce = 2.5f;
    blaster.field = field;
    blaster.BlastSound = kit::addSound(root, "thud", {.volume = 0.7f});
    toys::desk::hint(*parts.panel, "Hold a finger on the wall to blast it", 300.f);
}

void buildGlass(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    // An open frame of four bars, so the sky shows through the glass.
    const auto wood = kit::silicone(hex(0x8E6B52), kit::kMatte);
    const vec2 outer{3.4f, 4.4f};
    constexpr float kBar = 0.18f;
    // Sides 0 and 1 are the top and bottom bars, 2 and 3 the uprights. Pulling each bar in by half
    // its thickness keeps its outer edge flush: an upright is centred at (3.4 - 0.18) / 2 = 1.61
    // and ends at 1.61 + 0.09 = 1.7, half the outer width.
    for (int side = 0; side < 4; ++side) {
        const bool across = side < 2;
        const float s = side % 2 == 0 ? 1.f : -1.f;
        const vec3 size = across ? vec3(outer.x, kBar, 0.2f) : vec3(kBar, outer.y, 0.2f);
        const vec3 at = across ? vec3(0.f, kWallY + s * (outer.y - kBar) * 0.5f, 0.f)
                               : vec3(s * (outer.x - kBar) * 0.5f, kWallY, 0.f);
        kit::spawnMesh(root, "Frame" + std::to_string(side), primitives::roundedBox(size, 0.04f, 2), wood,
                       {.position = at});
    }
    // The opening between the bars is 3.04 by 4.04. The pane is 0.06 larger both ways, so its
    // edges run 0.03 into the wood and leave no gap.
    SceneObject& pane =
        kit::spawnMesh(root, "Pane", primitives::cube(), Material::glass(vec4(0.6f, 0.85f, 1.f, 0.55f)),
                       {.position = {0.f, kWallY, 0.f}, .scale = {3.1f, 4.1f, 0.04f}});
    pane.setLayer(kPaneLayer);
    pane.add<BoxCollider>();
    // GlassBrake is handed this layer below; without it a tap leaves no crack and plays no sound.
    DecalLayer& cracks = root.spawnChild("Cracks").add<DecalLayer>();
    cracks.cap = 24;
    cracks.lifetime = 10.f;
    cracks.material = Material::glass(vec4(1.f, 1.f, 1.f, 0.9f));
    GlassBrake& glass = root.add<GlassBrake>();
    glass.Brake = 1u << kPaneLayer;
    glass.GlassBrakeImage = cracks;
    glass.PlaySwitchButton = kit::addSound(root, "glass", {.volume = 0.8f});
    // The hint's object is kept so that GlassBrake can switch it off at the first press, whether
    // or not that press hits the pane.
    glass.TextHide = toys::desk::hint(*parts.panel, "Tap the glass to crack it", 300.f);
}

// The thrower: a board far behind the throw point that every item bursts against.
void buildThrower(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    DebrisField& field = root.spawnChild("Debris").add<DebrisField>();
    field.cap = 150;
    field.lifetime = 3.f;
    // Centred at 0.9 with a half height of 3.5, the board has its foot at -2.6, level with the
    // floor's top.
    SceneObject& board =
        kit::spawnMesh(root, "TargetWall", primitives::roundedBox({6.f, 7.f, 0.4f}, 0.1f, 2),
                       kit::silicone(hex(0x9FC7E8), kit::kMatte), {.position = {0.f, 0.9f, 9.f}});
    board.setTag("wall");
    board.add<BoxCollider>().setSize({6.f, 7.f, 0.4f});
    WallToBreakObjects& target = board.add<WallToBreakObjects>();
    target.BreakSound = kit::addSound(board, "thud", {.volume = 0.8f});
    BreakItems& thrower = root.add<BreakItems>();
    thrower.forceAmount = 10.f;
    thrower.As = kit::addSound(root, "whoosh", {.volume = 0.6f});
    // The item factories outlive this function, so they copy a Ref. Capturing field by value would
    // mean copying the component itself.
    const Ref<DebrisField> debris = field;
    struct Item {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        vec4 colour;
    };
    // Each mesh is built once here and handed by shared pointer to every item of that look,
    // however many are thrown.
    const std::vector<Item> looks = {{"Crate", primitives::cube(vec3(0.7f)), hex(0xE0A458)},
                                     {"Melon", primitives::sphere(0.4f, 20, 14), hex(0x5DBB63)},
                                     {"Can", primitives::cylinder(0.3f, 0.9f, 24), hex(0xE85D75)}};
    for (const Item& look : looks) {
        const auto material = kit::glossy(look.colour);
        // Captured by value because the thrower keeps the factory after this function returns and
        // looks is gone. Although look is a reference in the loop, capturing it this way copies
        // the whole Item.
        thrower.items.push_back([look, material, debris](Scene& s) -> SceneObject& {
            SceneObject& item = kit::spawnMesh(s, look.name, look.mesh, material);
            item.setLayer(BreakItems::kItemLayer);
            // Every look gets a box taken from its mesh bounds, round ones included: the melon,
            // radius 0.4, collides as a box about 0.8 on a side.
            item.add<BoxCollider>().setSize(look.mesh->bounds().size());
            item.add<Rigidbody>().setAngularVelocity({2.f, 1.f, 0.f});
            BreakMesh& breaks = item.add<BreakMesh>();
            // All items share the one field, whose cap of 150 equals 25 items at the 6 pieces
            // asked for here.
            breaks.field = debris;
            breaks.NoOfPieces = 6;
            // An item that misses the wall still goes, so misses cannot pile up.
            item.destroy(6.f);
            return item;
        });
    }
    thrower.Tutorial = toys::desk::hint(*parts.panel, "Tap to throw things at the wall", 300.f);
}

// Turns an effect's forward (+z) to the surface normal, so a burst sprays off the wall.
quat facing(vec3 normal) {
    // A zero normal has no direction to normalise, so it falls back to -z, the side the camera is
    // on.
    const vec3 n = glm::length(normal) > 0.f ? glm::normalize(normal) : vec3(0.f, 0.f, -1.f);
    // The axis to turn about is perpendicular to both directions, and its length is the sine of
    // the angle between them.
    const vec3 axis = glm::cross(vec3(0.f, 0.f, 1.f), n);
    // Near zero length means the normal lies along the z axis and gives no usable turning axis.
    // Facing +z needs no turn; facing -z, as the wall's camera side does, takes a half turn about
    // y.
    if (glm::length(axis) < 1e-4f)
        return n.z > 0.f ? quat(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), vec3(0.f, 1.f, 0.f));
    // The dot product of +z and n is just n.z, so its arc cosine is the angle. For n = (1, 0, 0)
    // the axis is +y and the angle 90 degrees, which takes +z to +x. The clamp keeps a rounding
    // error such as 1.0000001 from making acos return NaN.
    return glm::angleAxis(std::acos(std::clamp(n.z, -1.f, 1.f)), glm::normalize(axis));
}

// A short burst at the hit point that removes itself once its particles are spent.
WallEffect burstEffect(BurstDef def, std::string name) {
    // The closure holds its own copies of def and name, since it is called long after burstEffect
    // has returned.
    return [def, name](Scene& s, vec3 point, vec3 normal) -> Ref<SceneObject> {
        SceneObject& fx = s.spawn(name);
        fx.transform().setPositionAndRotation(point, facing(normal));
        addBurst(fx, def);
        // A particle born at the very end of the burst can still live for the longest lifetime, so
        // both are added: 0.4 + 0.6 = 1 second for the sparks, 0.6 + 0.9 = 1.5 for the dust.
        fx.destroy(def.duration + def.lifetime.y);
        return fx;
    };
}

// The effect wall: a held finger sprays paint splats, sparks and dust where it touches.
void buildEffectWall(Scene&, DeskToyParts& parts) {
    SceneObject& root = *parts.root;
    SceneObject& wall =
        kit::spawnMesh(root, "Wall", primitives::roundedBox(kWallSize, 0.05f, 2),
                       kit::silicone(hex(0x6FA8C8), kit::kMatte), {.position = {0.f, kWallY, 0.f}});
    wall.setLayer(kEffectLayer);
    wall.add<BoxCollider>().setSize(kWallSize);
    DecalLayer& splats = root.spawnChild("Splats").add<DecalLayer>();
    splats.cap = 30;
    splats.lifetime = 4.f;
    splats.fadeTime = 0.8f;
    // The splat closure needs a handle it can copy and test, as the debris Ref gives the thrower's
    // items.
    const Ref<DecalLayer> splatLayer = splats;
    // Five materials made once and reused by the splats, instead of a new one for each hit.
    std::vector<std::shared_ptr<Material>> paints;
    for (const uint32_t c : {0xE85D75u, 0xF2C14Eu, 0x5DBB63u, 0x9B6FD8u, 0xF08A3Cu})
        paints.push_back(Material::unlit(hex(c)));
    WallToBreak& effects = root.add<WallToBreak>();
    effects.mask = 1u << kEffectLayer;
    effects.effectCap = 40;
    effects.HitSound = kit::addSound(root, "pop", {.volume = 0.5f});
    // Held by shared pointer so that copies of the closure draw from one stream rather than each
    // repeating the same sequence. It also lets a closure that is not mutable advance the stream.
    auto rng = std::make_shared<RandomStream>(Random::derive("EffectWall"));
    effects.Destroy_Particle.push_back(
        [splatLayer, paints, rng](Scene&, vec3 point, vec3 normal) -> Ref<SceneObject> {
            // The layer may be gone while the effect list still holds this closure; an empty Ref
            // then tells the caller nothing was made.
            if (!splatLayer)
                return {};
            const auto& paint = paints[static_cast<size_t>(rng->range(0, static_cast<int>(paints.size())))];
            // Random shape, size, turn and paint keep neighbouring splats from looking alike. The
            // layer owns their cap and fading, so no destroy timer is set here as burstEffect
            // does.
            return splatLayer->stamp(splatDecalMesh(*rng), point, normal, rng->range(0.6f, 1.1f),
                                     rng->range(0.f, 360.f), paint);
        });
    // Sparks shrink to 0.3 of their size, fall under part of gravity and fade out, as the end
    // colour's alpha is 0. maxParticles equals count, so the whole burst fits.
    effects.Destroy_Particle.push_back(burstEffect({.count = 30,
                                                    .duration = 0.4f,
                                                    .coneAngle = 75.f,
                                                    .speed = {2.5f, 5.f},
                                                    .lifetime = {0.3f, 0.6f},
                                                    .size = {0.08f, 0.15f},
                                                    .endSizeScale = 0.3f,
                                                    .gravityModifier = 0.6f,
                                                    .startColor = hex(0xFFE08A),
                                                    .endColor = vec4(1.f, 0.5f, 0.2f, 0.f),
                                                    .maxParticles = 30},
                                                   "Sparks"));
    // Dust is slower than the sparks, grows to 1.8 times its size and rises slightly, because its
    // gravity factor is negative.
    effects.Destroy_Particle.push_back(burstEffect({.count = 10,
                                                    .duration = 0.6f,
                                                    .coneAngle = 60.f,
                                                    .speed = {0.6f, 1.4f},
                                                    .lifetime = {0.5f, 0.9f},
                                                    .size = {0.18f, 0.32f},
                                                    .endSizeScale = 1.8f,
                                                    .gravityModifier = -0.05f,
                                                    .startColor = vec4(0.95f, 0.92f, 0.88f, 0.55f),
                                                    .endColor = vec4(0.9f, 0.88f, 0.85f, 0.f),
                                                    .maxParticles = 10},
                                                   "Dust"));
    toys::desk::hint(*parts.panel, "Hold a finger on the wall to splash it", 300.f);
}

} // namespace

void buildBreakableWalls(Scene& scene) {
    // The stage is shared by all four toys, so the floor height here is what kWallY and the throw
    // board are placed against.
    kit::addStage(scene, {.camera = {0.f, 0.2f, -10.f},
                          .lookAt = {0.f, 0.2f, 0.f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .light = {-0.35f, -0.7f, 0.6f},
                          .listener = true,
                          .floor = kit::FloorDef{.name = "Floor",
                                                 .mesh = primitives::roundedBox({16.f, 0.4f, 26.f}, 0.1f, 2),
                                                 .material = kit::silicone(hex(0xE3D6C6), kit::kMatte),
                                                 .pose = {.position = {0.f, -2.8f, 5.f}},
                                                 .castShadows = false,
                                                 .colliderSize = {16.f, 0.4f, 26.f}}});
    // Each row ties a toy to the builder that fills its root and panel. The builders share one
    // signature for this table, which is why they take a Scene even though they leave it unnamed.
    toys::paint::buildSwitchedToys(scene, kBreakableWallsIndex,
                                   {{"VoronoiWall", "Wall", buildWall},
                                    {"GlassPane", "Glass", buildGlass},
                                    {"Thrower", "Throw", buildThrower},
                                    {"EffectWall", "Effects", buildEffectWall}});
}

void registerBreakScenes() {
    // Both toys are registered for a single touch; the collector and the glass read only mouse
    // button 0 and one pointer position.
    kit::registerToy(kColourBallsIndex, buildColourBalls, {.multiTouch = false});
    kit::registerToy(kBreakableWallsIndex, buildBreakableWalls, {.multiTouch = false});
}

} // namespace toys::breakables
