#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace zen;

TEST(ParticleSystem, BurstsRateAndLifetimeSetTheCount) {
    Engine engine;
    ParticleSystem& ps = engine.activeScene().spawn("Fx").add<ParticleSystem>();
    ps.playOnEnable = false;
    ps.rateOverTime = 10.f;
    ps.lifetime = {1.f, 1.f};
    ps.duration = 2.f;
    ps.bursts = {{0.f, 5}, {0.5f, 3}};
    ps.play();
    ps.simulate(0.25f); // burst at 0 and 2.5 from the rate
    EXPECT_EQ(ps.particleCount(), 5 + 2);
    ps.simulate(0.25f); // nothing new from bursts (0.5 is the next step's start), 2.5 more from the rate
    EXPECT_EQ(ps.particleCount(), 5 + 5);
    ps.simulate(0.25f); // the 0.5 burst
    EXPECT_EQ(ps.particleCount(), 5 + 3 + 7);
    ps.simulate(0.55f); // the seven of the first step reach their second; six more from the rate
    EXPECT_EQ(ps.particleCount(), 15 - 7 + 6);
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.maxParticles = 4;
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST(ParticleSystem, OneShotBurstsFireOncePerCycleAndStop) {
    Engine engine;
    ParticleSystem& ps = engine.activeScene().spawn("Confetti").add<ParticleSystem>();
    ps.playOnEnable = false;
    ps.rateOverTime = 0.f;
    ps.lifetime = {10.f, 10.f};
    ps.bursts = {{0.f, 20}};
    ps.duration = 1.f;
    ps.looping = true;
    ps.play();
    for (int i = 0; i < 100; ++i) // 2 s in 0.02 s steps: cycles start at 0, 1 and 2
        ps.simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 40);
    ps.looping = false;
    ps.stop(true);
    ps.play();
    for (int i = 0; i < 100; ++i)
        ps.simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 20);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, GravityAndDirectionShapeTheFlight) {
    Engine engine;
    SceneObject& o = engine.activeScene().spawn("Fountain");
    o.transform().setEulerAngles({-90, 0, 0}); // forward turns to +y
    ParticleSystem& ps = o.add<ParticleSystem>();
    ps.playOnEnable = false;
    ps.coneAngle = 0.f;
    ps.speed = {5.f, 5.f};
    ps.lifetime = {10.f, 10.f};
    ps.gravityModifier = 1.f;
    ps.stop(true); // it started playing when it was added
    ps.emit(1);
    Mesh quads;
    const CameraBasis cam{{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 50; ++i)
        ps.simulate(0.01f); // 0.5 s: y = 5t - g t^2 / 2
    ps.build(cam, quads);
    ASSERT_EQ(quads.vertexCount(), 4u);
    const glm::vec3 centre = (quads.positions[0] + quads.positions[2]) * 0.5f;
    EXPECT_NEAR(centre.y, 5.f * 0.5f - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(centre.x, 0.f, 1e-4f);
    EXPECT_TRUE(quads.valid());
}

TEST(TrailRenderer, PointsFollowTheObjectAndFadeOut) {
    Engine engine;
    SceneObject& o = engine.activeScene().spawn("Comet");
    TrailRenderer& trail = o.add<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        o.transform().setPosition({i * 0.2f, 0, 0});
        trail.advance(0.1f);
    }
    EXPECT_EQ(trail.pointCount(), 5u); // points older than 0.5 s are gone
    Mesh ribbon;
    trail.build({{0.9f, 0, -5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, ribbon);
    EXPECT_EQ(ribbon.vertexCount(), 10u);
    EXPECT_EQ(ribbon.triangleCount(), 8u);
    EXPECT_TRUE(ribbon.valid());
    // The head is laid now, at full width; the tail has nearly faded to the end width.
    EXPECT_NEAR(glm::length(ribbon.positions[8] - ribbon.positions[9]), trail.startWidth, 1e-4f);
    EXPECT_LT(glm::length(ribbon.positions[0] - ribbon.positions[1]), trail.startWidth * 0.25f);
    trail.emitting = false;
    for (int i = 0; i < 6; ++i)
        trail.advance(0.1f);
    EXPECT_EQ(trail.pointCount(), 0u);
}
