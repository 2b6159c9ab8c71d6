/*
 * Steps bodies through the engine's frame loop and compares their motion with hand-worked
 * mechanics: resting height, bounce, impulse, drag and gravity. Other tests cover moves made
 * through the transform, the inspector dump, rejected values and repeatability. Tolerances are
 * loose where contacts or integration blur the result, and equality is exact where a value must
 * not change. The repeatability test builds its own engines, so neither run inherits the other's
 * world.
 */
#include "engine/core/Log.h"
#include "tests/engine/physics2d/World2DFixture.h"

#include <cmath>

using namespace zen;
using zen::test::World2DFixture;

using Body2D = World2DFixture;

TEST_F(Body2D, DroppedShapesComeToRestOnTheGroundAtTheirHeight) {
    // Box2D keeps shapes a hair apart (polygon skin minus allowed penetration): 5 mm.
    const struct {
        const char* name;
        // For a box, radius holds the full side. restY is the scaled radius, 0.25 * 2 = 0.5, or
        // half the scaled side, 1 * 0.5 / 2 = 0.25.
        float radius, scale;
        bool circle;
        float restY;
    } cases[] = {{"circle r 0.5", 0.5f, 1.f, true, 0.5f},
                 {"circle r 0.25 scaled 2", 0.25f, 2.f, true, 0.5f},
                 {"box 1 scaled 0.5", 1.f, 0.5f, false, 0.25f}};
    float x = -6.f;
    std::vector<SceneObject*> shapes;
    ground();
    for (const auto& c : cases) {
        SceneObject& o =
            c.circle ? ball({x, 3.f}, c.radius, c.name) : box({x, 3.f}, {c.radius, c.radius}, c.name);
        // The collider already exists here, so it has to pick up a scale that changes after it was
        // added.
        o.transform().setLocalScale(vec3(c.scale));
        shapes.push_back(&o);
        x += 4.f;
    }
    // 4 s: the fall takes about 0.7 s and the rest is for settling and falling asleep.
    step(200);
    for (size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_NEAR(pos(*shapes[i]).y, cases[i].restY, 0.015f) << cases[i].name;
        EXPECT_NEAR(pos(*shapes[i]).x, -6.f + 4.f * float(i), 1e-3f) << cases[i].name;
        EXPECT_TRUE(shapes[i]->get<Rigidbody2D>()->isSleeping()) << cases[i].name;
    }
}

TEST_F(Body2D, BouncyBallReboundsAndDullBallStays) {
    ground();
    SceneObject& bouncy = ball({-2.f, 4.f}, 0.5f, "Bouncy");
    SceneObject& dull = ball({2.f, 4.f}, 0.5f, "Dull");
    bouncy.get<CircleCollider2D>()->setMaterial({.friction = 0.4f, .bounciness = 0.8f});
    dull.get<CircleCollider2D>()->setMaterial({.friction = 0.4f, .bounciness = 0.f});
    // Fall 3.5 m: about 0.85 s. Then watch the next second for the highest point.
    step(50);
    float bouncyPeak = 0.f, dullPeak = 0.f;
    // Impact is at about 8.3 m/s, so the ball leaves at about 6.6 m/s and peaks 0.68 s later, near
    // 1.5 s. The loop watches from 1.0 s to 2.2 s, which covers that.
    for (int i = 0; i < 60; ++i) {
        step();
        bouncyPeak = std::max(bouncyPeak, pos(bouncy).y);
        dullPeak = std::max(dullPeak, pos(dull).y);
    }
    // 0.8 restitution returns 0.64 of the drop height: about 2.2 m above the ground contact.
    EXPECT_GT(bouncyPeak, 2.f);
    // Below the starting height of 4, so the bounce must have lost energy.
    EXPECT_LT(bouncyPeak, 3.6f);
    EXPECT_LT(dullPeak, 0.55f);
}

