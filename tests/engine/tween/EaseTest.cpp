/*
 * Pins down the easing curves by their end points, by values worked out by hand and by the
 * symmetry between the In, Out and InOut forms, then checks that names parse back to the same
 * curve. The loops cast integers to Ease, so they rely on its values running without gaps from 0
 * to kEaseCount - 1.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using zen::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < zen::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(zen::evaluate(e, 0.f), 0.f, 1e-6f) << zen::name(e);
        EXPECT_NEAR(zen::evaluate(e, 1.f), 1.f, 1e-6f) << zen::name(e);
    }
}

TEST(Ease, KnownValues) {
    // The values follow from the usual formulas: InExpo at 0.5 is 2^(10 * 0.5 - 10) = 2^-5 =
    // 0.03125, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. Back and Elastic leave the range 0
    // to 1, so only t may be clamped, not the result.
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.f - std::sqrt(0.5f)) / 2.f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InQuad, 2.f, 1.f},
        {Ease::InQuad, -1.f, 0.f}, // clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(zen::evaluate(c.ease, c.t), c.expected, 1e-5f) << zen::name(c.ease) << " at " << c.t;
}

// Out is In played backwards, and InOut is point-symmetric about the middle, for every family:
// a sign or offset slip in any one formula breaks one of these.
TEST(Ease, FamiliesMirrorEachOther) {
    // Steps by three because the enum lists each family as In, Out, InOut from InSine on; a curve
    // added out of that order would be compared with the wrong partner.
    for (int first = static_cast<int>(Ease::InSine); first < zen::kEaseCount; first += 3) {
        const Ease in = static_cast<Ease>(first), out = static_cast<Ease>(first + 1),
                   inOut = static_cast<Ease>(first + 2);
        for (float t = 0.05f; t < 1.f; t += 0.1f) {
            // For the quad family at t = 0.05, Out gives 0.0975 and In at 0.95 gives 0.9025, which
            // add up to 1.
            EXPECT_NEAR(zen::evaluate(out, t), 1.f - zen::evaluate(in, 1.f - t), 1e-4f)
                << zen::name(out) << " " << t;
            EXPECT_NEAR(zen::evaluate(inOut, t) + zen::evaluate(inOut, 1.f - t), 1.f, 1e-4f)
                << zen::name(inOut) << " " << t;
        }
    }
}

TEST(Ease, NamesRoundTripAndBadNamesSayWhatIsExpected) {
    for (int i = 0; i < zen::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        auto parsed = zen::parseEase(zen::name(e));
        ASSERT_TRUE(parsed.ok()) << zen::name(e);
        EXPECT_EQ(*parsed, e);
    }
    auto lower = zen::parseEase("inoutbounce");
    ASSERT_TRUE(lower.ok());
    EXPECT_EQ(*lower, Ease::InOutBounce);

    // Near misses such as an extra letter, a family without a direction or a direction without a
    // family must fail, so a partial match is not enough.
    for (const char* bad : {"", "OutQuadd", "Quad", "InOut"}) {
        auto r = zen::parseEase(bad);
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_NE(r.error().what.find(std::string("'") + bad + "'"), std::string::npos) << r.error().what;
        EXPECT_NE(r.error().what.find("expected Linear"), std::string::npos) << r.error().what;
    }
}
