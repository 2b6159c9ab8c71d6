// The telephone's ring: a hammer rattling between two bells, twice, then a pause, made once.
#pragma once

#include "engine/audio/AudioClip.h"

namespace toys::music {

inline constexpr float kRingSeconds = 3.f; // one "brring-brring" and its pause, the loop's length
[[nodiscard]] zen::ClipPtr phoneRing();

} // namespace toys::music
