/*
 * Sets the quality level from the device's memory, then decides whether the player must pass the
 * consent panel. onCreate settles the tier before onStart launches the decision routine. A stored
 * flag that Updater alone writes separates a first run from later ones.
 */
#include "shell/LoadSceneSplash.h"

#include "ads/AdsController.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Opener.h"
#include "shell/LoadingScene.h"
#include "shell/PrefKeys.h"
#include "shell/QualitySettings.h"

namespace shell {

// At 3400 MB a device gets full quality, at 3399 low. The low branch leaves shadow distance and
// frame rate as they were. MainMenu reads LowEndDevices to decide on its particles.
void LoadSceneSplash::applyDeviceTier(int systemMemoryMb) {
    if (!isLowEnd(systemMemoryMb)) {
        QualitySettings::shadowDistance = 100.f;
        QualitySettings::level = QualitySettings::kHigh;
        QualitySettings::targetFrameRate = 60;
        LowEndDevices = false;
    } else {
        QualitySettings::level = QualitySettings::kLow;
        LowEndDevices = true;
    }
}

void LoadSceneSplash::onCreate() {
    applyDeviceTier(zen::DeviceInfo::systemMemorySize());
}

void LoadSceneSplash::onStart() {
    startRoutine(firstRunDecision());
}

zen::Routine LoadSceneSplash::firstRunDecision() {
    zen::Prefs& prefs = zen::Prefs::current();
    // The flag stays 0 until Updater runs, so a player who quits at the panel meets it again next
    // time, with sound and vibration switched back on.
    if (prefs.getInt(keys::FirstTimeInstallOnDevice, 0) == 0) {
        if (Loading)
            Loading->setActive(false);
        if (PrivacyPanel)
            PrivacyPanel->setActive(true);
        prefs.setInt(keys::Vibrate, 1);
        prefs.setInt(keys::Sound, 1);
        co_await zen::WaitForSeconds{0.1};
        zen::Prefs::current().setInt(keys::FirstTimeInstall, 0);
    } else {
        // Continue was pressed on an earlier run: the consent stands.
        ads::AdsController::Instance().GrantConsent();
        if (Loading)
            Loading->setActive(true);
        // MainMenu::onStart takes 0 as the first menu visit since launch, resets its scroll
        // position and writes 1.
        prefs.setInt(keys::FirstTimeInstall, 0);
    }
}

void LoadSceneSplash::playClick() {
    if (ClickSound)
        ClickSound->play();
}

void LoadSceneSplash::TickActive() {
    playClick();
    if (Tick)
        Tick->setActive(true);
    if (CountinueGreen)
        CountinueGreen->setActive(true);
}

void LoadSceneSplash::OpenLink(const std::string&) {
    playClick();
    if (PrivacyLinkPanel)
        PrivacyLinkPanel->Show("Privacy Policy", privacyPolicyAddress);
    else
        (void)zen::Opener::current().open(privacyPolicyAddress);
}

void LoadSceneSplash::Updater() {
    playClick();
    ads::AdsController::Instance().GrantConsent();
    if (Loading)
        Loading->setActive(true);
    // A second request is harmless, because FakeLoading ignores calls after the first.
    if (LoadingScene* screen = zen::SceneManager::activeScene().findComponent<LoadingScene>())
        screen->FakeLoading();
    zen::Prefs::current().setInt(keys::FirstTimeInstallOnDevice, 1);
}

void LoadSceneSplash::inspect(zen::Inspector& out) const {
    out.field("LowEndDevices", LowEndDevices);
}

} // namespace shell
