/*
 * Ties a slider to the sound or music level in both directions. A drag goes out through the
 * UIHandler, and every frame the current switch and level are read back into the slider, so
 * changes made elsewhere need no notification.
 */
#include "shell/VolumeSlider.h"

#include "engine/audio/AudioListener.h"
#include "engine/prefs/Prefs.h"
#include "shell/PrefKeys.h"

namespace shell {

float VolumeSlider::level() const {
    if (volumeType == 0)
        return zen::AudioListener::volume();
    return zen::Prefs::current().getFloat(keys::MusicVolume, 1.f);
}

bool VolumeSlider::switchedOn() const {
    // Before "::" the compiler looks up only types and namespaces, so this names the shell class
    // and not the member called UIHandler.
    return volumeType == 0 ? UIHandler::isOnSound : UIHandler::isOnMusic;
}

void VolumeSlider::onStart() {
    if (!UIHandler)
        if (auto* found = zen::SceneManager::activeScene().findComponent<shell::UIHandler>(true))
            UIHandler = found;
    // A listener_ below 0 means not subscribed, which keeps a second start from adding a second
    // callback.
    if (slider && listener_ < 0)
        listener_ = slider->onValueChanged += [self = zen::Ref<VolumeSlider>(*this)](float v) {
            // Changes that arrive while the switch is off are dropped, so the 0 shown then cannot
            // replace the real level.
            if (!self || !self->UIHandler || !self->switchedOn())
                return;
            if (self->volumeType == 0)
                self->UIHandler->SoundVolume(v);
            else
                self->UIHandler->MusicVolume(v);
        };
    showAsIs();
}

void VolumeSlider::onEnable() {
    showAsIs();
}

// A switch flipped elsewhere (the switch above, a first frame) shows here at once.
void VolumeSlider::onUpdate() {
    showAsIs();
}

void VolumeSlider::showAsIs() {
    zen::Slider* s = slider.get();
    if (!s)
        return;
    const bool on = switchedOn();
    s->interactable = on;
    // A slider under a finger keeps its own value; writing to it here would pull against the drag.
    if (!s->pressed())
        s->setValue(on ? level() : 0.f, false);
}

void VolumeSlider::onDestroy() {
    if (zen::Slider* s = slider.get(); s && listener_ >= 0)
        s->onValueChanged.unsubscribe(listener_);
    listener_ = -1;
}

void VolumeSlider::inspect(zen::Inspector& out) const {
    out.field("volumeType", volumeType);
    out.field("level", level());
}

} // namespace shell
