// AudioSystem: the mixer over OpenAL Soft. It opens the sound card, or with none (or in a headless
// run) a loopback device that it renders itself each frame, or at worst a silent clock; every play is
// recorded for the state dump whichever it got.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class AudioSource;

enum class AudioOutput {
    Auto,     // the default device, else loopback, else silent
    Device,   // the sound card (falls back like Auto when it cannot open)
    Loopback, // OpenAL mixes into memory; the system renders as time passes, tests read the samples
    Silent,   // no OpenAL at all: play state follows the clock
};

[[nodiscard]] const char* outputName(AudioOutput output);

struct AudioConfig {
    AudioOutput output = AudioOutput::Auto;
    bool headless = false;       // never opens a real device: Auto and Device become Loopback
    int loopbackRate = 48000;    // stereo float frames per second
    uint64_t seed = 0;           // play variation; 0 derives it from the run seed
    bool synthesise = true;      // fill the library with the synthesised bank
    std::string overridesDir;    // WAV files here replace clips of the same name
    int maxVoices = 64;          // all sounds at once; the oldest one-shot makes way
    int maxVoicesPerClip = 8;    // one clip at once, so a burst of pops cannot pile up and clip
    bool renderEachFrame = true; // loopback: mix the frame's time at the end of each frame
};

// One play, as the state dump shows it.
struct PlayRecord {
    std::string clip;
    std::string source; // object path; "" for a clip played at a point
    float volume = 1;   // what reaches the ear: source volume x scale x bus x master (0 when muted)
    float pitch = 1;    // as asked; the per-play variation is on top
    bool loop = false;
    uint64_t frame = 0;
    // The per-play variation that was applied.
    int take = 0;
    float variedPitch = 1, variedGain = 1;
};

// The mixer's groups: each has its own gain under the master volume, so music and effects can be
// turned down apart.
enum class AudioBus { Effects, Music, Count };

[[nodiscard]] const char* busName(AudioBus bus);

// What a voice plays and how; AudioSource fills it.
struct VoiceParams {
    float volume = 1, pitch = 1;
    bool mute = false, loop = false;
    float spatialBlend = 0; // 0: flat stereo, 1: fully 3D at `position`
    vec3 position{0.f};
    float minDistance = 1, maxDistance = 500;
    AudioBus bus = AudioBus::Effects;
};

class AudioSystem final : public System {
public:
    explicit AudioSystem(AudioConfig config = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of this process, while one exists.
    [[nodiscard]] static AudioSystem* current();

    [[nodiscard]] const char* name() const override { return "audio"; }
    [[nodiscard]] AudioOutput output() const;
    [[nodiscard]] std::string deviceName() const;

    [[nodiscard]] ClipLibrary& clips() { return library_; }
    [[nodiscard]] ClipPtr clip(std::string_view name) { return library_.find(name); }
    [[nodiscard]] const SynthesisReport& synthesis() const { return synthesis_; }

    [[nodiscard]] const std::deque<PlayRecord>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }

    // Loopback only: mixes `frames` stereo frames (interleaved L R floats) and advances every voice.
    // Empty on other outputs.
    std::vector<float> render(int frames);
    // Voices sounding now (playing or paused).
    [[nodiscard]] int activeVoices() const;

    // A play at a point in the world that no source owns (a click at the camera).
    void playAtPoint(ClipPtr clip, vec3 position, float volume = 1.f);

    // Called by AudioSource; `owner` stops the voice when its source goes away.
    struct VoiceId {
        uint32_t index = 0, generation = 0;
        explicit operator bool() const { return generation != 0; }
    };
    VoiceId play(ClipPtr clip, const VoiceParams& params, Ref<AudioSource> owner, std::string sourcePath,
                 float scale = 1.f, bool oneShot = false);
    void update(VoiceId id, const VoiceParams& params);
    void stop(VoiceId id);
    void pause(VoiceId id, bool paused);
    [[nodiscard]] bool isPlaying(VoiceId id) const;
    [[nodiscard]] bool isPaused(VoiceId id) const;
    void stopOwnedBy(const AudioSource& owner);
    // Re-reads the master volume (AudioListener::volume()).
    void applyMasterVolume();
    // A group's gain, 0..1 (1 until set); every voice of the group follows at once.
    void setBusGain(AudioBus bus, float gain);
    [[nodiscard]] float busGain(AudioBus bus) const;

    void endOfFrame() override;
    void applicationPause(bool paused) override;
    void applicationFocus(bool focused) override;
    void sceneWillUnload(Scene& scene) override;
    void inspect(Inspector& out) const override;

private:
    void suspend(bool paused); // holds or resumes every voice
    struct Impl;               // the OpenAL device, context, sources and buffers
    std::unique_ptr<Impl> impl_;
    ClipLibrary library_;
    SynthesisReport synthesis_;
    std::deque<PlayRecord> plays_;
};

// A clip of the current audio system's library by name ("pop", "piano:60"); null without one.
[[nodiscard]] ClipPtr findClip(std::string_view name);

} // namespace zen
