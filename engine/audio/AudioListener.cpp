/*
 * Keeps the app-wide master volume and the list of enabled listeners, from which active() takes
 * the earliest still live as the ears, dropping dead or disabled entries as it goes.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zen {
namespace {

float gVolume = 1.f;
std::vector<Ref<AudioListener>> gListeners; // enable order

} // namespace

float AudioListener::volume() {
    return gVolume;
}

void AudioListener::setVolume(float volume) {
    // NaN or infinity becomes 0, not 1. The value is kept even with no system, and a system opened
    // later reads it.
    gVolume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    if (AudioSystem* s = AudioSystem::current())
        s->applyMasterVolume();
}

AudioListener* AudioListener::active() {
    std::erase_if(gListeners, [](const Ref<AudioListener>& r) { return !r || !r->isActiveAndEnabled(); });
    return gListeners.empty() ? nullptr : gListeners.front().get();
}

void AudioListener::onEnable() {
    gListeners.push_back(Ref<AudioListener>(this));
}

void AudioListener::onDisable() {
    std::erase_if(gListeners, [this](const Ref<AudioListener>& r) { return r.id() == id(); });
}

} // namespace zen
