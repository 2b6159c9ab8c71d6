/*
 * Carries one slot's ad from request to return: enabling starts a routine that waits for the
 * orchestrator, ShowNative stores the ad, and disabling gives it back by id.
 */
#include "ads/NativeAdItem.h"

#include "ads/AdsController.h"
#include "engine/core/Log.h"
#include "engine/services/Opener.h"

namespace ads {

void NativeAdItem::onEnable() {
    startRoutine(WaitAndAsk());
}

zen::Routine NativeAdItem::WaitAndAsk() {
    co_await zen::WaitUntil{[this] {
        // Looked up anew on each check, so a slot enabled before the orchestrator exists just
        // keeps waiting.
        const AdsController* ads = AdsController::_instance.get();
        return ads && ads->IsInitialized() && (!waitBanner || ads->IsBannerShown());
    }};
    AdsController::_instance->ShowNative(*this);
}

void NativeAdItem::onDisable() {
    if (!adLoaded)
        return;
    adLoaded = false; // given back once; a later enable asks for a new one
    if (AdsController* ads = AdsController::_instance.get())
        ads->RemoveUsedNative(data.id);
}

void NativeAdItem::ShowNative(const NativeAdData& ad) {
    // data is set together with the flag, because onDisable and OnClick rely on it once adLoaded
    // is true.
    data = ad;
    adLoaded = true;
}

void NativeAdItem::OnClick() {
    if (!adLoaded || data.url.empty())
        return;
    if (zen::Status s = zen::Opener::current().open(data.url); !s)
        ZEN_LOG_WARN("ads", "%s native ad %d: %s", AdsController::kTag, data.id, s.error().text().c_str());
}

void NativeAdItem::inspect(zen::Inspector& out) const {
    out.field("adLoaded", adLoaded);
    out.field("id", data.id);
    out.field("title", data.title);
}

} // namespace ads
