// LocalAdNetwork: the mediation SDK served by the app itself. Its house ads promote the app's own
// scenes; fill, latency, failure codes and revenue follow AdNetworkConfig. Cards are drawn through
// an AdPresenter; with none (headless) a served ad closes itself in the next frame.
#pragma once

#include "ads/sdk/AdNetworkConfig.h"
#include "ads/sdk/AdPresenter.h"
#include "ads/sdk/MediationSdk.h"
#include "engine/core/Random.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ads::sdk {

struct PromotedScene {
    int buildIndex = -1;
    std::string title;
};
using SceneProvider = std::function<std::vector<PromotedScene>()>;

// One native ad as the network serves it to the native-ad plugin.
struct NativeRecord {
    int id = 0;
    HouseCreative creative;
    std::string advertiser;
    double rating = 0.0;
    double revenue = 0.0;
};

class LocalAdNetwork final : public MediationSdk {
public:
    // Scene data.
    SceneProvider scenes;             // what the house ads promote; empty gives generic cards
    std::string configPath;           // adnetwork.json; empty: the built-in settings
    bool headlessRewardEarned = true; // with no presenter: does a rewarded promo run to its end?

    // Borrowed: whoever sets a presenter clears it (null) before the presenter goes away.
    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    [[nodiscard]] AdPresenter* presenter() const { return presenter_; }
    [[nodiscard]] const AdNetworkConfig& config() const { return config_; }
    void setConfig(AdNetworkConfig config) { config_ = std::move(config); }
    // Reads configPath again (onCreate does it once).
    void reloadConfig();

    void initialize() override;
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    void setTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override { testDevices_ = ids; }
    void createBanner(const std::string& adUnitId, BannerPosition position) override;
    void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;
    void loadAd(AdFormat format, const std::string& adUnitId) override;
    [[nodiscard]] bool isAdReady(AdFormat format, const std::string& adUnitId) const override;
    void showAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) override;
    void showMediationDebugger() override;
    void showCreativeDebugger() override;

    // For the native-ad plugin: one native ad after the native latency (nullopt: no fill), on the
    // main thread.
    void requestNative(std::function<void(std::optional<NativeRecord>)> done);
    // Runs `fn` on the main thread in this object's next update.
    void post(std::function<void()> fn);
    // The next house creative for a card of `format`.
    [[nodiscard]] HouseCreative nextCreative(AdFormat format);
    // Opens the promoted scene of a pressed card (after the card closed, for full-screen ones).
    static void openPromoted(const HouseCreative& creative);

    void onCreate() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
    [[nodiscard]] std::string typeName() const override { return "LocalAdNetwork"; }

private:
    struct Timer {
        double due;
        std::function<void()> fire;
    };
    struct Banner {
        bool loaded = false, loading = false, shown = false, wantShown = false;
        std::map<std::string, std::string> extras;
    };
    void after(double seconds, std::function<void()> fire);
    [[nodiscard]] bool fills(float rate);
    [[nodiscard]] AdInfo infoFor(AdFormat format, const std::string& unit,
                                 const std::string& placement) const;
    void loadBanner(const std::string& unit);
    void presentBanner(const std::string& unit);

    AdNetworkConfig config_;
    AdPresenter* presenter_ = nullptr;
    zen::RandomStream rng_{0xAD5};
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> posted_;
    std::map<std::pair<AdFormat, std::string>, AdInfo> ready_;
    std::map<std::pair<AdFormat, std::string>, bool> loading_;
    std::map<std::string, Banner> banners_;
    std::vector<std::string> testDevices_;
    bool initialized_ = false, initializing_ = false;
    bool testMode_ = false; // this device is one of the test devices
    int nextNativeId_ = 1;
    int impressions_ = 0;
};

} // namespace ads::sdk
