// The bottom banner's strip: the one height that every layout keeps its controls and play area above.
#pragma once

#include "ads/house/HouseCards.h"

#include <glm/vec2.hpp>

namespace shell {

// In canvas units at the 720 x 1280 reference (1280 x 720 in landscape), the canvas matching the width.
inline constexpr float kBannerStripHeight = ads::house::layout::kBannerHeight;

// In screen pixels on a screen of this size. The banner's canvas takes the reference of the screen's
// orientation, so the strip is as high on a phone held either way.
[[nodiscard]] inline float bannerStripPixels(glm::vec2 screen) {
    const float referenceWidth = screen.x > screen.y ? 1280.f : 720.f;
    return kBannerStripHeight * screen.x / referenceWidth;
}

} // namespace shell
