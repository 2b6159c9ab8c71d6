// Math conventions: x right, y up, z forward (left-handed); angles in degrees in the API;
// Euler (x, y, z) rotates about z first, then x, then y: q = qy * qx * qz.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <limits>

namespace zen {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

[[nodiscard]] quat quatFromEuler(vec3 degrees);
[[nodiscard]] vec3 eulerFromQuat(quat q); // each angle in [0, 360), as a scene editor shows them
[[nodiscard]] quat angleAxis(float degrees, vec3 axis);
// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
[[nodiscard]] quat lookRotation(vec3 forward, vec3 up = vec3(0, 1, 0));
[[nodiscard]] float angleBetween(quat a, quat b); // degrees
[[nodiscard]] quat rotateTowards(quat from, quat to, float maxDegrees);
[[nodiscard]] vec3 moveTowards(vec3 from, vec3 to, float maxDistance);
[[nodiscard]] mat4 trs(vec3 position, quat rotation, vec3 scale);

[[nodiscard]] inline float clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
[[nodiscard]] inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
[[nodiscard]] float moveTowards(float from, float to, float maxDelta);
[[nodiscard]] float repeat(float t, float length);
[[nodiscard]] float deltaAngle(float from, float to); // shortest signed difference in degrees
// Critically damped approach of `current` to `target` over about `smoothTime` seconds, carrying its
// rate of change in `velocity` between calls; never overshoots the target. `maxSpeed` caps the rate.
[[nodiscard]] float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                               float maxSpeed = std::numeric_limits<float>::infinity());
// RGBA (alpha 1) from hue, saturation and value, each 0..1; the hue wraps.
[[nodiscard]] vec4 colorFromHsv(float h, float s, float v);
// Smooth 2D gradient noise with values in 0..1 (0.5 on every integer lattice point); the same
// point always gives the same value, so a shake or a wobble driven by it replays exactly.
[[nodiscard]] float perlinNoise(float x, float y);

} // namespace zen
