// The shell's widgets in the app's look, shared by the menu and the in-scene shell: round glyph
// buttons and the settings panel with its three sliding switches.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiStyle.h"

#include <string>

namespace shell {

class UIHandler;

namespace glyph {
inline constexpr const char* kBack = "\u2190";     // ←
inline constexpr const char* kRestart = "\u21BB";  // ↻
inline constexpr const char* kSettings = "\u2699"; // ⚙
inline constexpr const char* kRandom = "\u2684";   // ⚄
inline constexpr const char* kShare = "\u2197";    // ↗
inline constexpr const char* kSound = "\u266A";    // ♪
inline constexpr const char* kMusic = "\u266B";    // ♫
inline constexpr const char* kVibrate = "\u224B";  // ≋
inline constexpr const char* kClose = "\u2715";    // ✕
inline constexpr const char* kHeart = "\u2665";    // ♥
inline constexpr const char* kStar = "\u2605";     // ★
inline constexpr const char* kCalm = "\u263E";     // ☾
inline constexpr const char* kMotion = "\u223F";   // ∿
inline constexpr const char* kFlash = "\u2600";    // ☀
} // namespace glyph

// A round accent button with a glyph, placed at `anchor` + `position` (canvas units).
zen::SceneObject& glyphButton(zen::SceneObject& parent, std::string name, const char* glyph, zen::vec2 anchor,
                              zen::vec2 position, float size = 96.f,
                              zen::vec4 color = zen::ui::palette::kPrimary);

// A full-screen dimming layer (hidden) that swallows taps behind a panel.
zen::SceneObject& fadeLayer(zen::SceneObject& parent, std::string name);

struct SettingsPanel {
    zen::SceneObject* panel = nullptr; // "Setting", hidden
    zen::SceneObject* fade = nullptr;  // "SettingFade", hidden
    zen::Button* close = nullptr;      // "SettingClose"
};
// The settings card, bound to `handler` (its on/off looks are filled here): the sound, music and
// vibration switches ("SoundSwitch", "MusicSwitch", "VibrateSwitch"), the sound and music levels
// ("SoundLevel", "MusicLevel") and the comfort switches ("CalmSwitch", "MotionSwitch", "FlashSwitch").
SettingsPanel buildSettingsPanel(zen::SceneObject& parent, UIHandler& handler);

} // namespace shell
