/*
 * Lets a scene object play sound by forwarding its settings to the current AudioSystem, which does
 * the actual playback. The source keeps one main voice handle, which pausing, live parameter
 * changes and the playing queries act on; one-shots are started without keeping a handle. Setters
 * sanitise and store a value, then push the full parameter set to the main voice. Without a
 * current system, playback calls do nothing, yet settings are still stored for a later play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

} // namespace

// Changes only what the next play() uses; a voice already started is not touched here. Without a
// system the clip becomes null.
void AudioSource::setClip(std::string_view name) {
    AudioSystem* s = AudioSystem::current();
    clip_ = s ? s->clip(name) : nullptr;
}

// The position is read from the transform at the moment of the call, so params_ itself holds no
// up-to-date position.
VoiceParams AudioSource::currentParams() const {
    VoiceParams p = params_;
    p.position = transform().position();
    return p;
}

bool AudioSource::canPlay() {
    if (isActiveAndEnabled())
        return true;
    if (!warnedDisabled_) { // once: a toy may ask every frame
        warnedDisabled_ = true;
        ZEN_LOG_WARN("audio", "%s: cannot play a disabled audio source", object().path().c_str());
    }
    return false;
}

void AudioSource::play() {
    AudioSystem* s = AudioSystem::current();
    if (!s || !clip_ || !canPlay())
        return;
    // Ends the previous main voice before its handle is overwritten, so calling play() again
    // restarts the sound instead of layering it. One-shots are left alone.
    s->stop(voice_);
    voice_ = s->play(clip_, currentParams(), Ref<AudioSource>(this), object().path());
}

void AudioSource::stop() {
    // Stops by owner rather than by handle, because one-shots leave no handle here to stop them
    // with.
    if (AudioSystem* s = AudioSystem::current())
        s->stopOwnedBy(*this);
    voice_ = {};
}

void AudioSource::pause() {
    if (AudioSystem* s = AudioSystem::current())
        s->pause(voice_, true);
}

void AudioSource::unpause() {
    if (AudioSystem* s = AudioSystem::current())
        s->pause(voice_, false);
}

void AudioSource::playOneShot(ClipPtr clip, float volumeScale) {
    AudioSystem* s = AudioSystem::current();
    if (!s || !clip || !canPlay())
        return;
    // The volume scale has no upper limit: negatives become 0 and a non-finite value becomes 1.
    // The returned voice is dropped, so pause(), isPlaying() and later setter changes do not reach
    // it.
    s->play(std::move(clip), currentParams(), Ref<AudioSource>(this), object().path(),
            std::max(0.f, finiteOr(volumeScale, 1.f)), true);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    if (AudioSystem* s = AudioSystem::current())
        playOneShot(s->clip(clipName), volumeScale);
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = AudioSystem::current();
    return s && s->isPlaying(voice_);
}

bool AudioSource::isPaused() const {
    AudioSystem* s = AudioSystem::current();
    return s && s->isPaused(voice_);
}

void AudioSource::playClipAtPoint(ClipPtr clip, vec3 position, float volume) {
    if (AudioSystem* s = AudioSystem::current())
        s->playAtPoint(std::move(clip), position, volume);
}

void AudioSource::sync() {
    if (AudioSystem* s = AudioSystem::current())
        s->update(voice_, currentParams());
}

void AudioSource::setVolume(float volume) {
    params_.volume = std::clamp(finiteOr(volume, 1.f), 0.f, 1.f);
    sync();
}

void AudioSource::setPitch(float pitch) {
    // The lower bound keeps pitch positive, so 0 or a negative request ends up as 0.01.
    params_.pitch = std::clamp(finiteOr(pitch, 1.f), 0.01f, 8.f);
    sync();
}

void AudioSource::setMute(bool mute) {
    params_.mute = mute;
    sync();
}

void AudioSource::setBus(AudioBus bus) {
    params_.bus = bus;
    sync();
}

void AudioSource::setLoop(bool loop) {
    params_.loop = loop;
    sync();
}

void AudioSource::setSpatialBlend(float blend) {
    params_.spatialBlend = std::clamp(finiteOr(blend, 0.f), 0.f, 1.f);
    sync();
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    // The minimum is settled first because it is the floor for the maximum: setDistances(10, 4)
    // stores 10 for both.
    params_.minDistance = std::max(0.01f, finiteOr(minDistance, 1.f));
    params_.maxDistance = std::max(params_.minDistance, finiteOr(maxDistance, 500.f));
    sync();
}

// Runs on every enable, not just the first, so re-enabling the source starts the clip from a fresh
// play().
void AudioSource::onEnable() {
    if (playOnAwake && clip_)
        play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::inspect(Inspector& out) const {
    out.field("clip", clip_ ? clip_->name() : std::string());
    out.field("playing", isPlaying());
    out.field("volume", params_.volume);
    out.field("pitch", params_.pitch);
    out.field("loop", params_.loop);
    out.field("mute", params_.mute);
}

} // namespace zen
