/*
 * Turns the banner strip's height from screen pixels into canvas units and shortens the object's
 * rect by that much, again on each late update.
 */
#include "games/maze/BannerSafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/maze/BannerSpace.h"

namespace games::maze {

using namespace zen;

void BannerSafeArea::fit() {
    auto* rect = object().get<RectTransform>();
    if (!rect || !canvas)
        return;
    const glm::ivec2 size = Camera::screenSize();
    const vec2 screen(static_cast<float>(size.x), static_cast<float>(size.y));
    const float scale = canvas->scaleFor(screen);
    const float inset = (bannerStripPixels(screen) + kBannerMargin) / (scale > 0.f ? scale : 1.f);
    rect->anchorMin = vec2(0.f);
    rect->anchorMax = vec2(1.f);
    rect->pivot = vec2(0.5f, 1.f);
    rect->anchoredPosition = vec2(0.f);
    // The top pivot holds the upper edge, so only the bottom rises: 150 px at scale 1.5 gives 100
    // units.
    rect->sizeDelta = vec2(0.f, -inset);
}

} // namespace games::maze
