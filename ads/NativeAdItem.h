// NativeAdItem: a layout slot that can hold a native ad. Once the orchestrator is ready (and, if
// asked, the banner was shown) the slot asks it for an ad; a slot that goes away gives its ad back.
#pragma once

#include "ads/NativeAdData.h"
#include "engine/core/Component.h"

namespace ads {

class NativeAdItem : public zen::Behaviour {
public:
    NativeAdData data;
    bool waitBanner = false; // scene data: ask only once the banner was shown
    bool adLoaded = false;

    [[nodiscard]] int Id() const { return data.id; }
    void ShowNative(const NativeAdData& ad);
    // A press on the slot: the ad's address, if it has one, goes to the safe opener only.
    void OnClick();

    void onEnable() override;
    void onDisable() override;
    void inspect(zen::Inspector& out) const override;
    [[nodiscard]] std::string typeName() const override { return "NativeAdItem"; }

private:
    zen::Routine WaitAndAsk();
};

// A scene marker with no behaviour of its own.
class ShowBanner : public zen::Behaviour {
public:
    [[nodiscard]] std::string typeName() const override { return "ShowBanner"; }
};

} // namespace ads