TEST_F(Body2D, FreezeRotationKeepsTheAngleUnderAnOffCentreImpulse) {
    SceneObject& free = box({-3.f, 0.f}, {1.f, 1.f}, "Free");
    SceneObject& frozen = box({3.f, 0.f}, {1.f, 1.f}, "Frozen");
    for (SceneObject* o : {&free, &frozen}) {
        o->get<Rigidbody2D>()->setGravityScale(0.f);
        // The push acts 0.5 m right of the centre, giving 5 * 0.5 = 2.5 N m s of spin. A 1 kg unit
        // box has inertia 1/6, so that is about 15 rad/s, or 860 degrees per second, before any
        // angular drag.
        o->get<Rigidbody2D>()->addForceAtPosition({0.f, 5.f}, pos(*o) + vec2(0.5f, 0.f),
                                                  ForceMode2D::Impulse);
    }
    // Freezing comes after the off-centre impulse, so it must cancel spin already given as well as
    // ignore the torque that follows.
    frozen.get<Rigidbody2D>()->setFreezeRotation(true);
    frozen.get<Rigidbody2D>()->addTorque(3.f, ForceMode2D::Impulse);
    step(25);
    EXPECT_GT(std::abs(free.get<Rigidbody2D>()->angularVelocity()), 100.f);
    EXPECT_NE(free.transform().eulerAngles().z, 0.f);
    EXPECT_EQ(frozen.get<Rigidbody2D>()->angularVelocity(), 0.f);
    EXPECT_EQ(frozen.transform().eulerAngles().z, 0.f);
    EXPECT_NEAR(pos(frozen).y, 2.5f, 0.01f); // 5 N s on 1 kg for 0.5 s
}

TEST_F(Body2D, ForcesMassDragAndKinematicMoves) {
    SceneObject& heavy = box({0.f, 0.f}, {1.f, 1.f}, "Heavy");
    Rigidbody2D& rb = *heavy.get<Rigidbody2D>();
    rb.setGravityScale(0.f);
    rb.setMass(4.f);
    EXPECT_FLOAT_EQ(rb.mass(), 4.f);
    rb.addForce({8.f, 0.f}); // 2 m/s² for one step of 0.02 s
    step();
    EXPECT_NEAR(rb.velocity().x, 0.04f, 1e-5f);

    SceneObject& mover = box({0.f, 5.f}, {1.f, 1.f}, "Mover");
    Rigidbody2D& k = *mover.get<Rigidbody2D>();
    k.setBodyType(RigidbodyType2D::Kinematic);
    // Both targets have to be reached together in the single step below.
    k.movePosition({1.f, 5.f});
    k.moveRotation(45.f);
    step();
    EXPECT_NEAR(pos(mover).x, 1.f, 1e-4f);
    EXPECT_NEAR(mover.transform().eulerAngles().z, 45.f, 1e-3f);
    EXPECT_EQ(k.velocity(), vec2(0.f)); // the move's velocity is not left behind

    // One second at drag 5 shrinks the speed by roughly e^-5, from 0.04 m/s to about 0.0003, well
    // under the limit.
    rb.setLinearDrag(5.f);
    step(50);
    EXPECT_LT(rb.velocity().x, 0.01f);
}

TEST_F(Body2D, TeleportingTheTransformMovesTheBodyAndStaticColliders) {
    SceneObject& wall = box({5.f, 0.f}, {1.f, 4.f}, "Wall", false);
    SceneObject& b = ball({0.f, 0.f});
    b.get<Rigidbody2D>()->setGravityScale(0.f);
    step();
    wall.transform().setPosition({-5.f, 0.f, 0.f});
    b.transform().setPosition({2.f, 7.f, 3.f});
    // Asked before the next step, so the query itself must see the wall's new place. The wall now
    // covers y from -2 to 2, which puts 1.9 just inside.
    EXPECT_TRUE(world.overlapPoint({-5.f, 1.9f}));
    EXPECT_FALSE(world.overlapPoint({5.f, 0.f}));
    step();
    // Exact, because with no gravity or velocity the step must neither drift nor write back the
    // body's old pose.
    EXPECT_EQ(b.transform().position(), vec3(2.f, 7.f, 3.f)); // z is left alone
}

