#include "toys/tactile/BalloonSway.h"

#include "engine/core/Time.h"

#include <cmath>

namespace toys::tactile {

void BalloonSway::onStart() {
    // The tilt each balloon was built with is its rest; the phase steps along the children.
    for (size_t i = 0; i < object().childCount(); ++i) {
        zen::SceneObject& b = object().child(i);
        const float z = b.transform().localEulerAngles().z;
        balloons_.push_back({b, z > 180.f ? z - 360.f : z, 0.9f * float(i)});
    }
}

void BalloonSway::onUpdate() {
    time_ += zen::Time::deltaTime();
    for (const Swinging& s : balloons_)
        if (s.balloon && s.balloon->activeSelf())
            s.balloon->transform().setLocalEulerAngles(
                {0.f, 0.f, s.restZ + degrees * std::sin(time_ * rate + s.phase)});
}

} // namespace toys::tactile
