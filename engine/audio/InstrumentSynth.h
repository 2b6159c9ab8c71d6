// InstrumentSynth: playable instrument voices made in code. Every pitched note is tuned to equal
// temperament (A4 = 440 Hz); struck notes follow the strike's velocity in loudness and brightness;
// wind notes carry a seamless sustain loop between an attack and a release; drums have a body of
// their own (pitch drop, noise burst, decay). makeAll() synthesises a whole instrument on worker
// threads, so a scene builds its notes once and a key press only starts a voice.
//
//     std::vector<zen::ClipPtr> keys = zen::instrument::makeAll(jobs);
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zen::instrument {

inline constexpr int kRate = 44100;
// Loudest single note; eight of them at once still sum below -1 dBFS.
inline constexpr float kNotePeak = 0.105f;
// The wind voice's release after its loop is let go.
inline constexpr float kWindRelease = 0.06f;

[[nodiscard]] float equalTempered(int midi);

// A piano string struck at `velocity` (0..1): louder and brighter the harder it is struck.
[[nodiscard]] ClipPtr piano(int midi, float velocity, uint64_t seed);
// A xylophone bar struck by a hard mallet: bright, short, tuned third partial.
[[nodiscard]] ClipPtr mallet(int midi, float velocity, uint64_t seed);

enum class WindVoice { Flute, Clarinet, Recorder };
// Attack, then a loop of whole cycles (the clip's loop points), then a release of kWindRelease.
[[nodiscard]] ClipPtr wind(int midi, WindVoice voice, uint64_t seed);

enum class Drum { Kick, Snare, HighTom, MidTom, FloorTom, HiHat, Crash, Ride };
[[nodiscard]] const char* drumName(Drum drum);
[[nodiscard]] ClipPtr drum(Drum drum, uint64_t seed);

// One clip with `takes` alternative takes (each from its own seed), so two plays are never the
// same samples; `make(seed)` synthesises one take.
[[nodiscard]] ClipPtr withTakes(const std::function<ClipPtr(uint64_t)>& make, uint64_t seed, int takes);

// Runs every job across the machine's cores and returns their clips in order.
[[nodiscard]] std::vector<ClipPtr> makeAll(const std::vector<std::function<ClipPtr()>>& jobs);

} // namespace zen::instrument
