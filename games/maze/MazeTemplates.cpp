#include "games/maze/MazeTemplates.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/GoalPit.h"
#include "games/maze/GoalRotator.h"
#include "games/maze/PowerUp.h"
#include "shell/kit/Palette.h"

namespace games::maze {

namespace {

using namespace zen;

// A shared side gets a wall from each of its two cells at the same place: each one leans into its
// own cell (local -z), so the two stand back to back instead of fighting over one surface.
std::shared_ptr<Mesh> leaningWall() {
    auto mesh = primitives::roundedBox({4.f, 1.f, kWallThickness}, 0.08f, 1);
    for (vec3& p : mesh->positions)
        p.z -= kWallThickness / 2.f;
    mesh->markChanged();
    return mesh;
}

void addBox(SceneObject& o, vec3 size, vec3 center = vec3(0.f)) {
    auto& box = o.add<BoxCollider>();
    box.setSize(size);
    box.setCenter(center);
}

// Laid flipped by the builder (180 degrees about z, 2.16 below the floor layer), so the slab sits
// 2.16 under the pivot: flipped, it comes level with the plain tiles.
constexpr float kStrip = (4.f - kHoleSize) / 2.f;
constexpr float kStripOffset = kHoleSize / 2.f + kStrip / 2.f;
constexpr float kHoledSlabY = -2.16f;
// How far the dark shaft under a hole reaches: deep enough that the hole reads as a hole from the
// play camera, and the ball dropping through vanishes into it.
constexpr float kShaftDepth = 1.6f;

// A holed tile is laid flipped about z, so its mesh is made upright and turned by this.
vec3 flipped(vec3 p) {
    return {-p.x, -p.y, p.z};
}

// One flat quad, corners in order around it, facing `normal`; its first two corners are tinted
// `shadeA` and the others `shadeB` (times the material colour).
void addQuad(Mesh& m, const vec3 (&corners)[4], vec3 normal, float shadeA, float shadeB, bool flip) {
    const auto first = static_cast<uint32_t>(m.positions.size());
    const vec3 turned = flip ? flipped(normal) : normal;
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(flip ? flipped(corners[i]) + vec3(0.f, kHoledSlabY, 0.f) : corners[i]);
        m.normals.push_back(turned);
        const float shade = i < 2 ? shadeA : shadeB;
        m.colors.push_back({shade, shade, shade, 1.f});
        m.uvs.push_back({0.f, 0.f});
    }
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        const vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(n, turned) < 0.f)
            std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    };
    tri(first, first + 1, first + 2);
    tri(first, first + 2, first + 3);
}

// Sides that carry a tile down to the maze's base, so the maze reads as one solid block; on the goal
// cell's tile, which is laid upside down one level lower, the same sides rise as the walls of its
// pit. They face both ways because the pit is seen from inside.
constexpr float kTileHalf = 1.97f;
constexpr float kSkirtBottom = -2.46f; // below the tile's top
constexpr float kFloorShade = 0.88f;

void addSkirt(Mesh& m, float from, bool flip) {
    const float a = kTileHalf, to = kFloorThickness / 2.f + kSkirtBottom;
    const vec3 sides[4][2] = {{{-a, 0, -a}, {a, 0, -a}},
                              {{a, 0, -a}, {a, 0, a}},
                              {{a, 0, a}, {-a, 0, a}},
                              {{-a, 0, a}, {-a, 0, -a}}};
    for (const auto& s : sides) {
        const vec3 out = glm::normalize(vec3(s[0].x + s[1].x, 0.f, s[0].z + s[1].z));
        const vec3 c[4] = {s[0] + vec3(0, from, 0), s[1] + vec3(0, from, 0), s[1] + vec3(0, to, 0),
                           s[0] + vec3(0, to, 0)};
        addQuad(m, c, out, 0.8f, 0.5f, flip);
        addQuad(m, c, -out, 0.7f, 0.45f, flip);
    }
}

