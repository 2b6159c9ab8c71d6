// AudioClip: immutable PCM (mono or stereo) with a name and sample rate, shared by every source
// that plays it. Clips are synthesised at start-up or loaded from a WAV file.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zen {

// How much a play may drift from the last one, so repeated sounds never feel mechanical.
struct PlayVariation {
    float pitchPercent = 0.f; // each play draws a pitch factor within ±this
    float levelDb = 0.f;      // and a level within ±this
};

class AudioClip {
public:
    // Interleaved float samples in -1..1; channels is 1 or 2.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    [[nodiscard]] static std::shared_ptr<AudioClip> fromFloat(std::string name, int channels, int sampleRate,
                                                              std::vector<float> samples);
    [[nodiscard]] static std::shared_ptr<AudioClip> fromInt16(std::string name, int channels, int sampleRate,
                                                              std::span<const int16_t> samples);
    // RIFF/WAVE with PCM 8/16/24/32-bit or float 32-bit, mono or stereo.
    [[nodiscard]] static Result<std::shared_ptr<AudioClip>> loadWav(const std::string& path,
                                                                    std::string name);
    [[nodiscard]] static Result<std::shared_ptr<AudioClip>>
    parseWav(std::span<const uint8_t> bytes, std::string name, const std::string& where);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] int frequency() const { return sampleRate_; }
    [[nodiscard]] size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    [[nodiscard]] float length() const {
        return static_cast<float>(frames()) / static_cast<float>(sampleRate_);
    }
    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] float peak() const;

    // Alternative takes of the same sound; a play picks one of this clip and its takes at random.
    void addTake(std::shared_ptr<const AudioClip> take) { takes_.push_back(std::move(take)); }
    [[nodiscard]] const std::vector<std::shared_ptr<const AudioClip>>& takes() const { return takes_; }
    PlayVariation variation;

    // A sustain segment, in frames [start, end), that a looping play repeats; once looping is
    // switched off the play runs on through the rest of the clip (its release). Unset: the whole clip.
    struct LoopPoints {
        size_t start = 0, end = 0;
        explicit operator bool() const { return end > start; }
    };
    void setLoopPoints(size_t start, size_t end);
    [[nodiscard]] LoopPoints loopPoints() const { return loop_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<float> samples_;
    std::vector<std::shared_ptr<const AudioClip>> takes_;
    LoopPoints loop_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace zen
