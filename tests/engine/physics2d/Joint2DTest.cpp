#include "tests/engine/physics2d/World2DFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

using namespace zen;
using zen::test::World2DFixture;

using Joint2DTest = World2DFixture;

TEST_F(Joint2DTest, HingeLimitsHoldAndTheMotorTurns) {
    // A bar hinged to the world at its left end, held out level: gravity swings it down.
    SceneObject& bar = box({1.f, 0.f}, {2.f, 0.2f}, "Bar");
    auto& hinge = bar.add<HingeJoint2D>();
    hinge.setAnchor({-1.f, 0.f});
    hinge.setUseLimits(true);
    hinge.setLimits({-30.f, 30.f});
    float lowest = 0.f;
    for (int i = 0; i < 150; ++i) {
        step();
        lowest = std::min(lowest, hinge.jointAngle());
    }
    EXPECT_TRUE(hinge.isActive());
    EXPECT_GT(lowest, -31.5f);
    EXPECT_NEAR(hinge.jointAngle(), -30.f, 1.f);
    EXPECT_NEAR(bar.transform().eulerAngles().z, 330.f, 1.f);
    // The pivot stays where it was.
    vec3 pivot = bar.transform().transformPoint({-1.f, 0.f, 0.f});
    EXPECT_NEAR(pivot.x, 0.f, 0.01f);
    EXPECT_NEAR(pivot.y, 0.f, 0.01f);

    hinge.setUseLimits(false);
    hinge.setUseMotor(true);
    hinge.setMotor({.motorSpeed = 90.f, .maxMotorTorque = 1000.f});
    step(50);
    EXPECT_NEAR(hinge.jointSpeed(), 90.f, 1.f);
    EXPECT_NEAR(hinge.jointAngle(), -30.f + 90.f * 1.f, 3.f);
}

TEST_F(Joint2DTest, DistanceSpringAndWheelJointsKeepTheirShape) {
    SceneObject& anchor = box({0.f, 5.f}, {0.2f, 0.2f}, "Anchor", true);
    anchor.get<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    SceneObject& rod = ball({2.f, 5.f}, 0.2f, "Rod");
    rod.add<DistanceJoint2D>().setConnectedBody(anchor.get<Rigidbody2D>());
    SceneObject& rope = ball({-2.f, 5.f}, 0.2f, "Rope");
    auto& ropeJoint = rope.add<DistanceJoint2D>();
    ropeJoint.setConnectedBody(anchor.get<Rigidbody2D>());
    ropeJoint.setMaxDistanceOnly(true);
    rope.get<Rigidbody2D>()->setVelocity({3.f, 0.f}); // slack at first
    SceneObject& bob = ball({0.f, 3.f}, 0.2f, "Bob");
    auto& spring = bob.add<SpringJoint2D>();
    spring.setConnectedAnchor({0.f, 5.f}); // a world point: no connected body
    spring.setFrequency(2.f);
    spring.setDampingRatio(0.5f);

    float ropeShortest = 2.f;
    for (int i = 0; i < 200; ++i) {
        step();
        ropeShortest = std::min(ropeShortest, glm::length(pos(rope) - vec2(0.f, 5.f)));
        ASSERT_NEAR(glm::length(pos(rod) - vec2(0.f, 5.f)), 2.f, 0.02f) << "step " << i;
        ASSERT_LE(glm::length(pos(rope) - vec2(0.f, 5.f)), 2.02f) << "step " << i;
    }
    EXPECT_LT(ropeShortest, 1.9f);
    EXPECT_NEAR(spring.distance(), 2.f, 1e-4f);
    // Settled where the spring balances gravity: k = m (2 pi f)^2, stretch = g / (2 pi f)^2.
    float stretch = 9.81f / std::pow(2.f * kPi * 2.f, 2.f);
    EXPECT_NEAR(pos(bob).y, 3.f - stretch, 0.02f);

    // A chassis on a wheel: the suspension sags under the load and the motor spins the wheel.
    ground();
    SceneObject& chassis = box({3.f, 1.5f}, {2.f, 0.3f}, "Chassis");
    chassis.get<Rigidbody2D>()->setMass(4.f); // heavy enough not to flip under the motors' reaction
    std::vector<WheelJoint2D*> axles;
    for (float x : {-0.8f, 0.8f}) {
        SceneObject& wheel = ball({3.f + x, 1.f}, 0.4f, "Wheel");
        auto& axle = chassis.add<WheelJoint2D>();
        axle.setConnectedBody(wheel.get<Rigidbody2D>());
        axle.setAnchor({x, -0.5f});
        axle.setUseMotor(true);
        axle.setMotor({.motorSpeed = -360.f, .maxMotorTorque = 3.f});
        axles.push_back(&axle);
    }
    step(100);
    for (WheelJoint2D* axle : axles) {
        EXPECT_TRUE(axle->isActive());
        EXPECT_GT(axle->jointTranslation(), 0.05f); // the wheel rides up toward the sagging chassis
        EXPECT_NEAR(axle->jointSpeed(), -360.f, 30.f);
    }
    EXPECT_GT(pos(chassis).x, 3.5f); // clockwise wheel rolls to the right
    EXPECT_NEAR(deltaAngle(0.f, chassis.transform().eulerAngles().z), 0.f, 5.f);
}

TEST_F(Joint2DTest, JointWaitsForItsBodiesAndGoesInertWhenTheConnectedOneIsDestroyed) {
    SceneObject& a = ball({0.f, 0.f}, 0.2f, "A");
    a.get<Rigidbody2D>()->setGravityScale(0.f);
    auto& joint = a.add<DistanceJoint2D>();
    SceneObject& b = scene().spawn("B");
    b.transform().setPosition({3.f, 0.f, 0.f});
    joint.setConnectedBody(Ref<Rigidbody2D>());
    EXPECT_TRUE(joint.isActive()); // to the world
    auto& rb = b.add<Rigidbody2D>();
    rb.setEnabled(false);
    joint.setConnectedBody(rb);
    EXPECT_FALSE(joint.isActive());
    rb.setEnabled(true);
    step();
    EXPECT_TRUE(joint.isActive());
    EXPECT_NEAR(joint.distance(), 3.f, 1e-4f);
    b.destroy();
    step(2);
    EXPECT_FALSE(joint.isActive());
}
