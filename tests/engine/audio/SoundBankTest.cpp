/*
 * Checks the synthesised clips: their length, level, sample rate and edges, how note names
 * resolve, and how the random stream shapes a take. The fixture's tests look clips up by name in
 * one shared library, while the plain tests call the synth functions directly with streams they
 * seed themselves. Both fixture tests hand what they find to one helper, which holds loops to a
 * seam rule and one-shots to quiet ends and a soft start.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace zen;

namespace {

struct Bank : ::testing::Test {
    // Both statics are built once, on the first call and in this order, so the library exists
    // before the clips are added. Later tests in the same process share the result instead of
    // synthesising again.
    static ClipLibrary& lib() {
        static ClipLibrary l;
        static SynthesisReport report = addSynthesisedClips(l, 7);
        (void)report;
        return l;
    }
};

// The largest jump between neighbouring samples: {0, 0.3, -0.1} gives 0.4. Fewer than two samples
// give 0.
float maxStep(const std::vector<float>& s) {
    float m = 0.f;
    for (size_t i = 1; i < s.size(); ++i)
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// The clip must not be empty, and a one-shot needs at least ten samples, because the samples are
// read without a size check and a failed EXPECT does not stop the function.
void expectClean(const AudioClip& c, float minSeconds, float maxSeconds, bool loop) {
    SCOPED_TRACE(c.name());
    EXPECT_EQ(c.frequency(), synth::kSampleRate);
    EXPECT_GE(c.length(), minSeconds);
    EXPECT_LE(c.length(), maxSeconds);
    EXPECT_LE(c.peak(), 1.f);
    EXPECT_GT(c.peak(), 0.1f);
    const auto& s = c.samples();
    if (loop) {
        // The jump from the last sample back to the first is no bigger than any step inside.
        EXPECT_LE(std::fabs(s.front() - s.back()), maxStep(s) * 1.01f);
    } else {
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        // The first millisecond rises softly: no click at the start.
        float early = 0.f;
        for (size_t i = 0; i < 10; ++i)
            early = std::max(early, std::fabs(s[i]));
        // The limit scales with the clip's own peak, so quiet and loud clips are held to the same
        // shape: a peak of 0.5 allows 0.25 here.
        EXPECT_LT(early, 0.5f * c.peak());
    }
}

} // namespace

TEST_F(Bank, EffectsAreCleanAndLastAsLongAsTheyShould) {
    const struct {
        const char* name;
        float minS, maxS;
        bool loop;
    } cases[] = {
        {"pop", 0.04f, 0.08f, false},    {"soft_pop", 0.04f, 0.09f, false}, {"click", 0.007f, 0.009f, false},
        {"hum", 0.99f, 1.01f, true},     {"whoosh", 0.35f, 0.55f, false},   {"thud", 0.2f, 0.4f, false},
        {"glass", 0.5f, 1.5f, false},    {"applause", 2.f, 3.f, false},     {"kick", 0.2f, 0.5f, false},
        {"snare", 0.15f, 0.3f, false},   {"hat", 0.05f, 0.2f, false},       {"music", 8.f, 12.f, true},
        {"ratchet", 0.23f, 0.25f, true}, {"zip", 0.25f, 0.36f, false},      {"grind", 0.35f, 0.45f, false},
        {"splash", 0.5f, 0.7f, false},   {"crunch", 0.4f, 0.6f, false},     {"shatter", 1.f, 1.2f, false}};
    for (const auto& c : cases) {
        ClipPtr clip = lib().find(c.name);
        // ASSERT leaves the test at a missing clip, since the next line dereferences it.
        ASSERT_TRUE(clip) << c.name;
        expectClean(*clip, c.minS, c.maxS, c.loop);
        // Each take has to meet the same limits as the clip that holds it.
        for (const auto& take : clip->takes())
            expectClean(*take, c.minS, c.maxS, c.loop);
    }
    // -6 dB is a factor of 10^(-6/20), about 0.501, so 0.51 leaves a small margin.
    for (const char* name : {"pop", "applause", "music"}) // everything peaks near -6 dBFS
        EXPECT_LE(lib().find(name)->peak(), 0.51f) << name;
}

TEST_F(Bank, NotesForEveryInstrumentAndAnyMidiNote) {
    for (const char* inst : {"piano", "xylophone", "woodwind", "drums", "bell"})
        for (int midi : {21, 36, 38, 42, 60, 69, 96, 108}) {
            std::string name = std::string(inst) + ":" + std::to_string(midi);
            if (std::string(inst) == "bell") {
                EXPECT_EQ(noteClipName(Instrument::Bell, midi), name);
            }
            ClipPtr clip = lib().find(name);
            ASSERT_TRUE(clip) << name;
            EXPECT_EQ(clip->name(), name);
            expectClean(*clip, 0.05f, 3.1f, false);
        }
    // One above the highest MIDI note (127), no number at all, an instrument that is not in the
    // list above, and a letter after a valid digit.
    for (const char* bad : {"piano:128", "piano:", "lute:60", "piano:6x"})
        EXPECT_FALSE(lib().find(bad)) << bad;
}

TEST(SoundBank, NoteSoundsItsPitch) {
    // The woodwind is nearly a pure tone, so its zero crossings give the fundamental.
    RandomStream rng(1);
    ClipPtr a4 = synth::note(Instrument::Woodwind, 69, rng);
    const auto& s = a4->samples();
    int crossings = 0;
    // Only upward crossings count, one per cycle, so the count divided by the length in seconds is
    // the frequency in hertz.
    for (size_t i = 1; i < s.size(); ++i)
        crossings += s[i - 1] < 0.f && s[i] >= 0.f;
    EXPECT_NEAR(crossings / a4->length(), 440.f, 10.f);
}

TEST(SoundBank, TakesDifferButStayAlike) {
    RandomStream rng(3);
    // The declarators run from left to right, so a is the stream's first take and b its second;
    // the comparison with the fresh stream below relies on that.
    ClipPtr a = synth::pop(rng), b = synth::pop(rng);
    EXPECT_NE(a->samples(), b->samples());
    EXPECT_NEAR(a->peak(), b->peak(), 1e-4f);
    RandomStream again(3);
    EXPECT_EQ(synth::pop(again)->samples(), a->samples()); // the same seed, the same take
}
