#include "engine/platform/TiltEmulator.h"

#include <algorithm>
#include <cmath>

namespace zen::platform {
namespace {

// Device orientation relative to upright: yaw about the vertical, then pitch about the screen's x,
// then roll about its normal. The signs make positive controls read as the header describes.
quat orientation(float yaw, float pitch, float roll) {
    return glm::angleAxis(yaw, vec3(0.f, 1.f, 0.f)) * glm::angleAxis(-pitch, vec3(1.f, 0.f, 0.f)) *
           glm::angleAxis(-roll, vec3(0.f, 0.f, 1.f));
}

float ease(float value, float target, float k) {
    return value + (target - value) * k;
}

} // namespace

MotionSample TiltEmulator::update(float dt, const TiltControls& controls) {
    dt = std::max(dt, 0.f);
    vec2 tilt = controls.tilt;
    if (float len = glm::length(tilt); len > 1.f)
        tilt /= len;
    const float maxTilt = settings_.maxTiltDegrees * kDeg2Rad;
    const float k = settings_.responseSeconds > 0.f ? 1.f - std::exp(-dt / settings_.responseSeconds) : 1.f;
    roll_ = ease(roll_, tilt.x * maxTilt, k);
    pitch_ = ease(pitch_, tilt.y * maxTilt, k);

    dragYaw_ = std::remainder(dragYaw_ - controls.dragRadians.x, 2.f * kPi);
    const float maxDragPitch = settings_.maxDragPitchDegrees * kDeg2Rad;
    if (controls.dragging)
        dragPitch_ = std::clamp(dragPitch_ - controls.dragRadians.y, -maxDragPitch, maxDragPitch);
    else
        dragPitch_ = ease(dragPitch_, 0.f, k);

    const quat previous = sample_.attitude;
    sample_.attitude = glm::normalize(orientation(dragYaw_, pitch_ + dragPitch_, roll_));
    sample_.acceleration = glm::conjugate(sample_.attitude) * vec3(0.f, -1.f, 0.f);

    // The rate that turns last frame's attitude into this one, in the device's own axes.
    quat step = glm::normalize(glm::conjugate(previous) * sample_.attitude);
    if (step.w < 0.f)
        step = -step;
    const float angle = 2.f * std::acos(std::clamp(step.w, -1.f, 1.f));
    const vec3 v(step.x, step.y, step.z);
    const float s = glm::length(v);
    sample_.rotationRate = dt > 0.f && s > 1e-7f ? v / s * (angle / dt) : vec3(0.f);
    return sample_;
}

bool TiltEmulator::moving() const {
    constexpr float kRest = 1e-4f;
    return std::abs(roll_) > kRest || std::abs(pitch_) > kRest || std::abs(dragPitch_) > kRest ||
           glm::length(sample_.rotationRate) > kRest;
}

void TiltEmulator::reset() {
    roll_ = pitch_ = dragYaw_ = dragPitch_ = 0.f;
    sample_ = MotionSample{};
}

} // namespace zen::platform
