// What the orchestrator tests share: a network and a plugin that answer only when the test says so,
// and a fixture that builds the orchestrator, its remote configuration and both of those.
#pragma once

#include "ads/AdsController.h"
#include "ads/RemoteConfigController.h"
#include "ads/sdk/MediationSdk.h"
#include "ads/sdk/NativeAdPlugin.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ads::test {

using sdk::AdFormat;

// Stands in for the ad SDK and its plugin so that a test decides when each answer comes. The
// network's overrides only record what the orchestrator asked for, and its helper methods raise
// the matching events, synchronously, when a test calls them. LogWatch collects log lines
// alongside, and AdsTest wires it all into a scene and advances time in fixed frames. The usual
// path is build, a few frames, an advertising id through SendMessage, finishInit, then an answered
// load before each show. The singletons are static, so they are reset around every test.
class ScriptedNetwork final : public sdk::MediationSdk {
public:
    int initializeCalls = 0;
    std::vector<std::string> testIds;
    std::vector<std::pair<AdFormat, double>> loads; // format, real time of the request
    std::vector<AdFormat> shows;
    // Filled by a successful answerLoad and emptied by showAd, so one load is good for one show.
    std::set<AdFormat> ready;
    std::map<std::string, std::string> bannerExtras;
    int bannerCreated = 0, bannerShows = 0, bannerHides = 0;

    void initialize() override { ++initializeCalls; }
    [[nodiscard]] bool isInitialized() const override { return done_; }
    void setTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override { testIds = ids; }
    void createBanner(const std::string&, sdk::BannerPosition) override { ++bannerCreated; }
    void setBannerExtraParameter(const std::string&, const std::string& k, const std::string& v) override {
        bannerExtras[k] = v;
    }
    void showBanner(const std::string&) override { ++bannerShows; }
    void hideBanner(const std::string&) override { ++bannerHides; }
    void loadAd(AdFormat f, const std::string&) override {
        loads.push_back({f, zen::Time::realtimeSinceStartup()});
    }
    [[nodiscard]] bool isAdReady(AdFormat f, const std::string&) const override { return ready.contains(f); }
    // Raises no event: the ad counts as on screen until the test calls close or failDisplay.
    void showAd(AdFormat f, const std::string&, const std::string&) override {
        shows.push_back(f);
        ready.erase(f);
    }
    void showMediationDebugger() override {}
    void showCreativeDebugger() override {}

    void finishInit() {
        // Set before the event, so a handler that asks isInitialized already gets true.
        done_ = true;
        initialized.invoke();
    }
    void answerLoad(AdFormat f, bool ok) {
        if (ok) {
            // The ad is ready before the event goes out, so a handler that checks isAdReady at
            // once finds it.
            ready.insert(f);
            on(f).loaded.invoke("unit", info(f));
        } else {
            on(f).loadFailed.invoke("unit", sdk::AdError{204, "No fill"});
        }
    }
    void close(AdFormat f, bool earned = false) {
        // The reward is raised before the close, the order in which a rewarded request is answered
        // true; with earned false only the close is raised.
        if (earned)
            on(f).rewardReceived.invoke("unit", info(f));
        on(f).hidden.invoke("unit", info(f));
    }
    void failDisplay(AdFormat f) {
        on(f).displayFailed.invoke("unit", sdk::AdError{-24, "Ad not ready"}, info(f));
    }
    void pay(AdFormat f, double revenue) {
        sdk::AdInfo i = info(f);
        i.revenue = revenue;
        // The unit is named after the format, such as "unit-interstitial", which lets a test tell
        // from the written lines which format was paid for.
        on(f).revenuePaid.invoke("unit-" + std::string(sdk::formatName(f)), i);
    }
    [[nodiscard]] int loadsOf(AdFormat f) const {
        int n = 0;
        for (const auto& l : loads)
            n += l.first == f ? 1 : 0;
        return n;
    }
    static sdk::AdInfo info(AdFormat f) {
        sdk::AdInfo i;
        i.networkName = "Scripted";
        i.adUnitId = "unit-" + std::string(sdk::formatName(f));
        i.format = sdk::formatName(f);
        i.placement = "";
        return i;
    }

private:
    bool done_ = false;
};

