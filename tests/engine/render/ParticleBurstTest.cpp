// One-shot bursts described by a BurstDef (engine/render/ParticleBurst.h).
#include "engine/render/ParticleBurst.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace zen;

// Checks that a burst gives out its count once, capped by the particle limit, whether it is added
// to an object or made from a system that was streaming. The particle system is stepped by hand
// with simulate() and no engine frame runs, so the counts follow from the times passed in.
TEST(ParticleBurst, ThrowsItsCountOnceThenStops) {
    Engine engine;
    const struct {
        bool playOnEnable;
        int count, maxParticles;
        // The smaller of count and maxParticles: 30 asked with room for 8 gives 8.
        int expected;
    } cases[] = {{true, 12, 1000, 12}, {false, 12, 1000, 12}, {true, 30, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", on enable " << c.playOnEnable);
        ParticleSystem& ps = addBurst(engine.activeScene().spawn("Puff"), {.count = c.count,
                                                                           .duration = 0.5f,
                                                                           .lifetime = {2.f, 2.f},
                                                                           .maxParticles = c.maxParticles,
                                                                           .playOnEnable = c.playOnEnable});
        EXPECT_FALSE(ps.looping);
        EXPECT_EQ(ps.isPlaying(), c.playOnEnable) << "a kept burst waits for play()";
        if (!c.playOnEnable)
            ps.play();
        ps.simulate(0.1f);
        EXPECT_EQ(ps.particleCount(), c.expected);
        // The three steps add up to 0.7 s, past the 0.5 s duration but short of the 2 s lifetime,
        // so no particle has died and the count must hold still.
        ps.simulate(0.3f);
        ps.simulate(0.3f); // past its duration: no second burst, no stream
        EXPECT_EQ(ps.particleCount(), c.expected);
        EXPECT_FALSE(ps.isPlaying());
        ps.object().destroy();
    }
}

TEST(ParticleBurst, MakeBurstTurnsAStreamIntoOneBurst) {
    Engine engine;
    ParticleSystem& ps = engine.activeScene().spawn("Fx").add<ParticleSystem>();
    // Rate and looping are what make it a stream, so makeBurst has to override both.
    ps.rateOverTime = 50.f;
    ps.looping = true;
    ps.worldSpace = false; // settings a burst does not describe stay as they are
    makeBurst(ps, {.count = 4, .startColor = glm::vec4(1.f, 0.f, 0.f, 1.f)});
    EXPECT_EQ(ps.rateOverTime, 0.f);
    EXPECT_FALSE(ps.looping);
    EXPECT_FALSE(ps.worldSpace);
    EXPECT_EQ(ps.startColor, glm::vec4(1.f, 0.f, 0.f, 1.f));
    // Stops the test here if the list is empty, since the next line indexes it.
    ASSERT_EQ(ps.bursts.size(), 1u);
    EXPECT_EQ(ps.bursts[0].count, 4);
}
