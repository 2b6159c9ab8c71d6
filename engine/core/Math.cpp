#include "engine/core/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace zen {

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
    sx = sx > 1.f ? 1.f : (sx < -1.f ? -1.f : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: put everything into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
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
    if (len < 1e-9f)
        return quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

quat lookRotation(vec3 forward, vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-9f)
        return quat(1, 0, 0, 0);
    vec3 f = forward / len;
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) // forward parallel to up: pick any right
        r = glm::cross(std::fabs(f.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 0, 1), f);
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(quat a, quat b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = d > 1.f ? 1.f : d;
    return 2.f * std::acos(d) * kRad2Deg;
}

quat rotateTowards(quat from, quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle < 1e-6f)
        return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

vec3 moveTowards(vec3 from, vec3 to, float maxDistance) {
    vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f)
        return to;
    return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta)
        return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

float repeat(float t, float length) { return t - std::floor(t / length) * length; }

float deltaAngle(float from, float to) {
    float d = repeat(to - from, 360.f);
    return d > 180.f ? d - 360.f : d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    if (!(dt > 0.f))
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x); // exp(-x), to third order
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
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.f - s), q = v * (1.f - s * f), t = v * (1.f - s * (1.f - f));
    switch (sector) {
    case 0: return {v, t, p, 1.f};
    case 1: return {q, v, p, 1.f};
    case 2: return {p, v, t, 1.f};
    case 3: return {p, q, v, 1.f};
    case 4: return {t, p, v, 1.f};
    default: return {v, p, q, 1.f};
    }
}

} // namespace zen
