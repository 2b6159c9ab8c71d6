// ViewportScaler letterboxes the camera on its own object to a target aspect ratio: bars left and
// right on a wider screen, top and bottom on a taller one. `viewport` (normalised x, y, w, h) is
// what the camera was given.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace shell {

class ViewportScaler : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> _camera;         // the camera on the same object, found on creation
    float _targetAspectRatio = 9.f / 16.f; // width over height
    zen::vec4 viewport{0.f, 0.f, 1.f, 1.f};

    [[nodiscard]] static zen::vec4 letterbox(float screenAspect, float targetAspect);
    void onCreate() override;
};

} // namespace shell
