/*
 * Builds the lane's sounds sample by sample in mono float buffers. The helpers add to what a
 * buffer already holds, so strokes can overlap freely, and partial() underlies both clack() and
 * bell(). The one-shot sounds end in finish(), which levels the sum and turns it into a clip.
 * addTo() is the way into the library, with fixed seeds for the pin sounds.
 */
#include "games/bowling/BowlingSounds.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace games::bowling::sounds {

namespace {

constexpr int kRate = zen::synth::kSampleRate;
using Buf = std::vector<float>;

size_t samples(float seconds) {
    return static_cast<size_t>(seconds * static_cast<float>(kRate));
}

// A sine partial with an exponential decay, added from `start`.
void partial(Buf& b, size_t start, float hz, float amp, float tau) {
    const float w = 2.f * zen::kPi * hz / static_cast<float>(kRate);
    // Six time constants bring the decay down to e^-6, about 0.25 % of its start, so the cut is
    // not heard. The buffer's end caps the range, and a start beyond it adds nothing.
    const size_t n = std::min(b.size(), start + samples(tau * 6.f));
    for (size_t i = start; i < n; ++i) {
        const float t = static_cast<float>(i - start) / static_cast<float>(kRate);
        // A 1.5 ms ramp up from zero keeps the onset from clicking.
        const float attack = std::min(1.f, t / 0.0015f);
        b[i] += amp * attack * std::exp(-t / tau) * std::sin(w * static_cast<float>(i - start));
    }
}

// One wooden clack: a few inharmonic modes of a hard maple body and a tick of noise.
void clack(Buf& b, size_t start, float amp, zen::RandomStream& rng) {
    const float f0 = rng.range(620.f, 900.f);
    const float ratios[] = {1.f, 2.32f, 3.9f};
    // The higher a mode, the sooner it dies, which leaves the low body tone ringing last.
    const float taus[] = {0.045f, 0.022f, 0.012f};
    // The modes weigh 1, 0.75 and 0.5 of amp, and each is detuned by up to 3 % so that no two
    // clacks sound alike.
    for (int k = 0; k < 3; ++k)
        partial(b, start, f0 * ratios[k] * rng.range(0.97f, 1.03f), amp * (1.f - 0.25f * k), taus[k]);
    float lp = 0.f;
    const size_t n = std::min(b.size(), start + samples(0.012f));
    for (size_t i = start; i < n; ++i) {
        // A one-pole low-pass takes the hiss off the white noise.
        lp += 0.5f * (rng.range(-1.f, 1.f) - lp);
        b[i] += amp * 0.8f * lp * (1.f - static_cast<float>(i - start) / static_cast<float>(n - start));
    }
}

// Scales to `peak` (about -6 dBFS for effects) with short fades, so nothing clicks or clips.
zen::ClipPtr finish(const char* name, Buf b, float peak) {
    float top = 0.f;
    for (float s : b)
        top = std::max(top, std::abs(s));
    // A silent buffer keeps a gain of 1 instead of dividing by zero.
    const float g = top > 0.f ? peak / top : 1.f;
    // A quarter of the length is the limit, so the two fades cannot meet in a very short buffer.
    // With a fade of 0 neither branch below is taken, so nothing is divided by zero.
    const size_t fade = std::min(b.size() / 4, samples(0.004f));
    for (size_t i = 0; i < b.size(); ++i) {
        float f = 1.f;
        if (i < fade)
            f = static_cast<float>(i) / static_cast<float>(fade);
        else if (i + fade > b.size())
            f = static_cast<float>(b.size() - i) / static_cast<float>(fade);
        b[i] *= g * f;
    }
    auto clip = zen::AudioClip::fromFloat(name, 1, kRate, std::move(b));
    clip->variation = {4.f, 2.f};
    return clip;
}

// Bell-like note: a few partials of a struck bar.
void bell(Buf& b, size_t start, float hz, float amp) {
    partial(b, start, hz, amp, 0.35f);
    partial(b, start, hz * 2.f, amp * 0.45f, 0.18f);
    partial(b, start, hz * 3.01f, amp * 0.2f, 0.09f);
}

} // namespace

std::string countName(int pins) {
    return "bowling.count" + std::to_string(pins);
}

zen::ClipPtr roll() {
    // A low rumble of wood under a heavy ball; the last fifth is folded over the start to loop.
    const size_t n = samples(2.f), overlap = samples(0.4f);
    Buf raw(n + overlap);
    zen::RandomStream rng(0xB0117);
    float brown = 0.f, lp1 = 0.f, lp2 = 0.f;
    for (size_t i = 0; i < raw.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // The 0.998 leak draws the random walk back towards zero and the clamp bounds it, so the
        // rumble does not wander off to one side.
        brown = std::clamp(brown + rng.range(-1.f, 1.f) * 0.05f, -1.f, 1.f) * 0.998f;
        lp1 += 0.03f * (brown - lp1);
        lp2 += 0.03f * (lp1 - lp2);
        const float hum =
            std::sin(2.f * zen::kPi * 52.f * t) * (0.7f + 0.3f * std::sin(2.f * zen::kPi * 3.f * t));
        // The sine stays above 0.995 for about 3 % of its cycle, which gives a pulse of some 4 ms,
        // 7.5 times a second.
        const float seams = std::sin(2.f * zen::kPi * 7.5f * t) > 0.995f ? 0.4f : 0.f; // board joints
        raw[i] = 2.5f * lp2 + 0.35f * hum + seams * lp1;
    }
    Buf b(raw.begin(), raw.begin() + static_cast<long>(n));
    // Crossfades the extra 0.4 s into the start. At i = 0 the output is raw[n], the sample that
    // follows the loop's last one, raw[n - 1], so the wrap has no jump; by the end of the overlap
    // b is back to its own samples.
    for (size_t i = 0; i < overlap; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(overlap);
        b[i] = b[i] * a + raw[n + i] * (1.f - a);
    }
    float top = 0.f;
    for (float s : b)
        top = std::max(top, std::abs(s));
    // Levelled here and not in finish(), whose end fades would make the loop dip at every turn.
    for (float& s : b)
        s *= 0.4f / std::max(top, 1e-6f);
    return zen::AudioClip::fromFloat(kRoll, 1, kRate, std::move(b));
}

