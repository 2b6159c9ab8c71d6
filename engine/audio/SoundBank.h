// SoundBank: the app's sounds, synthesised rather than loaded: pops, clicks, hums, whooshes,
// instrument notes for any MIDI note, drums and a background music loop.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

class ClipLibrary;
class RandomStream;

enum class Instrument { Piano, Xylophone, Woodwind, Drums, Bell };

[[nodiscard]] const char* instrumentName(Instrument instrument);
// The library name of a note: noteClipName(Instrument::Piano, 60) is "piano:60".
[[nodiscard]] std::string noteClipName(Instrument instrument, int midi);

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr int kTakes = 6; // alternative takes of pops and clicks

// Each draws its colour (noise filter, length, sweep) from `rng`, so two calls give two takes.
[[nodiscard]] ClipPtr pop(RandomStream& rng);
[[nodiscard]] ClipPtr softPop(RandomStream& rng);
[[nodiscard]] ClipPtr click(RandomStream& rng);
[[nodiscard]] ClipPtr hum(RandomStream& rng); // a seamless one-second loop
[[nodiscard]] ClipPtr whoosh(RandomStream& rng);
[[nodiscard]] ClipPtr thud(RandomStream& rng);
[[nodiscard]] ClipPtr glass(RandomStream& rng);
[[nodiscard]] ClipPtr shatter(RandomStream& rng);
[[nodiscard]] ClipPtr applause(RandomStream& rng);
[[nodiscard]] ClipPtr kick(RandomStream& rng);
[[nodiscard]] ClipPtr snare(RandomStream& rng);
[[nodiscard]] ClipPtr hat(RandomStream& rng);
[[nodiscard]] ClipPtr ratchet(RandomStream& rng); // a seamless quarter-second loop of four ticks
[[nodiscard]] ClipPtr zip(RandomStream& rng);
[[nodiscard]] ClipPtr grind(RandomStream& rng);  // wood shaved by a sharpener's blade
[[nodiscard]] ClipPtr splash(RandomStream& rng); // something dropped into water: a plop and its spray
[[nodiscard]] ClipPtr crunch(RandomStream& rng); // crystal crushed
// Drums map General MIDI numbers: 35/36 kick, 37-40 snare, 42/44/46 hats, anything else a tom.
[[nodiscard]] ClipPtr note(Instrument instrument, int midi, RandomStream& rng);
[[nodiscard]] ClipPtr music(); // four bars that loop seamlessly

[[nodiscard]] float midiToHz(int midi);

} // namespace synth

struct SynthesisReport {
    int clips = 0; // made now; music and notes are made when first asked for
    double milliseconds = 0;
};

// Registers every clip in `library`: effects with their takes at once, notes named
// "<instrument>:<midi>" ("piano:60", "drums:38") on demand, and "music" on a worker thread (or, without
// `musicInBackground`, when first asked for).
SynthesisReport addSynthesisedClips(ClipLibrary& library, uint64_t seed, bool musicInBackground = true);

} // namespace zen
