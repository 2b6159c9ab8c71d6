/*
 * Switches between the welcome, privacy and loading objects according to the stored
 * FirstTimeInstall value. A nonzero value leads straight to loading; otherwise the privacy panel
 * opens and PrivacyAccepted() moves on from it. Continue() then loads the menu.
 */
#include "shell/Loader.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Prefs.h"
#include "shell/PrefKeys.h"
#include "shell/QualitySettings.h"

namespace shell {

namespace {
void show(const zen::Ref<zen::SceneObject>& o, bool on) {
    if (o)
        o->setActive(on);
}
} // namespace

void Loader::onStart() {
    _instance = zen::Ref<Loader>(*this);
    if (zen::Prefs::current().getInt(keys::FirstTimeInstall, 0) != 0) {
        PrivacyAccepted();
    } else {
        show(Welcome, false);
        show(PrivacyPanel, true);
    }
    QualitySettings::keepScreenOn = true;
}

void Loader::PrivacyAccepted() {
    // Storing 1 makes the next onStart() skip the panel; on that path this merely writes it again.
    zen::Prefs::current().setInt(keys::FirstTimeInstall, 1);
    show(PrivacyPanel, false);
    show(Loading, true);
}

void Loader::WelcomeContinue() {
    show(Welcome, false);
    show(PrivacyPanel, true);
}

void Loader::Continue() {
    zen::SceneManager::loadScene("MainMenu");
}

void Loader::DailyRewardBack() {
    show(Loading, true);
    // With no audio system the click is skipped, and with no stored GameSounds value its volume is
    // 0.
    if (zen::AudioSystem* audio = zen::AudioSystem::current())
        zen::AudioSource::playClipAtPoint(audio->clips().find(ButtonClick), zen::vec3(0.f),
                                          zen::Prefs::current().getFloat(keys::GameSounds, 0.f));
}

} // namespace shell
