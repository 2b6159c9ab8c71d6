/*
 * Asks the physics world what rays, swept spheres and overlap volumes meet, and checks which pairs
 * of layers collide. The query tests each build a fresh row of boxes along +z, so the expected
 * answers follow from box positions, layer masks and whether triggers count. The layer tests
 * switch pairs off and on again, judging the result by where falling boxes come to rest or by
 * asking the world directly.
 */
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <utility>

using namespace zen;
using zen::test::PhysicsScene;

namespace {
// Along +z from the origin: a trigger at 1, a box on layer 1 at 2, a body with a child collider at
// 4, a box at 6; and a box at the side that no ray along z meets.
struct Lane {
    PhysicsScene s;
    // Plain pointers to objects the scene owns; one that has been destroyed must not be used past
    // the end of the frame.
    SceneObject *trigger, *near, *body, *piece, *far;
    Lane() {
        trigger = &s.box("Trigger", vec3(0, 0, 1), vec3(1.f, 1.f, 0.2f));
        trigger->get<BoxCollider>()->setIsTrigger(true);
        near = &s.box("Near", vec3(0, 0, 2));
        near->setLayer(1);
        body = &s.spawn("Body", vec3(0, 0, 4));
        piece = &body->spawnChild("Piece");
        piece->add<BoxCollider>();
        body->add<Rigidbody>().setIsKinematic(true);
        far = &s.box("Far", vec3(0, 0, 6));
        s.box("Aside", vec3(5, 0, 2));
    }
};
} // namespace

