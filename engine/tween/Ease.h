// Easing curves: progress 0..1 in, eased progress out (Back and Elastic overshoot on the way).
#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <string_view>

namespace zen {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// A curve of one's own; it should map 0 to 0 and 1 to 1 for the tween to start and end in place.
using EaseFunction = std::function<float(float)>;

// `t` is clamped to 0..1 first.
[[nodiscard]] float evaluate(Ease ease, float t);
[[nodiscard]] const char* name(Ease ease);
// The same way in and out without going past the end: Back, Elastic and Bounce become Cubic, Quad and
// Quad; the rest are their own.
[[nodiscard]] Ease gentle(Ease ease);
// The name as name() writes it, in any letter case.
[[nodiscard]] Result<Ease> parseEase(std::string_view text);

} // namespace zen
