// BalloonFloat: a released balloon drifting up and away with a gentle sway; it removes itself once
// it has left the top of the screen.
#pragma once

#include "engine/core/Engine.h"

namespace toys::tactile {

class BalloonFloat : public zen::Behaviour {
public:
    float riseSpeed = 1.5f;  // units per second once under way
    float swayWidth = 0.22f; // side to side, units
    float swayRate = 1.7f;   // radians per second
    float drift = 0.18f;     // sideways drift, units per second
    float hangBelow = 1.6f;  // how far the string reaches under the object's origin
    float maxLifetime = 20.f;

    void onCreate() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override { out.field("age", age_); }

private:
    float age_ = 0.f;
    zen::vec3 start_{0.f};
    float phase_ = 0.f;
};

} // namespace toys::tactile
