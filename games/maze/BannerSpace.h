// The bottom banner's strip that the maze scenes keep their controls and their board above.
#pragma once

#include "engine/core/Math.h"
#include "shell/BannerStrip.h"

namespace games::maze {

// A little air between the strip and the lowest control.
inline constexpr float kBannerMargin = 16.f;

// The strip's height in screen pixels.
[[nodiscard]] inline float bannerStripPixels(zen::vec2 screen) {
    return shell::bannerStripPixels(screen);
}

} // namespace games::maze
