// HousePresenter: draws the local network's house ads on a canvas above every scene (sort order
// 1000; the in-scene shell sits at 50). Its one scene object survives scene changes; it is made on
// first use and made again if something destroyed it.
#pragma once

#include "ads/house/HouseCards.h"
#include "ads/sdk/AdPresenter.h"
#include "engine/core/Ref.h"

namespace zen {
class SceneObject;
}

namespace ads::house {

class HouseAdHost;

struct HousePresenterOptions {
    int sortOrder = 1000;
    // The app passes its menu-card picture here; left empty, the cards draw HouseIcon.
    IconFactory icon;
    std::string advertiser = "Zentovo";
};

class HousePresenter final : public sdk::AdPresenter {
public:
    explicit HousePresenter(HousePresenterOptions options = {});
    // Takes every card down (paying the callbacks still owed) and destroys the canvas.
    ~HousePresenter() override;
    HousePresenter(const HousePresenter&) = delete;
    HousePresenter& operator=(const HousePresenter&) = delete;

    void showFullscreen(sdk::AdFormat format, const sdk::HouseCreative& creative, float rewardSeconds,
                        std::function<void(bool earned)> onClosed, std::function<void()> onClicked) override;
    [[nodiscard]] bool fullscreenShowing() const override;
    void showBanner(const sdk::HouseCreative& creative, std::function<void()> onClicked) override;
    void hideBanner() override;
    [[nodiscard]] bool bannerShowing() const override;
    void showCollapsible(int nativeId, const sdk::HouseCreative& creative, bool bait,
                         std::function<void()> onClosed, std::function<void()> onClicked) override;
    void showNative(int nativeId, const sdk::HouseCreative& creative, zen::vec2 screenPixels,
                    const std::string& layout, std::function<void()> onClicked) override;
    void removeNative(int nativeId) override;
    void dismissAll() override;

    // The surviving canvas object, or null before first use (tests and the dev scenes look at it).
    [[nodiscard]] zen::SceneObject* root() const;
    [[nodiscard]] HouseAdHost* host() const;

private:
    HouseAdHost& ensureHost();

    HousePresenterOptions options_;
    zen::Ref<HouseAdHost> host_;
};

} // namespace ads::house
