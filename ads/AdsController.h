// AdsController: the one place where the app talks to its ad stack. It waits for the remote
// configuration and the advertising id, initialises the mediation SDK, keeps one app-open ad, one
// interstitial and one rewarded video loaded, paces full-screen ads on game time, drives native and
// collapsible ads through the native-ad plugin and reports every paid impression. It lives in the
// first scene and survives scene changes; all of it runs on the main thread.
#pragma once

#include "ads/AdConfigParam.h"
#include "ads/NativeAdData.h"
#include "ads/sdk/EventSinks.h"
#include "ads/sdk/MediationSdk.h"
#include "ads/sdk/NativeAdPlugin.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zen::devtools {
struct DevPanelContent;
}

namespace ads {

using AdCallback = std::function<void(bool)>;
class NativeAdItem;

class AdsController : public zen::Singleton<AdsController> {
public:
    static constexpr const char* kTag = "[Mediation AdsController]";
    // Fixed settings of our ad stack, sent with every paid impression.
    static constexpr const char* kMediationSource = "zentovo_local_mediation";
    static constexpr const char* kMediationPlatform = "Zentovo Local Mediation";
    static constexpr int maxAppOpenAttempt = 5, maxInterstitialAttempt = 5, maxRewardedAttempt = 5;
    static constexpr float appOpenWaitTime = 5.f, interstitialWaitTime = 5.f, rewardedWaitTime = 5.f,
                           nativeWaitTime = 5.f;
    static constexpr int maxNativeToLoad = 2;

    // [SECTION] scene data
    std::string appOpenIdAndroid = "zentovo-app-open", bannerIdAndroid = "zentovo-banner",
                interstitialIdAndroid = "zentovo-interstitial", rewardedIdAndroid = "zentovo-rewarded",
                nativeIdAndroid = "zentovo-native";
    std::string adjustAppTokenAndroid;
    int adjustEnvironment = 0, adjustLogLevel = 3;
    bool isTestAds = false;
    // The SDK the orchestrator drives; none: it never initialises and answers every request false.
    zen::Ref<sdk::MediationSdk> mediation;
    // Makes the native-ad plugin at start-up (the phone's "create the plugin class"); none: no plugin.
    std::function<std::unique_ptr<sdk::NativeAdPlugin>()> createNativeAdPlugin;

    // [SECTION] state, as the debug panel and the state dump show it
    int appOpenAttempt = 0, interstitialAttempt = 0, rewardedAttempt = 0, nativeAttempt = 0;
    bool isLoadingAppOpen = false, isLoadingInterstitial = false, isLoadingRewarded = false,
         isLoadingNative = false;
    bool isClaimRewarded = false;
    float timeShowAppOpen = 0.f, timeShowInterstitial = 0.f, timeShowCollapse = 0.f; // game time, s
    bool isInitialized = false;
    bool isBannerShown = false;
    bool isAnyAdShowing = false;
    bool isCollapseAdShowing = false;
    std::unique_ptr<sdk::NativeAdPlugin> nativeAdPlugin;
    std::vector<NativeAdData> nativeAdDatas; // a stack: the newest at the back
    std::string gaid, idfv;
    int showInterstitialCount = 0;
    int collapseBaitAttempt = 0;
    AdCallback appOpenCallback, interstitialCallback, rewardedCallback;
    bool enableTestAd = false;
    int collapseAdId = 0;
    // The player's consent to ads; until it is given no ad id is asked for and no ad requested.
    bool consentGiven = false;

    // [SECTION] requests (each callback exactly once; none is allowed)
    [[nodiscard]] bool IsInitialized() const { return isInitialized; }
    void ShowInterstitial(AdCallback callback);
    void ShowRewarded(AdCallback callback);
    void ShowAppOpen(AdCallback callback);
    void ShowCollapse();
    void ShowBanner();
    void HideBanner();

