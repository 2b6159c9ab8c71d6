/*
 * Forwards ad requests to one HouseAdHost that lives on its own canvas object. Calls that show
 * something go through ensureHost, which builds the canvas when there is none. Calls that hide,
 * remove or query read host_ directly and do nothing, or answer false or null, when the host is
 * gone, so they never create a canvas.
 */
#include "ads/house/HousePresenter.h"

#include "ads/house/HouseAdHost.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"

namespace ads::house {

// With an engine already running the canvas is built now. Otherwise it waits for the first show
// call, because ensureHost needs a current engine and its active scene.
HousePresenter::HousePresenter(HousePresenterOptions options) : options_(std::move(options)) {
    if (zen::Engine::currentOrNull())
        ensureHost();
}

HousePresenter::~HousePresenter() {
    // The cards come down first, while the host still exists to do it; only then is its object
    // destroyed.
    if (HouseAdHost* host = host_.get()) {
        host->dismissAll();
        host->object().destroy();
    }
}

HouseAdHost& HousePresenter::ensureHost() {
    if (HouseAdHost* host = host_.get())
        return *host;
    zen::SceneObject& root =
        zen::ui::canvas(zen::Engine::current().activeScene(), "HouseAds", options_.sortOrder);
    root.dontDestroyOnLoad();
    HouseAdHost& host = root.add<HouseAdHost>();
    // Copied, not moved, out of options_, so that a host built later gets the same look again.
    host.look.icon = options_.icon;
    host.look.advertiser = options_.advertiser;
    host_ = host;
    return host;
}

HouseAdHost* HousePresenter::host() const {
    return host_.get();
}

zen::SceneObject* HousePresenter::root() const {
    HouseAdHost* host = host_.get();
    return host ? &host->object() : nullptr;
}

void HousePresenter::showFullscreen(sdk::AdFormat format, const sdk::HouseCreative& creative,
                                    float rewardSeconds, std::function<void(bool)> onClosed,
                                    std::function<void()> onClicked) {
    ensureHost().showFullscreen(format, creative, rewardSeconds, std::move(onClosed), std::move(onClicked));
}

bool HousePresenter::fullscreenShowing() const {
    HouseAdHost* host = host_.get();
    // No host means no card, so the answer is false.
    return host && host->fullscreenShowing();
}

void HousePresenter::showBanner(const sdk::HouseCreative& creative, std::function<void()> onClicked) {
    ensureHost().showBanner(creative, std::move(onClicked));
}

void HousePresenter::hideBanner() {
    if (HouseAdHost* host = host_.get())
        host->hideBanner();
}

bool HousePresenter::bannerShowing() const {
    HouseAdHost* host = host_.get();
    return host && host->bannerShowing();
}

void HousePresenter::showCollapsible(int nativeId, const sdk::HouseCreative& creative, bool bait,
                                     std::function<void()> onClosed, std::function<void()> onClicked) {
    ensureHost().showCollapsible(nativeId, creative, bait, std::move(onClosed), std::move(onClicked));
}

void HousePresenter::showNative(int nativeId, const sdk::HouseCreative& creative, zen::vec2 screenPixels,
                                const std::string& layout, std::function<void()> onClicked) {
    ensureHost().showNative(nativeId, creative, screenPixels, layout, std::move(onClicked));
}

void HousePresenter::removeNative(int nativeId) {
    if (HouseAdHost* host = host_.get())
        host->removeNative(nativeId);
}

// Unlike the destructor, this does not destroy the canvas object.
void HousePresenter::dismissAll() {
    if (HouseAdHost* host = host_.get())
        host->dismissAll();
}

} // namespace ads::house
