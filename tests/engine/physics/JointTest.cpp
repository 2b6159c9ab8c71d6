/*
 * Hangs boxes and balls on joints in a PhysicsScene, steps the engine and compares the resulting
 * angles, positions and constraint counts with hand-worked values. Joint fields are filled in
 * before the first step. The hinge tests that swing share one plank, whose start pose counts as
 * angle 0, and a joint altered after it has run is told so through changed(). Angles and motor
 * speeds are in degrees, while the rigidbody's angular velocity is in radians.
 */
#include "engine/physics/Joint.h"

#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zen;
using zen::test::PhysicsScene;

namespace {
// A 2 m plank hinged to the world at its left end, about z.
HingeJoint& plank(PhysicsScene& s, SceneObject*& out) {
    // The box is centred at x = 1 and is 2 m long, so it spans x = 0 to 2. The local anchor (-1,
    // 0, 0) therefore lands on the world point (0, 5, 0), which the tests use as the pivot. The
    // object goes back through out because the caller needs both it and the joint.
    out = &s.box("Plank", vec3(1, 5, 0), vec3(2.f, 0.2f, 0.2f), true);
    auto& h = out->add<HingeJoint>();
    h.anchor = vec3(-1, 0, 0);
    h.axis = vec3(0, 0, 1);
    return h;
}
} // namespace

TEST(HingeJoint, LimitsHoldAgainstGravity) {
    PhysicsScene s;
    SceneObject* p = nullptr;
    HingeJoint& h = plank(s, p);
    h.useLimits = true;
    h.limits = {-30.f, 20.f};
    float lowest = 0.f, highest = 0.f;
    // Stepping one frame at a time lets the extremes be sampled after each step, so an overshoot
    // that later settles is still caught. 150 steps of 0.02 s make 3 s.
    for (int i = 0; i < 150; ++i) {
        s.run(1);
        lowest = std::min(lowest, h.angle());
        highest = std::max(highest, h.angle());
    }
    // Gravity swings the free end down, which turns it negatively about +z.
    EXPECT_NEAR(h.angle(), -30.f, 1.5f);
    EXPECT_GT(lowest, -32.f);
    // The plank starts at 0 and should only sink, so a higher reading would mean a kick upward at
    // the start or a bounce off the lower stop.
    EXPECT_LE(highest, 0.5f);
    vec3 end = p->transform().transformPoint(vec3(1, 0, 0));
    EXPECT_NEAR(glm::length(end - vec3(0, 5, 0)), 2.f, 0.02f); // still pinned at the anchor
    // At -30 degrees the 2 m plank's free end is 2 * sin(30) = 1 m below the pivot, at y = 4.
    EXPECT_NEAR(end.y, 5.f - 2.f * std::sin(30.f * kDeg2Rad), 0.06f);
}

TEST(HingeJoint, MotorDrivesAndSpringReturnsToTarget) {
    {
        PhysicsScene s;
        SceneObject* p = nullptr;
        HingeJoint& h = plank(s, p);
        // Without gravity the motor alone decides the speed; a swinging weight would make it vary
        // with the angle.
        p->get<Rigidbody>()->setUseGravity(false);
        h.useMotor = true;
        h.motor = {90.f, 100.f};
        s.run(50);
        EXPECT_NEAR(p->get<Rigidbody>()->angularVelocity().z, 90.f * kDeg2Rad, 0.02f);
    }
    {
        PhysicsScene s;
        SceneObject* p = nullptr;
        HingeJoint& h = plank(s, p);
        p->get<Rigidbody>()->setUseGravity(false);
        h.useSpring = true;
        // The last value is the target angle. The plank starts 45 degrees away from it and gets
        // 300 steps, or 6 s, for the swing to die down.
        h.spring = {20.f, 2.f, 45.f};
        s.run(300);
        EXPECT_NEAR(h.angle(), 45.f, 2.f);
    }
}

