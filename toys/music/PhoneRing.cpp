#include "toys/music/PhoneRing.h"

#include "engine/audio/InstrumentSynth.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace toys::music {

zen::ClipPtr phoneRing() {
    constexpr int rate = zen::instrument::kRate;
    constexpr float twoPi = 2.f * std::numbers::pi_v<float>;
    constexpr float strike = 1.f / 40.f; // the hammer hits a bell 40 times a second, alternating
    const size_t n = static_cast<size_t>(kRingSeconds * rate);
    std::vector<float> s(n, 0.f);
    // Two bursts of 0.4 s, 0.2 s apart, as a bell rings on the line; the rest is silence.
    const float bursts[] = {0.f, 0.6f};
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = 0.f;
        for (float b : bursts) {
            const float local = t - b;
            if (local < 0.f || local > 0.55f)
                continue;
            // Each strike excites its bell, which rings on and decays under the next strikes.
            const float gate = local < 0.4f ? 1.f : std::exp(-(local - 0.4f) * 30.f);
            const float sinceHit = std::fmod(local, strike);
            const bool high = static_cast<int>(local / strike) % 2 == 1;
            const float hz = high ? 1760.f : 1318.f;
            const float ring = std::exp(-sinceHit * 60.f);
            v += gate * ring *
                 (std::sin(twoPi * hz * local) + 0.35f * std::sin(twoPi * hz * 2.76f * local) +
                  0.2f * std::sin(twoPi * hz * 5.4f * local));
        }
        s[i] = 0.22f * v;
    }
    return zen::AudioClip::fromFloat("phone_ring", 1, rate, std::move(s));
}

} // namespace toys::music
