// MediationSdk: the ad-mediation SDK as the orchestrator sees it. It lives on a scene object that
// survives scene changes, like the SDKs of phone engines, and raises every event on the main thread.
#pragma once

#include "ads/sdk/AdPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <array>
#include <string>
#include <vector>

namespace ads::sdk {

// What the SDK tells about one ad: who served it, for which unit, and what one impression paid.
struct AdInfo {
    std::string networkName;
    std::string adUnitId;
    std::string format; // formatName() of the ad's format
    std::string placement;
    double revenue = 0.0; // USD for this impression; 0 until paid
};

struct AdError {
    int code = 0;
    std::string message;
};

enum class BannerPosition { BottomCenter, TopCenter };

// The events of one format. Units are named by the ad unit id given to load or createBanner.
struct FormatEvents {
    zen::Event<const std::string&, const AdInfo&> loaded;
    zen::Event<const std::string&, const AdError&> loadFailed;
    zen::Event<const std::string&, const AdInfo&> displayed;
    zen::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    zen::Event<const std::string&, const AdInfo&> hidden;
    zen::Event<const std::string&, const AdInfo&> rewardReceived; // rewarded only
    zen::Event<const std::string&, const AdInfo&> revenuePaid;
};

class MediationSdk : public zen::Behaviour {
public:
    // Raised once, after initialize(), when the SDK is ready to load.
    zen::Event<> initialized;
    [[nodiscard]] FormatEvents& on(AdFormat format) { return events_[static_cast<size_t>(format)]; }

    virtual void initialize() = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    // Devices whose advertising ids are listed get test ads; call before initialize().
    virtual void setTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;

    virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;

    // App-open, interstitial and rewarded ads, by ad unit id.
    virtual void loadAd(AdFormat format, const std::string& adUnitId) = 0;
    [[nodiscard]] virtual bool isAdReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void showAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) = 0;

    virtual void showMediationDebugger() = 0;
    virtual void showCreativeDebugger() = 0;

private:
    std::array<FormatEvents, 6> events_;
};

} // namespace ads::sdk
