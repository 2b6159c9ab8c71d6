#include "games/maze/MazeTemplates.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/GoalRotator.h"
#include "games/maze/PowerUp.h"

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
// 2.16 under the pivot: flipped, it comes level with the plain tiles. One mesh for the four strips
// around the hole keeps the renderer count of a large maze down.
constexpr float kStrip = (4.f - kHoleSize) / 2.f;
constexpr float kStripOffset = kHoleSize / 2.f + kStrip / 2.f;
constexpr float kHoledSlabY = -2.16f;

std::shared_ptr<Mesh> holedSlab() {
    auto mesh = std::make_shared<Mesh>();
    auto side = primitives::roundedBox({kStrip - 0.04f, kFloorThickness, 3.94f}, 0.1f, 1);
    auto end = primitives::roundedBox({kHoleSize + 0.04f, kFloorThickness, kStrip - 0.04f}, 0.1f, 1);
    mesh->append(*side, {-kStripOffset, kHoledSlabY, 0.f});
    mesh->append(*side, {kStripOffset, kHoledSlabY, 0.f});
    mesh->append(*end, {0.f, kHoledSlabY, -kStripOffset});
    mesh->append(*end, {0.f, kHoledSlabY, kStripOffset});
    return mesh;
}

// Shared by every maze: few vertices each, because a 30 x 30 maze draws some two thousand pieces.
struct Meshes {
    std::shared_ptr<Mesh> floor = primitives::roundedBox({3.94f, kFloorThickness, 3.94f}, 0.1f, 1);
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
    auto material = Material::silicone(colorFromHex("#FFFFFF"));
    material->specular = 0.45f;
    material->smoothness = 0.6f;
    ball.add<MeshRenderer>().set(meshes().ball, material);
    ball.add<SphereCollider>().setRadius(0.5f);
    auto& body = ball.add<Rigidbody>();
    body.setMass(500.f);
    body.setDrag(2.f);
    body.setAngularDrag(0.4f);
    return ball;
}

} // namespace games::maze
