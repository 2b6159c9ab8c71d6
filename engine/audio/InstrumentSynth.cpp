#include "engine/audio/InstrumentSynth.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

namespace zen::instrument {

namespace {

constexpr float kTwoPi = 6.28318530718f;
using Buf = std::vector<float>;

size_t samplesFor(float seconds) {
    return static_cast<size_t>(std::max(0.f, seconds) * kRate);
}

struct Noise {
    RandomStream& rng;
    float operator()() { return rng.range(-1.f, 1.f); }
};

struct OnePole { // low-pass
    float a, z = 0.f;
    explicit OnePole(float hz) : a(1.f - std::exp(-kTwoPi * hz / kRate)) {}
    float operator()(float x) { return z += a * (x - z); }
};

struct BandPass { // RBJ band-pass, constant peak gain
    float b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float hz, float q) {
        const float w = kTwoPi * std::min(hz, 0.45f * kRate) / kRate, alpha = std::sin(w) / (2.f * q);
        const float a0 = 1.f + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.f * std::cos(w) / a0;
        a2 = (1.f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A decaying sine partial: a short linear attack, then an exponential decay of time constant tau.
void addPartial(Buf& b, float hz, float amp, float attack, float tau) {
    if (hz >= 0.45f * kRate)
        return; // above Nyquist it would alias
    const double step = kTwoPi * static_cast<double>(hz) / kRate;
    const float decay = std::exp(-1.f / (tau * kRate));
    const size_t attackN = std::max<size_t>(1, samplesFor(attack));
    float env = amp;
    for (size_t i = 0; i < b.size(); ++i) {
        const float rise = i < attackN ? static_cast<float>(i) / attackN : 1.f;
        b[i] += rise * env * static_cast<float>(std::sin(step * static_cast<double>(i)));
        env *= decay;
        if (env < 1e-6f)
            break;
    }
}

// Scales to `peak` and fades the last `fadeMs` so a clip never ends on a click.
void finish(Buf& b, float peak, float fadeMs = 30.f) {
    const size_t fade = std::min(b.size(), samplesFor(fadeMs / 1000.f));
    for (size_t i = 0; i < fade; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
    float top = 0.f;
    for (float x : b)
        top = std::max(top, std::abs(x));
    if (top > 0.f)
        for (float& x : b)
            x *= peak / top;
}

ClipPtr make(std::string name, Buf b, float levelDb = 0.5f) {
    auto clip = std::make_shared<AudioClip>(std::move(name), 1, kRate, std::move(b));
    clip->variation = {0.f, levelDb}; // notes keep their pitch; only their level breathes
    return clip;
}

// How loud a strike sounds: soft strikes are not silent, hard ones reach the note's peak.
float loudness(float velocity) {
    return 0.3f + 0.7f * std::pow(std::clamp(velocity, 0.f, 1.f), 1.4f);
}

} // namespace

float equalTempered(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

ClipPtr piano(int midi, float velocity, uint64_t seed) {
    RandomStream rng(seed);
    velocity = std::clamp(velocity, 0.f, 1.f);
    const float hz = equalTempered(midi);
    const float seconds = std::clamp(1.5f - 0.02f * static_cast<float>(midi - 60), 0.7f, 2.2f);
    Buf b(samplesFor(seconds), 0.f);
    // Harder strikes excite the upper partials more: the roll-off flattens with velocity.
    const float rolloff = 2.3f - 1.3f * velocity;
    const float stretch = 0.00035f;
    for (int h = 1; h <= 12; ++h) {
        const float fh = hz * h * std::sqrt(1.f + stretch * (h * h - 1)); // the fundamental stays exact
        const float amp = rng.range(0.9f, 1.1f) / std::pow(static_cast<float>(h), rolloff);
        const float tau = seconds * 0.3f / (1.f + 0.45f * (h - 1));
        addPartial(b, fh, amp, 0.0015f, tau);
        if (h <= 3) // a unison string a hair out of tune: the slow beat of a real piano
            addPartial(b, fh * (1.f + rng.range(0.0003f, 0.0008f)), amp * 0.45f, 0.0015f, tau * 1.3f);
    }
    // The strings set the level; the hammer's felt, a short thump of filtered noise brighter for
    // harder strikes, goes on top within the headroom left for it.
    // Loudness is set on the strings' early energy, not their peak, since a bright strike's partials
    // pile up into sharper peaks; the peak is then only kept within the note's headroom.
    finish(b, 1.f, 60.f);
    double energy = 0.0;
    const size_t early = std::min(b.size(), samplesFor(0.3f));
    for (size_t i = 0; i < early; ++i)
        energy += double(b[i]) * b[i];
    const float level = static_cast<float>(std::sqrt(energy / static_cast<double>(early)));
    float gain = 0.85f * kNotePeak / 4.f * loudness(velocity) / std::max(level, 1e-6f);
    gain = std::min(gain, 0.85f * kNotePeak); // the buffer's peak is 1 here
    for (float& x : b)
        x *= gain;
    Noise noise{rng};
    BandPass felt(std::min(hz * (2.f + 4.f * velocity), 6000.f), 0.8f);
    const size_t thump = samplesFor(0.012f);
    for (size_t i = 0; i < thump && i < b.size(); ++i)
        b[i] +=
            std::clamp(0.15f * kNotePeak * velocity * felt(noise()) * (1.f - static_cast<float>(i) / thump),
                       -0.15f * kNotePeak, 0.15f * kNotePeak);
    return make("grand:" + std::to_string(midi), std::move(b));
}

ClipPtr mallet(int midi, float velocity, uint64_t seed) {
    RandomStream rng(seed);
    velocity = std::clamp(velocity, 0.f, 1.f);
    const float hz = equalTempered(midi);
    Buf b(samplesFor(0.9f), 0.f);
    // A xylophone bar is cut so its first overtone sits a twelfth above (3:1); the rest are the bar's own.
    addPartial(b, hz, 1.f, 0.0006f, rng.range(0.2f, 0.24f));
    addPartial(b, hz * 3.f, 0.35f + 0.25f * velocity, 0.0006f, 0.07f);
    addPartial(b, hz * 6.27f, 0.12f * velocity, 0.0004f, 0.025f);
    addPartial(b, hz * 10.2f, 0.06f * velocity, 0.0003f, 0.012f);
    Noise noise{rng};
    BandPass tick(std::min(hz * 5.f, 9000.f), 1.2f);
    const size_t n = samplesFor(0.005f);
    for (size_t i = 0; i < n; ++i)
        b[i] += 0.6f * tick(noise()) * (1.f - static_cast<float>(i) / n);
    finish(b, kNotePeak * loudness(velocity), 40.f);
    return make("xylo:" + std::to_string(midi), std::move(b));
}

ClipPtr wind(int midi, WindVoice voice, uint64_t seed) {
    RandomStream rng(seed);
    const float asked = equalTempered(midi);
    // The loop holds a whole number of cycles, so the note is retuned by at most half a sample per loop.
    const float loopSeconds = 0.03f;
    const int cycles = std::max(1, static_cast<int>(std::lround(asked * loopSeconds)));
    const size_t loopN = static_cast<size_t>(std::lround(cycles * static_cast<double>(kRate) / asked));
    const double hz = cycles * static_cast<double>(kRate) / static_cast<double>(loopN);

    struct Colour {
        float h2, h3, h4, h5, breath;
    };
    const Colour c = voice == WindVoice::Clarinet   ? Colour{0.05f, 0.45f, 0.04f, 0.22f, 0.03f}
                     : voice == WindVoice::Recorder ? Colour{0.22f, 0.08f, 0.03f, 0.01f, 0.05f}
                                                    : Colour{0.3f, 0.12f, 0.05f, 0.02f, 0.08f};
    const float attack = 0.06f;
    const size_t attackN =
        static_cast<size_t>(std::ceil(attack * kRate / loopN)) * loopN; // loop starts on a cycle
    const size_t releaseN = samplesFor(kWindRelease);
    Buf b(attackN + loopN + releaseN);
    Noise noise{rng};
    BandPass breath(static_cast<float>(hz) * 2.f, 2.f);
    const double step = kTwoPi * hz / kRate;
    for (size_t i = 0; i < b.size(); ++i) {
        float env = 1.f;
        if (i < attackN) {
            const float t = static_cast<float>(i) / attackN;
            env = t * t * (3.f - 2.f * t);
        } else if (i >= attackN + loopN) {
            const float t = 1.f - static_cast<float>(i - attackN - loopN) / releaseN;
            env = t * t;
        }
        const double ph = step * static_cast<double>(i);
        const float tone =
            static_cast<float>(std::sin(ph) + c.h2 * std::sin(2 * ph) + c.h3 * std::sin(3 * ph) +
                               c.h4 * std::sin(4 * ph) + c.h5 * std::sin(5 * ph));
        // The breath is loudest as the note starts and settles to a hiss under the tone.
        const float puff = i < attackN ? 3.f * (1.f - static_cast<float>(i) / attackN) + 1.f : 1.f;
        b[i] = env * (tone + c.breath * puff * breath(noise()) * 4.f);
    }
    // The seam: the loop's last samples lead into its first, so crossfade the breath across it.
    const size_t blend = std::min<size_t>(loopN / 4, 64);
    for (size_t k = 0; k < blend; ++k) {
        const float w = static_cast<float>(k) / blend;
        float& end = b[attackN + loopN - blend + k];
        end = end * (1.f - w) + b[attackN - blend + k] * w;
    }
    float top = 0.f;
    for (float x : b)
        top = std::max(top, std::abs(x));
    for (float& x : b)
        x *= kNotePeak / top;
    static const char* const kVoices[] = {"flute", "clarinet", "recorder"};
    auto clip = std::make_shared<AudioClip>(
        std::string(kVoices[static_cast<int>(voice)]) + ":" + std::to_string(midi), 1, kRate, std::move(b));
    clip->variation = {0.f, 0.5f};
    clip->setLoopPoints(attackN, attackN + loopN);
    return clip;
}

const char* drumName(Drum drum) {
    static const char* const kNames[] = {"kick",      "snare", "tom_high", "tom_mid",
                                         "tom_floor", "hihat", "crash",    "ride"};
    return kNames[static_cast<int>(drum)];
}

ClipPtr drum(Drum drum, uint64_t seed) {
    RandomStream rng(seed);
    Noise noise{rng};
    struct Body {
        float startHz, endHz, drop, tau, noiseLevel, noiseHz, noiseTau, seconds;
    };
    // Skins: a tone that falls from its struck pitch, and the burst of the stick on the head.
    Body body{};
    switch (drum) {
    case Drum::Kick:
        body = {140.f, 48.f, 0.035f, 0.22f, 0.25f, 2500.f, 0.006f, 0.7f};
        break;
    case Drum::Snare:
        body = {260.f, 185.f, 0.02f, 0.08f, 1.1f, 3200.f, 0.09f, 0.5f};
        break;
    case Drum::HighTom:
        body = {260.f, 190.f, 0.06f, 0.22f, 0.3f, 1800.f, 0.02f, 0.8f};
        break;
    case Drum::MidTom:
        body = {200.f, 145.f, 0.07f, 0.26f, 0.3f, 1500.f, 0.02f, 0.9f};
        break;
    case Drum::FloorTom:
        body = {140.f, 98.f, 0.08f, 0.32f, 0.3f, 1200.f, 0.025f, 1.1f};
        break;
    case Drum::HiHat:
        body = {0.f, 0.f, 0.f, 0.f, 1.f, 9000.f, 0.035f, 0.25f};
        break;
    case Drum::Crash:
        body = {0.f, 0.f, 0.f, 0.f, 1.f, 6500.f, 0.6f, 2.f};
        break;
    case Drum::Ride:
        body = {0.f, 0.f, 0.f, 0.f, 0.5f, 7000.f, 0.35f, 1.8f};
        break;
    }
    Buf b(samplesFor(body.seconds * rng.range(0.97f, 1.03f)), 0.f);
    if (body.startHz > 0.f) {
        double phase = 0.0;
        const float decay = std::exp(-1.f / (body.tau * kRate));
        float env = 1.f;
        const float start = body.startHz * rng.range(0.98f, 1.02f);
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float hz = body.endHz + (start - body.endHz) * std::exp(-t / body.drop);
            phase += kTwoPi * hz / kRate;
            b[i] += env * static_cast<float>(std::sin(phase));
            env *= decay;
        }
    } else {
        // Cymbals: a cluster of inharmonic metal partials under the wash of noise.
        const float base = drum == Drum::HiHat ? 420.f : drum == Drum::Crash ? 330.f : 510.f;
        const float ratios[] = {1.f, 1.483f, 1.932f, 2.546f, 2.63f, 3.897f};
        for (float r : ratios)
            addPartial(b, base * r * rng.range(0.99f, 1.01f), 0.12f, 0.0005f,
                       body.noiseTau * (drum == Drum::Ride ? 1.5f : 0.8f));
    }
    BandPass colour(body.noiseHz * rng.range(0.9f, 1.1f), drum == Drum::Kick ? 0.7f : 0.9f);
    OnePole low(body.noiseHz * 0.25f);
    const float decay = std::exp(-1.f / (body.noiseTau * kRate));
    float env = body.noiseLevel;
    for (size_t i = 0; i < b.size(); ++i) {
        float x = colour(noise());
        if (body.startHz == 0.f)
            x -= low(x) * 0.5f; // cymbals lose their lows
        b[i] += env * x * 2.f;
        env *= decay;
    }
    finish(b, kNotePeak * 1.2f, 40.f);
    return make(std::string("drum:") + drumName(drum), std::move(b), 0.8f);
}

ClipPtr withTakes(const std::function<ClipPtr(uint64_t)>& make, uint64_t seed, int takes) {
    ClipPtr first = make(seed);
    auto main = std::const_pointer_cast<AudioClip>(first);
    for (int t = 1; t < takes; ++t)
        main->addTake(make(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(t)));
    return main;
}

std::vector<ClipPtr> makeAll(const std::vector<std::function<ClipPtr()>>& jobs) {
    std::vector<ClipPtr> out(jobs.size());
    // Four workers take most of the speed-up; each more keeps its own malloc arena of note buffers.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::future<void>> running;
    for (size_t w = 0; w < workers; ++w)
        running.push_back(std::async(std::launch::async, [&, w] {
            for (size_t i = w; i < jobs.size(); i += workers)
                out[i] = jobs[i]();
        }));
    for (auto& r : running)
        r.get();
    return out;
}

} // namespace zen::instrument