// A slab with a square hole and a shaft under it that darkens towards its floor: one mesh of a few
// dozen triangles, so a large maze's holes stay cheap.
std::shared_ptr<Mesh> holedSlab() {
    auto m = std::make_shared<Mesh>();
    const float a = kTileHalf, b = kHoleSize / 2.f, top = kFloorThickness / 2.f;
    const float deep = top - kShaftDepth;
    auto quad = [&](const vec3(&c)[4], vec3 n, float shadeA, float shadeB) {
        addQuad(*m, c, n, shadeA, shadeB, true);
    };
    // Top face: four strips around the hole.
    quad({{-a, top, -a}, {a, top, -a}, {b, top, -b}, {-b, top, -b}}, {0, 1, 0}, 1.f, 1.f);
    quad({{a, top, -a}, {a, top, a}, {b, top, b}, {b, top, -b}}, {0, 1, 0}, 1.f, 1.f);
    quad({{a, top, a}, {-a, top, a}, {-b, top, b}, {b, top, b}}, {0, 1, 0}, 1.f, 1.f);
    quad({{-a, top, a}, {-a, top, -a}, {-b, top, -b}, {-b, top, b}}, {0, 1, 0}, 1.f, 1.f);
    addSkirt(*m, top, true);
    // The shaft's walls face into the hole, dimming with depth; its floor is nearly black.
    constexpr float kRim = 0.55f, kDeep = 0.18f;
    quad({{-b, top, -b}, {b, top, -b}, {b, deep, -b}, {-b, deep, -b}}, {0, 0, 1}, kRim, kDeep);
    quad({{b, top, -b}, {b, top, b}, {b, deep, b}, {b, deep, -b}}, {-1, 0, 0}, kRim, kDeep);
    quad({{b, top, b}, {-b, top, b}, {-b, deep, b}, {b, deep, b}}, {0, 0, -1}, kRim, kDeep);
    quad({{-b, top, b}, {-b, top, -b}, {-b, deep, -b}, {-b, deep, b}}, {1, 0, 0}, kRim, kDeep);
    quad({{-b, deep, -b}, {b, deep, -b}, {b, deep, b}, {-b, deep, b}}, {0, 1, 0}, 0.1f, 0.1f);
    m->markChanged();
    return m;
}

// A plain tile over its skirt. The top is a touch darker than a wall of the same colour, so the
// walls stand out from the floor they stand on.
std::shared_ptr<Mesh> floorTile() {
    auto m = primitives::roundedBox({2.f * kTileHalf, kFloorThickness, 2.f * kTileHalf}, 0.1f, 1);
    m->colors.assign(m->positions.size(), vec4(kFloorShade, kFloorShade, kFloorShade, 1.f));
    addSkirt(*m, -kFloorThickness / 2.f + 0.02f, false);
    m->markChanged();
    return m;
}

// Shared by every maze: few vertices each, because a 30 x 30 maze draws some two thousand pieces.
struct Meshes {
    std::shared_ptr<Mesh> floor = floorTile();
    std::shared_ptr<Mesh> holed = holedSlab();
    std::shared_ptr<Mesh> wall = leaningWall();
    std::shared_ptr<Mesh> ring = primitives::torus(1.05f, 0.12f, 24, 8);
    std::shared_ptr<Mesh> orb = primitives::sphere(0.7f, 20, 14);
    std::shared_ptr<Mesh> gem = primitives::roundedBox({0.8f, 0.8f, 0.8f}, 0.28f, 2);
    std::shared_ptr<Mesh> ball = primitives::sphere(0.5f, 24, 16);
};

Meshes& meshes() {
    static Meshes m;
    return m;
}

void buildFloor(SceneObject& root) {
    root.setTag("floor");
    root.add<MeshRenderer>().set(meshes().floor, Material::silicone(vec4(1.f)));
    addBox(root, {4.f, kFloorThickness, 4.f});
}

void buildFloorWithHole(SceneObject& root) {
    root.setTag("floor");
    root.add<MeshRenderer>().set(meshes().holed, Material::silicone(vec4(1.f)));
    addBox(root, {kStrip, kFloorThickness, 4.f}, {-kStripOffset, kHoledSlabY, 0.f});
    addBox(root, {kStrip, kFloorThickness, 4.f}, {kStripOffset, kHoledSlabY, 0.f});
    addBox(root, {kHoleSize, kFloorThickness, kStrip}, {0.f, kHoledSlabY, -kStripOffset});
    addBox(root, {kHoleSize, kFloorThickness, kStrip}, {0.f, kHoledSlabY, kStripOffset});
}

