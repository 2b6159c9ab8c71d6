// CameraFOY: picks the camera's field of view by the screen's shape (3:2, 16:9, 4:3).
#pragma once

#include "engine/core/Component.h"

namespace games::bowling {

class CameraFOY : public zen::Behaviour {
public:
    float cameraFOY3by2 = 45.f, cameraFOY16by9 = 45.f, camera4by3 = 45.f;

    void onStart() override;
    // The field of view for a width/height ratio, or `current` when no shape matches.
    [[nodiscard]] float fieldOfViewFor(float ratio, float current) const;

private:
    float m_ratio = 1.3333334f;
};

} // namespace games::bowling