    [[nodiscard]] bool IsBannerShown() const { return isBannerShown; }
    [[nodiscard]] const std::string& GAID() const { return gaid; }
    [[nodiscard]] const std::string& IDFV() const { return idfv; }
    [[nodiscard]] bool IsTestDevice();
    [[nodiscard]] int ShowInterstitialCount() const { return showInterstitialCount; }
    // Read anew from the remote configuration each time, so a later fetch takes effect.
    [[nodiscard]] ads::AdConfigParam AdConfigParam() const;
    [[nodiscard]] std::vector<std::string> TestDevices() const;
    void ResetAdsTime(bool setAdShowing);
    void ClearAdsTime();
    // The splash calls this once the player agreed (or agreed on an earlier run); start-up goes on.
    void GrantConsent();

    // [SECTION] pacing tests at the moment of a request
    [[nodiscard]] bool CanShowInterstitial() const;
    [[nodiscard]] bool CanShowAppOpen() const;
    [[nodiscard]] bool CanShowCollapse() const;

    // [SECTION] native slots
    void ShowNative(NativeAdItem& adItem);
    void RemoveUsedNative(int id);
    [[nodiscard]] bool IsNativeReady() const { return !nativeAdDatas.empty(); }
    void LoadNative();

    // [SECTION] plugin messages, by method name with one text argument (the engine's by-name
    // delivery); an unknown name or a malformed argument is logged and ignored.
    void SendMessage(const std::string& method, const std::string& argument);
    void OnGetGAID(const std::string& value);
    void OnGetIDFV(const std::string& value);
    void OnGetNativeAd(const std::string& jsonData);
    void OnCompleLoadNativeAd(const std::string& doneStr);
    void OnNativeAdRevenue(const std::string& revenueDataStr);
    void OnCollapseAdClose(const std::string& something);
    void OnReceiveMessage(const std::string& msg);

    // [SECTION] reactions to the SDK and the engine
    void InitializeAds();
    void OnSceneChanged();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& info);
    // Initialises the SDK by hand, as the test-device panel's button does.
    void InitializeFromPanel();

    // What the F1 overlay shows: every format's state, and the test-device panel's lines.
    void fillOverlay(zen::devtools::DevPanelContent& out);
    void fillTestDevicePanel(zen::devtools::DevPanelContent& out);
    [[nodiscard]] sdk::Attribution& attribution() { return attribution_; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool hasFocus) override;
    void inspect(zen::Inspector& out) const override;
    [[nodiscard]] std::string typeName() const override { return "AdsController"; }

private:
    struct Format; // one full-screen format's load state, as references into the fields above
    zen::Routine StartUp();
    zen::Routine RetryLoad(sdk::AdFormat format, float seconds);
    zen::Routine NativeLoadWait();
    zen::Routine ShowNativeWhenReady(zen::Ref<NativeAdItem> item);
    void Load(sdk::AdFormat format);
    void OnLoaded(sdk::AdFormat format);
    void OnLoadFailed(sdk::AdFormat format, const sdk::AdError& error);
    void OnClosed(sdk::AdFormat format, bool displayed);
    void Show(sdk::AdFormat format, AdCallback callback);
    void SubscribeFullscreen(sdk::AdFormat format);
    void InitializeNative();
    [[nodiscard]] const std::string& UnitId(sdk::AdFormat format) const;
    [[nodiscard]] double Now() const;
    [[nodiscard]] double NextRetryIn(sdk::AdFormat format) const;

    sdk::Attribution attribution_;
    [[nodiscard]] Format fields(sdk::AdFormat format);
    std::vector<std::function<void()>> unsubscribe_; // drops each handler set on `mediation`
    int sceneChangedId_ = 0;
    int overlayPanel_ = 0, testPanel_ = 0;
    bool sdkInitializing_ = false;
    bool fullscreenShowing_ = false;         // an app-open, interstitial or rewarded ad is on screen
    double retryAt_[3] = {-1.0, -1.0, -1.0}; // real time a waiting retry fires, per full-screen format
    double unfocusedSince_ = -1.0;           // real time the window lost the focus; -1 while it has it
    int interstitialRequests_ = 0, rewardedRequests_ = 0, collapseRequests_ = 0;
};

} // namespace ads
