// SelectableDial: a part the finger turns about one of its local axes, on a tilted base orientation.
// A finger that begins on the dial holds it until it lifts; its angle (degrees, readable and settable,
// clamped to a smallest and a largest angle) follows the finger, and the shown pose eases toward it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/interact/FingerSelection.h"

#include <limits>

namespace zen {

enum class DialInput {
    Horizontal, // the angle follows the finger's sideways travel (degreesPerPixel)
    Twist,      // the angle follows the finger round the dial's centre on screen, clockwise positive
};

class SelectableDial : public Behaviour {
public:
    vec3 tilt{0.f};           // Euler angles of the base orientation; x and z are used
    vec3 axis{0.f, 1.f, 0.f}; // local axis it turns about; for Twist, point it at the camera
    DialInput input = DialInput::Horizontal;
    float degreesPerPixel = 0.45f; // Horizontal: dragging right turns the near side right
    uint32_t layerMask = 0;        // where a finger picks this dial; 0 leaves it to code only
    float response = 12.f;         // how quickly the shown pose follows (1/s); 0 or less: at once
    float minAngle = -std::numeric_limits<float>::infinity();
    float maxAngle = std::numeric_limits<float>::infinity(); // the largest angle it may be turned to
    // Keeps the angle within (-360, 360): passing a full turn takes 360 off (or adds it) and the
    // step reported with that change is still the finger's own small one.
    bool wrap = false;

    Event<> onDragBegin, onDragEnd;
    // (angle, step since the last report), once per frame in which the angle changed, by the finger
    // or by code.
    Event<float, float> onValueChanged;

    [[nodiscard]] float angle() const { return angle_; }
    // Clamped to the smallest and largest angle; a value that is not finite is refused.
    void setAngle(float degrees);
    // Moves the angle (clamped the same way) without reporting the move as a step, for code that
    // takes whole turns off: the next onValueChanged measures its step from here.
    void rebase(float degrees);
    void setMaxAngle(float degrees);
    [[nodiscard]] bool fingerHeld() const { return finger_.held(); }
    [[nodiscard]] int fingerId() const { return finger_.fingerId(); }
    [[nodiscard]] quat goal() const;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void inspect(Inspector& out) const override;

private:
    [[nodiscard]] bool picks(vec2 screen) const;
    [[nodiscard]] float fingerBearing(vec2 screen, bool& usable) const;
    void turnBy(float degrees);

    FingerSelection finger_;
    quat base_{1.f, 0.f, 0.f, 0.f};
    float angle_ = 0.f;
    float reported_ = 0.f; // the angle the last onValueChanged told
    float bearing_ = 0.f;  // Twist: the finger's direction from the centre at the last poll
    bool bearingUsable_ = false;
};

} // namespace zen
