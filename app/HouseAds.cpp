/*
 * Draws the promoted scene's picture in an ad's icon slot, and keeps a presenter alive for as long
 * as a network points to it.
 */
#include "app/HouseAds.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiFactory.h"
#include "shell/CardIcon.h"

namespace app {

void menuCardIcon(zen::SceneObject& slot, const ads::sdk::HouseCreative& creative) {
    auto& icon = slot.add<shell::CardIcon>();
    icon.motif = shell::CardIcon::motifFor(creative.title, creative.sceneIndex);
    // An accent of 0 means none was set, so pure black cannot be used as one.
    icon.accent = zen::ui::hex(creative.accent == 0 ? 0xB69CFF : creative.accent);
    icon.raycastTarget = false;
}

void HouseAdsOwner::attach(ads::sdk::LocalAdNetwork& network) {
    ads::house::HousePresenterOptions options;
    options.icon = menuCardIcon;
    presenter_ = std::make_unique<ads::house::HousePresenter>(std::move(options));
    network_ = zen::Ref<ads::sdk::LocalAdNetwork>(network);
    network.setPresenter(presenter_.get());
}

void HouseAdsOwner::onDestroy() {
    // The test also covers an owner destroyed without ever being attached. The network holds a
    // plain pointer, so it is cleared before the presenter is freed.
    if (network_)
        network_->setPresenter(nullptr);
    presenter_.reset();
}

} // namespace app
