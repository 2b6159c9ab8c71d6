/*
 * Checks rigid bodies, materials and colliders by building small scenes, advancing them in fixed
 * steps of 0.02 seconds and comparing the result with hand-worked physics. Most checks allow a
 * small tolerance, while frozen axes, rejected settings and repeat runs must match exactly. Each
 * scenario builds its own scene, so bodies from one case cannot disturb the next.
 */
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zen;
using zen::test::PhysicsScene;

namespace {

// Returns the greatest height of the ball's centre once it has first moved upwards, or 0 if it
// never does. Maximum combining lets the ball's bounciness count even where the ground's is lower.
// The 150 steps cover 3 seconds.
float peakAfterFirstBounce(float bounciness) {
    PhysicsScene s;
    s.ground();
    PhysicMaterial m;
    m.bounciness = bounciness;
    m.bounceCombine = PhysicMaterialCombine::Maximum;
    SceneObject& b = s.ball("Ball", vec3(0, 3, 0), 0.5f, m);
    auto* rb = b.get<Rigidbody>();
    bool rising = false;
    float peak = 0.f;
    for (int i = 0; i < 150; ++i) {
        s.run(1);
        // Once set, the flag stays set. Without it the starting height of 3 would be taken as the
        // peak, and the small threshold keeps contact jitter from setting it off.
        if (rb->velocity().y > 0.05f)
            rising = true;
        if (rising)
            peak = std::max(peak, b.transform().position().y);
    }
    return peak;
}

} // namespace

TEST(Rigidbody, DroppedSphereComesToRestOnThePlaneAndSleeps) {
    PhysicsScene s;
    s.ground();
    SceneObject& b = s.ball("Ball", vec3(0.3f, 3.f, -0.2f), 0.5f);
    auto* rb = b.get<Rigidbody>();
    // A fall of 2.5 m takes about 0.7 seconds, so these 2 seconds leave time to settle. Sleep is
    // only checked after 4 more.
    s.run(100);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b.transform().position().x, 0.3f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    s.run(200);
    EXPECT_TRUE(rb->isSleeping());

    Inspector out;
    rb->inspect(out);
    std::vector<std::string> names;
    for (auto& [k, v] : out.fields())
        names.push_back(k);
    // The order matters as well as the names, because the next check picks `sleeping` out by its
    // index, 3.
    EXPECT_EQ(names,
              (std::vector<std::string>{"velocity", "angularVelocity", "isKinematic", "sleeping", "mass"}));
    EXPECT_EQ(std::get<bool>(out.fields()[3].second.v), true);
}

TEST(Rigidbody, BouncyBallReboundsHigherThanADullOne) {
    float dull = peakAfterFirstBounce(0.f);
    float bouncy = peakAfterFirstBounce(0.8f);
    // At rest the centre is one radius, 0.5, above the ground, so a ball that does not bounce
    // hardly rises past that.
    EXPECT_LT(dull, 0.6f);
    EXPECT_GT(bouncy, 1.2f); // 2.5 m of fall at 0.8 keeps about 1.6 m
    // The ball was dropped from 3, so a higher peak would mean that the bounce added energy.
    EXPECT_LT(bouncy, 3.0f);
}

TEST(PhysicMaterial, CombineModesTheStrongerModeWins) {
    using C = PhysicMaterialCombine;
    // The inputs are always 0.2 and 0.8, so the result shows which mode was used: 0.5 average, 0.2
    // minimum, 0.16 product, 0.8 maximum. The pairs show Minimum and Multiply beating Average, and
    // Maximum beating both Minimum and Multiply.
    const struct {
        C a, b;
        float expected;
    } cases[] = {{C::Average, C::Average, 0.5f},
                 {C::Minimum, C::Average, 0.2f},
                 {C::Average, C::Multiply, 0.16f},
                 {C::Maximum, C::Minimum, 0.8f},
                 {C::Multiply, C::Maximum, 0.8f}};
    for (const auto& c : cases)
        EXPECT_NEAR(combineMaterial(0.2f, c.a, 0.8f, c.b), c.expected, 1e-6f) << int(c.a) << "/" << int(c.b);
}

