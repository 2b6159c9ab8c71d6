// The house ads on screen: the menu-card picture the cards show, and the owner that hooks a
// presenter to the local network for as long as the ad object lives.
#pragma once

#include "ads/house/HousePresenter.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "engine/core/Component.h"

#include <memory>

namespace app {

// The menu card's picture for the promoted scene, as the app hands it to the presenter.
void menuCardIcon(zen::SceneObject& slot, const ads::sdk::HouseCreative& creative);

// Lives on the network's own object; unhooks the presenter before either goes away.
class HouseAdsOwner : public zen::Behaviour {
public:
    void attach(ads::sdk::LocalAdNetwork& network);
    void onDestroy() override;

private:
    zen::Ref<ads::sdk::LocalAdNetwork> network_;
    std::unique_ptr<ads::house::HousePresenter> presenter_;
};

} // namespace app
