// [SECTION] index: helpers, start-up, initialisation, loading, pacing and showing, banner,
// native and collapsible ads, plugin messages, revenue, overlay and dump.
#include "ads/AdsController.h"

#include "ads/NativeAdItem.h"
#include "ads/RemoteConfigController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/devtools/DevPanels.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cstdio>

namespace ads {

using sdk::AdFormat;

// [SECTION] helpers

namespace {

constexpr const char* kLog = "ads";
constexpr size_t kMaxMessage = 64 * 1024;
constexpr size_t kMaxIdLength = 64;
constexpr float kMaxNativeWait = 30.f;

void answer(const AdCallback& callback, bool result) {
    if (callback)
        callback(result);
}

size_t slot(AdFormat f) {
    return f == AdFormat::AppOpen ? 0 : f == AdFormat::Interstitial ? 1 : 2;
}

const char* title(AdFormat f) {
    return f == AdFormat::AppOpen ? "App Open" : f == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

// Ids are short tokens of letters, digits and dashes; anything else is not an id.
bool plausibleId(const std::string& s) {
    if (s.empty() || s.size() > kMaxIdLength)
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

std::string loggable(const std::string& s, size_t n = 300) {
    std::string out;
    for (unsigned char c : s.substr(0, n))
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return s.size() > n ? out + "..." : out;
}

std::string fmt(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

} // namespace

struct AdsController::Format {
    int& attempt;
    bool& loading;
    AdCallback& callback;
    int maxAttempt;
    float waitTime;
};

AdsController::Format AdsController::fields(AdFormat f) {
    switch (f) {
    case AdFormat::AppOpen:
        return {appOpenAttempt, isLoadingAppOpen, appOpenCallback, maxAppOpenAttempt, appOpenWaitTime};
    case AdFormat::Interstitial:
        return {interstitialAttempt, isLoadingInterstitial, interstitialCallback, maxInterstitialAttempt,
                interstitialWaitTime};
    default:
        return {rewardedAttempt, isLoadingRewarded, rewardedCallback, maxRewardedAttempt, rewardedWaitTime};
    }
}

const std::string& AdsController::UnitId(AdFormat f) const {
    static const std::string kTestAppOpen = "TEST_APP_OPEN_ANDROID", kTestBanner = "TEST_BANNER_ANDROID",
                             kTestInterstitial = "TEST_INTERSTITIAL_ANDROID";
    switch (f) {
    case AdFormat::AppOpen:
        return isTestAds ? kTestAppOpen : appOpenIdAndroid;
    case AdFormat::Banner:
        return isTestAds ? kTestBanner : bannerIdAndroid;
    case AdFormat::Interstitial:
        return isTestAds ? kTestInterstitial : interstitialIdAndroid;
    case AdFormat::Rewarded:
        return isTestAds ? kTestInterstitial : rewardedIdAndroid;
    default:
        return isTestAds ? kTestInterstitial : nativeIdAndroid;
    }
}

double AdsController::Now() const {
    return zen::Time::time(); // game time: a time scale of 0 stops the gap clock
}

ads::AdConfigParam AdsController::AdConfigParam() const {
    return RemoteConfigController::Instance().GetAdConfigParam();
}

std::vector<std::string> AdsController::TestDevices() const {
    return RemoteConfigController::Instance().GetTestDevices();
}

bool AdsController::IsTestDevice() {
    if (gaid.empty())
        return false;
    const std::vector<std::string> ids = TestDevices();
    return std::find(ids.begin(), ids.end(), gaid) != ids.end();
}

void AdsController::ResetAdsTime(bool setAdShowing) {
    timeShowAppOpen = timeShowInterstitial = static_cast<float>(Now());
    if (setAdShowing) {
        fullscreenShowing_ = false;
        isAnyAdShowing = isCollapseAdShowing;
    }
}

void AdsController::ClearAdsTime() {
    const ads::AdConfigParam p = AdConfigParam();
    timeShowAppOpen = static_cast<float>(-p.appOpenGap);
    timeShowInterstitial = static_cast<float>(-p.interGap);
}

void AdsController::GrantConsent() {
    if (consentGiven)
        return;
    consentGiven = true;
    ZEN_LOG_DEBUG(kLog, "%s Consent given", kTag);
}

// [SECTION] start-up

void AdsController::onCreate() {
    Singleton::onCreate();
    attribution_.out().setPath(userDataFile(sdk::Attribution::kFileName));
}

void AdsController::onStart() {
    zen::devtools::DevPanel panel;
    panel.title = "Ads";
    panel.fill = [self = zen::Ref<AdsController>(*this)](zen::devtools::DevPanelContent& c) {
        if (self)
            self->fillOverlay(c);
    };
    overlayPanel_ = zen::devtools::addDevPanel(std::move(panel));
    startRoutine(StartUp());
}

void AdsController::onDestroy() {
    for (auto& undo : unsubscribe_)
        undo();
    unsubscribe_.clear();
    if (sceneChangedId_ && zen::Engine::currentOrNull())
        zen::Engine::current().sceneLoaded.unsubscribe(sceneChangedId_);
    if (overlayPanel_)
        zen::devtools::removeDevPanel(overlayPanel_);
    if (testPanel_)
        zen::devtools::removeDevPanel(testPanel_);
    overlayPanel_ = testPanel_ = 0;
    // The orchestrator goes only with the process: a caller's callback is not run this late, as it
    // could reach for an orchestrator that no longer exists.
}

zen::Routine AdsController::StartUp() {
    ZEN_LOG_DEBUG(kLog, "%s Waiting for the remote configuration", kTag);
    if (createNativeAdPlugin && !nativeAdPlugin) {
        nativeAdPlugin = createNativeAdPlugin();
        if (nativeAdPlugin)
            nativeAdPlugin->setReceiver(
                [self = zen::Ref<AdsController>(*this)](const std::string& m, const std::string& a) {
                    if (self)
                        self->SendMessage(m, a);
                });
    }
    const zen::Ref<RemoteConfigController> config(RemoteConfigController::Instance());
    co_await zen::WaitUntil{[config] { return config && config->keysGenerated; }};
    if (!consentGiven) {
        ZEN_LOG_DEBUG(kLog, "%s Waiting for consent", kTag);
        co_await zen::WaitUntil{[this] { return consentGiven; }};
    }

    ZEN_LOG_DEBUG(kLog, "%s Initializing Sdk", kTag);
    if (nativeAdPlugin)
        nativeAdPlugin->Call("onSetGAID");
    co_await zen::WaitUntil{[this] { return !gaid.empty(); }};

    if (IsTestDevice()) {
        zen::devtools::DevPanel panel;
        panel.title = "Test device";
        panel.ownWindow = true;
        panel.width = 1000.f;
        panel.height = 700.f;
        panel.fill = [self = zen::Ref<AdsController>(*this)](zen::devtools::DevPanelContent& c) {
            if (self)
                self->fillTestDevicePanel(c);
        };
        testPanel_ = zen::devtools::addDevPanel(std::move(panel));
        ZEN_LOG_DEBUG(kLog, "%s Test device: initialise the SDK from the test-device panel", kTag);
    } else if (!mediation) {
        ZEN_LOG_WARN(kLog, "%s No mediation SDK is set; ads stay off", kTag);
    } else {
        sdkInitializing_ = true;
        const int id = mediation->initialized.subscribe([self = zen::Ref<AdsController>(*this)] {
            if (self)
                self->InitializeAds();
        });
        unsubscribe_.push_back([m = mediation, id] {
            if (m)
                m->initialized.unsubscribe(id);
        });
        mediation->initialize();
    }
    sceneChangedId_ =
        zen::Engine::current().sceneLoaded.subscribe([self = zen::Ref<AdsController>(*this)](zen::Scene&) {
            if (self)
                self->OnSceneChanged();
        });
}

void AdsController::InitializeFromPanel() {
    if (isInitialized || sdkInitializing_ || !mediation || !consentGiven)
        return;
    if (enableTestAd)
        mediation->setTestDeviceAdvertisingIds(TestDevices());
    sdkInitializing_ = true;
    const int id = mediation->initialized.subscribe([self = zen::Ref<AdsController>(*this)] {
        if (self)
            self->InitializeAds();
    });
    unsubscribe_.push_back([m = mediation, id] {
        if (m)
            m->initialized.unsubscribe(id);
    });
    mediation->initialize();
}

// [SECTION] initialisation

template <class... A, class F>
static void subscribeTo(std::vector<std::function<void()>>& undo, zen::Ref<sdk::MediationSdk> m,
                        zen::Event<A...> sdk::FormatEvents::*event, AdFormat format, F&& fn) {
    const int id = (m->on(format).*event).subscribe(std::forward<F>(fn));
    undo.push_back([m, format, event, id] {
        if (m)
            (m->on(format).*event).unsubscribe(id);
    });
}

void AdsController::SubscribeFullscreen(AdFormat f) {
    using E = sdk::FormatEvents;
    const zen::Ref<AdsController> self(*this);
    subscribeTo(unsubscribe_, mediation, &E::loaded, f, [self, f](const std::string&, const sdk::AdInfo&) {
        if (self)
            self->OnLoaded(f);
    });
    subscribeTo(unsubscribe_, mediation, &E::loadFailed, f,
                [self, f](const std::string&, const sdk::AdError& e) {
                    if (self)
                        self->OnLoadFailed(f, e);
                });
    subscribeTo(unsubscribe_, mediation, &E::displayFailed, f,
                [self, f](const std::string&, const sdk::AdError& e, const sdk::AdInfo&) {
                    if (!self)
                        return;
                    ZEN_LOG_WARN(kLog, "%s %s display failed: %d %s", kTag, title(f), e.code,
                                 loggable(e.message).c_str());
                    self->OnClosed(f, false);
                });
    subscribeTo(unsubscribe_, mediation, &E::hidden, f, [self, f](const std::string&, const sdk::AdInfo&) {
        if (self)
            self->OnClosed(f, true);
    });
    subscribeTo(unsubscribe_, mediation, &E::revenuePaid, f,
                [self](const std::string& unit, const sdk::AdInfo& i) {
                    if (self)
                        self->OnAdRevenuePaidEvent(unit, i);
                });
    if (f == AdFormat::Rewarded)
        subscribeTo(unsubscribe_, mediation, &E::rewardReceived, f,
                    [self](const std::string&, const sdk::AdInfo&) {
                        if (self)
                            self->isClaimRewarded = true;
                    });
}

void AdsController::InitializeAds() {
    if (isInitialized || !mediation)
        return;
    sdkInitializing_ = false;
    ZEN_LOG_DEBUG(kLog, "%s Initializing Ads", kTag);
    const ads::AdConfigParam p = AdConfigParam();
    // Handlers first, then the load: an SDK may answer inside the load call.
    SubscribeFullscreen(AdFormat::AppOpen);
    timeShowAppOpen = static_cast<float>(-p.appOpenGap);
    Load(AdFormat::AppOpen);

    const zen::Ref<AdsController> self(*this);
    subscribeTo(unsubscribe_, mediation, &sdk::FormatEvents::loaded, AdFormat::Banner,
                [self](const std::string&, const sdk::AdInfo&) {
                    if (self)
                        self->ShowBanner();
                });
    subscribeTo(unsubscribe_, mediation, &sdk::FormatEvents::revenuePaid, AdFormat::Banner,
                [self](const std::string& unit, const sdk::AdInfo& i) {
                    if (self)
                        self->OnAdRevenuePaidEvent(unit, i);
                });
    mediation->createBanner(UnitId(AdFormat::Banner), sdk::BannerPosition::BottomCenter);
    mediation->setBannerExtraParameter(UnitId(AdFormat::Banner), "adaptive_banner", "true");

    SubscribeFullscreen(AdFormat::Interstitial);
    timeShowInterstitial = static_cast<float>(-p.interGap);
    Load(AdFormat::Interstitial);

    InitializeNative();

    SubscribeFullscreen(AdFormat::Rewarded);
    Load(AdFormat::Rewarded);

    ZEN_LOG_DEBUG(kLog, "%s Initializing attribution SDK (environment %d, log level %d)", kTag,
                  adjustEnvironment, adjustLogLevel);
    attribution_.initialize(adjustAppTokenAndroid, adjustEnvironment, adjustLogLevel);
    isInitialized = true;
}

// [SECTION] loading

void AdsController::Load(AdFormat f) {
    Format s = fields(f);
    if (!mediation || mediation->isAdReady(f, UnitId(f)) || s.loading || s.attempt > s.maxAttempt)
        return;
    s.loading = true;
    ++s.attempt;
    retryAt_[slot(f)] = -1.0;
    mediation->loadAd(f, UnitId(f));
    ZEN_LOG_DEBUG(kLog, "%s Loading %s", kTag, title(f));
}

void AdsController::OnLoaded(AdFormat f) {
    Format s = fields(f);
    ZEN_LOG_DEBUG(kLog, "%s %s loading successed", kTag, title(f));
    s.loading = false;
    s.attempt = 0;
}

void AdsController::OnLoadFailed(AdFormat f, const sdk::AdError& error) {
    Format s = fields(f);
    ZEN_LOG_DEBUG(kLog, "%s %s loading failed (%d %s)", kTag, title(f), error.code,
                  loggable(error.message).c_str());
    s.loading = false;
    const float wait = static_cast<float>(s.attempt) * s.waitTime;
    retryAt_[slot(f)] = zen::Time::realtimeSinceStartup() + wait;
    startRoutine(RetryLoad(f, wait));
}

zen::Routine AdsController::RetryLoad(AdFormat f, float seconds) {
    co_await zen::WaitForSecondsRealtime{seconds};
    retryAt_[slot(f)] = -1.0;
    Load(f);
}

double AdsController::NextRetryIn(AdFormat f) const {
    const double at = retryAt_[slot(f)];
    return at < 0.0 ? -1.0 : std::max(0.0, at - zen::Time::realtimeSinceStartup());
}

// [SECTION] pacing and showing

bool AdsController::CanShowInterstitial() const {
    const ads::AdConfigParam p = AdConfigParam();
    return p.showInter && Now() - timeShowInterstitial >= p.interGap && mediation &&
           mediation->isAdReady(AdFormat::Interstitial, UnitId(AdFormat::Interstitial)) && !isAnyAdShowing;
}

bool AdsController::CanShowAppOpen() const {
    const ads::AdConfigParam p = AdConfigParam();
    return Now() - timeShowAppOpen >= p.appOpenGap && mediation &&
           mediation->isAdReady(AdFormat::AppOpen, UnitId(AdFormat::AppOpen)) && !isAnyAdShowing;
}

void AdsController::ShowInterstitial(AdCallback callback) {
    ++interstitialRequests_;
    if (!isInitialized || !CanShowInterstitial()) {
        ZEN_LOG_DEBUG(kLog, "%s Interstitial not shown (%s)", kTag,
                      isInitialized ? "paced or not loaded" : "not initialised");
        answer(callback, false);
        return;
    }
    ++showInterstitialCount;
    Show(AdFormat::Interstitial, std::move(callback));
}

void AdsController::ShowAppOpen(AdCallback callback) {
    if (!isInitialized || !CanShowAppOpen()) {
        answer(callback, false);
        return;
    }
    Show(AdFormat::AppOpen, std::move(callback));
}

void AdsController::ShowRewarded(AdCallback callback) {
    ++rewardedRequests_;
    // Not over another full-screen ad: the second would take the first one's callback and reward.
    if (!isInitialized || !mediation ||
        !mediation->isAdReady(AdFormat::Rewarded, UnitId(AdFormat::Rewarded)) || fullscreenShowing_) {
        ZEN_LOG_DEBUG(kLog, "%s Rewarded not shown (%s)", kTag,
                      isInitialized ? "not loaded" : "not initialised");
        answer(callback, false);
        return;
    }
    isClaimRewarded = false;
    Show(AdFormat::Rewarded, std::move(callback));
}

void AdsController::Show(AdFormat f, AdCallback callback) {
    // State first, then the SDK: an SDK may close the ad inside the show call.
    fields(f).callback = std::move(callback);
    fullscreenShowing_ = true;
    isAnyAdShowing = true;
    timeShowAppOpen = timeShowInterstitial = static_cast<float>(Now());
    ZEN_LOG_DEBUG(kLog, "%s Show %s", kTag, title(f));
    mediation->showAd(f, UnitId(f));
}

void AdsController::OnClosed(AdFormat f, bool displayed) {
    Load(f);
    timeShowAppOpen = timeShowInterstitial = static_cast<float>(Now());
    fullscreenShowing_ = false;
    isAnyAdShowing = isCollapseAdShowing; // a collapsible ad still on screen keeps the others off
    const bool result = displayed && (f != AdFormat::Rewarded || isClaimRewarded);
    answer(std::exchange(fields(f).callback, {}), result);
}

// A return from the background (a minimised window) is what an app-open ad is for.
void AdsController::onApplicationPause(bool paused) {
    if (!paused && isInitialized)
        ShowAppOpen({});
}

// A desktop window loses the focus to every other window the player clicks; only an absence as
// long as the app-open gap counts as leaving the app. The gap is measured in real time, since the
// game's clock stands still meanwhile.
void AdsController::onApplicationFocus(bool hasFocus) {
    const double now = zen::Time::realtimeSinceStartup();
    if (!hasFocus) {
        unfocusedSince_ = now;
        return;
    }
    const double away = unfocusedSince_ < 0.0 ? 0.0 : now - unfocusedSince_;
    unfocusedSince_ = -1.0;
    if (isInitialized && away >= AdConfigParam().appOpenGap)
        ShowAppOpen({});
}

void AdsController::OnSceneChanged() {
    if (!isInitialized)
        return;
    stopAllRoutines();
    appOpenAttempt = interstitialAttempt = rewardedAttempt = nativeAttempt = 0;
    retryAt_[0] = retryAt_[1] = retryAt_[2] = -1.0;
    Load(AdFormat::AppOpen);
    Load(AdFormat::Interstitial);
    Load(AdFormat::Rewarded);
    LoadNative();
}

// [SECTION] banner

void AdsController::ShowBanner() {
    if (!mediation || !consentGiven)
        return;
    mediation->showBanner(UnitId(AdFormat::Banner));
    isBannerShown = true;
}

void AdsController::HideBanner() {
    if (mediation)
        mediation->hideBanner(UnitId(AdFormat::Banner));
}

// [SECTION] native and collapsible ads

void AdsController::InitializeNative() {
    const ads::AdConfigParam p = AdConfigParam();
    if (!p.showNative && !p.showCollapse)
        return;
    timeShowCollapse = static_cast<float>(-p.collapseGap);
    if (!nativeAdPlugin) {
        ZEN_LOG_ERROR(kLog, "%s nativeAdPlugin is still null after initialization!", kTag);
        return;
    }
    nativeAdPlugin->Call("initializePlugin", {UnitId(AdFormat::Native), zen::Camera::screenSize().y});
    LoadNative();
}

void AdsController::LoadNative() {
    const ads::AdConfigParam p = AdConfigParam();
    // Without a plugin nothing would ever end the load, so none is started.
    if (!nativeAdPlugin || isLoadingNative || nativeAdDatas.size() >= maxNativeToLoad ||
        (!p.showNative && !p.showCollapse))
        return;
    isLoadingNative = true;
    ++nativeAttempt;
    nativeAdPlugin->Call("loadNativeAd");
}

zen::Routine AdsController::NativeLoadWait() {
    if (nativeAdDatas.size() > 1)
        co_return;
    co_await zen::WaitForSeconds{
        std::min(static_cast<float>(nativeAttempt) * nativeWaitTime, kMaxNativeWait)};
    LoadNative();
}

void AdsController::ShowNative(NativeAdItem& adItem) {
    if (!AdConfigParam().showNative)
        return;
    startRoutine(ShowNativeWhenReady(zen::Ref<NativeAdItem>(adItem)));
}

zen::Routine AdsController::ShowNativeWhenReady(zen::Ref<NativeAdItem> item) {
    co_await zen::WaitUntil{[this] { return !nativeAdDatas.empty(); }};
    if (!item || !item->object().activeInHierarchy())
        co_return; // the slot went away while it waited: the ad stays in stock
    NativeAdData ad = std::move(nativeAdDatas.back());
    nativeAdDatas.pop_back();
    item->ShowNative(ad);
    zen::vec3 screen = item->transform().position();
    if (const zen::Camera* camera = zen::Camera::main())
        screen = camera->worldToScreenPoint(screen);
    if (nativeAdPlugin)
        nativeAdPlugin->Call("showNativeAd", {ad.id, screen.x, screen.y, std::string("w54")});
    LoadNative();
    const glm::ivec2 size = zen::Camera::screenSize();
    ZEN_LOG_DEBUG(kLog, "%sShow Native %d %d", kTag, size.x, size.y);
}

void AdsController::RemoveUsedNative(int id) {
    if (nativeAdPlugin)
        nativeAdPlugin->Call("removeUsedNativeAd", {id});
}

bool AdsController::CanShowCollapse() const {
    const ads::AdConfigParam p = AdConfigParam();
    return Now() - timeShowCollapse >= p.collapseGap && !nativeAdDatas.empty() && p.showCollapse &&
           !isCollapseAdShowing;
}

void AdsController::ShowCollapse() {
    ++collapseRequests_;
    if (!isInitialized || !CanShowCollapse())
        return;
    HideBanner();
    isAnyAdShowing = true;
    isCollapseAdShowing = true;
    const NativeAdData ad = std::move(nativeAdDatas.back());
    nativeAdDatas.pop_back();
    collapseAdId = ad.id;
    ++collapseBaitAttempt;
    const float r = zen::Random::value();
    const bool bait = r < AdConfigParam().baitRate * static_cast<float>(collapseBaitAttempt);
    if (bait)
        collapseBaitAttempt = 0;
    ZEN_LOG_DEBUG(kLog, "%s Show Collapse %d%s", kTag, ad.id, bait ? " (bait)" : "");
    if (nativeAdPlugin)
        nativeAdPlugin->Call("showCollapseAd", {ad.id, bait});
    LoadNative();
}

// [SECTION] plugin messages

void AdsController::SendMessage(const std::string& method, const std::string& argument) {
    if (argument.size() > kMaxMessage) {
        ZEN_LOG_WARN(kLog, "%s Plugin message '%s' of %zu bytes ignored (at most %zu)", kTag,
                     loggable(method, 40).c_str(), argument.size(), kMaxMessage);
        return;
    }
    using Handler = void (AdsController::*)(const std::string&);
    static const std::pair<const char*, Handler> kHandlers[] = {
        {"OnGetGAID", &AdsController::OnGetGAID},
        {"OnGetIDFV", &AdsController::OnGetIDFV},
        {"OnGetNativeAd", &AdsController::OnGetNativeAd},
        {"OnCompleLoadNativeAd", &AdsController::OnCompleLoadNativeAd},
        {"OnNativeAdRevenue", &AdsController::OnNativeAdRevenue},
        {"OnCollapseAdClose", &AdsController::OnCollapseAdClose},
        {"OnReceiveMessage", &AdsController::OnReceiveMessage},
    };
    for (const auto& [name, handler] : kHandlers)
        if (method == name) {
            (this->*handler)(argument);
            return;
        }
    ZEN_LOG_WARN(kLog, "%s No plugin message '%s'; ignored", kTag, loggable(method, 40).c_str());
}

void AdsController::OnGetGAID(const std::string& value) {
    if (!plausibleId(value)) {
        ZEN_LOG_WARN(kLog,
                     "%s OnGetGAID: not an advertising id (1 to %zu letters, digits, '-', '_', '.'); ignored",
                     kTag, kMaxIdLength);
        return;
    }
    gaid = value;
}

void AdsController::OnGetIDFV(const std::string& value) {
    if (!plausibleId(value)) {
        ZEN_LOG_WARN(kLog, "%s OnGetIDFV: not a vendor id; ignored", kTag);
        return;
    }
    idfv = value;
    ZEN_LOG_DEBUG(kLog, "%s IDFV: %s", kTag, idfv.c_str());
}

void AdsController::OnGetNativeAd(const std::string& jsonData) {
    std::vector<zen::Error> problems;
    zen::Result<NativeAdData> ad = parseNativeAdData(jsonData, problems);
    for (const zen::Error& p : problems)
        ZEN_LOG_WARN(kLog, "%s %s", kTag, p.text().c_str());
    if (!ad) {
        ZEN_LOG_WARN(kLog, "%s OnGetNativeAd: %s; ignored", kTag, ad.error().text().c_str());
        return;
    }
    ZEN_LOG_DEBUG(kLog, "%s Native Ad Json Data: %s", kTag, loggable(ad->toJson(), 2000).c_str());
    // The plugin may send more than was asked for: the stock keeps the newest and gives the oldest back.
    if (nativeAdDatas.size() >= maxNativeToLoad) {
        const int oldest = nativeAdDatas.front().id;
        nativeAdDatas.erase(nativeAdDatas.begin());
        RemoveUsedNative(oldest);
    }
    nativeAdDatas.push_back(std::move(ad.value()));
}

void AdsController::OnCompleLoadNativeAd(const std::string& doneStr) {
    zen::Result<bool> done = parsePluginBool(doneStr);
    if (!done)
        // It still ends the outstanding load, or native loading would stop for good.
        ZEN_LOG_WARN(
            kLog,
            "%s OnCompleLoadNativeAd: expected \"true\" or \"false\", got \"%s\"; taken as a failed load",
            kTag, loggable(doneStr, 40).c_str());
    isLoadingNative = false;
    if (done && done.value())
        nativeAttempt = 0;
    startRoutine(NativeLoadWait());
}

void AdsController::OnNativeAdRevenue(const std::string& revenueDataStr) {
    zen::Result<sdk::AdInfo> info = parseNativeAdRevenue(revenueDataStr);
    if (!info) {
        ZEN_LOG_WARN(kLog, "%s OnNativeAdRevenue: %s; ignored", kTag, info.error().text().c_str());
        return;
    }
    OnAdRevenuePaidEvent(info->adUnitId, info.value());
}

void AdsController::OnCollapseAdClose(const std::string&) {
    if (!isCollapseAdShowing) {
        ZEN_LOG_WARN(kLog, "%s OnCollapseAdClose with no collapsible ad on screen; ignored", kTag);
        return;
    }
    ShowBanner();
    isCollapseAdShowing = false;
    isAnyAdShowing = fullscreenShowing_;
    timeShowCollapse = static_cast<float>(Now());
}

void AdsController::OnReceiveMessage(const std::string& msg) {
    ZEN_LOG_DEBUG(kLog, "%s[iOS Native Plugin] %s", kTag, loggable(msg).c_str());
}

// [SECTION] revenue

void AdsController::OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& info) {
    sdk::AdRevenue r;
    r.source = kMediationSource;
    r.revenue = info.revenue;
    r.currency = "USD";
    r.network = info.networkName;
    r.adUnit = adUnitId.empty() ? info.adUnitId : adUnitId;
    r.placement = info.placement;
    attribution_.trackAdRevenue(r);
    RemoteConfigController::Instance().TrackEvent("ad_impression",
                                                  sdk::EventParams{
                                                      {"ad_platform", std::string(kMediationPlatform)},
                                                      {"ad_source", info.networkName},
                                                      {"ad_unit_name", r.adUnit},
                                                      {"ad_format", info.format},
                                                      {"value", info.revenue},
                                                      {"currency", std::string("USD")},
                                                  });
}

// [SECTION] overlay and dump

void AdsController::fillOverlay(zen::devtools::DevPanelContent& out) {
    const char* yes[] = {"no", "yes"};
    out.lines.push_back(std::string("initialised: ") + yes[isInitialized] +
                        "   any ad showing: " + yes[isAnyAdShowing]);
    for (AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded}) {
        Format s = fields(f);
        const bool loaded = mediation && mediation->isAdReady(f, UnitId(f));
        std::string line = std::string(title(f)) + ": loaded " + yes[loaded] + ", loading " + yes[s.loading] +
                           ", attempt " + std::to_string(s.attempt);
        const double retry = NextRetryIn(f);
        line += retry < 0.0 ? ", no retry waiting" : fmt(", next retry in %.1f s", retry);
        out.lines.push_back(std::move(line));
    }
    const ads::AdConfigParam p = AdConfigParam();
    const double interWait = std::max(0.0, p.interGap - (Now() - timeShowInterstitial));
    out.lines.push_back(!p.showInter ? std::string("next interstitial: off (showInter false)")
                                     : fmt("next interstitial allowed in %.1f s (game time)", interWait));
    out.lines.push_back(
        fmt("next app-open allowed in %.1f s", std::max(0.0, p.appOpenGap - (Now() - timeShowAppOpen))));
    out.lines.push_back("native: " + std::to_string(nativeAdDatas.size()) + " in stock, loading " +
                        yes[isLoadingNative] + ", attempt " + std::to_string(nativeAttempt) +
                        "; collapsible " + (isCollapseAdShowing ? "on screen" : "off"));
    out.lines.push_back(std::string("banner shown: ") + yes[isBannerShown] +
                        "   interstitials shown: " + std::to_string(showInterstitialCount));
}

void AdsController::fillTestDevicePanel(zen::devtools::DevPanelContent& out) {
    auto b = [](bool v) { return std::string(v ? "True" : "False"); };
    auto f = [](double v) { return fmt("%g", v); };
    out.lines = {
        "App Open Attempt: " + std::to_string(appOpenAttempt),
        "Interstitial Attempt: " + std::to_string(interstitialAttempt),
        "Rewarded Attempt: " + std::to_string(rewardedAttempt),
        "Native Attempt: " + std::to_string(nativeAttempt),
        "Is Loading App Open: " + b(isLoadingAppOpen),
        "Is Loading Interstitial: " + b(isLoadingInterstitial),
        "Is Loading Rewarded: " + b(isLoadingRewarded),
        "Is Loading Native: " + b(isLoadingNative),
        "Is Claim Rewarded: " + b(isClaimRewarded),
        "Native Count: " + std::to_string(nativeAdDatas.size()),
        "Time Show App Open: " + f(timeShowAppOpen),
        "Time Show Interstitial: " + f(timeShowInterstitial),
        "Time Show Collapse: " + f(timeShowCollapse),
        "Time: " + f(Now()),
    };
    if (isInitialized)
        out.lines.push_back("Ad Config Param: " + AdConfigParam().toJson());
    const zen::Ref<AdsController> self(*this);
    out.buttons.push_back({"Mediation Debugger",
                           [self] {
                               if (self && self->mediation)
                                   self->mediation->showMediationDebugger();
                           },
                           40.f});
    out.buttons.push_back({"Creative Debugger",
                           [self] {
                               if (self && self->mediation)
                                   self->mediation->showCreativeDebugger();
                           },
                           40.f});
    out.buttons.push_back({"Show Collapse Ad",
                           [self] {
                               if (self)
                                   self->ShowCollapse();
                           },
                           40.f});
    out.buttons.push_back({"Remove Collapse Ad",
                           [self] {
                               if (self && self->nativeAdPlugin)
                                   self->nativeAdPlugin->Call("removeUsedCollapseAd");
                           },
                           40.f});
    if (!isInitialized) {
        out.toggles.push_back({"Enable Test Ad", enableTestAd, [self](bool v) {
                                   if (self)
                                       self->enableTestAd = v;
                               }});
        out.buttons.push_back({"Initialize SDK",
                               [self] {
                                   if (self)
                                       self->InitializeFromPanel();
                               },
                               80.f});
    }
}

void AdsController::inspect(zen::Inspector& out) const {
    out.field("IsInitialized", isInitialized);
    out.field("consentGiven", consentGiven);
    out.field("interstitialRequests", interstitialRequests_);
    out.field("rewardedRequests", rewardedRequests_);
    out.field("collapseRequests", collapseRequests_);
    out.field("appOpenAttempt", appOpenAttempt);
    out.field("interstitialAttempt", interstitialAttempt);
    out.field("rewardedAttempt", rewardedAttempt);
    out.field("nativeAttempt", nativeAttempt);
    out.field("isAnyAdShowing", isAnyAdShowing);
    out.field("isBannerShown", isBannerShown);
    out.field("isCollapseAdShowing", isCollapseAdShowing);
    out.field("showInterstitialCount", showInterstitialCount);
    out.field("nativeCount", nativeAdDatas.size());
    out.field("timeShowInterstitial", timeShowInterstitial);
    out.field("timeShowAppOpen", timeShowAppOpen);
}

} // namespace ads
