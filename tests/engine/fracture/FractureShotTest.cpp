// Offscreen look at a Voronoi wall blown apart, a pane in flight and two decals; skips without a GL
// context.
// With ZEN_SHOT_DIR set the picture is written there as fracture.png for a developer to look at.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/fracture/DebrisField.h"
#include "engine/fracture/DecalLayer.h"
#include "engine/fracture/DecalMesh.h"
#include "engine/fracture/Fracture.h"
#include "engine/fracture/PaneMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DriversStayLoaded.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace zen;

namespace {

// The GL context and the RenderSystem are both created at this size, so the output matches what is
// drawn.
constexpr int kW = 450, kH = 800;

// Frees the shards whose position lies within radius of at and pushes them away from it. Farther
// shards stay as they were, which leaves part of the wall standing. Null entries are skipped; each
// remaining shard in range must carry a Rigidbody.
void blast(const std::vector<Ref<SceneObject>>& shards, DebrisField& field, vec3 at, float radius,
           float force) {
    for (const auto& o : shards) {
        if (!o || glm::length(o->transform().position() - at) > radius)
            continue;
        auto* body = o->get<Rigidbody>();
        // A kinematic body does not answer to forces, so this has to come before the impulse.
        body->setIsKinematic(false);
        body->addExplosionForce(force, at, radius, 0.3f, ForceMode::Impulse);
        field.expire(*o, 3.f);
    }
}

} // namespace

TEST(FractureShot, AWallInPiecesAndAPaneInFlight) {
    auto context = OffscreenContext::create(kW, kH);
    if (!context)
        GTEST_SKIP() << "no offscreen GL here: " << context.error().text();
    // Declared outside the block so the count outlives the engine, which is torn down at the
    // closing brace while the GL context still exists.
    std::set<int> colours;
    {
        Engine engine;
        engine.addSystem(std::make_unique<PhysicsWorld>());
        RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(kW, kH));
        renderer.setOutput(context.value()->output());
        renderer.setQuality(RenderQuality::medium());
        Scene& scene = engine.activeScene();

        SceneObject& cam = scene.spawn("Camera");
        cam.add<Camera>().setPerspective(40.f).setBackgroundGradient(colorFromHex("#EAF4FB"),
                                                                     colorFromHex("#D6E8F7"));
        cam.transform().setPosition({0.f, 3.6f, -12.f});
        cam.transform().setEulerAngles({10.f, 0.f, 0.f});
        SceneObject& sun = scene.spawn("Sun");
        sun.add<Light>().shadows = true;
        sun.transform().setRotation(lookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
        SceneObject& ground = scene.spawn("Ground");
        ground.add<MeshRenderer>().set(primitives::plane({30, 30}),
                                       Material::silicone(colorFromHex("#F6E3D3")));
        ground.add<BoxCollider>().setSize({30.f, 0.02f, 30.f});

        auto& field = scene.spawn("Debris").add<DebrisField>();
        // One stream feeds the wall cut, the tints, the pane and both decals in turn, so a new
        // draw anywhere changes everything after it.
        RandomStream rng(12);

        SceneObject& wall = scene.spawn("Wall");
        // Half of the 3.2 height is 1.6, so the wall stands on the ground at y = 0.
        wall.transform().setPosition({-1.3f, 1.6f, 1.f});
        wall.transform().setLocalScale({2.4f, 3.2f, 0.3f});
        wall.add<MeshRenderer>().set(primitives::cube(), Material::silicone(colorFromHex("#FFB86B")));
        WallShatterDef def;
        def.sites = 14;
        auto wallShards = shatterWall(wall, def, field, rng);
        ASSERT_TRUE(wallShards.ok());
        for (const auto& o : wallShards.value()) { // a tint each, so the cells read apart
            Material& m = o->get<MeshRenderer>()->uniqueMaterial();
            // The factor applies to the colour alone; alpha is set to 1 so that no shard turns
            // see-through.
            m.color = glm::vec4(glm::vec3(m.color) * rng.range(0.82f, 1.08f), 1.f);
        }

        SceneObject& pane = scene.spawn("Pane");
        pane.transform().setPosition({1.5f, 1.7f, 0.4f});
        pane.transform().setEulerAngles({0.f, -15.f, 0.f});
        pane.add<MeshRenderer>().set(crackFanPane(rng, {1.6f, 2.2f}, {0.15f, 0.2f}, 16, 3),
                                     Material::glass(glm::vec4(0.49f, 0.78f, 0.97f, 0.65f)));
        engine.frame(1.0 / 60.0);
        auto paneShards = shatterPane(pane, 2, field);
        ASSERT_TRUE(paneShards.ok());
        // The fan has 16 sectors of 3 rings: one triangle in the innermost ring and two in each of
        // the others, 16 x 5 = 80. At two triangles a shard that makes 40.
        ASSERT_EQ(paneShards->size(), 40u);
        // The wall's back face is at z = 1.15, so a blast at z = 1.3 comes from behind and throws
        // the pieces towards the camera. The pane's blast point is likewise behind its centre, 0.6
        // against 0.4.
        blast(wallShards.value(), field, {-0.8f, 1.0f, 1.3f}, 1.4f, 0.5f);
        blast(paneShards.value(), field, {1.6f, 1.9f, 0.6f}, 1.5f, 0.15f);
        auto& decals = scene.spawn("Decals").add<DecalLayer>();
        decals.material = Material::silicone(colorFromHex("#FF8FAB"));
        // The wall's front face is at 1 - 0.15 = 0.85 and looks along -z. This spot is about 2.1
        // from the blast point, outside the 1.4 radius.
        decals.stamp(splatDecalMesh(rng), {-2.0f, 2.7f, 0.85f}, {0.f, 0.f, -1.f}, 0.9f);
        decals.stamp(crackDecalMesh(rng), {0.3f, 0.f, -1.2f}, {0.f, 1.f, 0.f}, 1.6f, 20.f,
                     Material::unlit(colorFromHex("#6C7086")));
        // Eighteen steps move the scene on by 0.3 s, so the picture catches the pieces in motion.
        for (int f = 0; f < 18; ++f)
            engine.frame(1.0 / 60.0);

        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.readPixels(rgba, w, h));
        // Samples every seventh pixel and keeps five bits a channel, so near shades count once:
        // red 248 to 255 all become 31. A plain background therefore adds few entries to the set.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 7)
            colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        if (const char* dir = std::getenv("ZEN_SHOT_DIR")) {
            const Status saved = renderer.saveScreenshot(std::string(dir) + "/fracture.png");
            EXPECT_TRUE(saved.ok()) << saved.error().text();
        }
    }
    EXPECT_GT(colours.size(), 80u) << "a blank or flat picture";
}
