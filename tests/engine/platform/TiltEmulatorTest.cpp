/*
 * Drives an emulated motion sensor with fixed 1/60 second steps and checks the acceleration,
 * rotation rate and attitude it returns. Tilt controls ease gravity towards a limited angle and
 * back, while a drag turns the device directly. The emulator carries its pose from one update to
 * the next, so the tests depend on how many frames they run and in what order.
 */
#include "engine/platform/TiltEmulator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zen;
using namespace zen::platform;

namespace {
constexpr float kDt = 1.f / 60.f;

// Feeds the same tilt for a number of frames with no drag and returns the last sample only. The
// emulator is taken by reference, so a further call carries on from the pose reached.
MotionSample hold(TiltEmulator& t, vec2 tilt, int frames) {
    MotionSample s;
    for (int i = 0; i < frames; ++i)
        s = t.update(kDt, TiltControls{tilt, vec2(0.f), false});
    return s;
}
} // namespace

TEST(TiltEmulator, AtRestGravityPointsDownTheUprightScreen) {
    TiltEmulator t;
    const MotionSample s = hold(t, vec2(0.f), 3);
    EXPECT_NEAR(s.acceleration.x, 0.f, 1e-6f);
    EXPECT_NEAR(s.acceleration.y, -1.f, 1e-6f);
    EXPECT_NEAR(s.acceleration.z, 0.f, 1e-6f);
    EXPECT_NEAR(glm::length(s.rotationRate), 0.f, 1e-6f);
    EXPECT_FALSE(t.moving());
}

// Expected readings are the upright (0, -1, 0) turned by the full tilt angle, so each keeps length
// 1: sine on the tilted axis, minus cosine on y.
TEST(TiltEmulator, HeldControlsTiltSmoothlyTowardsTheirAxisAndRelaxOnRelease) {
    const float maxTilt = TiltSettings{}.maxTiltDegrees * kDeg2Rad;
    const struct {
        const char* name;
        vec2 tilt;
        vec3 expected; // the reading once settled
    } cases[] = {
        {"right", {1, 0}, {std::sin(maxTilt), -std::cos(maxTilt), 0}},
        {"left", {-1, 0}, {-std::sin(maxTilt), -std::cos(maxTilt), 0}},
        {"up", {0, 1}, {0, -std::cos(maxTilt), -std::sin(maxTilt)}},
        {"down", {0, -1}, {0, -std::cos(maxTilt), std::sin(maxTilt)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TiltEmulator t;
        const MotionSample first = hold(t, c.tilt, 1);
        // Smooth: one frame moves part of the way, and each further frame moves further.
        const float firstShare = glm::dot(first.acceleration - vec3(0, -1, 0), c.expected - vec3(0, -1, 0)) /
                                 glm::dot(c.expected - vec3(0, -1, 0), c.expected - vec3(0, -1, 0));
        // firstShare is the part of the way from rest to the settled reading, measured along the
        // straight line between them: 0 is no movement, 1 is a jump to the end.
        EXPECT_GT(firstShare, 0.02f);
        EXPECT_LT(firstShare, 0.5f);
        float previousDistance = glm::length(first.acceleration - c.expected);
        for (int i = 0; i < 10; ++i) {
            const MotionSample s = hold(t, c.tilt, 1);
            const float d = glm::length(s.acceleration - c.expected);
            // The distance must shrink on each frame, which rules out stalling as well as swinging
            // past the target.
            EXPECT_LT(d, previousDistance);
            EXPECT_LE(glm::length(s.acceleration), 1.f + 1e-5f);
            previousDistance = d;
        }
        const MotionSample settled = hold(t, c.tilt, 60);
        EXPECT_NEAR(settled.acceleration.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(settled.acceleration.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(settled.acceleration.z, c.expected.z, 1e-3f);
        EXPECT_NEAR(glm::length(settled.rotationRate), 0.f, 0.01f);

        // Continues with the same emulator, so it starts from the full tilt.
        const MotionSample released = hold(t, vec2(0.f), 90);
        EXPECT_NEAR(released.acceleration.x, 0.f, 1e-3f);
        EXPECT_NEAR(released.acceleration.y, -1.f, 1e-3f);
        EXPECT_NEAR(released.acceleration.z, 0.f, 1e-3f);
    }
}

TEST(TiltEmulator, ADiagonalTiltsNoFurtherThanOneAxis) {
    TiltEmulator t;
    const MotionSample s = hold(t, vec2(1.f, 1.f), 120); // two keys, or a stick pushed to a corner
    const float maxTilt = TiltSettings{}.maxTiltDegrees * kDeg2Rad;
    // Upright has y = -1, so acos(-y) is the angle away from it. The clamp matters because
    // rounding can push the value slightly past 1, where acos returns NaN.
    const float tiltFromUpright = std::acos(std::clamp(-s.acceleration.y, -1.f, 1.f));
    EXPECT_LE(tiltFromUpright, maxTilt + 1e-3f);
    EXPECT_GT(s.acceleration.x, 0.1f);
    EXPECT_LT(s.acceleration.z, -0.1f);
    EXPECT_NEAR(glm::length(s.acceleration), 1.f, 1e-5f);
}

TEST(TiltEmulator, TiltingReportsTheRotationRateOfTheMove) {
    TiltEmulator t;
    const MotionSample s = hold(t, vec2(1.f, 0.f), 1);
    // Rolling the right edge down turns the device clockwise about its screen normal (+z).
    EXPECT_LT(s.rotationRate.z, -0.1f);
    EXPECT_NEAR(s.rotationRate.x, 0.f, 1e-4f);
    EXPECT_NEAR(s.rotationRate.y, 0.f, 1e-4f);
}

TEST(TiltEmulator, DragTurnsTheDeviceYawStaysAndPitchComesBack) {
    TiltEmulator t;
    // Swing the back to the right: a turn about the vertical, which leaves gravity alone.
    MotionSample s = t.update(kDt, TiltControls{vec2(0.f), vec2(0.5f, 0.f), true});
    EXPECT_LT(s.rotationRate.y, -1.f);
    const vec3 back = s.attitude * vec3(0, 0, -1);
    // The attitude turns device directions into world ones. A drag acts in full within one frame:
    // sin(0.5) is about 0.48, above the 0.4 bound, and sin(0.3) about 0.30 clears the 0.25 below.
    EXPECT_GT(back.x, 0.4f);
    EXPECT_NEAR(s.acceleration.y, -1.f, 1e-5f);

    // Look up: the top comes towards the player, so gravity gains +z.
    s = t.update(kDt, TiltControls{vec2(0.f), vec2(0.f, 0.3f), true});
    EXPECT_GT(s.acceleration.z, 0.25f);
    EXPECT_GT(s.rotationRate.x, 1.f);

    // Two seconds without a drag let the pitch return to upright.
    s = hold(t, vec2(0.f), 120);
    EXPECT_NEAR(s.acceleration.z, 0.f, 1e-3f);
    EXPECT_NEAR(s.acceleration.y, -1.f, 1e-3f);
    EXPECT_GT((s.attitude * vec3(0, 0, -1)).x, 0.4f); // still facing where the drag left it
}
