/*
 * Maps a progress value to an eased one through closed formulas, and converts curves to and from
 * their names. evaluate() clamps its input and picks the formula; only the bounce curves go
 * through a helper, outBounce(), which the In and InOut forms mirror. name() and parseEase() share
 * one table indexed by the enum's value, and gentle() swaps the springy curves for plain ones.
 * Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cctype>
#include <cmath>
#include <string>

namespace zen {

namespace {

// The order must match the Ease enumerators, because name() indexes with the enum value and
// parseEase() casts the index back. A swapped pair would give wrong names without any error.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Overshoot of the Back curves (about 10 %), and its widened form for InOutBack.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness, each shifted to its own low point. They meet at height 1:
// at t = 1/d the first gives 7.5625 / 2.75² = 1, and the second, half a unit of 1/d from its low
// point, gives 0.25 + 0.75 = 1. Changing n, d or an offset alone breaks these joins.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float evaluate(Ease ease, float t) {
    // Only the input is limited to 0..1; the Back and Elastic curves still return values outside
    // that range on the way.
    t = clamp01(t);
    // Angular factors for the sines below: with 10t one swing lasts 0.3 of the duration, with 20t
    // it lasts 0.225.
    const float elastic = 2.f * kPi / 3.f, elasticInOut = 2.f * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
        // The second half is the first one turned about the middle point: t = 0.25 gives 0.125 and
        // t = 0.75 gives 1 - 0.5² / 2 = 0.875. The cubic, quartic and quintic forms follow the
        // same pattern, their factors 4, 8 and 16 making both halves meet at 0.5.
        return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.f - std::pow(1.f - t, 4.f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1.f - std::pow(1.f - t, 5.f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
    // The exponential curves are pinned at their ends: 2^-10 is not quite zero.
    case Ease::InExpo:
        return t <= 0.f ? 0.f : (t >= 1.f ? 1.f : std::pow(2.f, 10.f * t - 10.f));
    case Ease::OutExpo:
        return t >= 1.f ? 1.f : (t <= 0.f ? 0.f : 1.f - std::pow(2.f, -10.f * t));
    case Ease::InOutExpo:
        if (t <= 0.f || t >= 1.f)
            return t;
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                        : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
        // The clamp above keeps the value under the root from going negative.
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                        : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case Ease::InBack:
        // Negative until t reaches about 0.63, with its lowest point, about -0.1, near t = 0.42.
        return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        // InBack turned around, so it peaks at about 1.1 near t = 0.58 before settling on 1.
        return 1.f + (kBack + 1.f) * std::pow(t - 1.f, 3.f) + kBack * std::pow(t - 1.f, 2.f);
    case Ease::InOutBack:
        return t < 0.5f
                   ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                   : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) +
                      2.f) /
                         2.f;
    case Ease::InElastic:
        // Without this the start would be off by about 0.0005, as the decaying factor is still
        // 2^-10 there; OutElastic has the same remainder at its end.
        if (t <= 0.f || t >= 1.f)
            return t;
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * elastic);
    case Ease::OutElastic:
        if (t <= 0.f || t >= 1.f)
            return t;
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * elastic) + 1.f;
    case Ease::InOutElastic:
        if (t <= 0.f || t >= 1.f)
            return t;
        // At t = 0.5 the sine's angle is -1.125 * 80 = -90 degrees, so both branches give 0.5 and
        // the halves join.
        return t < 0.5f
                   ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * elasticInOut)) / 2.f
                   : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * elasticInOut)) / 2.f +
                         1.f;
    case Ease::InBounce:
        return 1.f - outBounce(1.f - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed and half height, meeting at 0.5.
        return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only for a value that matches no case above; it then acts as Linear.
    return t;
}

const char* name(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

Result<Ease> parseEase(std::string_view text) {
    for (int i = 0; i < kEaseCount; ++i) {
        std::string_view n = kNames[i];
        // Comparing lengths first keeps text[c] in range and rules out prefixes: "InOut" matches
        // nothing.
        bool same = n.size() == text.size();
        for (size_t c = 0; same && c < n.size(); ++c)
            same = std::tolower(static_cast<unsigned char>(n[c])) ==
                   std::tolower(static_cast<unsigned char>(text[c]));
        if (same)
            return static_cast<Ease>(i);
    }
    return Error{"unknown ease '" + std::string(text) +
                     "' (expected Linear, InSine, OutSine, InOutSine, InQuad, ... InOutBounce)",
                 ""};
}

// Replaces curves that overshoot or bounce with ones that rise steadily within 0..1, keeping the
// In, Out or InOut side. Any other curve comes back unchanged, so applying it twice gives the same
// result as once.
Ease gentle(Ease ease) {
    switch (ease) {
    case Ease::InBack:
        return Ease::InCubic;
    case Ease::OutBack:
        return Ease::OutCubic;
    case Ease::InOutBack:
        return Ease::InOutCubic;
    case Ease::InElastic:
    case Ease::InBounce:
        return Ease::InQuad;
    case Ease::OutElastic:
    case Ease::OutBounce:
        return Ease::OutQuad;
    case Ease::InOutElastic:
    case Ease::InOutBounce:
        return Ease::InOutQuad;
    default:
        return ease;
    }
}

} // namespace zen
