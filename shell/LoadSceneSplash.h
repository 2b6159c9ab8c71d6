// LoadSceneSplash: the first scene's controller. It sorts the device into full or low-end quality,
// and on the first run on a device holds the player at the consent panel until the box is ticked
// and Continue pressed; later runs go straight to the loading screen.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "shell/LinkPanel.h"

#include <string>

namespace shell {

class LoadSceneSplash : public zen::Behaviour {
public:
    static constexpr int kFullQualityMemoryMb = 3400;

    zen::Ref<zen::SceneObject> Loading;
    zen::Ref<zen::SceneObject> PrivacyPanel;
    zen::Ref<zen::AudioSource> ClickSound;
    zen::Ref<zen::SceneObject> Tick;
    zen::Ref<zen::SceneObject> CountinueGreen;
    static inline bool LowEndDevices = false;
    // The privacy-policy page, a setting.
    std::string privacyPolicyAddress = "https://zentovo.app/privacy";
    // Where the link shows the address to copy; without one the system's browser opens it.
    zen::Ref<LinkPanel> PrivacyLinkPanel;

    // True when a device with this much memory (MB) counts as low-end.
    [[nodiscard]] static bool isLowEnd(int systemMemoryMb) { return systemMemoryMb < kFullQualityMemoryMb; }
    static void applyDeviceTier(int systemMemoryMb);

    void TickActive();
    void Updater();
    void OpenLink(const std::string& name);

    void onCreate() override;
    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine firstRunDecision();
    void playClick();
};

} // namespace shell