TEST_F(Body2D, StateDumpShowsVelocityAngularVelocityAndType) {
    SceneObject& b = ball({0.f, 0.f});
    Rigidbody2D& rb = *b.get<Rigidbody2D>();
    rb.setVelocity({1.f, 2.f});
    rb.setAngularVelocity(90.f);
    // Set after the velocities, which must survive the change of type.
    rb.setBodyType(RigidbodyType2D::Kinematic);
    Inspector out;
    rb.inspect(out);
    ASSERT_EQ(out.fields().size(), 3u);
    EXPECT_EQ(out.fields()[0].first, "velocity");
    auto v = std::get<std::shared_ptr<InspectArray>>(out.fields()[0].second.v);
    EXPECT_DOUBLE_EQ(std::get<double>((*v)[1].v), 2.0);
    EXPECT_EQ(out.fields()[1].first, "angularVelocity");
    EXPECT_NEAR(std::get<double>(out.fields()[1].second.v), 90.0, 1e-4);
    EXPECT_EQ(std::get<std::string>(out.fields()[2].second.v), "Kinematic");
}

TEST_F(Body2D, BadValuesAreRejectedWithALogLineAndTheOldValueKept) {
    std::vector<std::string> lines;
    // The listener captures a local by reference, so it has to be removed before the test returns.
    int id = Log::addListener([&](const LogLine& l) { lines.push_back(l.text); });
    SceneObject& b = ball({0.f, 0.f});
    b.get<Rigidbody2D>()->setMass(-1.f);
    b.get<CircleCollider2D>()->setRadius(0.f);
    // Layer masks are 32 bits wide, so layers run from 0 to 31 and 40 is out of range.
    world.ignoreLayerCollision(3, 40);
    Log::removeListener(id);
    EXPECT_FLOAT_EQ(b.get<Rigidbody2D>()->mass(), 1.f);
    EXPECT_FLOAT_EQ(b.get<CircleCollider2D>()->radius(), 0.5f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Ball: Rigidbody2D mass -1 rejected"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("radius 0 rejected"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("layer 40 out of range"), std::string::npos) << lines[2];
}

TEST(Body2DRun, SameInputGivesTheSameRun) {
    auto run = [](std::vector<float>& out) {
        Engine e;
        e.addSystem(std::make_unique<PhysicsWorld2D>());
        SceneObject& g = e.activeScene().spawn("G");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.add<BoxCollider2D>().setSize({10.f, 1.f});
        std::vector<SceneObject*> bodies;
        for (int i = 0; i < 30; ++i) {
            SceneObject& o = e.activeScene().spawn("B");
            // Column i % 5 and row i / 5 by integer division, with each row shifted 0.1 so that
            // the pile is uneven. For i = 7: column 2, row 1, x = 1.8 - 2 + 0.1 = -0.1, y = 2.
            o.transform().setPosition(
                {float(i % 5) * 0.9f - 2.f + 0.1f * float(i / 5), 1.f + float(i / 5), 0.f});
            o.add<Rigidbody2D>();
            if (i % 2)
                o.add<CircleCollider2D>().setRadius(0.4f);
            else
                o.add<BoxCollider2D>().setSize({0.7f, 0.7f});
            bodies.push_back(&o);
        }
        for (int f = 0; f < 150; ++f)
            e.frame(0.02);
        for (SceneObject* o : bodies) {
            out.push_back(o->transform().position().x);
            out.push_back(o->transform().position().y);
            out.push_back(o->transform().eulerAngles().z);
        }
    };
    std::vector<float> a, b;
    run(a);
    run(b);
    // Compared bit for bit without a tolerance: 30 bodies with x, y and angle make 90 floats per
    // run.
    EXPECT_EQ(a, b);
}

TEST_F(Body2D, GravityIsAWorldSettingAndChangingItWakesSleepers) {
    EXPECT_EQ(world.gravity(), vec2(0.f, -9.81f));
    ground();
    SceneObject& b = ball({0.f, 0.5f});
    step(100);
    ASSERT_TRUE(b.get<Rigidbody2D>()->isSleeping());
    // A sleeping body is not integrated, so unless the change wakes it the ball would stay at 0.5.
    world.setGravity({0.f, 9.81f});
    step(25); // 0.5 s up: 1.2 m
    EXPECT_NEAR(pos(b).y, 0.5f + 0.5f * 9.81f * 0.25f, 0.1f);
}
