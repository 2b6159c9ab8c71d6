/*
 * Drives the audio system without a sound card and judges it by the samples it mixes. Tests on the
 * fixture spawn scene objects carrying an AudioSource, start them, pull an exact number of frames
 * with render(), then measure loudness, pitch or peak. What was asked for is checked separately
 * through the plays() log, which also keeps plays that cannot be heard. Gain, pause and pitch
 * changes may need a short discarded render before the measured one. The master volume is static
 * and outlives each engine, so the fixture resets it. The test outside the fixture advances
 * playback through engine frames instead.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>

using namespace zen;
using zen::test::frequency;
using zen::test::rms;
using zen::test::sineClip;

namespace {

constexpr double kDt = 1.0 / 60.0;
// Render lengths are written as fractions of this rate: kRate / 10 is 4800 frames, or 0.1 s.
constexpr int kRate = 48000;

// An engine with a loopback audio system that mixes only when the test asks, so sample counts are exact.
struct AudioFixture : ::testing::Test {
    Engine engine;
    // Borrowed: the engine takes ownership of the system in make(), so this pointer is good for as
    // long as the engine is.
    AudioSystem* audio = nullptr;

    void SetUp() override { make(AudioOutput::Loopback, false); }
    // The listener volume is shared by all engines in the process. A test that ends muted, as the
    // recording test does, would otherwise silence the ones after it.
    void TearDown() override { AudioListener::setVolume(1.f); }

    void make(AudioOutput output, bool renderEachFrame) {
        AudioConfig config;
        config.output = output;
        config.seed = 42;
        config.renderEachFrame = renderEachFrame;
        audio = &engine.addSystem(std::make_unique<AudioSystem>(config));
    }
    // Spawns a new object on each call, even for a name already used. The clip may be null for a
    // source that will only play one-shots.
    AudioSource& source(const char* name, ClipPtr clip) {
        return engine.activeScene().spawn(name).add<AudioSource>(std::move(clip));
    }
};

} // namespace

TEST_F(AudioFixture, HeadlessNeverOpensADevice) {
    AudioConfig config;
    // The output is left at its default, so headless alone has to lead to the loopback device.
    config.headless = true;
    {
        AudioSystem headless(config);
        EXPECT_EQ(headless.output(), AudioOutput::Loopback);
    }
    // The fixture's system still reaches its own device after the other one closed.
    AudioSource& s = source("Tone", sineClip(440.f, 0.5f));
    // The clip lasts half a second; looping keeps a tone running for however long a test renders.
    s.setLoop(true);
    s.play();
    EXPECT_GT(rms(audio->render(kRate / 10)), 0.05f);
}

TEST_F(AudioFixture, RecordsEveryPlayWithItsFieldsAndDumpsThem) {
    SceneObject& parent = engine.activeScene().spawn("Board");
    AudioSource& s = parent.spawnChild("Bubble").add<AudioSource>(audio->clip("hum"));
    s.setVolume(0.5f);
    s.setPitch(1.5f);
    s.setLoop(true);
    // A frame runs before the first play, so the frame number in the record is checked after the
    // engine has ticked.
    engine.frame(kDt);
    s.play();
    s.playOneShot("pop", 0.5f);
    // Muted only now: a record keeps the volume in force when its play began, so the first two
    // still read 0.5 and 0.25 below, while the third reads 0.8 x 0 = 0.
    AudioListener::setVolume(0.f);
    AudioSource::playClipAtPoint(findClip("click"), vec3(1, 2, 3), 0.8f);

    ASSERT_EQ(audio->plays().size(), 3u);
    const PlayRecord& a = audio->plays()[0];
    EXPECT_EQ(a.clip, "hum");
    // The source is recorded as the object's path, parent first.
    EXPECT_EQ(a.source, "Board/Bubble");
    EXPECT_FLOAT_EQ(a.volume, 0.5f);
    EXPECT_FLOAT_EQ(a.pitch, 1.5f);
    EXPECT_TRUE(a.loop);
    EXPECT_EQ(a.frame, Time::frameCount());
    const PlayRecord& b = audio->plays()[1];
    EXPECT_EQ(b.clip, "pop");
    EXPECT_FLOAT_EQ(b.volume, 0.25f); // source volume x one-shot scale
    EXPECT_FALSE(b.loop);             // a one-shot never loops, whatever its source does
    const PlayRecord& c = audio->plays()[2];
    EXPECT_EQ(c.clip, "click");
    // A clip played at a point comes from no source of the caller's, so its path is empty.
    EXPECT_EQ(c.source, "");
    EXPECT_FLOAT_EQ(c.volume, 0.f); // muted by the master volume, still recorded

    Inspector out;
    audio->inspect(out);
    ASSERT_EQ(out.fields().size(), 1u);
    EXPECT_EQ(out.fields()[0].first, "audio");
    // The inspected value is a variant; std::get throws if it holds another type, which fails the
    // test instead of misreading it.
    const auto& arr = *std::get<std::shared_ptr<InspectArray>>(out.fields()[0].second.v);
    ASSERT_EQ(arr.size(), 3u);
    const auto& first = *std::get<std::shared_ptr<InspectObject>>(arr[0].v);
    std::vector<std::string> keys;
    for (const auto& [k, v] : first)
        keys.push_back(k);
    // Comparing vectors checks the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"clip", "source", "volume", "pitch", "loop", "frame"}));
}

TEST_F(AudioFixture, MasterVolumeZeroSilencesTheOutputWhilePlaysAreRecorded) {
    AudioSource& s = source("Tone", sineClip(440.f, 0.5f));
    s.setLoop(true);
    s.play();
    EXPECT_GT(rms(audio->render(kRate / 4)), 0.05f);

    AudioListener::setVolume(0.f);
    (void)audio->render(kRate / 10); // OpenAL fades a gain change over a few milliseconds, so it never clicks
    // Measured after the fade has been rendered away; its tail would lift the level above this
    // near-zero limit.
    EXPECT_LT(rms(audio->render(kRate / 4)), 1e-6f);
    s.playOneShot(sineClip(660.f, 0.2f));
    EXPECT_LT(rms(audio->render(kRate / 4)), 1e-6f);
    // The looping play and the muted one-shot: silence does not keep a play out of the log.
    EXPECT_EQ(audio->plays().size(), 2u);
    EXPECT_FLOAT_EQ(audio->plays().back().volume, 0.f);

    AudioListener::setVolume(1.f);
    // Nothing is played again here. The looping voice ran on under the mute, so raising the volume
    // is enough to hear it.
    EXPECT_GT(rms(audio->render(kRate / 4)), 0.05f);
}

TEST_F(AudioFixture, PitchScalesTheRenderedFrequency) {
    // The expected frequency is 440 Hz times the pitch: 2 gives 880 and 0.5 gives 220. The
    // tolerance is relative, so it is 8.8 Hz at 880 but 2.2 Hz at 220.
    const struct { float pitch, hz; } cases[] = {{1.f, 440.f}, {2.f, 880.f}, {0.5f, 220.f}};
    for (const auto& c : cases) {
        AudioSource& s = source("Tone", sineClip(440.f, 1.f));
        s.setLoop(true);
        s.setPitch(c.pitch);
        s.play();
        (void)audio->render(kRate / 10); // let the resampler settle
        EXPECT_NEAR(frequency(audio->render(kRate), kRate), c.hz, c.hz * 0.01f) << "pitch " << c.pitch;
        // The object stays in the scene, so without this stop its tone would be mixed into the
        // next case and upset the measured frequency.
        s.stop();
    }
}

TEST_F(AudioFixture, SpatialSourcePansTowardsItsSide) {
    AudioSource& s = source("Right", sineClip(300.f, 1.f));
    s.setLoop(true);
    // Fully spatial, so the position decides the balance between the channels.
    s.setSpatialBlend(1.f);
    s.object().transform().setPosition(vec3(3, 0, 0)); // x is right
    s.play();
    auto out = audio->render(kRate / 4);
    // Channel 0 is left and 1 is right. No listener has been spawned yet, so this also fixes the
    // default: ears that have +x on their right. Twice the level is about 6 dB.
    EXPECT_GT(rms(out, 1), 2.f * rms(out, 0));

    // Turned half round, the same source is on the listener's left.
    SceneObject& ears = engine.activeScene().spawn("Camera");
    ears.add<AudioListener>();
    // Half a turn about y points the listener's right along -x, which puts the source at x = 3 on
    // the left. No engine frame runs before the next render, so the new pose has to reach the
    // mixer without one.
    ears.transform().setEulerAngles(vec3(0, 180, 0));
    out = audio->render(kRate / 4);
    EXPECT_GT(rms(out, 0), 2.f * rms(out, 1));
}

TEST_F(AudioFixture, StereoAndInt16ClipsKeepTheirChannels) {
    // Interleaved stereo, 4800 frames or 0.1 s. The vector starts zeroed and the loop writes even
    // indices only, so the right channel stays silent.
    std::vector<int16_t> pcm(2 * 4800);
    for (size_t i = 0; i < pcm.size(); i += 2)
        pcm[i] = static_cast<int16_t>(16000 * std::sin(0.05f * static_cast<float>(i))); // left only
    AudioSource& s = source("Stereo", AudioClip::fromInt16("left", 2, kRate, pcm));
    s.setLoop(true);
    s.play();
    auto out = audio->render(kRate / 10);
    // A peak of 16000 out of 32768 is about 0.49, an RMS near 0.35. The limits leave room for
    // level changes but not for left leaking into right.
    EXPECT_GT(rms(out, 0), 0.1f);
    EXPECT_LT(rms(out, 1), 0.01f);
}

TEST_F(AudioFixture, PauseHoldsTheVoiceAndUnpauseResumesIt) {
    AudioSource& s = source("Tone", sineClip(440.f, 0.5f));
    s.setLoop(true);
    s.play();
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // No settling render is needed: the pause came before anything was mixed, so there is no fade
    // to wait for.
    EXPECT_LT(rms(audio->render(kRate / 8)), 1e-6f);
    s.unpause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(rms(audio->render(kRate / 8)), 0.05f);

    // The app going to the background holds every voice, even one started while it was away.
    engine.setApplicationPaused(true);
    // Started while the application is paused, and not looped. Its 0.5 s outlasts the 0.225 s
    // rendered during the pause.
    AudioSource& late = source("Late", sineClip(330.f, 0.5f));
    late.play();
    (void)audio->render(kRate / 10);
    EXPECT_LT(rms(audio->render(kRate / 8)), 1e-6f);
    engine.setApplicationPaused(false);
    // This check speaks for the late voice by itself; the level measured next also contains the
    // first source, which resumes at the same time.
    EXPECT_TRUE(late.isPlaying());
    EXPECT_GT(rms(audio->render(kRate / 8)), 0.05f);
}

// A window without the focus is as silent as a minimised one, and sound comes back only once the
// window has both the focus and is restored.
TEST_F(AudioFixture, LosingTheFocusHoldsEveryVoiceUntilTheWindowIsBack) {
    AudioSource& s = source("Tone", sineClip(440.f, 0.5f));
    s.setLoop(true);
    s.play();
    EXPECT_GT(rms(audio->render(kRate / 8)), 0.05f);
    // Each row sets both flags outright, so a row's result does not depend on remembering the one
    // before. Sound is expected only where focused is true and paused is false.
    const struct {
        const char* step;
        bool focused, paused, sounding;
    } steps[] = {{"focus lost", false, false, false},
                 {"minimised too", false, true, false},
                 {"focus back, still minimised", true, true, false},
                 {"restored", true, false, true},
                 {"focus lost again", false, false, false},
                 {"focus back", true, false, true}};
    for (const auto& st : steps) {
        engine.setApplicationFocus(st.focused);
        engine.setApplicationPaused(st.paused);
        (void)audio->render(kRate / 10); // what the mixer had queued before the change
        const float level = rms(audio->render(kRate / 8));
        if (st.sounding)
            EXPECT_GT(level, 0.05f) << st.step;
        else
            EXPECT_LT(level, 1e-6f) << st.step;
    }
    EXPECT_TRUE(s.isPlaying()) << "the voice did not resume";
}

TEST_F(AudioFixture, ManyOverlappingPopsAreCappedAndNeverClip) {
    // No clip of its own: this source is used just for one-shots.
    AudioSource& s = source("Board", nullptr);
    // Nothing is rendered between the calls, so no pop can finish and free its voice before the
    // next one asks.
    for (int i = 0; i < 40; ++i)
        s.playOneShot("pop");
    EXPECT_LE(audio->activeVoices(), 8);
    auto out = audio->render(kRate / 10);
    float peak = 0.f;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.f);
    // The log counts requests, not voices: 40 entries although at most 8 voices are active.
    EXPECT_EQ(audio->plays().size(), 40u);
}

TEST_F(AudioFixture, TwoPlaysOfPopDifferSlightly) {
    AudioSource& s = source("Board", nullptr);
    std::vector<float> takes[2];
    // Both takes ask for the same number of frames, which lets the loop below index them together.
    for (auto& t : takes) {
        s.playOneShot("pop");
        t = audio->render(kRate / 10);
    }
    const PlayRecord &a = audio->plays()[0], &b = audio->plays()[1];
    // Either a different take or a different pitch is enough, since a random choice may repeat one
    // of them.
    EXPECT_TRUE(a.take != b.take || a.variedPitch != b.variedPitch);
    EXPECT_NEAR(a.variedPitch, 1.f, 0.04f);
    // Within 2 dB, a gain between about 0.79 and 1.26.
    EXPECT_NEAR(20.f * std::log10(a.variedGain), 0.f, 2.f);
    float diff = 0.f;
    for (size_t i = 0; i < takes[0].size(); ++i)
        diff = std::max(diff, std::fabs(takes[0][i] - takes[1][i]));
    EXPECT_GT(diff, 0.01f);
    // ... but they are the same sound: loudness within a few dB.
    EXPECT_NEAR(20.f * std::log10(rms(takes[0]) / rms(takes[1])), 0.f, 6.f);
}

TEST_F(AudioFixture, DestroyingTheObjectStopsItsSourcesCleanly) {
    AudioSource& s = source("Fan", audio->clip("hum"));
    s.setLoop(true);
    s.play();
    s.playOneShot("glass");
    // The reference s must not be used once the object is destroyed, so this handle is what tells
    // that the source has gone.
    Ref<AudioSource> ref(s);
    // The loop and the one-shot each hold a voice, and destroying the object has to release both.
    EXPECT_EQ(audio->activeVoices(), 2);
    s.object().destroy();
    EXPECT_FALSE(ref);
    engine.frame(kDt);
    EXPECT_EQ(audio->activeVoices(), 0);
    EXPECT_LT(rms(audio->render(kRate / 10)), 1e-6f);

    // Disabling stops too, and a disabled source does not start again.
    AudioSource& t = source("Other", audio->clip("hum"));
    t.setLoop(true);
    t.play();
    t.setEnabled(false);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(audio->activeVoices(), 0);
    // Remembered to show that calls on a disabled source leave no record, besides starting no
    // voice.
    const size_t plays = audio->plays().size();
    t.play();
    t.playOneShot("pop");
    EXPECT_EQ(audio->activeVoices(), 0);
    EXPECT_EQ(audio->plays().size(), plays);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenEnabled) {
    SceneObject& o = engine.activeScene().spawn("Music");
    // The object is inactive while the component is added and set up, so playOnAwake is already
    // true when activation looks at it.
    o.setActive(false);
    AudioSource& s = o.add<AudioSource>(audio->clip("music"));
    s.playOnAwake = true;
    s.setLoop(true);
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
}

// Loops keep going and one-shots end as frames pass, whether OpenAL mixes or only the clock runs.
TEST(AudioOutputs, LoopedSourceKeepsPlayingAndAShortClipEnds) {
    for (AudioOutput output : {AudioOutput::Loopback, AudioOutput::Silent}) {
        Engine engine;
        // renderEachFrame keeps its default here, unlike in the fixture, because frames are what
        // move playback on.
        AudioConfig config;
        config.output = output;
        config.synthesise = false;
        auto& audio = engine.addSystem(std::make_unique<AudioSystem>(config));
        // Stops the test if the system chose another output, as the checks below would then cover
        // the same one twice.
        ASSERT_EQ(audio.output(), output);
        auto& looped = engine.activeScene().spawn("Loop").add<AudioSource>(sineClip(440.f, 0.1f));
        looped.setLoop(true);
        looped.play();
        auto& once = engine.activeScene().spawn("Once").add<AudioSource>(sineClip(440.f, 0.1f));
        once.play();
        // Three frames are 0.05 s, half of the 0.1 s clip. The sixty after them bring the total to
        // 1.05 s, long past its end and some ten rounds of the loop.
        for (int i = 0; i < 3; ++i)
            engine.frame(kDt);
        EXPECT_TRUE(once.isPlaying()) << outputName(output);
        for (int i = 0; i < 60; ++i)
            engine.frame(kDt);
        EXPECT_TRUE(looped.isPlaying()) << outputName(output);
        EXPECT_FALSE(once.isPlaying()) << outputName(output);
        EXPECT_EQ(audio.plays().size(), 2u);
    }
}

TEST_F(AudioFixture, BusGainsScaleTheirOwnVoicesOnly) {
    AudioSource& music = source("Music", sineClip(330.f, 0.5f));
    music.setBus(AudioBus::Music);
    music.setLoop(true);
    music.play();
    // The level at full gain; later levels are divided by it, so the check does not depend on how
    // loud the clip is.
    const float full = rms(audio->render(kRate / 4));
    ASSERT_GT(full, 0.05f);

    audio->setBusGain(AudioBus::Music, 0.25f);
    (void)audio->render(kRate / 10); // the gain change fades in over a few milliseconds
    EXPECT_NEAR(rms(audio->render(kRate / 4)) / full, 0.25f, 0.02f);
    audio->setBusGain(AudioBus::Effects, 0.f); // the other group leaves music alone
    (void)audio->render(kRate / 10);
    EXPECT_NEAR(rms(audio->render(kRate / 4)) / full, 0.25f, 0.02f);

    AudioSource& pop = source("Pop", sineClip(660.f, 0.5f));
    pop.play();
    // This source was never given a bus, so the zero shows that sources belong to Effects by
    // default.
    EXPECT_FLOAT_EQ(audio->plays().back().volume, 0.f); // what reaches the ear, bus included
    // A gain that is not a number is stored as 0, which keeps it from spreading through the mix.
    audio->setBusGain(AudioBus::Music, std::nanf(""));
    EXPECT_EQ(audio->busGain(AudioBus::Music), 0.f);
    audio->setBusGain(AudioBus::Effects, 1.f);
    audio->setBusGain(AudioBus::Music, 1.f);
}

TEST_F(AudioFixture, ManyLoudSourcesAtOnceNeverClipTheMix) {
    // Every voice the mixer allows, each a full-scale tone of its own: far past 0 dBFS summed.
    for (int i = 0; i < 64; ++i) {
        // Tones run from 200 Hz to 200 + 37 x 63 = 2531 Hz, no two alike, so their peaks keep
        // drifting in and out of step.
        AudioSource& s = source("Tone", sineClip(200.f + 37.f * static_cast<float>(i), 0.5f, 44100, 1.f));
        s.setLoop(true);
        s.play();
    }
    float peak = 0.f;
    size_t atCeiling = 0, samples = 0;
    for (int block = 0; block < 5; ++block)
        for (float v : audio->render(kRate / 10)) {
            peak = std::max(peak, std::fabs(v));
            atCeiling += std::fabs(v) >= 0.999f ? 1 : 0;
            ++samples;
        }
    // Guards the other side: the mix must not be turned down until it is merely quiet.
    EXPECT_GT(peak, 0.5f);
    // Turned down, not squared off: a mix cut at the ceiling would sit there for much of the time.
    EXPECT_LT(static_cast<double>(atCeiling) / static_cast<double>(samples), 0.01);
    // Nine digits tell any two floats apart; at the default six, a peak just over 1 would print as
    // 1.
    EXPECT_LE(peak, 1.f) << std::setprecision(9) << peak;
}
