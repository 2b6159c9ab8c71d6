/*
 * Checks the world's raycasts and its point and circle overlaps against colliders at hand-computed
 * positions. The queries run on freshly spawned shapes, without a step first, so they also show
 * that new colliders are visible at once. Layer masks and trigger modes vary over one set of
 * shapes, which leaves the filter as the cause of a different answer. The last test then steps the
 * simulation to show that an edge outline carries a rolling ball.
 */
#include "tests/engine/physics2d/World2DFixture.h"

using namespace zen;
using zen::test::World2DFixture;

using Query2D = World2DFixture;

TEST_F(Query2D, RaycastHitsTheNearestColliderInTheMaskAndIgnoresTheRest) {
    SceneObject& near = box({2.f, 0.f}, {1.f, 1.f}, "Near", false);
    near.setLayer(1);
    SceneObject& mid = box({4.f, 0.f}, {1.f, 1.f}, "Mid", false);
    mid.setLayer(2);
    SceneObject& far = box({6.f, 0.f}, {1.f, 1.f}, "Far");
    far.setLayer(2);
    far.get<Rigidbody2D>()->setGravityScale(0.f);
    SceneObject& zone = box({1.f, 0.f}, {0.5f, 4.f}, "Zone", false);
    zone.setLayer(2);
    zone.get<BoxCollider2D>()->setTrigger(true);
    const uint32_t layer2 = 1u << 2;

    // Distances are to the near face: Near 2 - 0.5 = 1.5, Mid 4 - 0.5 = 3.5, Zone 1 - 0.25 = 0.75.
    const struct {
        const char* name;
        uint32_t mask;
        QueryTriggers2D triggers;
        const char* hit; // null: nothing
        float distance;
    } cases[] = {{"everything", PhysicsWorld2D::kAllLayers, QueryTriggers2D::Ignore, "Near", 1.5f},
                 {"layer 2, solid only", layer2, QueryTriggers2D::Ignore, "Mid", 3.5f},
                 {"layer 2 with triggers", layer2, QueryTriggers2D::Include, "Zone", 0.75f},
                 {"world setting includes triggers", layer2, QueryTriggers2D::UseWorldSetting, "Zone", 0.75f},
                 {"an empty layer", 1u << 5, QueryTriggers2D::Include, nullptr, 0.f}};
    for (const auto& c : cases) {
        // The direction has length 2 but the distances are in world units, so raycast must
        // normalise it. With the origin at x = 0, the hit point's x equals the distance.
        auto hit = world.raycast({0.f, 0.f}, {2.f, 0.f}, PhysicsWorld2D::kInfinity, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider->object().name(), c.hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hit->point.x, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.x, -1.f, 1e-5f) << c.name;
    }
    // Short of Mid: nothing; the fraction is of the cast distance.
    EXPECT_FALSE(world.raycast({0.f, 0.f}, {1.f, 0.f}, 3.f, layer2, QueryTriggers2D::Ignore));
    auto farHit = world.raycast({0.f, 0.f}, {1.f, 0.f}, 11.f, layer2, QueryTriggers2D::Ignore);
    ASSERT_TRUE(farHit);
    EXPECT_NEAR(farHit->fraction, 3.5f / 11.f, 1e-5f);
    // Mid was spawned without a Rigidbody2D, so the hit has a collider but no body.
    EXPECT_FALSE(farHit->rigidbody);

    // Sorted by distance (0.75, 3.5, 5.5), not by creation, which was Mid, Far, Zone.
    auto all = world.raycastAll({0.f, 0.f}, {1.f, 0.f}, 20.f, layer2, QueryTriggers2D::Include);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->object().name(), "Zone");
    EXPECT_EQ(all[1].collider->object().name(), "Mid");
    EXPECT_EQ(all[2].collider->object().name(), "Far");
    EXPECT_EQ(all[2].rigidbody.get(), far.get<Rigidbody2D>());
}

TEST_F(Query2D, OverlapPointAndCircleRespectShapesMasksAndTriggers) {
    SceneObject& l = scene().spawn("L");
    l.add<PolygonCollider2D>().setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}); // concave
    SceneObject& ring = scene().spawn("Ring");
    ring.transform().setPosition({5.f, 0.f, 0.f});
    ring.add<CircleCollider2D>().setRadius(1.f);
    ring.get<CircleCollider2D>()->setTrigger(true);

    EXPECT_EQ(world.overlapPoint({0.5f, 1.5f}).get(), l.get<PolygonCollider2D>());
    EXPECT_EQ(world.overlapPoint({1.5f, 0.5f}).get(), l.get<PolygonCollider2D>());
    EXPECT_FALSE(world.overlapPoint({1.5f, 1.5f})); // the notch of the L
    // With default arguments a trigger counts as a hit; the next two lines exclude it by mode and
    // then by mask.
    EXPECT_TRUE(world.overlapPoint({5.5f, 0.f}));
    EXPECT_FALSE(world.overlapPoint({5.5f, 0.f}, PhysicsWorld2D::kAllLayers, QueryTriggers2D::Ignore));
    EXPECT_FALSE(world.overlapPoint({5.5f, 0.f}, 1u << 4));

    // Spans x 2.1 to 3.9, between the L's edge at 2 and the Ring's at 4.
    EXPECT_FALSE(world.overlapCircle({3.f, 0.f}, 0.9f));
    auto both = world.overlapCircleAll({3.f, 0.5f}, 1.5f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->object().name(), "L"); // creation order
    EXPECT_EQ(both[1]->object().name(), "Ring");
    EXPECT_FALSE(world.overlapCircle({3.f, 0.f}, -1.f));
}

TEST_F(Query2D, EdgeAndScaledPolygonCollidersAreSolid) {
    SceneObject& floor = scene().spawn("Floor");
    // A shallow V with its lowest point at (0, -1).
    floor.add<EdgeCollider2D>().setPoints({{-5, 0}, {0, -1}, {5, 0}});
    SceneObject& tri = scene().spawn("Tri");
    tri.transform().setPosition({0.f, 5.f, 0.f});
    tri.transform().setLocalScale({2.f, -1.f, 1.f}); // mirrored: the winding flips
    tri.add<PolygonCollider2D>().setPoints({{-1, 0}, {1, 0}, {0, 1}});
    // The scaled corners are (-2, 5), (2, 5) and (0, 4). At x = 1.8 the slanted edge is at y =
    // 4.9, so 4.95 is just inside; (0, 5.5) would be inside only if the mirroring were ignored.
    EXPECT_TRUE(world.overlapPoint({1.8f, 4.95f}));
    EXPECT_TRUE(world.overlapPoint({0.f, 4.2f}));
    EXPECT_FALSE(world.overlapPoint({0.f, 5.5f}));
    auto down = world.raycast({0.f, 3.f}, {0.f, -1.f});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, -1.f, 1e-4f);
    auto up = world.raycast({0.f, -3.f}, {0.f, 1.f});
    ASSERT_TRUE(up); // from below too
    EXPECT_NEAR(up->point.y, -1.f, 1e-4f);
    SceneObject& b = ball({4.f, 2.f}, 0.3f);
    step(150);
    EXPECT_GT(pos(b).y, -1.f);
    EXPECT_LT(pos(b).x, 4.f); // rolled down the slope toward the middle
}
