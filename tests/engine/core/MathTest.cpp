// The scalar helpers behaviours lean on: smoothing, noise and fade curves.
#include "engine/core/Math.h"

#include "engine/core/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace zen;

namespace {
// Result of one simulated smoothing run. framesToArrive stays -1 when the value never comes close
// enough, which then fails the arrival check as a negative time.
struct Trace {
    float value, velocity;
    int framesToArrive; // within 1 % of the distance
    float maxOvershoot;
};

// Steps smoothDamp from rest at a fixed dt, feeding value and velocity back in each frame. The
// default maxSpeed is too high to act as a cap in these runs.
Trace run(float from, float to, float smoothTime, float dt, float seconds, float maxSpeed = 1e30f) {
    Trace t{from, 0.f, -1, 0.f};
    // Adding a half rounds to the nearest count: 12 s at 1/60 s can divide to just under 720, and
    // plain truncation would drop a frame.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        t.value = smoothDamp(t.value, to, t.velocity, smoothTime, dt, maxSpeed);
        // The sign follows the direction of travel, so overshoot is positive both ways: going 100
        // to 0, a value of -2 gives 0 - (-2) = 2. Short of the target it is negative, and the
        // maximum keeps its initial 0.
        const float past = (to - from) > 0.f ? t.value - to : to - t.value;
        t.maxOvershoot = std::max(t.maxOvershoot, past);
        // The first arrival is kept and later frames don't move it. i + 1 counts the steps taken,
        // so arriving on the first step reads 1.
        if (t.framesToArrive < 0 && std::abs(t.value - to) <= 0.01f * std::abs(to - from))
            t.framesToArrive = i + 1;
    }
    return t;
}
} // namespace

TEST(SmoothDamp, ApproachesWithoutOvershootAtTheSamePaceWhateverTheFrameRate) {
    // The first two and the last case differ in dt alone, down to 2 steps a second, which exposes
    // a step that is stable just at small dt. The others cover a falling value and a range across
    // zero.
    const struct {
        float from, to, smoothTime, dt;
    } cases[] = {{0.f, 100.f, 2.f, 1.f / 60.f},
                 {0.f, 100.f, 2.f, 1.f / 20.f},
                 {100.f, 0.f, 2.f, 1.f / 60.f},
                 {-5.f, 5.f, 0.3f, 1.f / 30.f},
                 {0.f, 100.f, 2.f, 0.5f}};
    for (const auto& c : cases) {
        // After six smoothing times the critically damped remainder is 13e^-12, under 0.01 % of
        // the distance, so the 1 % check on the end value has ample room.
        const Trace t = run(c.from, c.to, c.smoothTime, c.dt, 6.f * c.smoothTime);
        EXPECT_LE(t.maxOvershoot, 1e-4f) << c.from << "->" << c.to << " dt " << c.dt;
        EXPECT_NEAR(t.value, c.to, 0.01f * std::abs(c.to - c.from)) << "dt " << c.dt;
        // Critically damped: about 3.3 smoothing times to come within 1 %, at any frame rate.
        const float arrived = static_cast<float>(t.framesToArrive) * c.dt;
        // Arrival is seen at whole steps, hence the extra dt of tolerance: with smoothTime 2 and
        // dt 0.5 the window is 6.6 s give or take 0.9 s.
        EXPECT_NEAR(arrived, 3.3f * c.smoothTime, 0.2f * c.smoothTime + c.dt) << "dt " << c.dt;
    }
}

TEST(SmoothDamp, HalfwayAfterAboutOneSmoothingTimeAndCarriesItsRate) {
    float v = 0.f, x = 0.f;
    for (int i = 0; i < 120; ++i) // 2 s of a 2 s smoothing time
        x = smoothDamp(x, 100.f, v, 2.f, 1.f / 60.f);
    // With e^-2 at about 0.135, 1 - 3 * 0.135 gives 0.594 of the 100 units.
    EXPECT_NEAR(x, 59.4f, 1.5f); // 1 - 3e^-2 of the way along the critically damped curve
    EXPECT_GT(v, 0.f);
    // Reversing the target brakes the carried rate first rather than jumping back.
    const float before = x;
    // v still points towards 100 here, so one step towards the new target may lower x by less than
    // half a unit.
    x = smoothDamp(x, 0.f, v, 2.f, 1.f / 60.f);
    EXPECT_GT(x, before - 0.5f);
}

