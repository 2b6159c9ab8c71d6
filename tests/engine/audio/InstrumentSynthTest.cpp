// The instrument voices as the mixer renders them on the loopback device: in tune, chords below
// clipping, a held wind note steady and ending with its release, drums with a falling body.
#include "engine/audio/InstrumentSynth.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/AudioTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace zen;
using zen::test::rms;

namespace {

// The rate of the rendered mix. Samples read straight from a clip are timed with instrument::kRate
// instead.
constexpr int kRate = 48000;

// The left channel under a Hann window.
std::vector<double> windowed(const std::vector<float>& stereo) {
    const size_t n = stereo.size() / 2;
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = stereo[2 * i] * (0.5 - 0.5 * std::cos(6.283185307179586 * static_cast<double>(i) / (n - 1)));
    return x;
}

// Power of x at the single frequency f, by the Goertzel recurrence: one pass, and f need not fall
// on an FFT bin. The result is not normalised and grows with the length of x, so compare only
// values from equally long windows.
double goertzel(const std::vector<double>& x, double f) {
    const double c = 2 * std::cos(6.283185307179586 * f / kRate);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The squared magnitude, from the last two states; the phase is not needed.
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

double powerAt(const std::vector<float>& stereo, float f) {
    return goertzel(windowed(stereo), f);
}

// The left channel's strongest frequency within ±10 % of `near`, scanned in 0.05 % steps and refined
// by a parabola through the top three: well inside half a percent on a 0.4 s window.
float fundamentalNear(const std::vector<float>& stereo, float near) {
    // Windowed once here, because the scan below runs over the same samples some 400 times.
    const std::vector<double> x = windowed(stereo);
    std::vector<double> fs, ps;
    // Steps are ratios, not fixed in Hz, so precision is the same for low and high notes. Near 440
    // Hz the scan covers 396 to 484 Hz in steps of about 0.22 Hz.
    for (double f = near * 0.9; f <= near * 1.1; f *= 1.0005) {
        fs.push_back(f);
        ps.push_back(goertzel(x, f));
    }
    const size_t i = static_cast<size_t>(std::max_element(ps.begin(), ps.end()) - ps.begin());
    // A maximum at either end of the scan has no neighbour on one side for the parabola, so the
    // scanned frequency is returned as it is.
    if (i == 0 || i + 1 == ps.size())
        return static_cast<float>(fs[i]);
    const double a = ps[i - 1], b = ps[i], c = ps[i + 1];
    // The offset of the parabola's top from the middle point, in steps and at most half a step.
    // Powers 2, 4, 3 give 0.5 x (-1) / (-3) = 0.17, towards the higher neighbour. The scan is
    // geometric, so the offset becomes an exponent of 1.0005.
    const double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return static_cast<float>(fs[i] * std::pow(1.0005, shift));
}

// Largest absolute sample over both channels, or 0 for an empty buffer.
float peakOf(const std::vector<float>& s) {
    float p = 0.f;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

struct Instruments : ::testing::Test {
    Engine engine;
    AudioSystem* audio = nullptr;
    void SetUp() override {
        AudioConfig config;
        config.output = AudioOutput::Loopback;
        config.seed = 7;
        // Nothing is mixed unless a test calls render(), so a strike's first rendered frame is the
        // start of its clip.
        config.renderEachFrame = false;
        audio = &engine.addSystem(std::make_unique<AudioSystem>(config));
    }
    void TearDown() override { AudioListener::setVolume(1.f); }
    // The clip must not be null, as its name becomes the object's name. The name is read before
    // the pointer is moved on.
    AudioSource& source(ClipPtr clip) {
        return engine.activeScene().spawn(clip->name()).add<AudioSource>(std::move(clip));
    }
    // One play of `clip`, rendered from its start for `seconds` (the first 30 ms, the strike, skipped).
    std::vector<float> strike(ClipPtr clip, float seconds) {
        AudioSource& s = source(std::move(clip));
        s.play();
        (void)audio->render(kRate * 3 / 100);
        // The result is interleaved stereo: 0.4 s gives 19200 frames, or 38400 floats.
        std::vector<float> out = audio->render(static_cast<int>(seconds * kRate));
        // The object stays in the scene, so the voice is stopped to keep its tail out of the next
        // strike.
        s.stop();
        return out;
    }
};

} // namespace

TEST_F(Instruments, EveryKeyOfEveryInstrumentIsInTune) {
    struct Case {
        const char* what;
        std::function<ClipPtr(int)> make;
        int low, high;
    };
    // Each row gives a range of MIDI notes, sampled in steps of five: 48 to 84 tries 48, 53, 58
    // and on to 83.
    const Case cases[] = {
        {"piano soft", [](int m) { return instrument::piano(m, 0.3f, 1); }, 48, 84},
        {"piano hard", [](int m) { return instrument::piano(m, 1.f, 2); }, 48, 84},
        {"xylophone", [](int m) { return instrument::mallet(m, 0.9f, 3); }, 65, 96},
        {"flute", [](int m) { return instrument::wind(m, instrument::WindVoice::Flute, 4); }, 60, 84},
        {"clarinet", [](int m) { return instrument::wind(m, instrument::WindVoice::Clarinet, 5); }, 50, 77},
    };
    for (const Case& c : cases)
        for (int midi = c.low; midi <= c.high; midi += 5) {
            const float want = instrument::equalTempered(midi);
            const float got = fundamentalNear(strike(c.make(midi), 0.4f), want);
            // Half a percent is under a tenth of a semitone, while the search reaches more than a
            // semitone and a half to either side, so a key tuned one semitone off is found and
            // fails.
            EXPECT_NEAR(got / want, 1.f, 0.005f)
                << c.what << " note " << midi << ": " << got << " Hz, want " << want;
        }
    EXPECT_FLOAT_EQ(instrument::equalTempered(69), 440.f);
    // Middle C lies nine semitones below A: 440 x 2^(-9/12) = 261.626.
    EXPECT_NEAR(instrument::equalTempered(60), 261.626f, 0.01f);
}

TEST_F(Instruments, AnEightKeyChordStaysBelowMinusOneDecibel) {
    const int chord[] = {48, 52, 55, 60, 64, 67, 72, 76};
    for (float velocity : {1.f, 0.6f}) {
        std::vector<AudioSource*> keys;
        for (int midi : chord)
            keys.push_back(&source(instrument::piano(midi, velocity, static_cast<uint64_t>(midi))));
        // All keys start before anything is rendered, so their attacks fall together, the hardest
        // case for the peak.
        for (AudioSource* k : keys)
            k->play();
        EXPECT_EQ(audio->activeVoices(), 8);
        const std::vector<float> mix = audio->render(kRate);
        // Minus one decibel is 10^(-1/20), about 0.891 of full scale.
        EXPECT_LE(peakOf(mix), std::pow(10.f, -1.f / 20.f)) << "velocity " << velocity;
        EXPECT_GT(rms(mix), 0.005f); // all eight really sound
        // Frees the voices, so that the count for the next velocity is again exactly eight.
        for (AudioSource* k : keys)
            k->stop();
    }
}

TEST_F(Instruments, AHeldWindNoteSustainsAndEndsWithItsRelease) {
    ClipPtr note = instrument::wind(67, instrument::WindVoice::Flute, 9);
    // The rest of the test depends on loop points: sustain comes from repeating the part between
    // them.
    ASSERT_TRUE(note->loopPoints());
    EXPECT_LT(note->length(), 0.3f); // a short clip: the loop, not a long recording, holds the note
    AudioSource& s = source(note);
    s.setLoop(true);
    s.play();
    (void)audio->render(kRate / 10); // the attack
    std::vector<float> blocks;
    for (int i = 0; i < 50; ++i) // 5 s in tenths
        blocks.push_back(rms(audio->render(kRate / 10)));
    // Blocks are compared with the first one after the attack. Within 1.5 dB means between about
    // 0.84 and 1.19 times its level, which would show a fade, a swell or a gap at the loop.
    const float reference = blocks.front();
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_NEAR(20.f * std::log10(blocks[i] / reference), 0.f, 1.5f) << "at " << (i + 1) * 0.1f << " s";
    EXPECT_TRUE(s.isPlaying());

    // Clearing the loop does not cut the note: the voice plays on through the release at the end
    // of the clip.
    s.setLoop(false); // the finger lets go
    (void)audio->render(static_cast<int>((instrument::kWindRelease + 0.05f) * kRate));
    // Exactly zero, not just quiet: after the release plus 50 ms the voice has ended and adds
    // nothing.
    EXPECT_EQ(peakOf(audio->render(kRate / 20)), 0.f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Instruments, TwoStrikesOfOneKeyDifferYetStayInTune) {
    for (auto make :
         {std::function<ClipPtr(uint64_t)>([](uint64_t s) { return instrument::piano(64, 0.8f, s); }),
          std::function<ClipPtr(uint64_t)>([](uint64_t s) { return instrument::mallet(76, 0.8f, s); })}) {
        // Both strikes below play this one clip, so any difference between them comes from the
        // playback of its takes and not from building a second clip.
        ClipPtr key = instrument::withTakes(make, 11, 3);
        const std::vector<float> first = strike(key, 0.4f), second = strike(key, 0.4f);
        // Equal lengths first, so that the inequality after it speaks of the samples themselves.
        ASSERT_EQ(first.size(), second.size());
        EXPECT_NE(first, second) << key->name();
        // The clip's name tells which maker this pass used: the piano at note 64 or the mallet at
        // note 76.
        const float want = instrument::equalTempered(key->name() == "grand:64" ? 64 : 76);
        EXPECT_NEAR(fundamentalNear(first, want) / want, 1.f, 0.005f);
        EXPECT_NEAR(fundamentalNear(second, want) / want, 1.f, 0.005f);
    }
}

TEST_F(Instruments, AHarderStrikeIsLouderAndBrighter) {
    // Same note and same last argument for both, leaving velocity as the one difference.
    const std::vector<float> soft = strike(instrument::piano(60, 0.25f, 3), 0.3f);
    const std::vector<float> hard = strike(instrument::piano(60, 1.f, 3), 0.3f);
    EXPECT_GT(rms(hard), 1.8f * rms(soft));
    // Brightness: the upper partials' share of the energy grows with the strike.
    auto upperShare = [](const std::vector<float>& s) {
        // Harmonic 1 goes to the fundamental and 4 to 8 to the upper sum; 2 and 3 add nothing to
        // either. For this note, the upper group runs from about 1047 to 2093 Hz.
        double fundamental = 0, upper = 0;
        for (int h = 1; h <= 8; ++h) {
            const double p = powerAt(s, instrument::equalTempered(60) * static_cast<float>(h));
            (h == 1 ? fundamental : upper) += h >= 4 ? p : (h == 1 ? p : 0.0);
        }
        // A ratio cancels overall level, so being louder does not by itself count as brighter.
        return upper / fundamental;
    };
    EXPECT_GT(upperShare(hard), 3.0 * upperShare(soft));
}

TEST_F(Instruments, DrumsHaveABodyThatFallsInPitchAndDecays) {
    using instrument::Drum;
    for (Drum d : {Drum::Kick, Drum::HighTom, Drum::MidTom, Drum::FloorTom}) {
        ClipPtr clip = instrument::drum(d, 5);
        // Drums are read from the clip itself and not from the mix. The reference stays valid
        // while clip holds the samples.
        const std::vector<float>& s = clip->samples();
        // Estimates pitch as upward zero crossings per second: 3 crossings in 0.025 s read as 120
        // Hz. The span must lie inside the clip, because the indices are not checked.
        auto zeroCrossRate = [&](float from, float to) {
            int n = 0;
            const size_t a = static_cast<size_t>(from * instrument::kRate),
                         b = static_cast<size_t>(to * instrument::kRate);
            for (size_t i = a + 1; i < b; ++i)
                n += s[i - 1] < 0.f && s[i] >= 0.f;
            return n / (to - from);
        };
        // The early pitch must be at least 15 percent above the later one. The first 5 ms, where
        // the hit itself lies, are left out.
        EXPECT_GT(zeroCrossRate(0.005f, 0.03f), 1.15f * zeroCrossRate(0.15f, 0.3f))
            << instrument::drumName(d);
    }
    for (Drum d : {Drum::Kick, Drum::Snare, Drum::HiHat, Drum::Crash, Drum::Ride}) {
        ClipPtr clip = instrument::drum(d, 6);
        const std::vector<float>& s = clip->samples();
        // Compares the first tenth with the ninth; the last tenth is left out, where the sound may
        // already have reached silence.
        const size_t tenth = s.size() / 10;
        const std::vector<float> head(s.begin(), s.begin() + tenth),
            tail(s.end() - 2 * tenth, s.end() - tenth);
        EXPECT_GT(rms(head), 4.f * rms(tail)) << instrument::drumName(d);
        // A low ceiling leaves headroom for hits that land together: six such peaks add up to at
        // most 0.9.
        EXPECT_LE(clip->peak(), 0.15f);
    }
    // The second argument changes the samples, so two snares need not be identical.
    EXPECT_NE(instrument::drum(Drum::Snare, 1)->samples(), instrument::drum(Drum::Snare, 2)->samples());
}

TEST_F(Instruments, SynthesisesAWholeInstrumentOnWorkers) {
    // Each job captures its note by value, since the loop variable is gone by the time the jobs
    // run.
    std::vector<std::function<ClipPtr()>> jobs;
    for (int m = 60; m < 72; ++m)
        jobs.push_back([m] { return instrument::piano(m, 0.7f, 1); });
    const std::vector<ClipPtr> clips = instrument::makeAll(jobs);
    ASSERT_EQ(clips.size(), 12u);
    // Clip i must belong to job i, in whatever order the jobs finish, because a caller finds a key
    // by its position.
    for (int m = 60; m < 72; ++m)
        EXPECT_EQ(clips[static_cast<size_t>(m - 60)]->name(), "grand:" + std::to_string(m));
}
