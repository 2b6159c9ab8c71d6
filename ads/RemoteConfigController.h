// RemoteConfigController: the app's wrapper of the remote-configuration and analytics services.
// It fetches once on its first frame and raises OnGeneratedKeys when every key can be read; the
// ad orchestrator is its only reader.
#pragma once

#include "ads/AdConfigParam.h"
#include "ads/RemoteConfigService.h"
#include "ads/sdk/EventSinks.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ads {

struct DefaultRemoteConfigItem {
    std::string key;
    std::string value;
};

class RemoteConfigController : public zen::Singleton<RemoteConfigController> {
public:
    // Where values come from: `--remote-config FILE|URL`, set before the first scene; empty: none.
    static inline std::string source;
    static inline double fetchTimeoutSeconds = 10.0;

    // Scene data: the in-app defaults.
    std::vector<DefaultRemoteConfigItem> defaultParams;

    std::map<std::string, std::string> remoteConfigs; // every key and value after activation
    zen::Event<> OnGeneratedKeys;
    bool keysGenerated = false;

    // The key's value as text; empty when the key is unknown.
    [[nodiscard]] std::string GetRemoteConfigString(const std::string& key) const;
    // "AdConfigParam", checked member by member; problems are logged once for each new text.
    [[nodiscard]] AdConfigParam GetAdConfigParam();
    // "TestDevices", checked the same way.
    [[nodiscard]] std::vector<std::string> GetTestDevices();

    void TrackEvent(const std::string& name);
    void TrackEvent(const std::string& name, const std::string& parameterName, sdk::EventValue value);
    void TrackEvent(const std::string& name, const sdk::EventParams& parameters);
    [[nodiscard]] sdk::Analytics& analytics() { return analytics_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
    [[nodiscard]] std::string typeName() const override { return "RemoteConfigController"; }

private:
    void GenerateKeys();

    std::unique_ptr<RemoteConfigService> service_;
    sdk::Analytics analytics_;
    std::string paramText_, devicesText_; // the texts last parsed, so a problem is logged once
    AdConfigParam param_;
    std::vector<std::string> devices_;
    bool paramParsed_ = false, devicesParsed_ = false;
};

// The folder of the preferences file, where the ad stack keeps its files; empty when the store
// lives in memory (tests), and nothing is written then.
[[nodiscard]] std::string userDataFile(const char* name);

} // namespace ads
