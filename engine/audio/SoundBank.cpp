/*
 * Builds the engine's built-in sounds from sines and filtered noise and hands them to a
 * ClipLibrary. A sound usually fills a mono float buffer with partials, noise and envelopes, gets
 * its edge fades and fixed peak from finish(), and becomes a clip with its play variation in
 * make(). addSynthesisedClips() renders the effects at once, leaves the music to a lazy maker and
 * answers note names through a resolver that renders on demand. The effects draw from one
 * RandomStream in turn, so adding a draw or reordering them changes the sounds that come after.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace zen {

// These words are also the prefixes the note resolver compares against, so changing one changes
// which clip names can be found.
const char* instrumentName(Instrument instrument) {
    switch (instrument) {
    case Instrument::Piano:
        return "piano";
    case Instrument::Xylophone:
        return "xylophone";
    case Instrument::Woodwind:
        return "woodwind";
    case Instrument::Drums:
        return "drums";
    case Instrument::Bell:
        return "bell";
    }
    return "?";
}

// Piano and 60 give "piano:60". The resolver in addSynthesisedClips() splits the same form at the
// colon, so the two must change together.
std::string noteClipName(Instrument instrument, int midi) {
    return std::string(instrumentName(instrument)) + ":" + std::to_string(midi);
}

namespace synth {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kTwoPi = 6.28318530717958647692f;
using Buf = std::vector<float>;

// Rounds to the nearest sample; a plain cast would lose one whenever the product lands just under
// a whole number. Negative times give 0.
size_t samplesFor(float seconds) {
    return static_cast<size_t>(std::max(0.f, seconds) * kRate + 0.5f);
}

// A table sine with a 32-bit phase: cheap enough that start-up synthesis stays in milliseconds, and
// a whole number of cycles per loop wraps exactly.
struct SineTable {
    // 4096 steps per cycle, plus one extra entry so that reading t[i + 1] from the last step stays
    // inside the array.
    static constexpr int kBits = 12;
    std::array<float, (1 << kBits) + 1> t{};
    SineTable() {
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(1 << kBits));
    }
    // The top 12 bits pick the table step and the low 20 bits blend towards the next one. A phase
    // of 0x40000000 is a quarter cycle: i = 1024, frac = 0, result 1.
    float operator()(uint32_t phase) const {
        uint32_t i = phase >> (32 - kBits);
        float frac = static_cast<float>(phase & ((1u << (32 - kBits)) - 1)) * (1.f / (1u << (32 - kBits)));
        return t[i] + (t[i + 1] - t[i]) * frac;
    }
};
// Built on first use. The language makes that first use thread-safe, which matters because music()
// may run on a worker while other sounds are being made.
const SineTable& sine() {
    static const SineTable table;
    return table;
}
// A full cycle is 2^32, so overflow of the 32-bit phase is simply the next cycle. The step through
// int64_t keeps the conversion defined for negative values, which a direct cast from double to
// uint32_t would not.
uint32_t phaseInc(float hz) {
    return static_cast<uint32_t>(static_cast<int64_t>(hz / kRate * 4294967296.0));
}

// White noise from a per-take seed; xorshift is enough for sound and faster than the scene stream.
struct Noise {
    // Must never be 0, since xorshift would then stay at 0 and give silence; the `| 1u` in the
    // constructor ensures that.
    uint32_t s;
    explicit Noise(RandomStream& rng) : s(static_cast<uint32_t>(rng.next() | 1u)) {}
    // Reading the bits as a signed number and dividing by 2^31 spreads the result over -1 to 1.
    float operator()() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(static_cast<int32_t>(s)) * (1.f / 2147483648.f);
    }
};

// Subtracting its output from its input leaves the highs, which is how shatter() and hatOf() get
// their bright noise.
struct OnePole { // low-pass
    float a, y = 0.f;
    explicit OnePole(float hz) : a(1.f - std::exp(-kTwoPi * hz / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

struct BandPass { // RBJ band-pass, 0 dB at the centre
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float hz, float q) { tune(hz, q); }
    // Changes only the coefficients and keeps the past samples, so whoosh() and splash() can sweep
    // the centre in mid-sound without a jump.
    void tune(float hz, float q) {
        // The cap keeps the centre below half the sample rate, where sin(w) reaches 0 and the
        // filter would pass nothing.
        float w = kTwoPi * std::min(hz, kRate * 0.45f) / kRate;
        float alpha = std::sin(w) / (2.f * q);
        float a0 = 1.f + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.f * std::cos(w) / a0;
        a2 = (1.f - alpha) / a0;
    }
    float operator()(float x) {
        // There is no x1 term because this band-pass has a zero coefficient there.
        float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A raised-cosine attack then an exponential decay, stepped per sample without calling exp.
struct AttackDecay {
    // Holds its own position, so it must be called exactly once per sample, and a new sound needs
    // a new one.
    size_t attackN, i = 0;
    float k, level = 1.f;
    // The decay already runs during the attack, so the top stays slightly under 1. With attackN at
    // least 1 the first value is always 0, even for an attack of 0 s.
    AttackDecay(float attack, float tau)
        : attackN(std::max<size_t>(1, samplesFor(attack))), k(std::exp(-1.f / (tau * kRate))) {}
    float operator()() {
        float a = i < attackN ? 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / attackN) : 1.f;
        ++i;
        float v = a * level;
        level *= k;
        return v;
    }
};

// low + (high - low) * exp(-t / tau), stepped per sample.
struct Glide {
    // For thud(), 95 falling to 45 with tau 0.04 s gives 45 + 50 / e, about 63 Hz, after 0.04 s.
    float low, span, k, g = 1.f;
    Glide(float high, float lowHz, float tau)
        : low(lowHz), span(high - lowHz), k(std::exp(-1.f / (tau * kRate))) {}
    float operator()() {
        float v = low + span * g;
        g *= k;
        return v;
    }
};

// tanh's shape (a Pade fit, exact at 0 and +-3) at a fraction of its cost.
float softClip(float x) {
    // The fit reaches exactly 1 at 3 (3 * 36 / 108) but keeps rising beyond it, so the clamp is
    // what holds the output within -1 to 1.
    x = std::clamp(x, -3.f, 3.f);
    return x * (27.f + x * x) / (27.f + 9.f * x * x);
}

// Adds a decaying sine partial starting at `start`.
void addPartial(Buf& out, size_t start, float hz, float amp, float attack, float tau, size_t len) {
    // Callers list their partials without checking them: one at or above 0.45 of the rate is
    // dropped before it can alias, and one that starts past the end has nowhere to go.
    if (hz <= 0.f || hz >= kRate * 0.45f || amp == 0.f || start >= out.size())
        return;
    const SineTable& sn = sine();
    const uint32_t inc = phaseInc(hz);
    const size_t attackN = std::max<size_t>(1, samplesFor(attack));
    const float k = std::exp(-1.f / (tau * kRate));
    // `len` counts from `start`, not from the front of the buffer, and is cut to the room that is
    // left.
    const size_t end = std::min(len, out.size() - start);
    float* o = out.data() + start;
    uint32_t phase = 0;
    float env = amp;
    size_t i = 0;
    // The attack has its own loop so the long tail below needs no cosine. Phase and decay carry on
    // from one loop to the next.
    for (; i < std::min(attackN, end); ++i, phase += inc, env *= k)
        o[i] += (0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / attackN)) * env * sn(phase);
    // Blocks, so the inner loop stays tight; a partial stops once it is 80 dB down.
    while (i < end && env > 1e-4f * amp) {
        // The level is tested once per 256 samples, so a partial may run slightly past the point
        // where it is 80 dB down.
        const size_t blockEnd = std::min(end, i + 256);
        for (; i < blockEnd; ++i, phase += inc, env *= k)
            o[i] += env * sn(phase);
    }
}

// Soft edges (raised-cosine fades) and a fixed peak, so nothing clicks and nothing clips.
void finish(Buf& b, float peak, float fadeInMs, float fadeOutMs) {
    // A fade longer than the buffer is cut to fit, so a very short sound is shaped by both fades
    // at once. Passing 0 ms skips a fade, as the loops need.
    const size_t in = std::min(b.size(), samplesFor(fadeInMs / 1000.f));
    const size_t out = std::min(b.size(), samplesFor(fadeOutMs / 1000.f));
    for (size_t i = 0; i < in; ++i)
        b[i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(in));
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(out));
    // This happens even with no fade-out, so hum() and music() have to rebuild their last sample
    // afterwards.
    if (!b.empty())
        b.back() = 0.f;
    // The peak is measured after the fades, so `peak` is the level the finished sound really
    // reaches.
    float p = 0.f;
    for (float s : b)
        p = std::max(p, std::fabs(s));
    // A silent buffer stays silent rather than dividing by zero.
    if (p > 0.f)
        for (float& s : b)
            s *= peak / p;
}

std::shared_ptr<AudioClip> make(std::string name, Buf b, PlayVariation v = {}) {
    auto clip = AudioClip::fromFloat(std::move(name), 1, kSampleRate, std::move(b));
    clip->variation = v;
    return clip;
}

// The first number is the pitch spread in percent, the second the level spread in dB.
constexpr PlayVariation kEffectVariation{4.f, 2.f}; // the look: ±4 % pitch, ±2 dB level
constexpr PlayVariation kNoteVariation{0.f, 1.f};   // notes stay in tune

// A burst of coloured noise over a sine sweeping down: the pop of a bubble.
Buf popBody(RandomStream& rng, float seconds, float fHigh, float fLow, float noiseHz, float noiseQ,
            float noiseGain, float attack) {
    const size_t n = samplesFor(seconds);
    Buf b(n);
    Noise noise(rng);
    BandPass colour(noiseHz, noiseQ);
    const SineTable& sn = sine();
    // The sweep and envelopes scale with the length, so a longer pop is a stretched pop. At 0.06 s
    // the tone decays with tau 18 ms and the noise with 6 ms, leaving the noise as the snap at the
    // front.
    Glide sweep(fHigh, fLow, seconds * 0.22f);
    AttackDecay toneEnv(attack, seconds * 0.3f), burstEnv(attack * 0.5f, seconds * 0.1f);
    uint32_t phase = 0;
    for (size_t i = 0; i < n; ++i) {
        // The phase is summed step by step because the pitch keeps changing; computing it as pitch
        // times time would bend the sweep.
        phase += phaseInc(sweep());
        float tone = sn(phase) * toneEnv();
        float burst = colour(noise()) * burstEnv();
        b[i] = tone + noiseGain * burst;
    }
    return b;
}

} // namespace

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880 Hz and 60 about 261.6 Hz.
float midiToHz(int midi) {
    return 440.f * std::exp2((static_cast<float>(midi) - 69.f) / 12.f);
}

ClipPtr pop(RandomStream& rng) {
    float seconds = rng.range(0.05f, 0.075f);
    // One factor scales both ends of the sweep, so takes differ in pitch while the fall keeps its
    // 3:1 ratio.
    float j = rng.range(0.95f, 1.05f);
    Buf b = popBody(rng, seconds, 900.f * j, 300.f * j, rng.range(1200.f, 3600.f), rng.range(0.7f, 1.6f),
                    rng.range(1.4f, 2.4f), 0.0012f);
    finish(b, 0.5f, 1.f, 6.f);
    return make("pop", std::move(b), kEffectVariation);
}

// Uses the same body as pop(), made gentler by a lower sweep, darker and weaker noise, a 3 ms
// attack instead of 1.2 ms, and a lower peak.
ClipPtr softPop(RandomStream& rng) {
    float seconds = rng.range(0.06f, 0.085f);
    float j = rng.range(0.95f, 1.05f);
    Buf b = popBody(rng, seconds, 620.f * j, 230.f * j, rng.range(700.f, 1400.f), rng.range(0.5f, 0.9f),
                    rng.range(0.6f, 1.1f), 0.003f);
    finish(b, 0.35f, 2.f, 8.f);
    return make("soft_pop", std::move(b), kEffectVariation);
}

ClipPtr click(RandomStream& rng) {
    const size_t n = samplesFor(0.008f);
    Buf b(n);
    Noise noise(rng);
    BandPass band(rng.range(2800.f, 4200.f), 2.f);
    const float toneHz = rng.range(1900.f, 2500.f);
    // With tau 1.8 ms the envelope is down to about 1 % at the end of the 8 ms buffer, so the
    // short fade in finish() has little left to cut.
    AttackDecay env(0.0005f, 0.0018f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float e = env();
        b[i] = e * (band(noise()) * 2.f + 0.6f * std::sin(kTwoPi * toneHz * t));
    }
    finish(b, 0.4f, 0.4f, 2.f);
    return make("click", std::move(b), kEffectVariation);
}

ClipPtr hum(RandomStream& rng) {
    // 110 Hz over exactly one second: every harmonic ends where it began, so the loop has no seam.
    const size_t n = samplesFor(1.f), fade = samplesFor(0.05f);
    Buf b(n, 0.f);
    // A tau of 1e9 s makes the per-sample decay round to 1, so the harmonics hold their level for
    // the whole loop. Odd ones are stronger: the third gets 0.33, the second only 0.3.
    for (int h = 1; h <= 8; ++h)
        addPartial(b, 0, 110.f * static_cast<float>(h), (h % 2 ? 1.f : 0.6f) / static_cast<float>(h), 0.f,
                   1e9f, n);
    Noise noise(rng);
    OnePole lp(500.f);
    // Noise has no period of its own, so an extra stretch the length of the fade is made to join
    // the loop's end to its start.
    Buf air(n + fade);
    for (float& s : air)
        s = lp(noise()) * 0.25f;
    for (size_t i = 0; i < n; ++i) {
        float w = i < fade ? static_cast<float>(i) / static_cast<float>(fade) : 1.f;
        // At i = 0 the output is air[n], which follows on from air[n - 1] at the loop's end. It
        // then blends over 0.05 s into air[i].
        b[i] += air[i] * w + (i < fade ? air[n + i] * (1.f - w) : 0.f);
    }
    finish(b, 0.3f, 0.f, 0.f);
    b.back() = b.front() * 0.5f + b[n - 2] * 0.5f; // finish zeroes the last sample; keep the loop smooth
    return make("hum", std::move(b));
}

ClipPtr whoosh(RandomStream& rng) {
    const float seconds = rng.range(0.4f, 0.5f);
    const size_t n = samplesFor(seconds);
    Buf b(n);
    Noise noise(rng);
    BandPass band(300.f, 1.2f);
    const float top = rng.range(1500.f, 2200.f);
    for (size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        // tune() costs a sine and a cosine, so the centre moves every 32 samples. The power of 0.7
        // puts its highest point about 37 % of the way through, ahead of the loudest point at
        // half.
        if (i % 32 == 0)
            band.tune(250.f + top * std::sin(kPi * std::pow(u, 0.7f)), 1.2f);
        // Squared below, so the level leaves and reaches zero with a flat slope.
        float s = std::sin(kPi * u);
        b[i] = band(noise()) * s * s;
    }
    finish(b, 0.4f, 10.f, 30.f);
    return make("whoosh", std::move(b), kEffectVariation);
}

ClipPtr thud(RandomStream& rng) {
    const size_t n = samplesFor(0.3f);
    Buf b(n);
    Noise noise(rng);
    OnePole lp(rng.range(300.f, 500.f));
    const SineTable& sn = sine();
    Glide drop(95.f, 45.f, 0.04f);
    // The noise knock dies about five times faster than the tone, so it marks the impact and
    // leaves the low body to ring.
    AttackDecay body(0.002f, 0.07f), knock(0.001f, 0.015f);
    uint32_t phase = 0;
    for (size_t i = 0; i < n; ++i) {
        phase += phaseInc(drop());
        b[i] = sn(phase) * body() + 1.5f * lp(noise()) * knock();
    }
    finish(b, 0.5f, 1.f, 20.f);
    return make("thud", std::move(b), kEffectVariation);
}

ClipPtr glass(RandomStream& rng) {
    const size_t n = samplesFor(1.f);
    Buf b(n, 0.f);
    const float f0 = 2100.f * rng.range(0.97f, 1.03f);
    // The ratios are not whole numbers, so the ear hears struck glass rather than a musical note.
    // The top partial can reach about 19.3 kHz, and addPartial() would drop it at sample rates
    // below roughly 43 kHz.
    const float ratio[] = {1.f, 2.76f, 5.40f, 8.93f}, amp[] = {1.f, 0.5f, 0.25f, 0.12f},
                tau[] = {0.35f, 0.2f, 0.12f, 0.07f};
    for (int p = 0; p < 4; ++p)
        addPartial(b, 0, f0 * ratio[p], amp[p], 0.001f, tau[p], n);
    finish(b, 0.4f, 0.5f, 60.f);
    return make("glass", std::move(b), kEffectVariation);
}

// A pane breaking: a bright crack of high noise, then shards tinkling down as short high rings
// that thin out over the second.
ClipPtr shatter(RandomStream& rng) {
    const float seconds = 1.1f;
    const size_t n = samplesFor(seconds);
    Buf b(n, 0.f);
    Noise noise(rng);
    OnePole low(1800.f);
    // The crack's 90 ms are five time constants of 18 ms, so less than 1 % of it remains where the
    // loop stops.
    for (size_t i = 0; i < std::min(n, samplesFor(0.09f)); ++i) {
        const float x = noise();
        b[i] += 2.2f * (x - low(x)) * std::exp(-static_cast<float>(i) / kRate / 0.018f);
    }
    for (int k = 0; k < 34; ++k) {
        // The power crowds the shards towards the start: a draw of 0.5 lands at about 0.30 s, not
        // at the middle.
        const float at = 0.01f + seconds * 0.8f * std::pow(rng.value(), 1.6f);
        const float hz = rng.range(2800.f, 7500.f);
        // Later shards are quieter; one at 0.30 s keeps about 73 % of its drawn level.
        const float amp = rng.range(0.25f, 0.7f) * (1.f - at / seconds);
        const size_t start = samplesFor(at);
        addPartial(b, start, hz, amp, 0.0008f, rng.range(0.025f, 0.07f), n);
        addPartial(b, start, hz * 2.76f, amp * 0.35f, 0.0008f, 0.02f, n);
    }
    finish(b, 0.5f, 0.5f, 40.f);
    return make("shatter", std::move(b), kEffectVariation);
}

ClipPtr applause(RandomStream& rng) {
    const float seconds = 2.5f;
    const size_t n = samplesFor(seconds);
    Buf b(n, 0.f);
    Noise noise(rng);
    // Claps of a small crowd: many short band-passed bursts, thinning out towards the end.
    for (int c = 0; c < 700; ++c) {
        // A power above 1 pulls the claps towards the start, which gives the thinning out.
        float t = seconds * std::pow(rng.value(), 1.4f);
        size_t start = samplesFor(t), len = samplesFor(rng.range(0.012f, 0.025f));
        // Each clap gets its own filter, so it has its own colour and no ringing carries over from
        // the one before.
        BandPass band(rng.range(900.f, 2600.f), rng.range(1.f, 2.f));
        float env = rng.range(0.5f, 1.f) * 3.f;
        const float decay = std::exp(-1.f / (0.005f * kRate));
        const size_t attackN = samplesFor(0.001f);
        for (size_t i = 0; i < len && start + i < n; ++i, env *= decay)
            b[start + i] += (i < attackN ? static_cast<float>(i) / attackN : 1.f) * env * band(noise());
    }
    OnePole lp(1800.f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Rises over the first 0.2 s and falls from 1.3 s to the end at 2.5 s. It is applied after
        // softClip(), so the saturation does not flatten the fades.
        float env = std::min(1.f, t / 0.2f) * std::min(1.f, (seconds - t) / 1.2f);
        // A soft saturation evens out the loudest overlaps so the crowd is full rather than spiky.
        b[i] = softClip(b[i] + 0.3f * lp(noise())) * env;
    }
    finish(b, 0.45f, 20.f, 100.f);
    return make("applause", std::move(b), kEffectVariation);
}

namespace {

Buf kickBody(RandomStream& rng, float lowHz, float dropHz, float seconds) {
    const size_t n = samplesFor(seconds);
    Buf b(n);
    Noise noise(rng);
    const SineTable& sn = sine();
    // The pitch starts at the sum: kick() passes 50 and 110, so it falls from 160 Hz towards 50
    // Hz.
    Glide drop(lowHz + dropHz, lowHz, 0.03f);
    AttackDecay body(0.001f, seconds * 0.38f), beater(0.0005f, 0.002f);
    uint32_t phase = 0;
    for (size_t i = 0; i < n; ++i) {
        phase += phaseInc(drop());
        b[i] = sn(phase) * body() + 0.3f * noise() * beater();
    }
    return b;
}

} // namespace

// A ratchet's pawl over its teeth: four sharp metallic ticks evenly spaced in a quarter-second loop,
// so a held driver or a turning nut clicks steadily for as long as the loop plays.
ClipPtr ratchet(RandomStream& rng) {
    const size_t n = samplesFor(0.24f), step = n / 4;
    Buf b(n, 0.f);
    Noise noise(rng);
    for (size_t c = 0; c < 4; ++c) {
        // The last tick starts at 0.184 s and its partials stop by 0.234 s, inside the 0.24 s
        // loop. With 4 ms of silence in front as well, the seam is silent and finish() needs no
        // fades.
        const size_t start = c * step + samplesFor(0.004f);
        const float hz = rng.range(2600.f, 3300.f);
        addPartial(b, start, hz, 0.6f, 0.0004f, 0.006f, samplesFor(0.05f));
        addPartial(b, start, hz * 1.93f, 0.3f, 0.0004f, 0.004f, samplesFor(0.05f));
        BandPass band(rng.range(3500.f, 5000.f), 1.5f);
        AttackDecay env(0.0003f, 0.0025f);
        for (size_t i = start; i < std::min(n, start + samplesFor(0.02f)); ++i)
            b[i] += 1.4f * band(noise()) * env();
    }
    finish(b, 0.45f, 0.f, 0.f);
    return make("ratchet", std::move(b), kEffectVariation);
}

// A zip: the slider runs over the teeth, a fast train of tiny ticks that speeds up and fades.
ClipPtr zip(RandomStream& rng) {
    const float seconds = rng.range(0.28f, 0.34f);
    const size_t n = samplesFor(seconds);
    Buf b(n, 0.f);
    Noise noise(rng);
    BandPass band(rng.range(2200.f, 3000.f), 1.1f);
    OnePole body(900.f);
    float t = 0.004f;
    while (t < seconds - 0.01f) {
        const size_t start = samplesFor(t);
        AttackDecay env(0.0002f, 0.0012f);
        // This pass writes only the envelopes of the ticks. They are added because late ticks come
        // closer together than the 6 ms each one lasts.
        for (size_t i = start; i < std::min(n, start + samplesFor(0.006f)); ++i)
            b[i] += env() * rng.range(0.7f, 1.f);
        // The gap shrinks from about 7.1 ms (1 / 140) at the start towards 3.8 ms (1 / 260) at the
        // end, before the random spread.
        const float u = t / seconds;
        t += 1.f / (140.f + 120.f * u) * rng.range(0.85f, 1.15f); // teeth come faster as it runs
    }
    // The second pass reads the envelopes and replaces them in place with noise shaped by them, so
    // it has to come after all ticks are written.
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // The square root moves the loudest point to a quarter of the way through.
        const float swell = std::sin(kPi * std::sqrt(u));
        b[i] = band(b[i] * noise() + 0.15f * noise() * swell) * swell + 0.3f * body(b[i]);
    }
    finish(b, 0.45f, 2.f, 25.f);
    return make("zip", std::move(b), kEffectVariation);
}

// A sharpener's grind: band-passed noise chopped by the blade's teeth passing (a fast, uneven
// tremolo) over a low rasp.
ClipPtr grind(RandomStream& rng) {
    const float seconds = rng.range(0.36f, 0.44f);
    const size_t n = samplesFor(seconds);
    Buf b(n);
    Noise noise(rng);
    BandPass hiss(rng.range(2400.f, 3200.f), 0.9f), rasp(rng.range(380.f, 520.f), 2.5f);
    const float teethHz = rng.range(38.f, 52.f);
    float phase = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // Counted in cycles, not radians. The tooth rate drifts by 15 % either way, three times
        // over the sound, so the chop is not machine-even.
        phase += teethHz * (1.f + 0.15f * std::sin(kTwoPi * 3.f * u)) / kRate;
        // Cubing narrows the peaks into separate teeth, and the 0.35 floor keeps the grind from
        // falling silent between them.
        const float teeth = 0.35f + 0.65f * std::pow(0.5f + 0.5f * std::sin(kTwoPi * phase), 3.f);
        // One noise value feeds both filters, so hiss and rasp rise and fall as one source.
        const float x = noise();
        b[i] = std::sin(kPi * std::sqrt(u)) * teeth * (hiss(x) + 1.6f * rasp(x));
    }
    finish(b, 0.45f, 8.f, 60.f);
    return make("grind", std::move(b), kEffectVariation);
}

// A splash: the plop, a short sine rising as the cavity closes, then spray, noise that darkens as
// it fades.
ClipPtr splash(RandomStream& rng) {
    const float seconds = rng.range(0.55f, 0.65f);
    const size_t n = samplesFor(seconds);
    Buf b(n, 0.f);
    Noise noise(rng);
    const float plopHz = rng.range(420.f, 560.f);
    float phase = 0.f;
    for (size_t i = 0; i < std::min(n, samplesFor(0.09f)); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch climbs by 45 % over the 90 ms, for instance from 500 to 725 Hz.
        phase += plopHz * (1.f + 5.f * t) / kRate;
        b[i] += 0.9f * std::sin(kTwoPi * phase) * std::exp(-t / 0.03f) * std::min(1.f, t / 0.002f);
    }
    BandPass spray(3000.f, 0.7f);
    for (size_t i = samplesFor(0.01f); i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The centre sinks from about 4.1 kHz to about 2 kHz at 0.35 s and tends to 700 Hz, which
        // darkens the spray.
        if (i % 64 == 0)
            spray.tune(3500.f * std::exp(-t / 0.35f) + 700.f, 0.7f);
        b[i] += 0.8f * spray(noise()) * std::min(1.f, (t - 0.01f) / 0.02f) * std::exp(-t / 0.16f);
    }
    finish(b, 0.45f, 1.f, 40.f);
    return make("splash", std::move(b), kEffectVariation);
}

// A crunch: many tiny bright cracks in a cluster that thins out, over a dull low crack for the body.
ClipPtr crunch(RandomStream& rng) {
    const float seconds = rng.range(0.45f, 0.55f);
    const size_t n = samplesFor(seconds);
    Buf b(n, 0.f);
    Noise noise(rng);
    for (int c = 0; c < 90; ++c) {
        // Cracks start no later than 85 % of the length, and the power of 1.8 packs most of them
        // near the front.
        const float at = seconds * 0.85f * std::pow(rng.value(), 1.8f);
        const size_t start = samplesFor(at), len = samplesFor(rng.range(0.004f, 0.012f));
        // A crack at the last possible moment keeps only 15 % of its drawn level.
        const float level = rng.range(0.3f, 1.f) * (1.f - at / seconds);
        BandPass band(rng.range(2000.f, 6500.f), 2.f);
        for (size_t i = start; i < std::min(n, start + len); ++i) {
            const float u = static_cast<float>(i - start) / static_cast<float>(len);
            b[i] += 3.f * level * band(noise()) * (1.f - u) * (1.f - u);
        }
    }
    BandPass body(rng.range(180.f, 260.f), 1.2f);
    for (size_t i = 0; i < std::min(n, samplesFor(0.12f)); ++i)
        b[i] += 2.5f * body(noise()) * std::exp(-static_cast<float>(i) / kRate / 0.035f);
    finish(b, 0.45f, 2.f, 50.f);
    return make("crunch", std::move(b), kEffectVariation);
}

ClipPtr kick(RandomStream& rng) {
    Buf b = kickBody(rng, 50.f, 110.f, 0.4f);
    finish(b, 0.5f, 0.5f, 20.f);
    return make("kick", std::move(b), kNoteVariation);
}

ClipPtr snare(RandomStream& rng) {
    const size_t n = samplesFor(0.25f);
    Buf b(n);
    Noise noise(rng);
    BandPass band(3000.f, 0.7f);
    AttackDecay toneEnv(0.001f, 0.04f), rattle(0.001f, 0.06f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // 185 and 330 Hz are not in a simple ratio, so the skin sounds like a drum and not a
        // chord.
        float tone = (std::sin(kTwoPi * 185.f * t) + 0.6f * std::sin(kTwoPi * 330.f * t)) * toneEnv();
        b[i] = 1.6f * band(noise()) * rattle() + 0.5f * tone;
    }
    finish(b, 0.45f, 0.5f, 20.f);
    return make("snare", std::move(b), kNoteVariation);
}

namespace {

// `tau` alone makes the hat closed or open; `seconds` must leave room for it to die away. The clip
// is named "hat" either way, and note() gives it a new name.
ClipPtr hatOf(RandomStream& rng, float tau, float seconds) {
    const size_t n = samplesFor(seconds);
    Buf b(n);
    Noise noise(rng);
    OnePole lp(7000.f);
    AttackDecay env(0.0005f, tau);
    for (size_t i = 0; i < n; ++i) {
        float x = noise();
        b[i] = (x - lp(x)) * env();
    }
    finish(b, 0.3f, 0.3f, 10.f);
    return make("hat", std::move(b), kNoteVariation);
}

Buf pianoNote(float hz, float seconds, RandomStream& rng) {
    const size_t n = samplesFor(seconds);
    Buf b(n, 0.f);
    const float bright = rng.range(0.95f, 1.05f);
    for (int h = 1; h <= 8; ++h) {
        // Stiff strings push the upper partials sharp: the eighth lands at about 8.10 times the
        // fundamental instead of 8.
        float fh = hz * static_cast<float>(h) * std::sqrt(1.f + 0.0004f * static_cast<float>(h * h));
        // The exponent grows with h, so the upper partials drop away quickly: about 0.41 for the
        // second and 0.02 for the eighth.
        float amp = bright / std::pow(static_cast<float>(h), 1.1f + 0.1f * static_cast<float>(h));
        // Upper partials also die sooner, the eighth 5.2 times faster than the first, so the note
        // mellows as it rings.
        float tau = seconds * 0.35f / (1.f + 0.6f * static_cast<float>(h - 1));
        addPartial(b, 0, fh, amp, 0.002f, tau, n);
        if (h == 1) // a second string a hair out of tune gives the slow beat of a real piano
            addPartial(b, 0, fh * 1.0005f, amp * 0.5f, 0.002f, tau * 1.2f, n);
    }
    return b;
}

Buf xylophoneNote(float hz, RandomStream& rng) {
    const size_t n = samplesFor(0.6f);
    Buf b(n, 0.f);
    addPartial(b, 0, hz, 1.f, 0.0008f, 0.18f, n);
    addPartial(b, 0, hz * 3.93f, 0.35f, 0.0008f, 0.06f, n);
    addPartial(b, 0, hz * 9.5f, 0.12f, 0.0005f, 0.03f, n);
    Noise noise(rng);
    BandPass mallet(std::min(hz * 4.f, 8000.f), 1.f);
    AttackDecay strike(0.0003f, 0.0015f);
    // Needs no length check, since 4 ms always fits the 0.6 s buffer.
    for (size_t i = 0; i < samplesFor(0.004f); ++i)
        b[i] += 0.4f * mallet(noise()) * strike();
    return b;
}

Buf woodwindNote(float hz, float seconds, RandomStream& rng) {
    const size_t n = samplesFor(seconds);
    Buf b(n);
    Noise noise(rng);
    BandPass breath(std::min(hz * 2.f, 9000.f), 1.5f);
    const SineTable& sn = sine();
    const float attack = 0.07f, release = 0.2f;
    uint32_t p1 = 0, p2 = 0, p3 = 0, lfo = 0, inc = 0;
    // The vibrato phase advances once per 32 samples, so its step is 32 times larger to keep the
    // rate near 5 Hz.
    const uint32_t lfoStep = phaseInc(rng.range(4.6f, 5.4f)) * 32u;
    const size_t attackN = samplesFor(attack), releaseN = samplesFor(release);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = 1.f;
        // Written as a sum because n - releaseN would wrap round for a note shorter than its
        // release.
        if (i < attackN || i + releaseN > n) {
            env = std::min({1.f, t / attack, (seconds - t) / release});
            // Smooths the straight ramps so the level has no corner where attack and release meet
            // the held part.
            env = env * env * (3.f - 2.f * env);
        }
        if (i % 32 == 0) { // vibrato moves slowly; retuning every 32 samples is inaudible and cheap
            lfo += lfoStep;
            // The vibrato waits 0.2 s, then grows to its full 0.4 % by 0.5 s.
            float vib = 1.f + 0.004f * std::min(1.f, std::max(0.f, t - 0.2f) / 0.3f) * sn(lfo);
            // Sample 0 takes this branch too, which gives `inc` its first value before it is used.
            inc = phaseInc(hz * vib);
        }
        p1 += inc;
        // The overtones step by exact multiples of the same increment, so they stay locked to the
        // fundamental through the vibrato.
        p2 += inc * 2;
        p3 += inc * 3;
        float tone = sn(p1) + 0.18f * sn(p2) + 0.08f * sn(p3);
        b[i] = env * (tone + 0.25f * breath(noise()));
    }
    return b;
}

Buf bellNote(float hz, RandomStream& rng) {
    // Risset's bell partials: inharmonic ratios whose decays shorten as they rise.
    const float seconds = 2.5f;
    const size_t n = samplesFor(seconds);
    Buf b(n, 0.f);
    struct P {
        // `offsetHz` is added after the ratio, so the pairs at 0.56 and 0.92 beat at 1 and 1.7
        // times a second at every pitch. `life` scales the decay, from 0.875 s for the first
        // partial to about 0.07 s for the last.
        float ratio, offsetHz, amp, life;
    };
    const P ps[] = {{0.56f, 0.f, 1.f, 1.f},     {0.56f, 1.f, 0.67f, 0.9f},   {0.92f, 0.f, 1.f, 0.65f},
                    {0.92f, 1.7f, 1.8f, 0.55f}, {1.19f, 0.f, 2.67f, 0.325f}, {1.7f, 0.f, 1.67f, 0.35f},
                    {2.f, 0.f, 1.46f, 0.25f},   {2.74f, 0.f, 1.33f, 0.2f},   {3.f, 0.f, 1.33f, 0.15f},
                    {3.76f, 0.f, 1.f, 0.1f},    {4.07f, 0.f, 1.33f, 0.075f}};
    // For 440 Hz the base is about 786 Hz, and 0.56 of that is 440 again.
    const float base = hz / 0.56f * rng.range(0.999f, 1.001f); // the lowest partial sounds the note
    for (const P& p : ps)
        addPartial(b, 0, base * p.ratio + p.offsetHz, p.amp, 0.0015f, seconds * 0.35f * p.life, n);
    return b;
}

} // namespace

ClipPtr hat(RandomStream& rng) {
    return hatOf(rng, 0.025f, 0.12f);
}

ClipPtr note(Instrument instrument, int midi, RandomStream& rng) {
    // The clamp comes before the name is built, so the clip is named for the note that is actually
    // heard.
    if (midi < 0 || midi > 127) {
        ZEN_LOG_WARN("audio", "MIDI note %d is outside 0..127; clamping", midi);
        midi = std::clamp(midi, 0, 127);
    }
    const float hz = midiToHz(midi);
    std::string name = noteClipName(instrument, midi);
    Buf b;
    float peak = 0.45f, fadeOut = 40.f;
    switch (instrument) {
    case Instrument::Piano:
        // Low strings ring longer: note 60 lasts 2.2 s, note 84 lasts 1.48 s, and the clamp stops
        // very low notes at 3 s.
        b = pianoNote(hz, std::clamp(2.2f - 0.03f * static_cast<float>(midi - 60), 0.6f, 3.f), rng);
        break;
    case Instrument::Xylophone:
        b = xylophoneNote(hz, rng);
        break;
    case Instrument::Woodwind:
        b = woodwindNote(hz, 1.f, rng);
        peak = 0.4f;
        break;
    case Instrument::Bell:
        b = bellNote(hz, rng);
        peak = 0.4f;
        fadeOut = 100.f;
        break;
    // The keys follow the General MIDI percussion map for kick, snare and hats.
    case Instrument::Drums: {
        ClipPtr c;
        if (midi == 35 || midi == 36)
            c = kick(rng);
        else if (midi >= 37 && midi <= 40)
            c = snare(rng);
        else if (midi == 42 || midi == 44)
            c = hat(rng);
        else if (midi == 46)
            c = hatOf(rng, 0.12f, 0.35f); // open hat
        else {
            // Other keys become toms tuned to the key: note 45 settles at 110 Hz from a start of
            // 198 Hz. The break leads to the shared finish() below.
            b = kickBody(rng, std::clamp(hz, 60.f, 300.f), std::clamp(hz, 60.f, 300.f) * 0.8f, 0.35f);
            break;
        }
        // These sounds have already been through finish(), so they skip the one below and are only
        // wrapped again under the requested note name.
        return make(name, c->samples(), kNoteVariation);
    }
    }
    finish(b, peak, 1.f, fadeOut);
    return make(std::move(name), std::move(b), kNoteVariation);
}

ClipPtr music() {
    // Four bars of I-vi-IV-V at 96 bpm: 16 beats of 0.625 s, exactly 10 s, so ringing notes fold
    // over the end into the start and the loop has no seam.
    const float beat = 0.625f;
    const size_t n = samplesFor(16 * beat);
    Buf mix(n, 0.f);
    RandomStream rng(0x6D75736963ull); // the loop is the same on every run
    std::map<std::pair<int, int>, Buf> cache;
    // Repeated notes are rendered once, and only a first request draws from `rng`. Map entries do
    // not move when others are added, so the returned reference stays good.
    auto voice = [&](Instrument inst, int midi, float seconds) -> const Buf& {
        // Length counts in tenths of a second, so two lengths within the same tenth would share
        // one buffer; the 1.2, 1.5 and 2.8 s used here stay apart.
        auto key = std::make_pair(static_cast<int>(inst) * 1000 + static_cast<int>(seconds * 10.f), midi);
        auto it = cache.find(key);
        if (it == cache.end()) {
            Buf b = inst == Instrument::Woodwind ? woodwindNote(midiToHz(midi), seconds, rng)
                                                 : pianoNote(midiToHz(midi), seconds, rng);
            // Every voice is brought to a peak of 1, so the gains given to place() can be compared
            // directly.
            finish(b, 1.f, 1.f, 40.f);
            it = cache.emplace(key, std::move(b)).first;
        }
        return it->second;
    };
    auto place = [&](const Buf& b, float atBeat, float gain) {
        const size_t start = samplesFor(atBeat * beat) % n;
        const size_t head = std::min(b.size(), n - start); // the rest folds over to the loop's start
        for (size_t i = 0; i < head; ++i)
            mix[start + i] += gain * b[i];
        // The last chord starts at 7.5 s and lasts 2.8 s, so its final 0.3 s is mixed into the
        // opening of the loop.
        for (size_t i = head; i < b.size(); ++i)
            mix[(i - head) % n] += gain * b[i];
    };
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        // Each chord outlasts its bar by 0.3 s, so its release overlaps the next chord's attack
        // and the pad has no gap.
        for (int v = 0; v < 3; ++v)
            place(voice(Instrument::Woodwind, chords[bar][v], 4 * beat + 0.3f), bar * 4.f, 0.09f);
        place(voice(Instrument::Piano, roots[bar], 1.2f), bar * 4.f, 0.3f);
        place(voice(Instrument::Piano, roots[bar] + 12, 1.2f), bar * 4.f + 2.f, 0.16f);
    }
    const struct {
        // In beats from the loop's start, not seconds: 3.5 is 2.19 s.
        float at;
        int midi;
    } melody[] = {{0, 76}, {1, 79},  {2, 81},  {3.5f, 79}, {4, 76},  {5, 72},  {6, 74},    {8, 72},
                  {9, 76}, {10, 81}, {11, 79}, {12, 76},   {13, 74}, {14, 79}, {15.5f, 74}};
    for (const auto& m : melody)
        place(voice(Instrument::Piano, m.midi, 1.5f), m.at, 0.22f);
    // No fades here, since they would cause a dip each time the loop comes round.
    finish(mix, 0.5f, 0.f, 0.f);
    // finish() has just zeroed the last sample; the average of its two neighbours across the seam
    // removes that notch.
    mix.back() = 0.5f * (mix.front() + mix[n - 2]);
    auto clip = AudioClip::fromFloat("music", 1, kSampleRate, std::move(mix));
    return clip;
}

} // namespace synth

SynthesisReport addSynthesisedClips(ClipLibrary& library, uint64_t seed, bool musicInBackground) {
    const auto t0 = std::chrono::steady_clock::now();
    RandomStream rng(seed);
    SynthesisReport report;
    using Maker = ClipPtr (*)(RandomStream&);
    // The number is how many takes are made. New effects are best added at the end, because each
    // maker continues the random stream where the previous one left it.
    const std::pair<Maker, int> effects[] = {{synth::pop, synth::kTakes},
                                             {synth::softPop, synth::kTakes},
                                             {synth::click, synth::kTakes},
                                             {synth::hum, 1},
                                             {synth::whoosh, 3},
                                             {synth::thud, 3},
                                             {synth::glass, 3},
                                             {synth::shatter, 3},
                                             {synth::applause, 1},
                                             {synth::kick, 1},
                                             {synth::snare, 1},
                                             {synth::hat, 1},
                                             {synth::ratchet, 1},
                                             {synth::zip, 3},
                                             {synth::grind, 3},
                                             {synth::splash, 3},
                                             {synth::crunch, 3}};
    for (const auto& [maker, takes] : effects) {
        ClipPtr first = maker(rng);
        // addTake() needs a clip that can be changed, so the first take is copied into a new one
        // and the others are attached to it.
        auto clip = std::make_shared<AudioClip>(*first);
        for (int t = 1; t < takes; ++t)
            clip->addTake(maker(rng));
        library.add(clip);
        // Counts takes rather than names; music and notes are not included.
        report.clips += takes;
    }
    if (musicInBackground) {
        // The loop takes tens of milliseconds: made on a worker while the first scene loads.
        auto music =
            std::make_shared<std::shared_future<ClipPtr>>(std::async(std::launch::async, synth::music));
        // A std::function must be copyable, so the future is held through a shared pointer. get()
        // waits if the worker is still busy, and releasing the last reference before it finishes
        // waits as well.
        library.addLazy("music", [music] { return music->get(); });
    } else {
        library.addLazy("music", [] { return synth::music(); });
    }
    // The seed is captured by value because the library calls this long after the function has
    // returned.
    library.addResolver([seed](std::string_view name) -> ClipPtr {
        auto colon = name.find(':');
        if (colon == std::string_view::npos)
            return nullptr;
        std::string_view inst = name.substr(0, colon), num = name.substr(colon + 1);
        int midi = 0;
        for (char ch : num) {
            // Testing the size before multiplying keeps a long run of digits from overflowing: the
            // value can never pass 10009.
            if (ch < '0' || ch > '9' || midi > 1000)
                return nullptr;
            midi = midi * 10 + (ch - '0');
        }
        // Turns away "piano:" and "piano:128", so note() never has to clamp or warn for a name
        // that comes through here.
        if (num.empty() || midi > 127)
            return nullptr;
        for (Instrument i : {Instrument::Piano, Instrument::Xylophone, Instrument::Woodwind,
                             Instrument::Drums, Instrument::Bell})
            if (inst == instrumentName(i)) {
                // The seed depends only on the note and instrument, not on what was asked for
                // before, so "piano:60" sounds the same in whatever order notes are requested.
                RandomStream noteRng(seed ^ (static_cast<uint64_t>(midi) << 8 | static_cast<uint64_t>(i)));
                return synth::note(i, midi, noteRng);
            }
        return nullptr;
    });
    // Covers rendering the effects and registering the rest; the music's own rendering is not
    // waited for.
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return report;
}

} // namespace zen
