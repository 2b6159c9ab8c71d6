// Curve: a value over time through keyframes with tangents (cubic Hermite between neighbours), as
// effects use to fade an amplitude in or out. Outside the keys it holds the first or last value.
#pragma once

#include <vector>

namespace zen {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;  // slope arriving at the key
    float outTangent = 0.f; // slope leaving it
};

class Curve {
public:
    Curve() = default;
    // Keys are sorted by time; two keys at one time keep their given order.
    explicit Curve(std::vector<Keyframe> keys);

    // Flat tangents at both ends: a smooth start and a smooth stop.
    [[nodiscard]] static Curve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    [[nodiscard]] static Curve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    [[nodiscard]] float evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

} // namespace zen
