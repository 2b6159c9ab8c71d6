/*
 * Sets the camera's field of view once, at start, from the screen's width divided by its height;
 * with no camera or no height it changes nothing.
 */
#include "games/bowling/CameraFOY.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace games::bowling {

float CameraFOY::fieldOfViewFor(float ratio, float current) const {
    if (ratio == m_ratio)
        return current;
    if (ratio >= 1.49f && ratio <= 1.51f)
        return cameraFOY3by2;
    // Each shape has a band of about 0.01 to either side, so 1366 by 768 (1.7786) still counts as
    // 16:9.
    if (ratio >= 1.7677778f && ratio <= 1.7877778f)
        return cameraFOY16by9;
    if (ratio >= 1.3233334f && ratio <= 1.3433334f)
        return camera4by3;
    return current;
}

void CameraFOY::onStart() {
    zen::Camera* cam = object().get<zen::Camera>();
    const glm::ivec2 screen = zen::Camera::screenSize();
    if (!cam || screen.y <= 0)
        return;
    cam->fieldOfView =
        fieldOfViewFor(static_cast<float>(screen.x) / static_cast<float>(screen.y), cam->fieldOfView);
}

} // namespace games::bowling
