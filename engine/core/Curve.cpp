/*
 * Evaluates a keyframed curve by cubic Hermite interpolation. The constructor sorts the keys, and
 * evaluate relies on that order for its end checks and binary search.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace zen {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

Curve Curve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0.f ? (valueEnd - valueStart) / span : 0.f;
    return Curve({{timeStart, valueStart, 0.f, slope}, {timeEnd, valueEnd, slope, 0.f}});
}

float Curve::evaluate(float time) const {
    if (keys_.empty())
        return 0.f;
    // NaN must leave here: it fails every comparison, so upper_bound would return end() and be
    // dereferenced.
    if (std::isnan(time) || time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.f)
        return b.value;
    const float t = (time - a.time) / span, t2 = t * t, t3 = t2 * t;
    const float h00 = 2.f * t3 - 3.f * t2 + 1.f, h10 = t3 - 2.f * t2 + t;
    const float h01 = -2.f * t3 + 3.f * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, so span scales them to t's 0 to 1 range. Flat keys 0
    // and 10, two seconds apart, give 1.5625 at 0.5 s (t = 0.25, h01 = 0.15625).
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace zen
