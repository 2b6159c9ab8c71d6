// The scalar helpers behaviours lean on for smoothing.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zen;

namespace {
struct Trace {
    float value, velocity;
    int framesToArrive; // within 1 % of the distance
    float maxOvershoot;
};

Trace run(float from, float to, float smoothTime, float dt, float seconds, float maxSpeed = 1e30f) {
    Trace t{from, 0.f, -1, 0.f};
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        t.value = smoothDamp(t.value, to, t.velocity, smoothTime, dt, maxSpeed);
        const float past = (to - from) > 0.f ? t.value - to : to - t.value;
        t.maxOvershoot = std::max(t.maxOvershoot, past);
        if (t.framesToArrive < 0 && std::abs(t.value - to) <= 0.01f * std::abs(to - from))
            t.framesToArrive = i + 1;
    }
    return t;
}
} // namespace

TEST(SmoothDamp, ApproachesWithoutOvershootAtTheSamePaceWhateverTheFrameRate) {
    const struct {
        float from, to, smoothTime, dt;
    } cases[] = {{0.f, 100.f, 2.f, 1.f / 60.f},
                 {0.f, 100.f, 2.f, 1.f / 20.f},
                 {100.f, 0.f, 2.f, 1.f / 60.f},
                 {-5.f, 5.f, 0.3f, 1.f / 30.f},
                 {0.f, 100.f, 2.f, 0.5f}};
    for (const auto& c : cases) {
        const Trace t = run(c.from, c.to, c.smoothTime, c.dt, 6.f * c.smoothTime);
        EXPECT_LE(t.maxOvershoot, 1e-4f) << c.from << "->" << c.to << " dt " << c.dt;
        EXPECT_NEAR(t.value, c.to, 0.01f * std::abs(c.to - c.from)) << "dt " << c.dt;
        // Critically damped: about 3.3 smoothing times to come within 1 %, at any frame rate.
        const float arrived = static_cast<float>(t.framesToArrive) * c.dt;
        EXPECT_NEAR(arrived, 3.3f * c.smoothTime, 0.2f * c.smoothTime + c.dt) << "dt " << c.dt;
    }
}

TEST(SmoothDamp, HalfwayAfterAboutOneSmoothingTimeAndCarriesItsRate) {
    float v = 0.f, x = 0.f;
    for (int i = 0; i < 120; ++i) // 2 s of a 2 s smoothing time
        x = smoothDamp(x, 100.f, v, 2.f, 1.f / 60.f);
    EXPECT_NEAR(x, 59.4f, 1.5f); // 1 - 3e^-2 of the way along the critically damped curve
    EXPECT_GT(v, 0.f);
    // Reversing the target brakes the carried rate first rather than jumping back.
    const float before = x;
    x = smoothDamp(x, 0.f, v, 2.f, 1.f / 60.f);
    EXPECT_GT(x, before - 0.5f);
}

TEST(SmoothDamp, MaxSpeedCapsTheRateAndAZeroStepChangesNothing) {
    const Trace capped = run(0.f, 100.f, 1.f, 1.f / 60.f, 1.f, 10.f);
    EXPECT_LE(capped.value, 10.5f);
    float v = 3.f;
    EXPECT_EQ(smoothDamp(7.f, 100.f, v, 1.f, 0.f), 7.f);
    EXPECT_EQ(v, 3.f);
}
