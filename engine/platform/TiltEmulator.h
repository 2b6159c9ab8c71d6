// TiltEmulator: a phone's accelerometer and gyroscope made from keys, a stick and a mouse drag, so
// every tilt scene is playable on a desktop.
//
// Device axes, as on a phone held upright in portrait, screen facing the player: +x to the right of
// the screen, +y to its top, +z out of the screen towards the player. The accelerometer reads the
// direction of gravity in g: (0, -1, 0) at rest, (0, 0, -1) lying flat face up.
//   tilt.x > 0 (Right, D, stick right): the right edge dips, acceleration.x grows towards +sin(max).
//   tilt.y > 0 (Up, W, stick up): the top leans away from the player, acceleration.y rises towards
//   -cos(max) and acceleration.z falls towards -sin(max).
// A drag turns the device as if looking through it: x > 0 swings its back to the right (about the
// player's vertical; stays where the drag leaves it), y > 0 makes it look up (the top comes towards
// the player; relaxes back once the drag ends, so the device always comes back upright).
#pragma once

#include "engine/core/Math.h"

namespace zen::platform {

struct TiltSettings {
    float maxTiltDegrees = 40.f;
    float responseSeconds = 0.12f; // time constant of the ease towards the target tilt
    float maxDragPitchDegrees = 80.f;
};

struct TiltControls {
    vec2 tilt{0.f};        // -1..1 each; longer vectors are shortened to length 1
    vec2 dragRadians{0.f}; // this frame's drag: x turns right, y looks up
    bool dragging = false;
};

struct MotionSample {
    vec3 acceleration{0.f, -1.f, 0.f}; // g, device axes
    vec3 rotationRate{0.f};            // radians per second, device axes
    quat attitude{1.f, 0.f, 0.f, 0.f}; // device relative to upright, facing the player
};

class TiltEmulator {
public:
    explicit TiltEmulator(TiltSettings settings = {}) : settings_(settings) {}

    // Advances the emulated device by dt seconds under the given controls.
    MotionSample update(float dt, const TiltControls& controls);
    [[nodiscard]] const MotionSample& sample() const { return sample_; }
    // True while the device is not yet back at rest (a caller can skip sending unchanged samples).
    [[nodiscard]] bool moving() const;
    void reset();

private:
    TiltSettings settings_;
    float roll_ = 0.f, pitch_ = 0.f;        // radians, from the tilt controls
    float dragYaw_ = 0.f, dragPitch_ = 0.f; // radians, from the drag
    MotionSample sample_;
};

} // namespace zen::platform
