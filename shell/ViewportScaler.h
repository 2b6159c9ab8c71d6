// ViewportScaler letterboxes a camera to a target aspect ratio: bars left and right on a wider
// screen, top and bottom on a taller one. The camera takes `viewport` (normalised x, y, w, h).
#pragma once

#include "engine/core/Engine.h"

namespace shell {

class ViewportScaler : public zen::Behaviour {
public:
    float _targetAspectRatio = 9.f / 16.f; // width over height
    zen::vec4 viewport{0.f, 0.f, 1.f, 1.f};

    [[nodiscard]] static zen::vec4 letterbox(float screenAspect, float targetAspect);
    void onCreate() override;
};

} // namespace shell
