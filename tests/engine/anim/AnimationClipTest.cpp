// Sampling keyed tracks: values at and between keys for each interpolation, and bad keys.
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zen {
namespace {

TEST(AnimationTrack, SampledValuesAtAndBetweenKeys) {
    // All four tracks may share the empty path because they are sampled directly here and never
    // drive an object.
    AnimationClip clip("c");
    clip.position("", {{0.f, vec3(0.f)}, {1.f, vec3(2.f, 4.f, -2.f)}, {3.f, vec3(0.f)}});
    clip.position("", {{0.f, vec3(0.f)}, {1.f, vec3(2.f)}, {3.f, vec3(5.f)}}, Interpolation::Step);
    clip.position("", {{0.f, vec3(0.f)}, {1.f, vec3(1.f)}, {2.f, vec3(2.f)}, {3.f, vec3(3.f)}},
                  Interpolation::Smooth);
    clip.position("", {{0.f, vec3(0.f)}, {2.f, vec3(4.f)}}, Interpolation::Smooth);
    // The references are taken only after the last track was added, so that adding a track cannot
    // move one that is already referred to.
    const AnimationTrack &linear = clip.tracks[0], &step = clip.tracks[1], &smooth = clip.tracks[2],
                         &twoKeySmooth = clip.tracks[3];
    // Worked values: linear at 2.5 is three quarters of the way from 2 to 0, so 0.5. Smooth at
    // 0.25 is 0.15625 from the ease curve less 0.046875 for the slope of 1 at its end, so
    // 0.109375. With two keys both ends are flat, and a quarter of the way gives 4 * 0.15625 =
    // 0.625.
    const struct {
        const char* what;
        const AnimationTrack& track;
        float t, expectedX;
    } cases[] = {
        {"linear before the first key", linear, -1.f, 0.f},
        {"linear at a key", linear, 1.f, 2.f},
        {"linear halfway", linear, 0.5f, 1.f},
        {"linear on the second segment", linear, 2.5f, 0.5f},
        {"linear after the last key", linear, 9.f, 0.f},
        {"step holds the key", step, 0.99f, 0.f},
        {"step at a key", step, 1.f, 2.f},
        {"step on the last segment", step, 2.9f, 2.f},
        {"step at the last key", step, 3.f, 5.f},
        {"smooth through evenly spaced keys is a straight line inside", smooth, 1.5f, 1.5f},
        {"smooth at a key", smooth, 2.f, 2.f},
        {"smooth starts flat", smooth, 0.25f, 0.109375f}, // flat start, slope 1 at the second key
        {"two smooth keys ease in and out (halfway)", twoKeySmooth, 1.f, 2.f},
        {"two smooth keys ease in and out (a quarter)", twoKeySmooth, 0.5f, 4.f * 0.15625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.track.sample(c.t).x, c.expectedX, 1e-5f) << c.what << " at " << c.t;
}

TEST(AnimationTrack, RotationsTakeTheShortArcAndEulerTurnsGoAllTheWayRound) {
    AnimationClip clip("spin", WrapMode::Loop);
    clip.rotation("", {{0.f, angleAxis(0.f, vec3(0, 1, 0))}, {1.f, angleAxis(90.f, vec3(0, 1, 0))}});
    // Turns of 0 and 360 degrees are the same rotation, so blending just the two end keys as
    // quaternions would not move at all. The track has to pass through the angles between them.
    clip.eulerRotation("", {{0.f, vec3(0.f)}, {4.f, vec3(0.f, 360.f, 0.f)}});
    clip.eulerRotation("", {{0.f, vec3(0.f)}, {1.f, vec3(0.f, 0.f, 80.f)}}, Interpolation::Step);
    const AnimationTrack &q = clip.tracks[0], &turn = clip.tracks[1], &flat = clip.tracks[2];
    // A zero turn about any axis is the identity, so this measures the full angle away from rest.
    // The quaternion takes w first, while the sampled vec4 carries it last.
    auto angleAbout = [](vec4 v, vec3 axis) {
        const quat r(v.w, v.x, v.y, v.z);
        return angleBetween(r, angleAxis(0.f, axis));
    };
    auto turned = [](vec4 v) { // where +z ends up, as a yaw in degrees
        const vec3 f = quat(v.w, v.x, v.y, v.z) * vec3(0, 0, 1);
        return std::atan2(f.x, f.z) * kRad2Deg;
    };
    EXPECT_NEAR(angleAbout(q.sample(0.5f), vec3(0, 1, 0)), 45.f, 1e-3f);
    const struct {
        float t, yaw;
    } spin[] = {{1.f, 90.f}, {1.5f, 135.f}, {2.f, 180.f}, {3.f, -90.f}, {3.5f, -45.f}};
    // remainder folds the difference into -180 to 180, so a yaw read as -180 still agrees with the
    // 180 expected at 2 s.
    for (const auto& c : spin)
        EXPECT_NEAR(std::remainder(turned(turn.sample(c.t)) - c.yaw, 360.f), 0.f, 1e-2f)
            << "a 360 turn at " << c.t;
    EXPECT_NEAR(angleAbout(flat.sample(0.9f), vec3(0, 0, 1)), 0.f, 1e-4f)
        << "a stepped Euler track is not cut up";
    EXPECT_EQ(flat.keys.size(), 2u);
}

TEST(AnimationClip, KeysAreSortedAndBadOnesDroppedWithAWarning) {
    std::vector<std::string> warnings;
    // The listener writes into a local vector and is removed before the checks. The level test
    // lets through warnings and anything more severe.
    const int listener = Log::addListener([&](const LogLine& l) {
        if (l.level <= LogLevel::Warn)
            warnings.push_back(l.text);
    });
    AnimationClip clip("Lid");
    const AnimationTrack& t = clip.position(
        "Top",
        {{2.f, vec3(2.f)}, {NAN, vec3(9.f)}, {0.f, vec3(0.f)}, {1.f, vec3(INFINITY)}, {-1.f, vec3(7.f)}});
    Log::removeListener(listener);
    // Of five keys two are left: the time that is not a number, the infinite value and the time
    // before 0 are dropped, and 0 now comes before 2.
    ASSERT_EQ(t.keys.size(), 2u);
    EXPECT_EQ(t.keys[0].time, 0.f);
    EXPECT_EQ(t.keys[1].time, 2.f);
    // Halfway between the two remaining keys; the infinite key at 1 s would have spoiled this
    // value.
    EXPECT_NEAR(t.sample(1.f).x, 1.f, 1e-6f);
    // Three keys were dropped, but the track gives a single warning, which names both clip and
    // path.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Lid'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("'Top'"), std::string::npos) << warnings[0];
    EXPECT_EQ(clip.length(), 2.f) << "the last key sets the length when none is given";
    clip.addEvent(3.f, "late");
    EXPECT_EQ(clip.length(), 3.f) << "an event past the last key lengthens the clip";
    // A length set by hand wins, even when it cuts off the last key at 2 s and the event at 3 s.
    clip.setLength(1.5f);
    EXPECT_EQ(clip.length(), 1.5f);
}

} // namespace
} // namespace zen
