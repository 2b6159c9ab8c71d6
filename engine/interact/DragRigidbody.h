// DragRigidbody: drags the object's rigid body toward the finger. In each physics step the body's
// velocity follows a critically damped spring toward the point under the finger (no overshoot), with
// gravity and the body's own drag allowed for, so a held body hangs where the finger is.
#pragma once

#include "engine/interact/DragTransform.h"

namespace zen {

class DragRigidbody : public DragTransform {
public:
    // How quickly the body closes on the finger (1/s, the spring's natural frequency): 36 settles
    // within 2 % of a jump in about 0.2 s. Lower is lazier.
    float damping = 36.f;
    float maxSpeed = 0.f; // units per second; 0: no limit

    // The velocity that moves a body at `position` with `velocity` along the spring toward `target`
    // over `dt`, before gravity and drag are allowed for.
    [[nodiscard]] static vec3 springVelocity(vec3 position, vec3 velocity, vec3 target, float rate, float dt);

    void onFixedUpdate() override;
    void inspect(Inspector& out) const override;

protected:
    void follow(vec3 target) override { (void)target; }
};

} // namespace zen