// Records every call; answers nothing on its own.
class ScriptedPlugin final : public sdk::NativeAdPlugin {
public:
    struct CallRecord {
        std::string method;
        std::vector<sdk::PluginArg> args;
    };
    // The base class gets an empty Ref because Call is overridden to record its arguments and has
    // no network to pass them to.
    ScriptedPlugin() : NativeAdPlugin(zen::Ref<sdk::LocalAdNetwork>()) {}
    void Call(const std::string& method, const std::vector<sdk::PluginArg>& args) override {
        calls.push_back({method, args});
    }
    [[nodiscard]] int count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.method == method ? 1 : 0;
        return n;
    }
    // Searches from the newest call back and gives null when there is none. The pointer leads into
    // calls, so a later Call may invalidate it.
    [[nodiscard]] const CallRecord* last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->method == method)
                return &*it;
        return nullptr;
    }
    std::vector<CallRecord> calls;
};

// Log lines seen while a test runs, the ad layer's debug lines among them.
struct LogWatch {
    // The current level is saved before the body lowers it to Debug, so the destructor can put it
    // back for the next test.
    LogWatch() : level(zen::Log::level()) {
        zen::Log::setLevel(zen::LogLevel::Debug);
        // The listener captures this, so a LogWatch must not be copied or moved; the destructor
        // removes it before lines goes away.
        id = zen::Log::addListener([this](const zen::LogLine& l) { lines.push_back(l); });
    }
    ~LogWatch() {
        zen::Log::removeListener(id);
        zen::Log::setLevel(level);
    }
    zen::LogLevel level;
    [[nodiscard]] bool has(zen::LogLevel level, const std::string& part) const {
        for (const auto& l : lines)
            if (l.level == level && l.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    [[nodiscard]] bool any(const std::string& part) const {
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<zen::LogLine> lines;
    int id = 0;
};

// These statics outlive a test's engine, and a changed source, timeout or time scale would
// otherwise carry over into the next test.
inline void resetAdsStatics() {
    AdsController::_instance = {};
    RemoteConfigController::_instance = {};
    RemoteConfigController::source.clear();
    RemoteConfigController::fetchTimeoutSeconds = 10.0;
    zen::Time::setTimeScale(1.f);
}

class AdsTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.1; // frames of 0.1 s: long waits pass in few frames

    void SetUp() override { resetAdsStatics(); }
    void TearDown() override {
        // The engine and its scene objects go first, while the statics are still set; the raw
        // pointers below dangle from here on.
        engine_.reset();
        resetAdsStatics();
    }

    // The orchestrator with `param` as the "AdConfigParam" default and `devices` as "TestDevices";
    // `consent` false leaves it waiting for the player's consent.
    void build(const std::string& param = "{}", const std::string& devices = "[]", bool consent = true) {
        engine_ = std::make_unique<zen::Engine>();
        engine_->loadSceneNow("Boot", -1, [&](zen::Scene& s) {
            zen::SceneObject& o = s.spawn("AdsController");
            // The network sits on the orchestrator's own object, which is kept across scene loads,
            // so net_ stays valid after changeScene.
            net_ = &o.add<ScriptedNetwork>();
            RemoteConfigController& rc = s.spawn("RemoteConfigController").add<RemoteConfigController>();
            rc.dontDestroyOnLoad = true;
            rc.defaultParams = {{"AdConfigParam", param}, {"TestDevices", devices}};
            AdsController& a = o.add<AdsController>();
            a.dontDestroyOnLoad = true;
            a.consentGiven = consent;
            a.mediation = zen::Ref<sdk::MediationSdk>(*net_);
            a.createNativeAdPlugin = [this] {
                auto p = std::make_unique<ScriptedPlugin>();
                // The raw pointer is taken before ownership passes to the caller. plugin_ stays
                // null until this factory runs, which is why tests step frames before using it.
                plugin_ = p.get();
                return p;
            };
            ads_ = &a;
        });
    }
    // Through start-up: the keys, the advertising id, the SDK's initialisation.
    void initialise(const std::string& param = "{}") {
        build(param);
        frames(3);
        ads_->SendMessage("OnGetGAID", "device-1");
        frames(1);
        ASSERT_EQ(net_->initializeCalls, 1);
        // The network must have been asked to initialise before this answer, hence the assertion
        // above it.
        net_->finishInit();
        ASSERT_TRUE(ads_->IsInitialized());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(kDt);
    }
    // Adding a half rounds to the nearest frame: 0.3 / 0.1 comes out just under 3 in floating
    // point and would be cut to 2 frames.
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }
    void changeScene(const std::string& name = "Toy") {
        engine_->loadSceneNow(name, -1, [](zen::Scene& s) { s.spawn("Thing"); });
    }

    std::unique_ptr<zen::Engine> engine_;
    ScriptedNetwork* net_ = nullptr;
    ScriptedPlugin* plugin_ = nullptr;
    AdsController* ads_ = nullptr;
};

} // namespace ads::test
