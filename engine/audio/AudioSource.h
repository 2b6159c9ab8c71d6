// AudioSource: plays clips from a scene object, flat or placed in 3D at its transform. Its voices
// stop when it is disabled or destroyed, so nothing plays on for an object that is gone.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace zen {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(ClipPtr clip) : clip_(std::move(clip)) {}

    // The clip of play(); a name is looked up in the audio system's library.
    void setClip(ClipPtr clip) { clip_ = std::move(clip); }
    void setClip(std::string_view name);
    [[nodiscard]] const ClipPtr& clip() const { return clip_; }

    void play(); // restarts the clip from the start; a disabled source does not play
    void stop();
    void pause();
    void unpause();
    // Plays `clip` over whatever is playing, scaled by `volumeScale`; stop() ends these too.
    void playOneShot(ClipPtr clip, float volumeScale = 1.f);
    void playOneShot(std::string_view clipName, float volumeScale = 1.f);
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const;
    // A flat play of `clip` at `position` owned by no object, like a click at the camera.
    static void playClipAtPoint(ClipPtr clip, vec3 position, float volume = 1.f);

    [[nodiscard]] float volume() const { return params_.volume; }
    void setVolume(float volume); // clamped to 0..1
    [[nodiscard]] float pitch() const { return params_.pitch; }
    void setPitch(float pitch); // clamped to 0.01..8
    [[nodiscard]] bool mute() const { return params_.mute; }
    void setMute(bool mute);
    [[nodiscard]] bool loop() const { return params_.loop; }
    void setLoop(bool loop);
    [[nodiscard]] float spatialBlend() const { return params_.spatialBlend; }
    void setSpatialBlend(float blend); // 0 flat .. 1 fully 3D
    void setDistances(float minDistance, float maxDistance);
    // The mixer group whose gain this source follows (effects unless set).
    [[nodiscard]] AudioBus bus() const { return params_.bus; }
    void setBus(AudioBus bus);
    bool playOnAwake = false; // play the clip when the source is enabled

    [[nodiscard]] std::string typeName() const override { return "AudioSource"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The parameters with the transform's position filled in; the audio system reads them each frame.
    [[nodiscard]] VoiceParams currentParams() const;

private:
    void sync();
    bool canPlay();
    AudioSystem::VoiceId voice_;
    ClipPtr clip_;
    VoiceParams params_;
    bool warnedDisabled_ = false;
};

} // namespace zen