TEST(SmoothDamp, MaxSpeedCapsTheRateAndAZeroStepChangesNothing) {
    // At 10 units a second for one second the value can cover 10 units; the extra 0.5 is slack.
    // Uncapped, it would be near 59 by then.
    const Trace capped = run(0.f, 100.f, 1.f, 1.f / 60.f, 1.f, 10.f);
    EXPECT_LE(capped.value, 10.5f);
    float v = 3.f;
    // Exact comparison is deliberate: a step that divided by dt without a guard could leave NaN in
    // the value or in v, and NaN equals nothing.
    EXPECT_EQ(smoothDamp(7.f, 100.f, v, 1.f, 0.f), 7.f);
    EXPECT_EQ(v, 3.f);
}

TEST(Math, PerlinNoiseStaysInRangeIsSmoothAndVaries) {
    float lo = 1.f, hi = 0.f, steepest = 0.f;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            // The strides don't divide a lattice cell evenly, so samples land at many offsets
            // within cells. x runs from -37.3 to about -2.9, which covers negative coordinates,
            // and y from 12.9 to about 39.
            const float x = -37.3f + i * 0.173f, y = 12.9f + j * 0.131f;
            const float v = zen::perlinNoise(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // Compares neighbours 0.01 apart in x; the 0.05 limit below therefore allows a slope
            // of less than 5 per unit.
            steepest = std::max(steepest, std::abs(zen::perlinNoise(x + 0.01f, y) - v));
        }
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_LT(lo, 0.25f) << "too flat to shake anything";
    EXPECT_GT(hi, 0.75f);
    EXPECT_LT(steepest, 0.05f) << "a small step must give a small change";
}

TEST(Math, PerlinNoiseIsAFunctionOfThePointOnly) {
    const struct {
        // Gradient noise is zero at whole-number points, which maps to the middle of the 0 to 1
        // range, whatever the sign or size of the coordinates.
        float x, y, expected;
    } lattice[] = {{0.f, 0.f, 0.5f}, {3.f, -7.f, 0.5f}, {1e6f, 2.f, 0.5f}};
    for (const auto& c : lattice)
        EXPECT_FLOAT_EQ(zen::perlinNoise(c.x, c.y), c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(zen::perlinNoise(4.37f, 9.1f), zen::perlinNoise(4.37f, 9.1f));
    EXPECT_NE(zen::perlinNoise(4.37f, 9.1f), zen::perlinNoise(9.1f, 4.37f));
    // Non-finite input has no lattice cell, so the expected answer is the neutral midpoint; a NaN
    // passed through would fail the comparison.
    EXPECT_EQ(zen::perlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.f), 0.5f);
    EXPECT_EQ(zen::perlinNoise(std::numeric_limits<float>::infinity(), 1.f), 0.5f);
}

TEST(Curve, EvaluatesBetweenAndBeyondItsKeys) {
    // Eased value at a quarter of the way: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, so the fall from 1
    // gives 0.84375, where a straight line would give 0.75.
    const zen::Curve fade = zen::Curve::easeInOut(0.f, 1.f, 1.f, 0.f);
    const zen::Curve ramp = zen::Curve::linear(0.f, 0.f, 2.f, 4.f);
    // Keys are given at times 1, 0, 2 on purpose: evaluation finds the right span just if the
    // curve orders them by time first.
    const zen::Curve bump({{1.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {2.f, 0.f, 0.f, 0.f}});
    const struct {
        const zen::Curve* curve;
        float t, expected;
        const char* what;
    } cases[] = {
        {&fade, 0.f, 1.f, "fade start"},    {&fade, 1.f, 0.f, "fade end"},
        {&fade, 0.5f, 0.5f, "fade middle"}, {&fade, 0.25f, 0.84375f, "fade, smooth start"},
        {&fade, -3.f, 1.f, "before"},       {&fade, 9.f, 0.f, "after"},
        {&ramp, 0.5f, 1.f, "linear"},       {&ramp, 1.5f, 3.f, "linear"},
        {&bump, 1.f, 1.f, "keys sorted"},   {&bump, 1.5f, 0.5f, "second span"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve->evaluate(c.t), c.expected, 1e-5f) << c.what << " at " << c.t;
    // A curve with no keys evaluates to 0, and a NaN time on the fade gives its start value, 1.
    EXPECT_EQ(zen::Curve().evaluate(0.3f), 0.f);
    EXPECT_EQ(fade.evaluate(std::numeric_limits<float>::quiet_NaN()), 1.f);
}
