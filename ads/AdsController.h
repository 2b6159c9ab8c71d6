// AdsController: the shell's one door to ads. Until an ad network has initialised and loaded
// something, every request is answered false at once and nothing is shown.
#pragma once

#include "shell/Singleton.h"

#include <functional>

namespace ads {

using AdCallback = std::function<void(bool)>;

class AdsController : public shell::Singleton<AdsController> {
public:
    // The ad SDK has reported itself initialised and the formats are set up.
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

    // Each callback is called exactly once per request (a missing one is allowed), on the main
    // thread: inside the call when nothing is shown, otherwise in the frame the ad closes or fails.
    void ShowInterstitial(AdCallback callback);
    void ShowRewarded(AdCallback callback);
    void ShowCollapse();

    void inspect(zen::Inspector& out) const override;

private:
    bool initialized_ = false;
    int interstitialRequests_ = 0;
    int rewardedRequests_ = 0;
    int collapseRequests_ = 0;
};

} // namespace ads
