// BalloonSway: the wall's balloons bob gently on their strings, each a little out of step with
// its neighbours, so a still wall still looks alive.
#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace toys::tactile {

class BalloonSway : public zen::Behaviour {
public:
    float degrees = 3.f; // either way of each balloon's resting tilt
    float rate = 1.3f;   // radians per second

    void onStart() override;
    void onUpdate() override;

private:
    struct Swinging {
        zen::Ref<zen::SceneObject> balloon;
        float restZ, phase;
    };
    std::vector<Swinging> balloons_;
    float time_ = 0.f;
};

} // namespace toys::tactile