TEST(Rigidbody, ForceModesGiveTheExpectedVelocityChange) {
    // Force and Impulse divide by the mass while the other two ignore it, and Force and
    // Acceleration are spread over the step. The expected changes are 0.1, 0.2, 5 and 10.
    const struct {
        ForceMode mode;
        float expected; // after one 0.02 s step, mass 2, push of 10
    } cases[] = {{ForceMode::Force, 10.f / 2.f * 0.02f},
                 {ForceMode::Acceleration, 10.f * 0.02f},
                 {ForceMode::Impulse, 10.f / 2.f},
                 {ForceMode::VelocityChange, 10.f}};
    for (const auto& c : cases) {
        PhysicsScene s;
        SceneObject& b = s.ball("Ball", vec3(0.f));
        auto* rb = b.get<Rigidbody>();
        rb->setMass(2.f);
        rb->setUseGravity(false);
        rb->setAngularDrag(0.f);
        s.run(1);
        rb->addForce(vec3(10.f, 0, 0), c.mode);
        s.run(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        s.run(1); // a force lasts one step; the others are one-off too
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
    }
}

TEST(Rigidbody, TorqueAtAPointAndExplosionsPushTheRightWay) {
    PhysicsScene s;
    SceneObject& b = s.box("Box", vec3(0.f), vec3(1.f), true);
    auto* rb = b.get<Rigidbody>();
    rb->setUseGravity(false);
    s.run(1);
    rb->addForceAtPosition(vec3(0, 0, 1), vec3(1, 0, 0), ForceMode::Impulse); // off-centre: spins about -y
    // No step runs between the push and this check, so an impulse has to change the velocity at
    // once.
    EXPECT_NEAR(rb->velocity().z, 1.f, 1e-4f);
    // The turning push is the arm (1, 0, 0) crossed with the force (0, 0, 1), which is (0, -1, 0).
    EXPECT_LT(rb->angularVelocity().y, -0.1f);

    SceneObject& far = s.ball("Far", vec3(10, 0, 0));
    SceneObject& near = s.ball("Near", vec3(2, 0, 0));
    for (auto* o : {&far, &near})
        o->get<Rigidbody>()->setUseGravity(false);
    s.run(1);
    for (auto* o : {&far, &near})
        o->get<Rigidbody>()->addExplosionForce(10.f, vec3(0, 0, 0), 5.f, 0.f, ForceMode::Impulse);
    // At distance 10 this ball lies outside the radius of 5, so its velocity must be exactly zero
    // rather than merely small.
    EXPECT_EQ(far.get<Rigidbody>()->velocity(), vec3(0.f));
    // The push fades linearly with distance: at 2 of 5 it keeps 0.6 of 10, which gives 6 for a
    // mass of 1.
    EXPECT_NEAR(near.get<Rigidbody>()->velocity().x, 10.f * (1.f - 2.f / 5.f), 1e-3f);
}

TEST(Rigidbody, ConstraintsFreezeTheNamedAxes) {
    const struct {
        uint32_t freeze;
        glm::bvec3 posFrozen, rotFrozen;
    } cases[] = {
        {FreezePositionX, {true, false, false}, {false, false, false}},
        {FreezePositionY | FreezePositionZ, {false, true, true}, {false, false, false}},
        {FreezeRotationX | FreezeRotationZ, {false, false, false}, {true, false, true}},
        {FreezeAll, {true, true, true}, {true, true, true}},
    };
    for (const auto& c : cases) {
        PhysicsScene s;
        SceneObject& b = s.box("Box", vec3(0.f), vec3(1.f), true);
        auto* rb = b.get<Rigidbody>();
        rb->setUseGravity(false);
        rb->setConstraints(c.freeze);
        s.run(1);
        rb->addForce(vec3(1, 2, 3), ForceMode::VelocityChange);
        rb->addTorque(vec3(3, 2, 1), ForceMode::VelocityChange);
        // Ten steps are 0.2 seconds, so even the slowest free axis, x at 1 m/s, moves about 0.2
        // and passes the 0.1 threshold.
        s.run(10);
        vec3 p = b.transform().position();
        vec3 w = rb->angularVelocity();
        for (int i = 0; i < 3; ++i) {
            if (c.posFrozen[i])
                EXPECT_EQ(p[i], 0.f) << "freeze " << c.freeze << " axis " << i;
            else
                EXPECT_GT(std::fabs(p[i]), 0.1f) << "freeze " << c.freeze << " axis " << i;
            if (c.rotFrozen[i])
                EXPECT_EQ(w[i], 0.f) << "freeze " << c.freeze << " axis " << i;
            else
                EXPECT_GT(std::fabs(w[i]), 0.1f) << "freeze " << c.freeze << " axis " << i;
        }
    }
}

TEST(Rigidbody, DisableRemovesTheBodyAndEnableRestoresItWithItsVelocity) {
    PhysicsScene s;
    SceneObject& b = s.ball("Ball", vec3(0, 10, 0));
    auto* rb = b.get<Rigidbody>();
    rb->setUseGravity(false);
    s.run(1);
    rb->setVelocity(vec3(1, 0, 0));
    s.run(5);
    int before = s.world.objectCount();
    vec3 where = b.transform().position();
    b.setActive(false);
    // No step has run since setActive, so the body must leave the world immediately and not at the
    // next step.
    EXPECT_EQ(s.world.objectCount(), before - 1);
    s.run(10);
    EXPECT_EQ(b.transform().position(), where);
    RaycastHit hit;
    // The ray runs straight up through the place where the ball was drawn, so a hit would mean
    // that its shape had stayed behind.
    EXPECT_FALSE(s.world.raycast(vec3(where.x, 0, 0), vec3(0, 1, 0), hit));
    b.setActive(true);
    s.run(10);
    EXPECT_EQ(s.world.objectCount(), before);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
    // Ten steps at the restored 1 m/s add 0.2 to the position held while the ball was disabled.
    EXPECT_NEAR(b.transform().position().x, where.x + 0.2f, 1e-3f);
}

TEST(Rigidbody, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
    PhysicsScene s;
    SceneObject& pusher = s.box("Pusher", vec3(-2, 0.5f, 0), vec3(1.f), true);
    auto* k = pusher.get<Rigidbody>();
    k->setIsKinematic(true);
    s.ground();
    SceneObject& crate = s.box("Crate", vec3(0, 0.5f, 0), vec3(1.f), true);
    s.run(5);
    for (int i = 1; i <= 50; ++i) {
        // Each call sets a target for the following step. Moving 0.05 per step is a speed of 2.5
        // m/s, and the fiftieth target is -2 + 2.5 = 0.5.
        k->movePosition(vec3(-2.f + 0.05f * float(i), 0.5f, 0));
        s.run(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 0.9f); // shoved ahead of the pusher
}

TEST(Rigidbody, ChildCollidersFormOneCompoundAndScaleApplies) {
    PhysicsScene s;
    s.ground();
    SceneObject& body = s.spawn("Dumbbell", vec3(0, 3, 0));
    for (float x : {-1.f, 1.f}) {
        SceneObject& end = body.spawnChild(x < 0 ? "L" : "R");
        end.transform().setLocalPosition(vec3(x, 0, 0));
        end.add<SphereCollider>().setRadius(0.25f);
        end.transform().setLocalScale(vec3(2.f)); // radius 0.5
    }
    // The body is added after its child colliders and must still gather both of them into one
    // shape.
    auto& rb = body.add<Rigidbody>();
    s.run(150);
    // The end spheres are centred at the body's own height, so it rests at their scaled radius of
    // 0.5.
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
    // The two ends mirror each other at -1 and 1, so their offsets cancel out.
    EXPECT_NEAR(rb.centerOfMass().x, 0.f, 1e-5f);
    EXPECT_EQ(s.world.objectCount(), 2); // one body, the ground
}

TEST(Rigidbody, InterpolatedBodyIsDrawnBetweenSteps) {
    PhysicsScene s;
    SceneObject& b = s.ball("Ball", vec3(0.f));
    auto* rb = b.get<Rigidbody>();
    rb->setUseGravity(false);
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    s.run(1);
    rb->setVelocity(vec3(1, 0, 0));
    s.run(3); // three steps at 1 m/s
    EXPECT_NEAR(rb->position().x, 0.06f, 1e-4f);
    s.engine.frame(0.01); // half way to the next step: drawn half a step behind the simulation
    EXPECT_NEAR(rb->position().x, 0.06f, 1e-4f);
    // The simulation holds 0.04 and 0.06 as its last two positions, and half way between them is
    // 0.05.
    EXPECT_NEAR(b.transform().position().x, 0.05f, 1e-3f);
    s.engine.frame(0.01);
    // The second 0.01 completes a step and the simulation moves on to 0.08. Drawing starts again
    // from the step before, at 0.06.
    EXPECT_NEAR(rb->position().x, 0.08f, 1e-4f);
    EXPECT_NEAR(b.transform().position().x, 0.06f, 1e-3f);
}

TEST(PhysicsWorld, SameSeedSameInputSameResult) {
    // Each call builds a new scene and a new random stream from the same seed, so nothing carries
    // over from the first run to the second.
    auto simulate = [] {
        PhysicsScene s;
        s.ground();
        RandomStream rng(42);
        std::vector<SceneObject*> boxes;
        for (int i = 0; i < 12; ++i)
            boxes.push_back(&s.box(std::string("B").append(std::to_string(i)),
                                   vec3(rng.range(-1.f, 1.f), 1.f + float(i) * 1.1f, rng.range(-1.f, 1.f)),
                                   vec3(1.f), true));
        s.run(120);
        std::vector<float> out;
        for (auto* b : boxes)
            for (float v :
                 {b->transform().position().x, b->transform().position().y, b->transform().rotation().w})
                out.push_back(v);
        return out;
    };
    // The floats are compared without tolerance: the two runs must agree bit for bit in value, not
    // just look alike.
    EXPECT_EQ(simulate(), simulate());
}

TEST(PhysicsWorld, BadSettingsAreRejectedAndDefaultsKept) {
    PhysicsScene s;
    SceneObject& b = s.ball("Ball", vec3(0.f));
    auto* rb = b.get<Rigidbody>();
    rb->setMass(-1.f);
    // A rejected value leaves the old one in place. For a new body that is the default mass of 1.
    EXPECT_EQ(rb->mass(), 1.f);
    rb->setVelocity(vec3(NAN, 0, 0));
    // One NaN would spread to the position and on to whatever the body touches, so it is stopped
    // at the setter.
    EXPECT_EQ(rb->velocity(), vec3(0.f));
    auto* sphere = b.get<SphereCollider>();
    sphere->setRadius(0.f);
    EXPECT_EQ(sphere->radius(), 0.5f);
    // Layer 40 is a bad index: the call is ignored, and asking about that layer answers false. The
    // ordinary pair 3 and 4 still collides by default.
    s.world.ignoreLayerCollision(40, 1);
    EXPECT_FALSE(s.world.layersCollide(40, 1));
    EXPECT_TRUE(s.world.layersCollide(3, 4));
    EXPECT_EQ(s.world.gravity(), vec3(0, -9.81f, 0));
}

TEST(Colliders, EachShapeRestsAtItsTrueHeightOnABoxAndOnATriangleMesh) {
    // The eight corners of a cube with sides of 1, centred on the origin, so the hull should rest
    // at 0.5.
    std::vector<vec3> cube;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                cube.push_back({x, y, z});
    // `restY` is the height of the object's origin, not of the shape's lowest point. A sphere of
    // radius 0.5 centred 0.25 above the origin therefore rests with the origin at 0.25, and the
    // default box scaled by 2 rests at 1.
    const struct {
        const char* name;
        std::function<void(SceneObject&)> shape;
        float restY;
    } cases[] = {
        {"sphere", [](SceneObject& o) { o.add<SphereCollider>().setRadius(0.4f); }, 0.4f},
        {"box scaled by 2",
         [](SceneObject& o) {
             o.add<BoxCollider>();
             o.transform().setLocalScale(vec3(2.f));
         },
         1.f},
        {"standing capsule", [](SceneObject& o) { o.add<CapsuleCollider>().setRadius(0.3f); }, 1.f},
        {"lying capsule",
         [](SceneObject& o) {
             auto& c = o.add<CapsuleCollider>();
             c.setRadius(0.3f);
             c.setDirection(0);
         },
         0.3f},
        {"convex hull", [&](SceneObject& o) { o.add<MeshCollider>().setPoints(cube); }, 0.5f},
        {"offset centre", [](SceneObject& o) { o.add<SphereCollider>().setCenter(vec3(0, 0.25f, 0)); },
         0.25f},
    };
    for (bool meshGround : {false, true}) {
        for (const auto& c : cases) {
            PhysicsScene s;
            if (meshGround) {
                auto& m = s.spawn("Floor").add<MeshCollider>();
                // Two triangles make a 20 by 20 floor. Their corner order makes both normals point
                // up, towards the falling shape.
                m.setTriangles({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
            } else {
                s.ground();
            }
            SceneObject& o = s.spawn(c.name, vec3(0, 3, 0));
            // The shape goes on before the Rigidbody, so the body is created with its collider
            // already there.
            c.shape(o);
            o.add<Rigidbody>();
            s.run(150);
            EXPECT_NEAR(o.transform().position().y, c.restY, 0.02f)
                << c.name << (meshGround ? " on mesh" : "");
        }
    }
}

TEST(Colliders, BadMeshInputIsRejectedWithTheOldShapeKept) {
    PhysicsScene s;
    auto& m = s.spawn("M").add<MeshCollider>();
    // The one valid call. The two bad ones after it must leave this triangle as it is.
    m.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    m.setTriangles({{0, 0, 0}}, {0, 1, 2});         // index out of range
    m.setTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1}); // not whole triangles
    // Three vertices are left only if neither bad call replaced the list, since they passed one
    // and two.
    EXPECT_EQ(m.vertices().size(), 3u);
    EXPECT_FALSE(m.convex());
    RaycastHit hit;
    // The vertex list alone could be right while the collision shape was lost, so a ray checks the
    // shape too. It drops from height 1 at (0.2, 0.2), which is inside the triangle, and so
    // travels a distance of 1.
    EXPECT_TRUE(s.world.raycast(vec3(0.2f, 1, 0.2f), vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 1.f, 1e-4f);
}
