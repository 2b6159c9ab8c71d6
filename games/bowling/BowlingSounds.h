// BowlingSounds: the lane's own synthesised clips: the rumble of a rolling ball, the crash and
// knock of pins, and the calls for a strike, a spare, a gutter ball and a count.
#pragma once

#include "engine/audio/AudioClip.h"

#include <string>

namespace zen {
class ClipLibrary;
}

namespace games::bowling::sounds {

inline constexpr const char* kRoll = "bowling.roll";
inline constexpr const char* kCrash = "bowling.crash";
inline constexpr const char* kKnock = "bowling.knock";
inline constexpr const char* kStrike = "bowling.strike";
inline constexpr const char* kSpare = "bowling.spare";
inline constexpr const char* kGutter = "bowling.gutter";
// "bowling.count3": a chime that climbs with the pins of the throw.
[[nodiscard]] std::string countName(int pins);

// Adds the clips the library lacks (it keeps any a WAV file has put there).
void addTo(zen::ClipLibrary& library);

// The clips themselves, mono at the synthesiser's rate.
[[nodiscard]] zen::ClipPtr roll();
[[nodiscard]] zen::ClipPtr crash(uint64_t seed);
[[nodiscard]] zen::ClipPtr knock(uint64_t seed);
[[nodiscard]] zen::ClipPtr strike();
[[nodiscard]] zen::ClipPtr spare();
[[nodiscard]] zen::ClipPtr gutter();
[[nodiscard]] zen::ClipPtr count(int pins);

} // namespace games::bowling::sounds
