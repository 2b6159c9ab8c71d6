/*
 * Mixes game sounds through OpenAL on a sound card or a loopback device, or only keeps time when
 * neither opens. A play picks a take and some drift, logs a record, claims a voice slot and hands
 * back an id made of slot and generation, which later calls must match to reach the voice. Once a
 * frame the voices with an owner are refreshed from it, loopback or silent time is moved on, and
 * finished voices are freed. OpenAL calls after start-up depend on al() having made this system's
 * context current, because that choice is shared by the whole process.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <unordered_map>

namespace zen {

// Count only gives the number of groups, so it shares the "?" of a value outside the enum. With no
// default case, a compiler can warn when a new group is left out.
const char* busName(AudioBus bus) {
    switch (bus) {
    case AudioBus::Effects:
        return "effects";
    case AudioBus::Music:
        return "music";
    case AudioBus::Count:
        break;
    }
    return "?";
}

const char* outputName(AudioOutput output) {
    switch (output) {
    case AudioOutput::Auto:
        return "auto";
    case AudioOutput::Device:
        return "device";
    case AudioOutput::Loopback:
        return "loopback";
    case AudioOutput::Silent:
        return "silent";
    }
    return "?";
}

namespace {

constexpr size_t kMaxPlayRecords = 4096;  // the newest are kept; a looping hum must not grow the dump forever
constexpr float kMaxRenderSeconds = 0.5f; // one long hitch is not worth mixing in full
AudioSystem* gCurrent = nullptr;
std::vector<AudioSystem*> gLive; // in creation order
uint32_t gGeneration = 0;        // across systems, so an id from an old system never matches a new voice
// The context last made current through al(), remembered so that repeated calls skip the switch. A
// context changed anywhere else must update this too, or al() would trust a stale value.
ALCcontext* gMadeCurrent = nullptr;

// Skips 0 when the counter wraps, since 0 marks a free slot and an empty VoiceId: after 4294967295
// comes 1.
uint32_t nextGeneration() {
    if (++gGeneration == 0)
        ++gGeneration;
    return gGeneration;
}

} // namespace

// Holds the OpenAL state and the voice slots. A null context means silent output; the methods test
// for that through al() and then follow the silent clock or do nothing.
struct AudioSystem::Impl {
    // A slot that is reused by one sound after another. Its OpenAL source stays with it until
    // close(); release() clears the rest that ties it to a sound.
    struct Voice {
        uint32_t generation = 0; // 0: free
        ALuint source = 0;
        // The clip that was requested and the variant really heard. The per-clip limit counts by
        // the requested one, so different takes of one clip share a limit.
        ClipPtr asked, take;
        Ref<AudioSource> owner;
        // owned tells a voice whose owner has died from one that never had an owner: both have an
        // empty owner reference, but only the first is released by refreshOwned().
        bool owned = false, oneShot = false, paused = false;
        VoiceParams params;
        float scale = 1, variedPitch = 1, variedGain = 1;
        double playhead = 0; // clip frames, for the silent output
        // Rises with each play, so the smallest value among the voices is the oldest sound.
        uint64_t order = 0;
    };

    AudioConfig config;
    AudioOutput output = AudioOutput::Silent;
    std::string deviceName = "silent";
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool floatBuffers = false;
    bool loopPoints = false; // AL_SOFT_loop_points: a clip's sustain loop
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<Voice> voices;
    // Each entry holds its clip as well as the buffer, so the clip's address cannot be freed and
    // reused by another clip while it serves as the key.
    std::unordered_map<const AudioClip*, std::pair<ClipPtr, ALuint>> buffers;
    RandomStream rng;
    std::vector<float> scratch;
    // The fraction of a frame left over from earlier mixes, carried on so that rounding does not
    // make the sound lag behind the game's time.
    double owedFrames = 0;
    bool appPaused = false; // minimised or unfocused: every voice is held
    bool minimised = false, unfocused = false;
    // Indexed by AudioBus. A group added to the enum needs its own 1 here, because elements left
    // out of the list start at 0 and would be mute.
    std::array<float, static_cast<size_t>(AudioBus::Count)> busGains{1.f, 1.f};
    uint64_t order = 0;

    // True when OpenAL is in use, with this system's context made current: two systems may coexist
    // (a test, a tool), and each call must reach its own.
    bool al() const {
        if (!context)
            return false;
        if (gMadeCurrent != context) {
            alcMakeContextCurrent(context);
            gMadeCurrent = context;
        }
        return true;
    }

    // Leaves context null on failure, which is how open() knows to try the loopback. A device
    // whose context fails is closed again, so the two are either both set or both null.
    void openDevice() {
        device = alcOpenDevice(nullptr);
        if (!device)
            return;
        const ALCint attrs[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
        context = alcCreateContext(device, attrs);
        if (!context) {
            alcCloseDevice(device);
            device = nullptr;
            return;
        }
        output = AudioOutput::Device;
        const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER);
        deviceName = n ? n : "device";
    }

    // The loopback functions belong to an extension, so they are fetched by name at run time and a
    // missing one ends the attempt. As in openDevice(), a null context afterwards means failure.
    void openLoopback() {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return;
        auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openFn || !supported || !renderSamples)
            return;
        device = openFn(nullptr);
        if (!device)
            return;
        const int rate = std::clamp(config.loopbackRate, 8000, 192000);
        if (supported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            // A loopback context has no hardware to take its format from, so channels, sample type
            // and rate are stated here. mix() relies on them: two floats per frame.
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate,
                                    ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,        0};
            context = alcCreateContext(device, attrs);
        }
        if (!context) {
            alcCloseDevice(device);
            device = nullptr;
            return;
        }
        // The clamped rate is written back because endOfFrame() turns seconds into frames with it;
        // a requested 4000 becomes 8000 in both places.
        config.loopbackRate = rate;
        output = AudioOutput::Loopback;
        deviceName = "loopback";
    }

    // Tries the outputs in falling order: device, loopback, silent. A headless run starts at
    // loopback, and a request for Loopback or Silent never touches the sound card.
    void open() {
        AudioOutput want = config.output;
        if (config.headless && (want == AudioOutput::Auto || want == AudioOutput::Device))
            want = AudioOutput::Loopback;
        if (want == AudioOutput::Auto || want == AudioOutput::Device)
            openDevice();
        if (!context && want != AudioOutput::Silent)
            openLoopback();
        if (!context) {
            if (want != AudioOutput::Silent)
                ZEN_LOG_WARN("audio", "no audio device or loopback could be opened; sounds are silent");
            output = AudioOutput::Silent;
            deviceName = "silent";
            return;
        }
        (void)al();
        floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
        loopPoints = alIsExtensionPresent("AL_SOFT_loop_points");
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        // The master volume lives in AudioListener and may have been set before this system
        // existed, so the new context has to pick it up.
        alListenerf(AL_GAIN, AudioListener::volume());
        ZEN_LOG_INFO("audio", "output %s (%s)", outputName(output), deviceName.c_str());
    }

    // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still uses,
    // and both go before their context.
    void close() {
        if (!al())
            return;
        for (Voice& v : voices)
            if (v.source) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
        for (auto& [clip, entry] : buffers)
            alDeleteBuffers(1, &entry.second);
        buffers.clear();
        alcMakeContextCurrent(nullptr);
        // Forgetting the context makes another system's next al() call switch to its own, and
        // keeps a later context at the same address from being taken for this one.
        gMadeCurrent = nullptr;
        alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    // Uploads a clip on its first play and shares the buffer between later voices.
    ALuint bufferFor(const ClipPtr& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end())
            return it->second.second;
        ALuint buf = 0;
        alGenBuffers(1, &buf);
        const auto& s = clip->samples();
        const bool stereo = clip->channels() == 2;
        if (floatBuffers) {
            alBufferData(buf, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.data(),
                         static_cast<ALsizei>(s.size() * sizeof(float)), clip->frequency());
        } else {
            // Without float support the samples are scaled to 16 bits: 0.5 becomes 16384 and -1
            // becomes -32767.
            std::vector<int16_t> pcm(s.size());
            for (size_t i = 0; i < s.size(); ++i)
                pcm[i] = static_cast<int16_t>(std::lrint(s[i] * 32767.f));
            alBufferData(buf, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
        }
        // Must come before play() attaches the buffer to a source, as the extension rejects new
        // loop points on a buffer in use. They take effect only on sources set to loop.
        if (const AudioClip::LoopPoints loop = clip->loopPoints(); loop && loopPoints) {
            const ALint points[2] = {static_cast<ALint>(loop.start), static_cast<ALint>(loop.end)};
            alBufferiv(buf, AL_LOOP_POINTS_SOFT, points);
        }
        buffers.emplace(clip.get(), std::make_pair(clip, buf));
        return buf;
    }

    // Clips nothing else holds any more; their buffers are freed when a scene goes.
    void sweepBuffers() {
        if (!al())
            return;
        for (auto it = buffers.begin(); it != buffers.end();) {
            // A count of 1 means the map is the last holder. A voice in use holds its take too, so
            // a buffer that is still attached is not deleted here.
            if (it->second.first.use_count() == 1) {
                alDeleteBuffers(1, &it->second.second);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Pushes the voice's parameters to its source. It works the values out afresh from params and
    // the per-play factors, so calling it again does not build up gain or pitch.
    void apply(Voice& v) {
        if (!al())
            return;
        const VoiceParams& p = v.params;
        const float gain = p.mute ? 0.f : std::max(0.f, p.volume * v.scale * v.variedGain * bus(p.bus));
        alSourcef(v.source, AL_GAIN, gain);
        alSourcef(v.source, AL_PITCH, std::clamp(p.pitch * v.variedPitch, 0.01f, 8.f));
        // A one-shot ends by itself even when its source's parameters ask for a loop.
        alSourcei(v.source, AL_LOOPING, p.loop && !v.oneShot ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
        alSourcef(v.source, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        // Positions are given relative to the ears, in OpenAL's right-handed frame (z towards the viewer).
        vec3 rel(0.f);
        if (p.spatialBlend > 0.f) {
            vec3 ears(0.f);
            quat turn(1.f, 0.f, 0.f, 0.f);
            if (AudioListener* l = AudioListener::active()) {
                ears = l->transform().position();
                turn = l->transform().rotation();
            }
            // The offset from the ears is turned into the listener's own axes, then shortened by
            // the blend. A sound 10 units away at blend 0.5 is placed at 5; with minDistance 1 its
            // gain factor is 1/5 instead of 1/10. At blend 0 it sits at the ears, with no loss by
            // distance.
            rel = glm::inverse(turn) * (p.position - ears) * std::min(1.f, p.spatialBlend);
        }
        alSource3f(v.source, AL_POSITION, rel.x, rel.y, -rel.z);
    }

    // A value outside the groups, such as Count, reads as gain 1.
    float bus(AudioBus b) const {
        const auto i = static_cast<size_t>(b);
        return i < busGains.size() ? busGains[i] : 1.f;
    }

    // Paused counts as sounding, so a held voice keeps its slot in sweepFinished() and in the
    // search for free slots. The flag is tested as well as OpenAL's state, so a voice held by
    // pause() stays whatever the source reports.
    bool sounding(const Voice& v) const {
        if (v.generation == 0)
            return false;
        if (!al())
            return true; // the silent clock frees voices as they end
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED || v.paused;
    }

    // Stops the source before detaching the buffer, as OpenAL rejects that change while it plays.
    // Generation 0 makes ids already handed out stale, and dropping the clips lets sweepBuffers()
    // free their buffers.
    void release(Voice& v) {
        if (al() && v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
        }
        v.generation = 0;
        v.asked.reset();
        v.take.reset();
        v.owner.reset();
        v.paused = false;
    }

    // Written once for the const and plain find(). If slot 3 held generation 7 and now holds 8,
    // the id {3, 7} gives null, so an old handle cannot stop the new sound.
    template <class Self> static auto* findIn(Self& self, VoiceId id) {
        using V = std::conditional_t<std::is_const_v<Self>, const Voice, Voice>;
        V* v = id.index < self.voices.size() ? &self.voices[id.index] : nullptr;
        return v && id.generation != 0 && v->generation == id.generation ? v : nullptr;
    }
    Voice* find(VoiceId id) { return findIn(*this, id); }
    const Voice* find(VoiceId id) const { return findIn(*this, id); }

    // A free slot, else the oldest one-shot (or oldest sound) makes way.
    size_t allocate(const ClipPtr& asked) {
        int sameClip = 0;
        size_t oldestSame = voices.size();
        for (size_t i = 0; i < voices.size(); ++i)
            if (voices[i].generation && voices[i].asked == asked && sounding(voices[i])) {
                ++sameClip;
                if (oldestSame == voices.size() || voices[i].order < voices[oldestSame].order)
                    oldestSame = i;
            }
        // The limit for one clip is checked first, even when slots are free: with a limit of 8,
        // the ninth play replaces the oldest of the eight. Taking at least 1 ensures that
        // oldestSame is a real index here.
        if (sameClip >= std::max(1, config.maxVoicesPerClip)) {
            release(voices[oldestSame]);
            return oldestSame;
        }
        // Reuses a slot whose sound has ended before growing the list, including one that
        // sweepFinished() has not reached yet.
        for (size_t i = 0; i < voices.size(); ++i)
            if (voices[i].generation == 0 || !sounding(voices[i])) {
                release(voices[i]);
                return i;
            }
        if (voices.size() < static_cast<size_t>(std::max(1, config.maxVoices))) {
            voices.emplace_back();
            if (al())
                alGenSources(1, &voices.back().source);
            return voices.size() - 1;
        }
        size_t victim = 0;
        // The first pass looks at one-shots only; the second, run when there are none, takes the
        // oldest voice of either kind, so a looping sound gives way last.
        for (int pass = 0; pass < 2; ++pass) {
            bool found = false;
            for (size_t i = 0; i < voices.size(); ++i)
                if ((pass == 1 || voices[i].oneShot) && (!found || voices[i].order < voices[victim].order)) {
                    victim = i;
                    found = true;
                }
            if (found)
                break;
        }
        release(voices[victim]);
        return victim;
    }

    // Copies the owners' current parameters over the voices', so owned sounds follow moving
    // objects and a moving listener. Values given through update() last until this runs.
    void refreshOwned() {
        for (Voice& v : voices) {
            if (v.generation == 0 || !v.owned)
                continue;
            AudioSource* src = v.owner.get();
            if (!src) {
                release(v); // its object was destroyed
                continue;
            }
            v.params = src->currentParams();
            apply(v);
        }
    }

    void advanceSilent(double seconds) {
        for (Voice& v : voices) {
            if (v.generation == 0 || v.paused)
                continue;
            // Clip frames passed at the voice's pitch, clamped as in apply(): 0.1 s of a 44100 Hz
            // clip at pitch 2 moves it on by 8820 frames.
            v.playhead +=
                seconds * v.take->frequency() * std::clamp(v.params.pitch * v.variedPitch, 0.01f, 8.f);
            const double frames = static_cast<double>(v.take->frames());
            if (v.playhead >= frames) {
                if (v.params.loop && !v.oneShot && frames > 0)
                    v.playhead = std::fmod(v.playhead, frames);
                else
                    release(v);
            }
        }
    }

    void sweepFinished() {
        if (!al())
            return;
        for (Voice& v : voices)
            if (v.generation && !sounding(v))
                release(v);
    }

    // Rendering is what moves loopback voices forward, so it matters even when out is null and the
    // samples are dropped.
    void mix(int frames, std::vector<float>* out) {
        if (output != AudioOutput::Loopback || frames <= 0)
            return;
        // Two floats per stereo frame. The buffer is kept between calls to save allocating it each
        // time.
        scratch.resize(static_cast<size_t>(frames) * 2);
        (void)al();
        renderSamples(device, scratch.data(), frames);
        // OpenAL's limiter holds the mix at full scale give or take a rounding step; the ceiling
        // takes that step off, as a sound card's conversion to integers would.
        for (float& v : scratch)
            v = std::clamp(v, -1.f, 1.f);
        if (out)
            out->insert(out->end(), scratch.begin(), scratch.end());
    }
};

AudioSystem::AudioSystem(AudioConfig config) : impl_(std::make_unique<Impl>()) {
    impl_->config = config;
    // A given seed makes the takes and drift repeatable; 0 draws them from the run's own random
    // stream.
    impl_->rng = config.seed ? RandomStream(config.seed) : Random::derive("audio");
    impl_->open();
    if (config.synthesise)
        synthesis_ =
            addSynthesisedClips(library_, config.seed ? config.seed : Random::derive("audio.bank").next());
    // Loaded after the synthesised bank, so that a file can replace a clip of the same name.
    if (!config.overridesDir.empty())
        library_.loadOverrides(config.overridesDir);
    gLive.push_back(this);
    gCurrent = this;
}

AudioSystem::~AudioSystem() {
    impl_->close();
    // A system made and dropped while another lives (a tool, a test) hands "current" back to it.
    std::erase(gLive, this);
    if (gCurrent == this)
        gCurrent = gLive.empty() ? nullptr : gLive.back();
}

AudioSystem* AudioSystem::current() {
    return gCurrent;
}

ClipPtr findClip(std::string_view name) {
    return gCurrent ? gCurrent->clip(name) : nullptr;
}
AudioOutput AudioSystem::output() const {
    return impl_->output;
}
std::string AudioSystem::deviceName() const {
    return impl_->deviceName;
}

// Takes the owners' latest parameters before mixing, and frees voices that ended within these
// frames afterwards.
std::vector<float> AudioSystem::render(int frames) {
    std::vector<float> out;
    impl_->refreshOwned();
    impl_->mix(frames, &out);
    impl_->sweepFinished();
    return out;
}

int AudioSystem::activeVoices() const {
    int n = 0;
    for (const auto& v : impl_->voices)
        n += impl_->sounding(v) ? 1 : 0;
    return n;
}

// Returns an empty id when no voice was started: for a null clip, which leaves no record, or for a
// take without frames, which is still recorded.
AudioSystem::VoiceId AudioSystem::play(ClipPtr clip, const VoiceParams& params, Ref<AudioSource> owner,
                                       std::string sourcePath, float scale, bool oneShot) {
    if (!clip)
        return {};
    Impl& m = *impl_;
    // Each play picks a take and a little pitch and level drift, so no two sound the same.
    const auto& takes = clip->takes();
    // Take 0 is the clip itself and take n is takes[n - 1], so with two alternatives take 2 plays
    // takes[1].
    int take = takes.empty() ? 0 : m.rng.range(0, static_cast<int>(takes.size()) + 1);
    ClipPtr chosen = take == 0 ? clip : takes[static_cast<size_t>(take - 1)];
    const PlayVariation& var = clip->variation;
    float variedPitch = 1.f + 0.01f * var.pitchPercent * m.rng.range(-1.f, 1.f);
    // Decibels to a linear factor: a levelDb of 6 with a draw of 1 gives about 2, with a draw of
    // -1 about 0.5.
    float variedGain = std::pow(10.f, var.levelDb * m.rng.range(-1.f, 1.f) / 20.f);

    PlayRecord rec;
    rec.clip = clip->name();
    rec.source = std::move(sourcePath);
    rec.volume = (params.mute ? 0.f : params.volume * scale * m.bus(params.bus)) * AudioListener::volume();
    rec.pitch = params.pitch;
    rec.loop = params.loop && !oneShot;
    rec.frame = Time::frameCount();
    rec.take = take;
    rec.variedPitch = variedPitch;
    rec.variedGain = variedGain;
    plays_.push_back(std::move(rec));
    while (plays_.size() > kMaxPlayRecords)
        plays_.pop_front();

    if (chosen->frames() == 0)
        return {};
    size_t slot = m.allocate(clip);
    // The reference is taken only after allocate(), which may grow the vector and move its voices.
    Impl::Voice& v = m.voices[slot];
    v.generation = nextGeneration();
    v.asked = clip;
    v.take = chosen;
    v.owned = static_cast<bool>(owner);
    v.owner = owner;
    v.params = params;
    v.scale = scale;
    v.variedPitch = variedPitch;
    v.variedGain = variedGain;
    v.playhead = 0;
    v.paused = false;
    v.order = ++m.order;
    v.oneShot = oneShot;
    if (m.al()) {
        // Positions are then read relative to the listener, which is why apply() subtracts the
        // ears itself and OpenAL's own listener is never moved.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v.source, AL_MAX_GAIN, 2.f); // the level drift may lift a sound above its own volume
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(m.bufferFor(chosen)));
        // Applied before the source starts, so its first samples already have the right gain,
        // pitch and place.
        m.apply(v);
        alSourcePlay(v.source);
        if (m.appPaused) // held until the app comes back; a source never started would read as ended
            alSourcePause(v.source);
    }
    return {static_cast<uint32_t>(slot), v.generation};
}

void AudioSystem::update(VoiceId id, const VoiceParams& params) {
    if (Impl::Voice* v = impl_->find(id)) {
        v->params = params;
        impl_->apply(*v);
    }
}

void AudioSystem::stop(VoiceId id) {
    if (Impl::Voice* v = impl_->find(id))
        impl_->release(*v);
}

// While the app is held only the flag changes; suspend() reads it on return and starts just the
// voices not paused here. Otherwise playing a paused source carries on from where it stopped.
void AudioSystem::pause(VoiceId id, bool paused) {
    Impl::Voice* v = impl_->find(id);
    if (!v || v->paused == paused)
        return;
    v->paused = paused;
    if (impl_->al() && !impl_->appPaused) {
        if (paused)
            alSourcePause(v->source);
        else
            alSourcePlay(v->source);
    }
}

// A voice held only because the app is suspended still counts as playing, since its own paused
// flag is clear.
bool AudioSystem::isPlaying(VoiceId id) const {
    const Impl::Voice* v = impl_->find(id);
    return v && !v->paused && impl_->sounding(*v);
}

bool AudioSystem::isPaused(VoiceId id) const {
    const Impl::Voice* v = impl_->find(id);
    return v && v->paused;
}

// Compares ids, so the source's one-shots end together with its main clip.
void AudioSystem::stopOwnedBy(const AudioSource& owner) {
    for (auto& v : impl_->voices)
        if (v.generation && v.owned && v.owner.id() == owner.id())
            impl_->release(v);
}

// The listener's gain scales the whole mix, so the voices need no update of their own.
void AudioSystem::applyMasterVolume() {
    if (impl_->al())
        alListenerf(AL_GAIN, AudioListener::volume());
}

void AudioSystem::setBusGain(AudioBus bus, float gain) {
    const auto i = static_cast<size_t>(bus);
    if (i >= impl_->busGains.size())
        return;
    // An infinite or NaN gain becomes 0, since clamping would let NaN through to the voices.
    impl_->busGains[i] = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f;
    for (Impl::Voice& v : impl_->voices)
        if (v.generation && v.params.bus == bus)
            impl_->apply(v);
}

float AudioSystem::busGain(AudioBus bus) const {
    return impl_->bus(bus);
}

// Blend 1 places the sound fully in 3D, with the default distances. It has no owner, so
// refreshOwned() passes it by and it plays out with these parameters.
void AudioSystem::playAtPoint(ClipPtr clip, vec3 position, float volume) {
    VoiceParams p;
    p.volume = std::clamp(volume, 0.f, 1.f);
    p.spatialBlend = 1.f;
    p.position = position;
    play(std::move(clip), p, nullptr, "", 1.f);
}

// Owners are read first so that the mix uses this frame's positions, and ended voices are freed
// last. A sound card plays on by itself, so only the loopback and silent outputs are moved on
// here.
void AudioSystem::endOfFrame() {
    Impl& m = *impl_;
    m.refreshOwned();
    if (!m.appPaused) {
        const float dt = std::min(Time::unscaledDeltaTime(), kMaxRenderSeconds);
        if (m.output == AudioOutput::Loopback && m.config.renderEachFrame) {
            m.owedFrames += static_cast<double>(dt) * m.config.loopbackRate;
            // Renders whole frames and keeps the rest: 484.8 owed frames render 484 and leave 0.8
            // for the next call.
            const int frames = static_cast<int>(m.owedFrames);
            m.owedFrames -= frames;
            // Mixing silence still costs ~0.1 ms; an idle headless frame skips it (gain fades are
            // the only state it would advance, and no voice is left to hear them).
            const bool anyVoice = std::any_of(m.voices.begin(), m.voices.end(),
                                              [](const Impl::Voice& v) { return v.generation != 0; });
            if (anyVoice)
                m.mix(frames, nullptr);
        } else if (m.output == AudioOutput::Silent) {
            m.advanceSilent(dt);
        }
    }
    m.sweepFinished();
}

// Minimising and losing focus are tracked apart, so ending one does not resume the sound while the
// other lasts: a restored window without focus stays silent.
void AudioSystem::applicationPause(bool paused) {
    impl_->minimised = paused;
    suspend(impl_->minimised || impl_->unfocused);
}

// A window without the focus is as silent as a minimised one.
void AudioSystem::applicationFocus(bool focused) {
    impl_->unfocused = !focused;
    suspend(impl_->minimised || impl_->unfocused);
}

// Acts only on a change. On silent output the flag alone is enough, because endOfFrame() stops the
// clock while it is set.
void AudioSystem::suspend(bool paused) {
    Impl& m = *impl_;
    if (m.appPaused == paused)
        return;
    m.appPaused = paused;
    if (!m.al())
        return;
    for (auto& v : m.voices) {
        // Voices paused by their own source are left alone, so they stay paused when the app
        // returns.
        if (v.generation == 0 || v.paused)
            continue;
        if (paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    }
}

void AudioSystem::sceneWillUnload(Scene&) {
    // Buffers of clips that nothing holds any more; the leaving scene's own go at the next change.
    impl_->sweepBuffers();
}

// Lists the plays oldest first. The take and drift are left out of the dump, but can be read
// through plays().
void AudioSystem::inspect(Inspector& out) const {
    InspectArray plays;
    for (const PlayRecord& r : plays_)
        plays.push_back(InspectObject{{"clip", r.clip},
                                      {"source", r.source},
                                      {"volume", r.volume},
                                      {"pitch", r.pitch},
                                      {"loop", r.loop},
                                      {"frame", static_cast<int64_t>(r.frame)}});
    out.field("audio", std::move(plays));
}

} // namespace zen
