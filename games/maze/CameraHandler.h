// CameraHandler: the help view's camera control. One finger or the mouse pans over the maze, two
// fingers or the wheel zoom (the field of view), within bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace games::maze {

class CameraHandler : public zen::Behaviour {
public:
    static constexpr float PanSpeed = 60.f, ZoomSpeedTouch = 0.2f, ZoomSpeedMouse = 10.f;
    static constexpr zen::vec2 BoundsX{-60.f, 60.f}, BoundsZ{-60.f, 60.f}, ZoomBounds{1.f, 175.f};

    void onStart() override;
    void onUpdate() override;

private:
    void pan(zen::vec2 position);
    void zoom(float offset, float speed);
    zen::vec2 lastPanPosition_{0.f};
    int panFingerId_ = -1;
    bool wasZoomingLastFrame_ = false;
    zen::vec2 lastZoomPositions_[2]{};
    bool disabledOnce_ = false;
};

} // namespace games::maze