TEST(Queries, RaycastHitsTheNearestColliderInTheMask) {
    Lane l;
    // Each distance is the box's centre less half its depth: Near 2 - 0.5 = 1.5, Piece 4 - 0.5 =
    // 3.5, the thin Trigger 1 - 0.1 = 0.9. The ray starts at the origin, so the hit's z equals its
    // distance.
    const struct {
        const char* name;
        uint32_t mask;
        QueryTriggers triggers;
        SceneObject* expected;
        float distance;
    } cases[] = {{"all layers, no triggers", kAllLayers, QueryTriggers::Ignore, l.near, 1.5f},
                 {"layer 1 masked out", kAllLayers & ~(1u << 1), QueryTriggers::Ignore, l.piece, 3.5f},
                 {"triggers asked for", kAllLayers, QueryTriggers::Collide, l.trigger, 0.9f},
                 {"only layer 1", 1u << 1, QueryTriggers::Collide, l.near, 1.5f},
                 {"nothing on layer 5", 1u << 5, QueryTriggers::Collide, nullptr, 0.f}};
    for (const auto& c : cases) {
        RaycastHit hit;
        bool got = l.s.world.raycast(vec3(0.f), vec3(0, 0, 1), hit, 100.f, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.name;
        if (!got)
            continue;
        EXPECT_EQ(hit.object.get(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.name;
    }
    RaycastHit hit;
    // The mask drops Near, and Trigger, though nearer, does not count unless asked for, so the ray
    // goes on to Piece.
    ASSERT_TRUE(l.s.world.raycast(vec3(0.f), vec3(0, 0, 1), hit, 100.f, 1u << 0));
    EXPECT_EQ(hit.rigidbody.get(), l.body->get<Rigidbody>()); // the child collider reports its body
    EXPECT_FALSE(l.s.world.raycast(vec3(0.f), vec3(0, 0, 1), hit, 1.4f)) << "too short";
    EXPECT_FALSE(l.s.world.raycast(vec3(0.f), vec3(0.f), hit)) << "no direction";
}

TEST(Queries, RaycastAllIsSortedAndSphereCastAndOverlapsHonourTheMask) {
    Lane l;
    // The direction has length 2 here: it need not be a unit vector.
    auto all = l.s.world.raycastAll(vec3(0.f), vec3(0, 0, 2), 100.f, kAllLayers, QueryTriggers::Collide);
    std::vector<SceneObject*> order;
    for (auto& h : all)
        order.push_back(h.object.get());
    EXPECT_EQ(order, (std::vector<SceneObject*>{l.trigger, l.near, l.piece, l.far}));

    RaycastHit hit;
    ASSERT_TRUE(l.s.world.sphereCast(vec3(0.f), 0.25f, vec3(0, 0, 1), hit, 100.f));
    EXPECT_EQ(hit.object.get(), l.near);
    // The distance is how far the sphere's centre travels: it stops one radius short of Near's
    // face, at 1.5 - 0.25.
    EXPECT_NEAR(hit.distance, 1.25f, 0.02f);

    auto names = [](const std::vector<Ref<Collider>>& v) {
        std::vector<std::string> out;
        for (auto& c : v)
            out.push_back(c->object().name());
        return out;
    };
    using V = std::vector<std::string>;
    // The sphere spans z 0.8 to 2.2, which takes in Trigger (0.9 to 1.1) and part of Near (from
    // 1.5). The lists are compared in order, here the order in which Lane made the boxes.
    EXPECT_EQ(names(l.s.world.overlapSphere(vec3(0, 0, 1.5f), 0.7f)), (V{"Near"}));
    EXPECT_EQ(names(l.s.world.overlapSphere(vec3(0, 0, 1.5f), 0.7f, kAllLayers, QueryTriggers::Collide)),
              (V{"Trigger", "Near"}));
    EXPECT_EQ(names(l.s.world.overlapBox(vec3(0, 0, 3), vec3(0.2f, 0.2f, 1.3f))), (V{"Near", "Piece"}));
    EXPECT_EQ(names(l.s.world.overlapBox(vec3(0, 0, 3), vec3(0.2f, 0.2f, 1.3f), quat(1, 0, 0, 0), 1u << 0)),
              (V{"Piece"}));
    EXPECT_TRUE(l.s.world.overlapSphere(vec3(0, 10, 0), 1.f).empty());
}

TEST(Queries, SeeChangesMadeSinceTheLastStep) {
    Lane l;
    l.near->destroy(); // reads gone at once, though freed at frame end
    RaycastHit hit;
    ASSERT_TRUE(l.s.world.raycast(vec3(0.f), vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.object.get(), l.piece);
    // Far's front face is now at 2.5, ahead of Piece's at 3.5.
    l.far->transform().setPosition(vec3(0, 0, 3));
    l.s.run(1);
    ASSERT_TRUE(l.s.world.raycast(vec3(0.f), vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.object.get(), l.far);
}

TEST(Layers, IgnoredPairsPassThroughOthersStillCollide) {
    PhysicsScene s;
    s.ground();
    SceneObject& low = s.box("Low", vec3(0, 0.5f, 0), vec3(1.f), true);
    SceneObject& high = s.box("High", vec3(0, 2.f, 0), vec3(1.f), true);
    low.setLayer(1);
    high.setLayer(2);
    s.world.ignoreLayerCollision(1, 2);
    // Set as (1, 2) and asked as (2, 1): the order of a pair does not matter.
    EXPECT_FALSE(s.world.layersCollide(2, 1));
    s.run(100);
    EXPECT_NEAR(high.transform().position().y, 0.5f, 0.03f); // fell through Low onto the ground
    EXPECT_NEAR(low.transform().position().y, 0.5f, 0.03f);
    s.world.ignoreLayerCollision(1, 2, false);
    // High is lifted clear first, since the two boxes now fill the same space. It should then rest
    // on Low's top at 1, plus half its own side.
    high.transform().setPosition(vec3(0, 2.f, 0));
    s.run(100);
    EXPECT_NEAR(high.transform().position().y, 1.5f, 0.05f); // now it stacks
}

TEST(LayerCollisions, IgnoredPairsTouchAgainWhenTheSceneGoes) {
    test::PhysicsScene s;
    s.world.ignoreLayerCollision(1, 1);
    s.world.ignoreLayerCollision(3, 8);
    ASSERT_FALSE(s.world.layersCollide(1, 1));
    ASSERT_FALSE(s.world.layersCollide(8, 3));
    s.engine.processSettings().restoreDefaults();
    // The pair 0, 31 was never ignored and stands for the layers that the restore should leave as
    // they were.
    for (const auto& [a, b] : {std::pair{1, 1}, std::pair{3, 8}, std::pair{8, 3}, std::pair{0, 31}})
        EXPECT_TRUE(s.world.layersCollide(a, b)) << a << ", " << b;
}
