/*
 * Computes the letterbox rectangle once, on creation, from the screen size and the target aspect,
 * and gives it to the camera on the same object.
 */
#include "shell/ViewportScaler.h"

#include "engine/core/Log.h"
#include "shell/SafeAreaHandler.h"

namespace shell {

zen::vec4 ViewportScaler::letterbox(float screenAspect, float targetAspect) {
    // Written as negated comparisons so that NaN is turned away as well as zero and negative
    // values.
    if (!(screenAspect > 0.f) || !(targetAspect > 0.f)) {
        ZEN_LOG_WARN("viewport", "aspect %g against target %g: both must be above 0; using the full screen",
                     static_cast<double>(screenAspect), static_cast<double>(targetAspect));
        return {0.f, 0.f, 1.f, 1.f};
    }
    // Above 1 the screen is wider than the target. A 0.75 screen against 0.5625 gives r = 1.333,
    // so width 0.75 starting at x = 0.125; a 0.45 screen gives r = 0.8, so height 0.8 starting at
    // y = 0.1.
    const float r = screenAspect / targetAspect;
    if (r >= 1.f)
        return {(1.f - 1.f / r) * 0.5f, 0.f, 1.f / r, 1.f};
    return {0.f, (1.f - r) * 0.5f, 1.f, r};
}

void ViewportScaler::onCreate() {
    const zen::vec2 s = SafeAreaHandler::screenSize();
    // A zero height becomes aspect 0, which letterbox answers with the full screen.
    viewport = letterbox(s.y > 0.f ? s.x / s.y : 0.f, _targetAspectRatio);
    _camera = object().get<zen::Camera>();
    if (!_camera) {
        ZEN_LOG_WARN("viewport", "%s has no camera to letterbox", object().name().c_str());
        return;
    }
    _camera->rect = viewport;
}

} // namespace shell
