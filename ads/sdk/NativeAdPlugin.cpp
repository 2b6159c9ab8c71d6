/*
 * Turns method calls made by name into work on the local ad network, and turns the outcomes into
 * text messages. Call checks the argument types and passes on to one private method per ad action.
 * Loaded ads wait in held_ under their id until they are shown as a collapsible, removed or pushed
 * out by newer ones. Messages go through send, which posts them to the network, so the receiver is
 * not called from inside Call. initializePlugin has to come before loadNativeAd, and an ad must be
 * loaded before it can be shown.
 */
#include "ads/sdk/NativeAdPlugin.h"

#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace ads::sdk {
namespace {

constexpr const char* kLog = "ads";
constexpr size_t kMaxHeld = 16; // ads served but never removed are dropped oldest first

// Gives null both when the index is past the end and when the argument holds another type. Nothing
// is converted, so an int 3 passed where a float is wanted counts as missing.
template <class T> const T* arg(const std::vector<PluginArg>& args, size_t i) {
    return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

} // namespace

std::string nativeRecordJson(const NativeRecord& r) {
    nlohmann::ordered_json j;
    // ordered_json keeps the keys in the order they are set here. Icon and image are references by
    // scene index: index 7 gives "scene-icon:7" and "scene-card:7".
    j["id"] = r.id;
    j["title"] = r.creative.title;
    j["advertiser"] = r.advertiser;
    j["body"] = r.creative.body;
    j["cta"] = r.creative.cta;
    j["rating"] = r.rating;
    j["icon"] = "scene-icon:" + std::to_string(r.creative.sceneIndex);
    j["img"] = "scene-card:" + std::to_string(r.creative.sceneIndex);
    return j.dump();
}

std::string adInfoJson(const AdInfo& info) {
    nlohmann::ordered_json j;
    j["networkName"] = info.networkName;
    j["adUnitId"] = info.adUnitId;
    j["format"] = info.format;
    j["placement"] = info.placement;
    j["revenue"] = info.revenue;
    return j.dump();
}

NativeAdPlugin::NativeAdPlugin(zen::Ref<LocalAdNetwork> network) : network_(network) {}

void NativeAdPlugin::send(std::string method, std::string text) {
    if (!network_)
        return;
    network_->post(
        [this, life = std::weak_ptr<int>(life_), method = std::move(method), text = std::move(text)] {
            // Both conditions are tested when the posted work runs, not when send is called, so a
            // receiver set in between still gets the message.
            if (!life.expired() && receiver_)
                receiver_(method, text);
        });
}

void NativeAdPlugin::Call(const std::string& method, const std::vector<PluginArg>& args) {
    auto bad = [&](const char* expected) {
        ZEN_LOG_WARN(kLog, "native plugin: '%s' expects %s; call ignored", method.c_str(), expected);
    };
    if (method == "onSetGAID") {
        send("OnGetGAID", zen::DeviceInfo::advertisingId());
    } else if (method == "initializePlugin") {
        const auto* unit = arg<std::string>(args, 0);
        const auto* height = arg<int>(args, 1);
        // The count must match exactly as well as the types; a third argument or a float height
        // leaves the plugin uninitialized.
        if (!unit || !height || args.size() != 2)
            return bad("an ad unit id (text) and a screen height (int)");
        unitId_ = *unit;
        screenHeight_ = *height;
        initialized_ = true;
    } else if (method == "loadNativeAd") {
        load();
    } else if (method == "showNativeAd") {
        const auto* id = arg<int>(args, 0);
        const auto* x = arg<float>(args, 1);
        const auto* y = arg<float>(args, 2);
        const auto* layout = arg<std::string>(args, 3);
        if (!id || !x || !y || !layout || args.size() != 4)
            return bad("an ad id (int), x and y (floats) and a layout code (text)");
        showNative(*id, *x, *y, *layout);
    } else if (method == "showCollapseAd") {
        const auto* id = arg<int>(args, 0);
        const auto* bait = arg<bool>(args, 1);
        if (!id || !bait || args.size() != 2)
            return bad("an ad id (int) and a bait flag (bool)");
        showCollapse(*id, *bait);
    } else if (method == "removeUsedNativeAd") {
        const auto* id = arg<int>(args, 0);
        if (!id || args.size() != 1)
            return bad("an ad id (int)");
        removeNative(*id);
    } else if (method == "removeUsedCollapseAd") {
        removeCollapse();
    } else {
        ZEN_LOG_WARN(kLog, "native plugin: no method '%s'; call ignored", method.c_str());
    }
}

void NativeAdPlugin::load() {
    if (!initialized_ || !network_) {
        // Not being ready is answered with the same "false" as a failed load, so the caller
        // handles one kind of failure. Without a network, send drops both messages.
        send("OnReceiveMessage", "loadNativeAd before initializePlugin");
        send("OnCompleLoadNativeAd", "false");
        return;
    }
    network_->requestNative([this, life = std::weak_ptr<int>(life_)](std::optional<NativeRecord> record) {
        if (life.expired())
            return;
        if (!record) {
            send("OnCompleLoadNativeAd", "false");
            return;
        }
        // The map is sorted by id, so begin() is the smallest id. Making room before the insert
        // keeps the map at 16 entries or fewer.
        if (held_.size() >= kMaxHeld)
            held_.erase(held_.begin());
        held_[record->id] = *record;
        // The ad's data is posted ahead of the "true" that reports the load as complete.
        send("OnGetNativeAd", nativeRecordJson(*record));
        send("OnCompleLoadNativeAd", "true");
    });
}

void NativeAdPlugin::reportRevenue(const NativeRecord& record, AdFormat format) {
    AdInfo info;
    info.networkName = record.advertiser;
    info.adUnitId = unitId_;
    info.format = formatName(format);
    info.revenue = record.revenue;
    send("OnNativeAdRevenue", adInfoJson(info));
}

// The ad stays in held_ after showing, so the same id can be shown again, and revenue is reported
// for each such call, with or without a presenter.
void NativeAdPlugin::showNative(int id, float x, float y, const std::string& layout) {
    auto it = held_.find(id);
    if (it == held_.end()) {
        send("OnReceiveMessage", "showNativeAd: no ad " + std::to_string(id));
        return;
    }
    if (network_ && network_->presenter()) {
        // The click handler owns a copy of the creative, because the held_ entry may be removed
        // while the handler still exists.
        const HouseCreative creative = it->second.creative;
        network_->presenter()->showNative(id, creative, zen::vec2(x, y), layout,
                                          [creative] { LocalAdNetwork::openPromoted(creative); });
    }
    reportRevenue(it->second, AdFormat::Native);
}

void NativeAdPlugin::showCollapse(int id, bool bait) {
    auto it = held_.find(id);
    // A refusal also sends the close message, so a caller waiting for the close is not left
    // hanging.
    if (it == held_.end() || collapseId_ != 0) {
        send("OnReceiveMessage", "showCollapseAd: no ad " + std::to_string(id) + " or one is on screen");
        send("OnCollapseAdClose", "");
        return;
    }
    collapseId_ = id;
    // Creative and revenue are both read before the erase below, which invalidates the iterator.
    const HouseCreative creative = it->second.creative;
    reportRevenue(it->second, AdFormat::Collapsible);
    held_.erase(it); // a collapsible ad is spent once shown
    auto closed = [this, life = std::weak_ptr<int>(life_), id] {
        // The id test drops late closes. If card 3 was forgotten by removeCollapse and card 4 is
        // now showing, the close of card 3 finds collapseId_ at 4 and does nothing.
        if (life.expired() || collapseId_ != id)
            return;
        collapseId_ = 0;
        send("OnCollapseAdClose", "");
    };
    if (network_ && network_->presenter())
        network_->presenter()->showCollapsible(id, creative, bait, closed,
                                               [creative] { LocalAdNetwork::openPromoted(creative); });
    else if (network_)
        network_->post(closed); // headless: collapsed again at once
}

void NativeAdPlugin::removeNative(int id) {
    // An unknown id, a second removal or a collapsible already shown erases nothing and ends here.
    if (held_.erase(id) == 0)
        return;
    if (network_ && network_->presenter())
        network_->presenter()->removeNative(id);
}

void NativeAdPlugin::removeCollapse() {
    if (collapseId_ == 0)
        return;
    // The presenter has no call to take one card down, so the card stays until the player collapses
    // it; the plugin forgets it so that the next one may show.
    collapseId_ = 0;
    send("OnCollapseAdClose", "");
}

} // namespace ads::sdk
