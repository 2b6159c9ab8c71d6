// Helpers for reading what the loopback device rendered: interleaved stereo floats.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <vector>

namespace zen::test {

// Root mean square level of channel 0 (left), 1 (right) or, by default, both together. Empty input
// gives 0.
inline float rms(const std::vector<float>& s, int channel = -1) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (channel < 0 || static_cast<int>(i % 2) == channel) {
            sum += double(s[i]) * s[i];
            ++n;
        }
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.f;
}

// Frequency of the left channel from its rising zero crossings.
inline float frequency(const std::vector<float>& s, int rate) {
    int crossings = 0;
    size_t first = 0, last = 0;
    // Steps over whole frames, so s[i - 2] is the previous left sample and i / 2 the frame number.
    for (size_t i = 2; i < s.size(); i += 2)
        if (s[i - 2] < 0.f && s[i] >= 0.f) {
            if (crossings == 0)
                first = i / 2;
            last = i / 2;
            ++crossings;
        }
    // A single crossing bounds no full period, and last - first would be zero.
    if (crossings < 2)
        return 0.f;
    // Crossings enclose one period fewer than their number: 441 of them spread over 48000 frames
    // at 48000 Hz give 440 Hz.
    return static_cast<float>(crossings - 1) * rate / static_cast<float>(last - first);
}

// For a seamless loop choose hz * seconds whole: 440 Hz for 0.5 s is 220 cycles.
inline ClipPtr sineClip(float hz, float seconds, int rate = 44100, float amp = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amp * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    return AudioClip::fromFloat("sine", 1, rate, std::move(s));
}

} // namespace zen::test