zen::ClipPtr crash(uint64_t seed) {
    // The ball into the rack: a thump, then pins striking pins, thinning out.
    Buf b(samples(1.1f), 0.f);
    zen::RandomStream rng(seed);
    partial(b, 0, 70.f, 0.9f, 0.08f);
    for (int k = 0; k < 16; ++k) {
        // The power crowds the clacks towards the start: a draw of 0.5 lands at about 0.14 s, not
        // 0.21 s. The latest, at 0.42 s, has its loudness cut to about 0.41.
        const float at = 0.42f * std::pow(rng.range(0.f, 1.f), 1.6f);
        clack(b, samples(at), rng.range(0.35f, 1.f) * (1.f - at * 1.4f), rng);
    }
    return finish(kCrash, std::move(b), 0.5f);
}

zen::ClipPtr knock(uint64_t seed) {
    Buf b(samples(0.25f), 0.f);
    zen::RandomStream rng(seed);
    clack(b, 0, 1.f, rng);
    clack(b, samples(rng.range(0.04f, 0.09f)), 0.35f, rng); // the pin's second bounce
    return finish(kKnock, std::move(b), 0.35f);
}

zen::ClipPtr strike() {
    Buf b(samples(1.4f), 0.f);
    const int notes[] = {72, 76, 79, 84};
    // A rising C major arpeggio, 90 ms a note, with the top note loudest.
    for (int k = 0; k < 4; ++k)
        bell(b, samples(0.09f * k), zen::synth::midiToHz(notes[k]), k == 3 ? 1.f : 0.7f);
    return finish(kStrike, std::move(b), 0.5f);
}

zen::ClipPtr spare() {
    Buf b(samples(1.f), 0.f);
    bell(b, 0, zen::synth::midiToHz(74), 0.7f);
    bell(b, samples(0.12f), zen::synth::midiToHz(79), 1.f);
    return finish(kSpare, std::move(b), 0.45f);
}

zen::ClipPtr gutter() {
    // A sagging "wah-wah": a falling tone with a slow wobble.
    const size_t n = samples(0.9f);
    Buf b(n);
    float phase = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // Here t runs from 0 to 1 over the clip, not in seconds: the tone falls from 320 Hz
        // towards 130 Hz while the wobble makes five cycles.
        const float hz = 320.f - 190.f * t + 12.f * std::sin(2.f * zen::kPi * 5.f * t);
        // The phase is summed step by step because the pitch keeps changing; computing it from
        // time and the current pitch would bend the tone wrongly.
        phase += 2.f * zen::kPi * hz / static_cast<float>(kRate);
        const float env = std::min(1.f, t * 30.f) * (1.f - t);
        b[i] = env * (std::sin(phase) + 0.3f * std::sin(2.f * phase));
    }
    return finish(kGutter, std::move(b), 0.4f);
}

zen::ClipPtr count(int pins) {
    Buf b(samples(0.6f), 0.f);
    const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77};
    // The clamp keeps the index inside the eleven notes: 3 pins give note 65, and 12 would sound
    // like 10. The clip's name still uses the count as passed.
    bell(b, 0, zen::synth::midiToHz(scale[std::clamp(pins, 0, 10)]), 1.f);
    const std::string name = countName(pins);
    return finish(name.c_str(), std::move(b), 0.3f);
}

void addTo(zen::ClipLibrary& library) {
    if (!library.has(kRoll))
        library.add(roll());
    if (!library.has(kCrash)) {
        // The cast lets addTake() change the clip, and the takes go in before the library receives
        // it.
        auto c = std::const_pointer_cast<zen::AudioClip>(crash(11));
        c->addTake(crash(12));
        c->addTake(crash(13));
        library.add(c);
    }
    if (!library.has(kKnock)) {
        auto k = std::const_pointer_cast<zen::AudioClip>(knock(21));
        k->addTake(knock(22));
        k->addTake(knock(23));
        library.add(k);
    }
    if (!library.has(kStrike))
        library.add(strike());
    if (!library.has(kSpare))
        library.add(spare());
    if (!library.has(kGutter))
        library.add(gutter());
    // The calls start at 1, so a throw that fells nothing has no count clip here.
    for (int n = 1; n <= 10; ++n)
        if (!library.has(countName(n)))
            library.add(count(n));
}

} // namespace games::bowling::sounds
