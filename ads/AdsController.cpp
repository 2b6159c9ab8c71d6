#include "ads/AdsController.h"

#include "engine/core/Log.h"

namespace ads {

namespace {
void answer(const AdCallback& callback, bool result) {
    if (callback)
        callback(result);
}
} // namespace

void AdsController::ShowInterstitial(AdCallback callback) {
    ++interstitialRequests_;
    if (!initialized_)
        ZEN_LOG_INFO("ads", "interstitial requested: not initialised");
    answer(callback, false);
}

void AdsController::ShowRewarded(AdCallback callback) {
    ++rewardedRequests_;
    if (!initialized_)
        ZEN_LOG_INFO("ads", "rewarded video requested: not initialised");
    answer(callback, false);
}

void AdsController::ShowCollapse() { ++collapseRequests_; }

void AdsController::inspect(zen::Inspector& out) const {
    out.field("IsInitialized", initialized_);
    out.field("interstitialRequests", interstitialRequests_);
    out.field("rewardedRequests", rewardedRequests_);
    out.field("collapseRequests", collapseRequests_);
}

} // namespace ads
