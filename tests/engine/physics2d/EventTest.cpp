/*
 * Drops circles onto a ground box or through trigger zones and checks the contact events that both
 * sides receive. ContactLog components in a test append text lines to one shared vector, so the
 * tests can check how often an event came and, by comparing the whole vector, in what order. Where
 * numbers matter, the collision records kept in enters are read instead. Layer rules and bodies
 * with colliders on their children are checked through the same log together with the final
 * resting positions.
 */
#include "tests/engine/physics2d/World2DFixture.h"

#include <algorithm>

using namespace zen;
using zen::test::ContactLog;
using zen::test::World2DFixture;

using Events2D = World2DFixture;

namespace {
// Matches whole lines of the form "label.event:Other", where the label is the one given to the
// ContactLog and Other is the name of the object it met.
long count(const std::vector<std::string>& log, const std::string& line) {
    return std::count(log.begin(), log.end(), line);
}
} // namespace

TEST_F(Events2D, LandingReportsEnterToBothSidesWithPointsNormalsSpeedAndImpulse) {
    std::vector<std::string> log;
    SceneObject& g = ground();
    auto& groundLog = g.add<ContactLog>(log, "ground");
    SceneObject& b = ball({0.f, 2.f});
    auto& ballLog = b.add<ContactLog>(log, "ball");
    step(100);
    EXPECT_EQ(count(log, "ball.enter:Ground"), 1);
    EXPECT_EQ(count(log, "ground.enter:Ball"), 1);
    EXPECT_EQ(count(log, "ball.exit:Ground"), 0);
    ASSERT_EQ(ballLog.enters.size(), 1u);
    // Taken after the stepping is done, because a further enter could grow the vector and leave
    // this reference dangling.
    const Collision2D& c = ballLog.enters[0];
    EXPECT_EQ(c.collider.get(), g.get<BoxCollider2D>());
    EXPECT_FALSE(c.body); // the ground is static
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.x, 0.f, 1e-5f);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-5f); // from the ground toward the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.02f);
    EXPECT_GT(c.contacts[0].normalImpulse, 0.f);
    // A 1.5 m fall lands at about 5.4 m/s; the other (ground) moves up relative to the ball.
    EXPECT_NEAR(c.relativeVelocity.y, 5.4f, 0.3f);
    // The same contact from the other side: the normal and the relative velocity are negated, and
    // body is set because the ball has one.
    const Collision2D& seenByGround = groundLog.enters.at(0);
    EXPECT_EQ(seenByGround.body.get(), b.get<Rigidbody2D>());
    EXPECT_NEAR(seenByGround.contacts.at(0).normal.y, -1.f, 1e-5f);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);
}

TEST_F(Events2D, StayWhileTouchingAndAwakeThenExitWhenLifted) {
    std::vector<std::string> log;
    ground();
    // Starts 1 cm above its resting height of 0.5, so it touches down within the first few steps
    // and leaves time for stays.
    SceneObject& b = ball({0.f, 0.51f});
    b.add<ContactLog>(log, "ball").logStays = true;
    step(8);
    EXPECT_EQ(count(log, "ball.enter:Ground"), 1);
    EXPECT_GE(count(log, "ball.stay:Ground"), 3);
    b.get<Rigidbody2D>()->setVelocity({0.f, 8.f});
    step(5);
    EXPECT_EQ(count(log, "ball.exit:Ground"), 1);
    // Taken after the exit as a baseline; three more steps in the air must not add to it.
    long stays = count(log, "ball.stay:Ground");
    step(3);
    EXPECT_EQ(count(log, "ball.stay:Ground"), stays);
}

