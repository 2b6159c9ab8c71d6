// NativeAdPlugin: the desktop form of the phone's native-ad plugin class. The orchestrator drives it
// by method name and hears back through messages by method name with one text argument, always on
// the main thread (in the network's next update). Native and collapsible cards come from the local
// network and are drawn through its presenter.
#pragma once

#include "ads/sdk/LocalAdNetwork.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ads::sdk {

using PluginArg = std::variant<int, float, bool, std::string>;

class NativeAdPlugin {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& arg)>;

    explicit NativeAdPlugin(zen::Ref<LocalAdNetwork> network);
    virtual ~NativeAdPlugin() = default;
    NativeAdPlugin(const NativeAdPlugin&) = delete;
    NativeAdPlugin& operator=(const NativeAdPlugin&) = delete;

    // "onSetGAID", "initializePlugin", "loadNativeAd", "showNativeAd", "showCollapseAd",
    // "removeUsedNativeAd", "removeUsedCollapseAd". An unknown name or wrong arguments are logged
    // and ignored.
    virtual void Call(const std::string& method, const std::vector<PluginArg>& args = {});
    // Where messages go (OnGetGAID, OnGetNativeAd, OnCompleLoadNativeAd, ...).
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

    [[nodiscard]] bool initialized() const { return initialized_; }
    [[nodiscard]] size_t heldAds() const { return held_.size(); }

private:
    void send(std::string method, std::string arg);
    void load();
    void showNative(int id, float x, float y, const std::string& layout);
    void showCollapse(int id, bool bait);
    void removeNative(int id);
    void removeCollapse();
    void reportRevenue(const NativeRecord& record, AdFormat format);

    zen::Ref<LocalAdNetwork> network_;
    Receiver receiver_;
    std::map<int, NativeRecord> held_; // served to the app and not yet removed
    std::string unitId_;
    int screenHeight_ = 0;
    int collapseId_ = 0; // 0: none on screen
    bool initialized_ = false;
    // Work the network runs later checks this first: the plugin may be gone by then.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The JSON the plugin sends for a native ad, and the JSON of its revenue message.
[[nodiscard]] std::string nativeRecordJson(const NativeRecord& record);
[[nodiscard]] std::string adInfoJson(const AdInfo& info);

} // namespace ads::sdk