void buildWall(SceneObject& root) {
    root.add<MeshRenderer>().set(meshes().wall, Material::silicone(vec4(1.f)));
    addBox(root, {4.f, 1.f, kWallThickness}, {0.f, 0.f, -kWallThickness / 2.f});
}

// A glowing orb reads as the goal from any angle; the tilted ring around it catches the light.
void buildTarget(SceneObject& root) {
    auto material = Material::silicone(colorFromHex("#FFE16B"));
    material->emission = vec3(0.25f, 0.2f, 0.05f);
    root.add<MeshRenderer>().set(meshes().orb, material);
    SceneObject& ring = root.spawnChild("Ring");
    auto ringMaterial = Material::metal(colorFromHex("#FFB86B"));
    ring.add<MeshRenderer>().set(meshes().ring, ringMaterial);
    root.add<SphereCollider>().setRadius(1.f);
    root.add<GoalDetect>();
    root.add<GoalRotator>();
}

// Laid where the goal cell's floor is, unturned. Sides from the pit's floor to the top of the tiles
// around keep a ball that dropped in from rolling out under the cell's walls; the visible sides are
// the flipped floor tile's skirt. The zone in its bottom tells the goal when the ball is in.
void buildGoalPit(SceneObject& root) {
    const float bottom = kFloorThickness / 2.f, height = kGoalPitDepth;
    const float inner = 2.f - kWallThickness / 2.f, y = bottom + height / 2.f;
    addBox(root, {kWallThickness, height, 4.f}, {inner, y, 0.f});
    addBox(root, {kWallThickness, height, 4.f}, {-inner, y, 0.f});
    addBox(root, {4.f, height, kWallThickness}, {0.f, y, inner});
    addBox(root, {4.f, height, kWallThickness}, {0.f, y, -inner});
    // Low enough that a ball rolling past on the tiles above never reaches into it.
    constexpr float kZoneHeight = 1.3f;
    SceneObject& zone = root.spawnChild("GoalZone");
    auto& box = zone.add<BoxCollider>();
    box.setSize({2.f * inner - kWallThickness, kZoneHeight, 2.f * inner - kWallThickness});
    box.setCenter({0.f, bottom + kZoneHeight / 2.f, 0.f});
    box.setIsTrigger(true);
    zone.add<GoalPit>();
}

// Laid half a unit under the floor layer: the gem floats above the tile, within the ball's reach.
void buildPowerUp(SceneObject& root) {
    root.add<PowerUp>();
    auto& sphere = root.add<SphereCollider>();
    sphere.setRadius(0.55f);
    sphere.setCenter({0.f, 1.f, 0.f});
    SceneObject& gem = root.spawnChild("Gem");
    gem.transform().setLocalPosition({0.f, 1.f, 0.f});
    gem.transform().setLocalEulerAngles({35.f, 45.f, 0.f});
    auto material = Material::silicone(vec4(1.f));
    material->specular = 0.5f;
    gem.add<MeshRenderer>().set(meshes().gem, material);
}

} // namespace

void registerMazeTemplates() {
    Resources::registerTemplate(kFloorTemplate, buildFloor);
    Resources::registerTemplate(kFloorWithHoleTemplate, buildFloorWithHole);
    Resources::registerTemplate(kWallTemplate, buildWall);
    Resources::registerTemplate(kTargetTemplate, buildTarget);
    Resources::registerTemplate(kPowerUpTemplate, buildPowerUp);
    Resources::registerTemplate(kGoalPitTemplate, buildGoalPit);
}

void paintTree(SceneObject& root, const std::shared_ptr<Material>& material) {
    if (auto* r = root.get<MeshRenderer>())
        r->material = material;
    for (size_t i = 0; i < root.childCount(); ++i)
        paintTree(root.child(i), material);
}

SceneObject& spawnBall(SceneObject& ball) {
    ball.setTag("Player");
    ball.transform().setLocalScale(vec3(0.75f));
    auto material = kit::silicone(colorFromHex("#FFFFFF"), {.smoothness = 0.6f, .specular = 0.45f});
    ball.add<MeshRenderer>().set(meshes().ball, material);
    ball.add<SphereCollider>().setRadius(0.5f);
    auto& body = ball.add<Rigidbody>();
    body.setMass(500.f);
    body.setDrag(2.f);
    body.setAngularDrag(0.4f);
    return ball;
}

} // namespace games::maze