TEST(Joints, FixedAndConfigurableHoldWhatTheyLock) {
    PhysicsScene s;
    SceneObject& fixed = s.box("Fixed", vec3(0, 5, 0), vec3(1.f), true);
    fixed.add<FixedJoint>();
    SceneObject& slider = s.box("Slider", vec3(5, 5, 0), vec3(1.f), true);
    auto& cj = slider.add<ConfigurableJoint>();
    cj.axis = vec3(1, 0, 0);
    cj.xMotion = JointMotion::Limited;
    cj.linearLimit = 1.f;
    // The slider has gravity on, so the locked y axis is what keeps it at height 5.
    cj.yMotion = cj.zMotion = JointMotion::Locked;
    cj.angularXMotion = cj.angularYMotion = cj.angularZMotion = JointMotion::Locked;
    s.run(1);
    // At 3 m/s for 2 s a free box would travel 6 m, to x = 11. The limit of 1 m from the start at
    // x = 5 stops it at 6.
    slider.get<Rigidbody>()->setVelocity(vec3(3, 0, 0));
    s.run(100);
    EXPECT_NEAR(fixed.transform().position().y, 5.f, 0.01f);
    vec3 p = slider.transform().position();
    EXPECT_NEAR(p.y, 5.f, 0.01f);
    EXPECT_NEAR(p.x, 6.f, 0.05f); // slid to the end of its limit
    EXPECT_EQ(s.world.constraintCount(), 2);
}

TEST(Joints, SpringSettlesWhereItsForceMeetsGravityAndBreakForceBreaks) {
    PhysicsScene s;
    SceneObject& weight = s.ball("Weight", vec3(0, 5, 0));
    auto& spring = weight.add<SpringJoint>();
    spring.spring = 100.f;
    spring.damper = 5.f;
    // Must be off for the anchor given below to be used as written.
    spring.autoConfigureConnectedAnchor = false;
    spring.connectedAnchor = vec3(0, 6, 0); // 1 m above: the rest length
    s.run(400);
    // At rest the spring's pull equals the weight: 100 * stretch = 9.81 for a mass of 1, so the
    // length is 1 + 0.098 m.
    EXPECT_NEAR(spring.currentDistance(), 1.f + 9.81f / 100.f, 0.01f);

    SceneObject& held = s.box("Held", vec3(5, 5, 0), vec3(1.f), true);
    auto& weak = held.add<FixedJoint>();
    weak.breakForce = 5.f; // less than its own weight
    // Breaking removes the joint component, so the check goes through a Ref, which then reads
    // false; the plain reference must not be used after the run.
    Ref<FixedJoint> ref = &weak;
    s.run(10);
    EXPECT_FALSE(ref);
    EXPECT_LT(held.transform().position().y, 4.9f);
}

TEST(Joints, SurviveTheConnectedBodyBeingDestroyed) {
    PhysicsScene s;
    SceneObject& a = s.box("A", vec3(0, 5, 0), vec3(1.f), true);
    SceneObject& b = s.box("B", vec3(1, 5, 0), vec3(1.f), true);
    auto& j = a.add<HingeJoint>();
    j.connectedBody = b.get<Rigidbody>();
    j.anchor = vec3(0.5f, 0, 0);
    // B has to stay put by itself, since A hangs from it and nothing else holds either of them up.
    b.get<Rigidbody>()->setIsKinematic(true);
    s.run(20);
    EXPECT_NEAR(a.transform().position().y, 5.f, 0.05f);
    b.destroy();
    s.run(20);
    EXPECT_EQ(s.world.constraintCount(), 0);
    EXPECT_LT(a.transform().position().y, 4.5f); // let go: 20 steps of free fall drop it 0.8 m
}

TEST(HingeJoint, ChangedKeepsTheFramesSoTheMotorCanBeSwitchedLive) {
    PhysicsScene s;
    SceneObject* p = nullptr;
    HingeJoint& h = plank(s, p);
    p->get<Rigidbody>()->setUseGravity(false);
    h.useLimits = true;
    h.limits = {-10.f, 60.f};
    s.run(1);
    h.useMotor = true;
    h.motor = {90.f, 100.f};
    // Tells the running joint that its fields were edited.
    h.changed();
    s.run(100); // would reach 180 degrees unlimited
    EXPECT_NEAR(h.angle(), 60.f, 2.f);
    h.motor.targetVelocity = -90.f;
    // This call comes with the plank resting at 60 degrees. Were the frames taken afresh here,
    // that pose would become the new zero and the lower stop would sit at 50 degrees in the world,
    // which the height check at the end would catch.
    h.changed();
    s.run(100);
    EXPECT_NEAR(h.angle(), -10.f, 2.f);
    // The limits stayed where the joint was made: the free end is 10 degrees below level.
    vec3 end = p->transform().transformPoint(vec3(1, 0, 0));
    EXPECT_NEAR(end.y, 5.f - 2.f * std::sin(10.f * kDeg2Rad), 0.07f);
}
