/*
 * Builds and takes apart rotations, steps values towards targets, and makes colours and noise,
 * with no state kept here. Angles arrive in degrees and turn into radians only around the
 * trigonometric calls. rotateTowards builds on angleBetween, and deltaAngle on repeat. smoothDamp
 * is the one function that continues from call to call, through the velocity its caller stores.
 */
#include "engine/core/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace zen {

// The product order must stay in step with eulerFromQuat, whose matrix terms hold for this order
// only.
quat quatFromEuler(vec3 d) {
    quat qx = glm::angleAxis(d.x * kDeg2Rad, vec3(1, 0, 0));
    quat qy = glm::angleAxis(d.y * kDeg2Rad, vec3(0, 1, 0));
    quat qz = glm::angleAxis(d.z * kDeg2Rad, vec3(0, 0, 1));
    return qy * qx * qz;
}

vec3 eulerFromQuat(quat q) {
    // Rotation matrix of qy*qx*qz; m[col][row] in glm.
    mat4 m = glm::mat4_cast(glm::normalize(q));
    float sx = -m[2][1]; // row 1, column 2
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sx = sx > 1.f ? 1.f : (sx < -1.f ? -1.f : sx);
    float x = std::asin(sx);
    float y, z;
    // The limit is reached at about 89.2 degrees of pitch. Beyond it the terms used for y and z
    // both approach zero, and atan2 would return noise.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: put everything into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    // Brings an angle into 0..360: -30 becomes 330. A tiny negative angle would round to 360 after
    // the addition, so values from 359.9995 up become 0.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        if (deg < 0.f)
            deg += 360.f;
        if (deg >= 359.9995f)
            deg = 0.f;
        return deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

quat angleAxis(float degrees, vec3 axis) {
    float len = glm::length(axis);
    // An axis without length has no direction to divide out, so the result is the identity.
    if (len < 1e-9f)
        return quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

quat lookRotation(vec3 forward, vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-9f)
        return quat(1, 0, 0, 0);
    // With up (0, 1, 0) and forward (0, 0, 1), up x forward gives right (1, 0, 0), and forward x
    // right gives up again. Swapping the operands of either product would mirror the basis, which
    // no quaternion can represent.
    vec3 f = forward / len;
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) // forward parallel to up: pick any right
        r = glm::cross(std::fabs(f.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 0, 1), f);
    r = glm::normalize(r);
    // Recomputed because the given up need not be perpendicular to forward; the matrix must be
    // orthonormal for quat_cast.
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle: 0.7071 gives 45, doubled to 90 degrees. The clamp keeps rounding from feeding acos a
// value above 1.
float angleBetween(quat a, quat b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = d > 1.f ? 1.f : d;
    return 2.f * std::acos(d) * kRad2Deg;
}

quat rotateTowards(quat from, quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle < 1e-6f)
        return to;
    // The fraction is the allowed share of the whole turn: 30 of 90 degrees gives 1/3.
    return glm::slerp(from, to, maxDegrees / angle);
}

vec3 moveTowards(vec3 from, vec3 to, float maxDistance) {
    vec3 d = to - from;
    float len = glm::length(d);
    // Returning the target itself makes arrival exact, and the length test avoids dividing by zero
    // when both points coincide.
    if (len <= maxDistance || len < 1e-9f)
        return to;
    return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta)
        return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

// Floor rounds downwards, so negative input wraps too: repeat(-30, 360) is 330. The length must
// not be zero.
float repeat(float t, float length) {
    return t - std::floor(t / length) * length;
}

float deltaAngle(float from, float to) {
    float d = repeat(to - from, 360.f);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    // Exactly half a turn stays +180.
    return d > 180.f ? d - 360.f : d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Written as a negation so that a NaN time step also returns here, leaving velocity untouched.
    if (!(dt > 0.f))
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x); // exp(-x), to third order
    // The speed cap works by pulling the goal closer: from 0 to 100 with maxSpeed 10 and
    // smoothTime 1, change is -10 and the goal 10. An infinite maxSpeed leaves the clamp without
    // effect.
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float out = goal + (change + temp) * k;
    // The series can carry the value past a target it was closing on: land on it and stop there.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

// Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
// rotated, then moved.
mat4 trs(vec3 position, quat rotation, vec3 scale) {
    mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = vec4(position, 1.f);
    return m;
}

vec4 colorFromHsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float scaled = h * 6.f;
    // A tiny negative hue can round up to 1, making scaled 6; the modulo sends that back to sector
    // 0. Hue 0.5 with full saturation and value gives sector 3 and f 0, hence (0, 1, 1).
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.f - s), q = v * (1.f - s * f), t = v * (1.f - s * (1.f - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1.f};
    case 1:
        return {q, v, p, 1.f};
    case 2:
        return {p, v, t, 1.f};
    case 3:
        return {p, q, v, 1.f};
    case 4:
        return {t, p, v, 1.f};
    default:
        return {v, p, q, 1.f};
    }
}

namespace {
// Ken Perlin's reference permutation; every lookup wraps its index at 256.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int perm(int i) {
    return kPermutation[i & 255];
}

// Runs from 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// crease; fade(0.5) is 0.5.
float fade(float t) {
    return t * t * t * (t * (t * 6.f - 15.f) + 10.f);
}

// Dot product of the corner's pseudo-random gradient (one of eight directions) with the offset.
float gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}
} // namespace

float perlinNoise(float x, float y) {
    // Converting NaN or infinity to int is undefined, so such input gets the middle value.
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    // Wrapping the cell index keeps huge coordinates inside int range; the pattern repeats every 256.
    const int xi = static_cast<int>(std::fmod(fx, 256.f) + 256.f) & 255;
    // Adding 256 makes a negative remainder positive before the mask: cell -1 becomes 255.
    const int yi = static_cast<int>(std::fmod(fy, 256.f) + 256.f) & 255;
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    // Hashes the cell's four corners; the first letter steps in x, the second in y. Because perm
    // masks its index, corner 256 equals corner 0 and the pattern meets itself at the seam.
    const int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    const int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    const float bottom = lerp(gradient(aa, dx, dy), gradient(ba, dx - 1.f, dy), u);
    const float top = lerp(gradient(ab, dx, dy - 1.f), gradient(bb, dx - 1.f, dy - 1.f), u);
    // The raw value lies in about -1..1; halving and shifting puts it in 0..1.
    return clamp01(0.5f * lerp(bottom, top, v) + 0.5f);
}

} // namespace zen
