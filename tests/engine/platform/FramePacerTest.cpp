#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

using namespace zen::platform;

// Times are fed in by hand: the pacer is a pure function of the clock readings it is given.

TEST(FramePacer, DeltaIsRealTimeClampedAgainstStallsAndClockSteps) {
    FramePacer p({.fpsCap = 60, .maxDelta = 0.1, .vsync = true});
    EXPECT_DOUBLE_EQ(p.beginFrame(100.0), 1.0 / 60.0); // nothing measured yet
    EXPECT_NEAR(p.beginFrame(100.02), 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(p.beginFrame(102.0), 0.1); // a two-second stall
    EXPECT_DOUBLE_EQ(p.beginFrame(101.5), 0.0); // a clock that stepped back
    EXPECT_NEAR(p.beginFrame(101.53), 0.03, 1e-9);
}

TEST(FramePacer, WithoutVsyncSleepsOutTheRestOfTheCapPeriod) {
    FramePacer p({.fpsCap = 50, .maxDelta = 0.1, .vsync = false});
    EXPECT_TRUE(p.capping());
    EXPECT_NEAR(p.sleepAfter(10.0, 10.005), 0.015, 1e-9);
    EXPECT_DOUBLE_EQ(p.sleepAfter(10.0, 10.03), 0.0); // a slow frame does not sleep

    FramePacer uncapped({.fpsCap = 0, .maxDelta = 0.1, .vsync = false});
    EXPECT_FALSE(uncapped.capping());
    EXPECT_DOUBLE_EQ(uncapped.sleepAfter(10.0, 10.001), 0.0);
}

TEST(FramePacer, VsyncThatDoesNotBlockHandsOverToTheCap) {
    FramePacer p({.fpsCap = 60, .maxDelta = 0.1, .vsync = true});
    double t = 0.0;
    (void)p.beginFrame(t);
    // Frames at the display rate (and a few slow ones) keep trusting vsync.
    for (int i = 0; i < 300; ++i) {
        t += (i % 7 == 0) ? 0.034 : 1.0 / 60.0;
        (void)p.beginFrame(t);
    }
    EXPECT_FALSE(p.capping());
    EXPECT_DOUBLE_EQ(p.sleepAfter(t, t + 0.001), 0.0);

    // A handful of quick frames (a hiccup) is not enough ...
    for (int i = 0; i < 10; ++i)
        (void)p.beginFrame(t += 0.001);
    EXPECT_FALSE(p.capping());
    // ... but a steady run of swaps that return at once is.
    for (int i = 0; i < 40; ++i)
        (void)p.beginFrame(t += 0.001);
    EXPECT_TRUE(p.capping());
    EXPECT_NEAR(p.sleepAfter(t, t + 0.002), 1.0 / 60.0 - 0.002, 1e-9);
}

TEST(FramePacer, TheCapNeverExceedsTheDisplayRate) {
    const struct {
        int cap, hz;
        double period;
    } cases[] = {{120, 60, 1.0 / 60}, {30, 60, 1.0 / 30}, {120, 0, 1.0 / 120}, {0, 60, 0.0}};
    for (const auto& c : cases) {
        FramePacer p({.fpsCap = c.cap, .maxDelta = 0.1, .vsync = false, .displayHz = c.hz});
        EXPECT_DOUBLE_EQ(p.period(), c.period) << c.cap << " fps on a " << c.hz << " Hz display";
    }
}

TEST(FramePacer, ARestartHandsTheNextFrameOnePeriodNotTheGap) {
    FramePacer p({.fpsCap = 60, .maxDelta = 0.1, .vsync = true});
    (void)p.beginFrame(10.0);
    (void)p.beginFrame(10.016);
    p.restart(); // the app was suspended for a minute
    EXPECT_DOUBLE_EQ(p.beginFrame(70.0), 1.0 / 60.0);
    EXPECT_NEAR(p.beginFrame(70.02), 0.02, 1e-9);
}

TEST(FramePacer, AnIdleScreenSleepsToTheIdleRateEvenWithVsync) {
    FramePacer p({.fpsCap = 60, .maxDelta = 0.1, .vsync = true, .idleFps = 10});
    EXPECT_DOUBLE_EQ(p.sleepAfter(5.0, 5.004), 0.0); // vsync holds the frames
    p.setIdle(true);
    EXPECT_NEAR(p.sleepAfter(5.0, 5.004), 0.096, 1e-9);
    EXPECT_DOUBLE_EQ(p.sleepAfter(5.0, 5.2), 0.0);
    p.setIdle(false);
    EXPECT_DOUBLE_EQ(p.sleepAfter(5.0, 5.004), 0.0);
    FramePacer never({.fpsCap = 60, .maxDelta = 0.1, .vsync = true, .idleFps = 0});
    never.setIdle(true);
    EXPECT_FALSE(never.idle());
}
