// PivotRotationCube: on a face's centre piece; turns the picked-up layer with the pointer or by an
// automated move, and eases it onto a right angle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/cube/CubeState.h"

namespace games::cube {

class ReadCube;

class PivotRotationCube : public zen::Behaviour {
public:
    Side activeSide;
    zen::vec3 localForward{0.f};
    zen::vec2 mouseRef{0.f};
    bool dragging = false;
    bool autoRotating = false;
    float senstivity = 0.4f;
    zen::vec3 rotation{0.f};
    float speed = 300.f;
    zen::quat targetQuaternion{1.f, 0.f, 0.f, 0.f};
    zen::Ref<ReadCube> readCube;
    zen::Ref<CubeState> cubeState;

    void Rotate(const Side& side);
    void StartAutoRotate(const Side& side, float angle);
    // Degrees turned by the drag so far (0 when no drag runs).
    [[nodiscard]] float dragAngle() const { return dragAngle_; }

    void onStart() override;
    void onLateUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void SpinSide();
    void RotateToRightAngle();
    void AutoRotate();
    [[nodiscard]] zen::vec3 outward() const;

    zen::quat restRotation_{1.f, 0.f, 0.f, 0.f};
    float dragAngle_ = 0.f;
};

// An exact half goes to the even multiple, so 45 goes back to 0 and 135 on to 180.
[[nodiscard]] float snapToRightAngle(float degrees);

} // namespace games::cube
