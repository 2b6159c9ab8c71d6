#include "games/maze/BoardFraming.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "games/maze/BannerSpace.h"

#include <algorithm>
#include <cmath>

namespace games::maze {

using namespace zen;

namespace {
vec2 screenNow() {
    const glm::ivec2 s = Camera::screenSize();
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}
} // namespace

vec2 BoardFraming::band() const {
    const vec2 screen = screenNow();
    if (screen.y <= 0.f)
        return {0.15f, 0.9f};
    const float bottom = (bannerStripPixels(screen) + kBannerMargin) / screen.y;
    float top = 0.92f;
    if (topBar) {
        const UiRect r = topBar->screenRect();
        if (r.size().y > 0.f)
            top = (r.min.y - kBannerMargin) / screen.y;
    }
    return {bottom, std::max(top, bottom + 0.2f)};
}

void BoardFraming::onLateUpdate() {
    if (screenNow() != fittedScreen_ || band() != fittedBand_)
        fit();
}

// The projection is not linear in the camera's distance and height, so a few rounds of measure and
// correct settle it: the distance scales the board to the band, the aim moves it into the band.
void BoardFraming::fit() {
    Camera* cam = object().get<Camera>();
    if (!cam)
        return;
    fittedScreen_ = screenNow();
    fittedBand_ = band();
    cam->fieldOfView = fieldOfView;
    const vec2 b = fittedBand_;
    const vec3 centre = (boardMin + boardMax) * 0.5f;
    const vec3 back = quatFromEuler({pitch, 0.f, 0.f}) * vec3(0.f, 0.f, -1.f);
    vec3 aim = centre;
    float distance = glm::length(boardMax - boardMin) * 1.5f + 1.f;
    for (int round = 0; round < 40; ++round) {
        transform().setPosition(aim + back * distance);
        transform().lookAt(aim);
        vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const vec3 corner((i & 1) ? boardMax.x : boardMin.x, (i & 2) ? boardMax.y : boardMin.y,
                              (i & 4) ? boardMax.z : boardMin.z);
            const vec3 v = cam->worldToViewportPoint(corner);
            lo = glm::min(lo, vec2(v));
            hi = glm::max(hi, vec2(v));
        }
        const float grow = std::max((hi.x - lo.x) / (1.f - 2.f * sideMargin), (hi.y - lo.y) / (b.y - b.x));
        distance *= std::clamp(grow, 0.7f, 1.4f);
        // Viewport height to ground depth near the aim: one viewport unit spans about this much z.
        const float span =
            2.f * distance * std::tan(glm::radians(fieldOfView) / 2.f) / std::sin(glm::radians(pitch));
        aim.z += ((lo.y + hi.y) * 0.5f - (b.x + b.y) * 0.5f) * span * 0.8f;
        aim.x += ((lo.x + hi.x) * 0.5f - 0.5f) * span * 0.8f;
    }
}

} // namespace games::maze
