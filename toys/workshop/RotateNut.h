// RotateNut: a free nut the finger tilts and turns. Each drag, measured from its own start, asks for
// a turn about the axis across the drag (a full turn at 300 pixels), from the nut's first pose.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace toys::workshop {

class RotateNut : public zen::Behaviour {
public:
    static constexpr float rotationSpeed = 200.f;    // degrees per second
    static constexpr float maxSwipeDistance = 300.f; // pixels

    zen::vec3 touchStartPos{0.f}, touchEndPos{0.f};
    bool isSwiping = false;
    zen::quat initialRotation{1.f, 0.f, 0.f, 0.f}, targetRotation{1.f, 0.f, 0.f, 0.f};

    // The pose a drag of `swipe` pixels asks for, seen by a camera looking along `cameraForward`.
    [[nodiscard]] static zen::quat targetFor(zen::quat initial, zen::vec3 swipe, zen::vec3 cameraForward);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::workshop