TEST_F(Events2D, TriggerReportsEnterOnceAndExitOnceToBothSides) {
    std::vector<std::string> log;
    SceneObject& zone = box({0.f, 0.f}, {4.f, 1.f}, "Zone", false);
    zone.get<BoxCollider2D>()->setTrigger(true);
    zone.add<ContactLog>(log, "zone");
    SceneObject& b = ball({0.f, 3.f}, 0.25f);
    b.add<ContactLog>(log, "ball");
    step(60); // falls straight through: a trigger does not stop it
    EXPECT_LT(pos(b).y, -3.f);
    // The whole log is compared, so order counts: at both enter and exit the zone is told before
    // the ball. Stays do not appear because logStays was not switched on.
    const std::vector<std::string> expected{"zone.trigger-enter:Ball", "ball.trigger-enter:Zone",
                                            "zone.trigger-exit:Ball", "ball.trigger-exit:Zone"};
    EXPECT_EQ(log, expected);
}

TEST_F(Events2D, IgnoredLayerPairsNeitherCollideNorTrigger) {
    std::vector<std::string> log;
    SceneObject& g = ground();
    g.setLayer(8);
    // Stands below Ghost2, so that ball has to pass through a trigger as well as the ground, while
    // Ghost meets just the ground.
    SceneObject& zone = box({3.f, 0.5f}, {1.f, 1.f}, "Zone", false);
    zone.get<BoxCollider2D>()->setTrigger(true);
    zone.setLayer(8);
    SceneObject& a = ball({0.f, 2.f}, 0.4f, "Ghost");
    a.setLayer(9);
    a.add<ContactLog>(log, "ghost");
    SceneObject& z = ball({3.f, 2.f}, 0.4f, "Ghost2");
    z.setLayer(9);
    z.add<ContactLog>(log, "ghost2");
    world.ignoreLayerCollision(8, 9);
    EXPECT_TRUE(world.layerCollisionIgnored(9, 8));
    // All layers are set except bit 8, the one ignored.
    EXPECT_EQ(world.layerCollisionMask(9), ~(1u << 8));
    step(60);
    EXPECT_LT(pos(a).y, -2.f);
    // The message is evaluated just when the check fails, and then the log has a first line, so
    // front() is never called on an empty vector.
    EXPECT_TRUE(log.empty()) << log.front();

    // Changing an object's layer takes effect at the next step.
    SceneObject& lander = ball({-3.f, 2.f}, 0.4f, "Lander");
    lander.setLayer(9);
    step(10);
    // Layer 0 still collides with the ground's layer 8. The ball is also put back at its start
    // height and stopped, so the landing is a fresh drop that does not depend on how far it fell
    // as layer 9.
    lander.setLayer(0);
    lander.transform().setPosition({-3.f, 2.f, 0.f});
    lander.get<Rigidbody2D>()->setVelocity({0.f, 0.f});
    step(100);
    EXPECT_NEAR(pos(lander).y, 0.4f, 0.02f);
}

TEST_F(Events2D, CompoundChildCollidersReportToTheBodyObjectOnce) {
    std::vector<std::string> log;
    ground();
    SceneObject& body = scene().spawn("Dumbbell");
    body.transform().setPosition({0.f, 2.f, 0.f});
    body.add<Rigidbody2D>();
    body.add<ContactLog>(log, "body");
    for (float x : {-1.f, 1.f}) {
        SceneObject& end = body.spawnChild(x < 0 ? "Left" : "Right");
        // Local offsets place the ends 1 m to either side of the body, which has no collider of
        // its own.
        end.transform().setLocalPosition({x, 0.f, 0.f});
        end.add<CircleCollider2D>().setRadius(0.3f);
    }
    step(100);
    // Both ends land: one enter per child collider, delivered to the body's object.
    EXPECT_EQ(count(log, "body.enter:Ground"), 2);
    // Resting height is the radius of the end circles. With both ends down the body lies level,
    // which the angle check, in degrees, confirms.
    EXPECT_NEAR(pos(body).y, 0.3f, 0.02f);
    EXPECT_NEAR(body.transform().eulerAngles().z, 0.f, 0.5f);
}
