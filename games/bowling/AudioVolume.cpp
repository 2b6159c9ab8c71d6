/*
 * Sets the source to its starting volume times the stored preference, at creation and on each
 * toggle while enabled.
 */
#include "games/bowling/AudioVolume.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void AudioVolume::onCreate() {
    if (auto* s = object().get<zen::AudioSource>()) {
        source_ = *s;
        m_initalVol = s->volume();
    }
    apply();
}

void AudioVolume::onEnable() {
    sub_ = BaseGameManager::onToggleAudio.subscribe([this] { apply(); });
}

void AudioVolume::onDisable() {
    BaseGameManager::onToggleAudio.unsubscribe(sub_);
}

void AudioVolume::apply() {
    // Scaled from the volume saved in onCreate, so repeated calls do not compound: 0.8 at a
    // preference of 0.5 gives 0.4 each time.
    if (source_)
        source_->setVolume(zen::Prefs::current().getFloat("AudioVolume", 1.f) * m_initalVol);
}

} // namespace games::bowling
