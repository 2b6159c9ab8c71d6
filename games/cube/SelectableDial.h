// SelectableDial: a part the finger twists about its own y axis, set on a tilted base orientation.
// It eases its object toward the tilt and angle it holds, so every change shows as a smooth turn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace games::cube {

class SelectableDial : public zen::Behaviour {
public:
    zen::vec3 tilt{0.f}; // Euler angles of the base orientation; x and z are used
    float angle = 0.f;   // degrees turned about the dial's axis
    float degreesPerPixel = 0.45f;
    uint32_t layerMask = 0; // where a press picks this dial; 0 leaves it to code only
    float response = 12.f;  // how quickly the shown pose follows (1/s)
    zen::Event<> onDragBegin, onDragEnd;

    [[nodiscard]] bool dragging() const { return dragging_; }
    [[nodiscard]] zen::quat goal() const;

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::quat base_{1.f, 0.f, 0.f, 0.f};
    bool dragging_ = false;
    float lastX_ = 0.f;
};

} // namespace games::cube
