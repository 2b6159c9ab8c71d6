// The look of the UI in one place: palette, type sizes, corner radii and motion timings.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace zen::ui {

// Takes red, green and blue from the top byte of the low 24 bits downwards: 0xFF8FAB is 255, 143,
// 171, or about 1, 0.56, 0.67. Bits above those are ignored, so alpha has to come as its own
// argument.
[[nodiscard]] constexpr vec4 hex(uint32_t rgb, float alpha = 1.f) {
    return vec4(((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha);
}

namespace palette {
inline constexpr vec4 kWarmTop = hex(0xFDF6EC), kWarmBottom = hex(0xF6E3D3);
inline constexpr vec4 kCoolTop = hex(0xEAF4FB), kCoolBottom = hex(0xD6E8F7);
inline constexpr vec4 kLilacTop = hex(0xF3EEFB), kLilacBottom = hex(0xE2D8F5);
inline constexpr vec4 kPink = hex(0xFF8FAB), kApricot = hex(0xFFB86B), kButter = hex(0xFFE16B),
                      kMint = hex(0x8FE3A0), kSky = hex(0x7CC8F8), kLavender = hex(0xB69CFF),
                      kCoral = hex(0xFF7A7A);
inline constexpr vec4 kPrimary = hex(0x5B7CFA), kPressed = hex(0x4663D9), kSuccess = hex(0x3CC48B),
                      kWarning = hex(0xFFB020), kDanger = hex(0xF25F5C);
inline constexpr vec4 kText = hex(0x2B2D42), kTextOnAccent = hex(0xFFFFFF), kTextSecondary = hex(0x6C7086);
inline constexpr vec4 kCard = hex(0xFFFFFF), kTrack = hex(0xE4E6F0), kDisabled = hex(0xC9CCD8);
inline constexpr vec4 kShadow = vec4(0.f, 0.f, 0.f, 0.2f);
} // namespace palette

namespace type {
inline constexpr float kTitle = 56.f, kHeading = 40.f, kButton = 34.f, kBody = 28.f, kCaption = 22.f,
                       kMinimum = 20.f;
} // namespace type

namespace metrics {
inline constexpr float kPanelRadius = 24.f, kButtonRadius = 18.f, kPadding = 24.f, kTouchTarget = 88.f;
// With y pointing up, the negative offset drops the shadow below its shape. Together with a blur
// of 12, UiPainter::shadow fades out 13 pixels below a large panel and 5 above it, if these values
// are passed in unscaled.
inline constexpr vec2 kShadowOffset{0.f, -4.f};
inline constexpr float kShadowBlur = 12.f;
} // namespace metrics

namespace motion {
// Used as a RectTransform scale, 0.94 draws an 88 unit target about 83 units wide, shrunk towards
// its pivot.
inline constexpr float kPressScale = 0.94f, kPressIn = 0.06f, kPressOut = 0.12f;
inline constexpr float kTintFade = 0.08f;
inline constexpr float kCaretBlink = 1.06f; // a full on-off cycle: under 3 flashes a second
} // namespace motion

} // namespace zen::ui
