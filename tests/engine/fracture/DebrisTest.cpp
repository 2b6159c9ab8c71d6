// Shards and decals through the engine's frames: bodies fall, fade, go within their window, and never
// pile up past the cap.
#include "engine/core/Scene.h"
#include "engine/fracture/DebrisField.h"
#include "engine/fracture/DecalLayer.h"
#include "engine/fracture/DecalMesh.h"
#include "engine/fracture/Fracture.h"
#include "engine/fracture/PaneMesh.h"
#include "engine/fracture/TimedFade.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using namespace zen;
using zen::test::PhysicsScene;

namespace {

// Frame counts below turn into seconds through this: 60 frames are one second.
constexpr double kFrame = 1.0 / 60.0;

// A physics scene with ground and one debris field. The base is built first, so its spawn can
// already be used to bind the field reference.
struct FractureScene : PhysicsScene {
    DebrisField& field;
    std::shared_ptr<Material> glass = Material::glass(glm::vec4(0.8f, 0.9f, 1.f, 0.6f));
    FractureScene() : field(spawn("Debris").add<DebrisField>()) { ground(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    // Counts the fading pieces in the scene itself, so the field's own live() can be checked
    // against something it does not keep.
    size_t timedPieces() { return engine.activeScene().findComponents<TimedFade>().size(); }
    // The fixed seed gives the same cracks on every call, and the collider has the width and
    // height of the mesh. At two rings the fan has three triangles per spoke: 12 spokes give 36,
    // 32 give 96.
    SceneObject& pane(vec3 at, int spokes, int rings) {
        RandomStream rng(3);
        SceneObject& p = spawn("Pane", at);
        p.add<MeshRenderer>().set(crackFanPane(rng, {1.2f, 1.6f}, {0.1f, 0.2f}, spokes, rings), glass);
        p.add<BoxCollider>().setSize({1.2f, 1.6f, 0.02f});
        return p;
    }
};

} // namespace

TEST(DebrisField, ShardsFallFadeAndGoWithinTheirWindow) {
    FractureScene s;
    s.field.lifetime = 3.f;
    s.field.window = 0.5f;
    s.field.fadeTime = 0.5f;
    SceneObject& pane = s.pane({0, 2, 0}, 12, 2); // 36 triangles
    auto shards = shatterPane(pane, 1, s.field);
    ASSERT_TRUE(shards.ok()) << shards.error().text();
    ASSERT_EQ(shards->size(), 36u);
    // -1 means still there. A shard that outlives the loop keeps it and fails the lower bound on
    // the earliest time.
    std::vector<double> goneAt(shards->size(), -1.0);
    bool faded = false;
    float lowest = 2.f;
    double t = 0.0;
    // 240 frames are 4 s, enough to pass the latest allowed end at 3.25 s.
    for (int f = 0; f < 240; ++f) {
        s.frames(1);
        t += kFrame;
        for (size_t i = 0; i < shards->size(); ++i) {
            const Ref<SceneObject>& o = (*shards)[i];
            if (!o) {
                if (goneAt[i] < 0.0)
                    goneAt[i] = t;
                continue;
            }
            // The pane is 1.6 high around y = 2, so its lower edge starts at 1.2. Only a real fall
            // brings a shard below 1.
            lowest = std::min(lowest, o->transform().position().y);
            const auto* r = o->get<MeshRenderer>();
            // The glass starts at alpha 0.6, so this asks for less than 0.3 at least once while
            // the shard still exists.
            faded = faded || r->material->color.a < 0.6f * 0.5f;
        }
    }
    EXPECT_LT(lowest, 1.f) << "the shards are bodies and fall";
    EXPECT_TRUE(faded) << "the shards fade before they go";
    const auto [first, last] = std::minmax_element(goneAt.begin(), goneAt.end());
    // The window of 0.5 is centred on the lifetime of 3, which gives 2.75 to 3.25, with one frame
    // of slack because times are sampled once per frame.
    EXPECT_GE(*first, 2.75 - kFrame);
    EXPECT_LE(*last, 3.25 + kFrame);
    EXPECT_GT(*last - *first, 0.1) << "a burst goes over its window, not in one frame";
    EXPECT_EQ(s.timedPieces(), 0u);
    EXPECT_EQ(s.field.live(), 0u);
}

TEST(DebrisField, NeverHoldsMoreThanItsCapAndDropsTheOldestFirst) {
    FractureScene s;
    s.field.cap = 30;
    // Far longer than the 20 frames of the test, so the cap alone can remove shards.
    s.field.lifetime = 100.f;
    RandomStream rng(4);
    const auto shards = splitTriangles(*crackFanPane(rng, {1.f, 1.f}, {0.f, 0.f}, 7, 1), 1);
    std::vector<Ref<SceneObject>> all;
    for (int f = 0; f < 20; ++f) {
        for (const Shard& shard : shards) {
            ShardSpawn how;
            how.position = vec3(0.f, 1.f + 0.05f * f, 0.f);
            how.material = s.glass;
            all.push_back(s.field.spawn(shard, how));
        }
        s.frames(1);
        EXPECT_LE(s.timedPieces(), 30u) << "frame " << f;
        EXPECT_LE(s.field.live(), 30u);
    }
    EXPECT_EQ(s.timedPieces(), 30u);
    EXPECT_FALSE(all.front());
    EXPECT_TRUE(all.back());
    // The two sides of the limit: with 30 kept, the 30th from the end is the oldest survivor and
    // the one before it must be gone.
    EXPECT_FALSE(all[all.size() - 31]);
    EXPECT_TRUE(all[all.size() - 30]);
}

TEST(DecalLayer, DecalsFaceTheSurfaceExpireAndStayUnderTheCap) {
    FractureScene s;
    auto& decals = s.spawn("Cracks").add<DecalLayer>();
    decals.cap = 5;
    decals.lifetime = 1.f;
    decals.fadeTime = 0.25f;
    decals.material = Material::unlit(glm::vec4(1.f));
    RandomStream rng(6);
    const vec3 normal = glm::normalize(vec3(0.f, 0.3f, -1.f));
    Ref<SceneObject> first;
    for (int i = 0; i < 12; ++i) {
        Ref<SceneObject> d =
            decals.stamp(crackDecalMesh(rng), vec3(0.1f * i, 1.f, 0.f), normal, 0.5f, 30.f * i);
        ASSERT_TRUE(d);
        if (i == 0) {
            first = d;
            // The decal's local -z has to point along the surface normal, and its origin sits off
            // the surface by the lift.
            EXPECT_LT(glm::length(d->transform().transformDirection(vec3(0, 0, -1)) - normal), 1e-4f);
            EXPECT_LT(glm::length(d->transform().position() - (vec3(0, 1, 0) + normal * decals.lift)), 1e-5f);
        }
        // Twelve stamps with 3 frames each take 0.6 s, less than the lifetime of 1 s, so the first
        // decal can only have gone because of the cap.
        s.frames(3);
        EXPECT_LE(decals.live(), 5u);
        EXPECT_LE(s.engine.activeScene().findComponents<TimedFade>().size(), 5u);
    }
    EXPECT_FALSE(first) << "the oldest made room";
    EXPECT_EQ(decals.live(), 5u);
    // With the 3 frames already run after the last stamp this makes 65, about 1.08 s, just past
    // the lifetime.
    s.frames(62);
    EXPECT_EQ(decals.live(), 0u) << "all gone a second after the last";
    EXPECT_FALSE(decals.stamp(splatDecalMesh(rng), vec3(0.f), vec3(0.f))) << "no normal, no decal";
}

TEST(ShatterWall, FiveSitesStandWhereTheWallStoodUntilBlasted) {
    FractureScene s;
    SceneObject& wall = s.spawn("Wall", {0.f, 1.5f, 2.f});
    // The unit cube becomes a wall with a face of 4 x 3 = 12 and a thickness of 0.3.
    wall.transform().setLocalScale({4.f, 3.f, 0.3f});
    wall.add<MeshRenderer>().set(primitives::cube(), Material::silicone(glm::vec4(1.f, 0.7f, 0.4f, 1.f)));
    wall.add<BoxCollider>();
    RandomStream rng(21);
    WallShatterDef def;
    auto shards = shatterWall(wall, def, s.field, rng);
    ASSERT_TRUE(shards.ok()) << shards.error().text();
    ASSERT_GE(shards->size(), 2u);
    ASSERT_LE(shards->size(), 5u);
    // The shards are children of the wall and their meshes already have its full size. A scale
    // left on the parent would stretch them a second time.
    EXPECT_EQ(wall.transform().localScale(), vec3(1.f));
    EXPECT_FALSE(wall.get<MeshRenderer>()->enabled());
    EXPECT_FALSE(wall.get<BoxCollider>()->enabled());
    float face = 0.f;
    std::vector<vec3> before;
    for (const auto& o : shards.value()) {
        EXPECT_EQ(o->parent(), &wall);
        // Volume divided by thickness is the area of the face: 3.6 / 0.3 = 12 for all shards
        // together.
        face += meshVolume(*o->get<MeshRenderer>()->mesh) / 0.3f;
        before.push_back(o->transform().position());
    }
    EXPECT_NEAR(face, 12.f, 12.f * 1e-3f) << "the shards cover the wall's face";
    // In this second a loose body would fall nearly 5 m, so standing still shows that the shards
    // are held.
    s.frames(60);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(glm::length((*shards)[i]->transform().position() - before[i]), 1e-5f)
            << "kinematic until hit";
    // A blast as the blaster makes it: loose, pushed, and gone in 3 s +- 0.25.
    for (const auto& o : shards.value()) {
        auto* body = o->get<Rigidbody>();
        // Has to come before the push, since a kinematic body does not react to forces.
        body->setIsKinematic(false);
        body->addExplosionForce(300.f, vec3(0.f, 1.5f, 1.5f), 5.f, 0.f, ForceMode::Impulse);
        s.field.expire(*o, 3.f);
        s.field.expire(*o, 10.f); // a later, longer blast does not keep it longer
    }
    s.frames(30);
    float moved = 0.f;
    for (size_t i = 0; i < before.size(); ++i)
        moved = std::max(moved, glm::length((*shards)[i]->transform().position() - before[i]));
    EXPECT_GT(moved, 0.3f);
    // Together with the 30 frames above this is 198 frames, or 3.3 s after the blast: past 3.25,
    // and far short of the 10 s asked for second.
    s.frames(int(3.3 * 60) - 30);
    for (const auto& o : shards.value())
        EXPECT_FALSE(o);
}

TEST(ShatterPane, NinetySixTrianglesInTwosFlyAsFortyEightShards) {
    FractureScene s;
    SceneObject& pane = s.pane({0, 1.5f, 0}, 32, 2);
    ASSERT_EQ(pane.get<MeshRenderer>()->mesh->triangleCount(), 96u);
    pane.transform().setEulerAngles({0.f, 30.f, 0.f});
    // Two triangles go into each shard, so 96 triangles give 48.
    auto shards = shatterPane(pane, 2, s.field);
    ASSERT_TRUE(shards.ok());
    EXPECT_EQ(shards->size(), 48u);
    EXPECT_FALSE(pane.get<MeshRenderer>()->enabled());
    EXPECT_FALSE(pane.get<BoxCollider>()->enabled()) << "later balls meet only the shards";
    const vec3 first = (*shards)[0]->transform().position();
    // The pane's corners are 1 m from its centre, so a shard further away would have been placed
    // wrongly.
    EXPECT_LT(glm::length(first - pane.transform().position()), 1.f);
    s.frames(30);
    EXPECT_LT((*shards)[0]->transform().position().y, first.y - 0.2f);

    // An object with no renderer has nothing to shatter. The call must return an error that names
    // the object.
    SceneObject& bare = s.spawn("Bare");
    auto none = shatterPane(bare, 2, s.field);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().text().find("Bare"), std::string::npos) << none.error().text();
}

TEST(BreakItem, AnItemFallsApartIntoItsPieces) {
    FractureScene s;
    SceneObject& item = s.spawn("Vase", {0.f, 1.f, 0.f});
    item.add<MeshRenderer>().set(primitives::cube(vec3(0.5f)),
                                 Material::silicone(glm::vec4(0.6f, 0.8f, 1.f, 1.f)));
    RandomStream rng(2);
    auto pieces = breakItem(item, 6, s.field, rng);
    ASSERT_TRUE(pieces.ok());
    ASSERT_EQ(pieces->size(), 6u);
    EXPECT_FALSE(item.get<MeshRenderer>()->enabled());
    // The cube spans y = 0.75 to 1.25, so some pieces may start below 0.9, but those from the
    // upper part have to fall to get there.
    s.frames(40);
    for (const auto& p : pieces.value())
        EXPECT_LT(p->transform().position().y, 0.9f);
}
