// AdPresenter: puts the local network's house ads on screen. The network decides what is served,
// when and with what outcome; the presenter only draws, reports what the player did, and removes.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ads::sdk {

enum class AdFormat { AppOpen, Banner, Interstitial, Rewarded, Native, Collapsible };

[[nodiscard]] const char* formatName(AdFormat format); // "app_open", "banner", "interstitial", ...

// One house ad: it promotes one of the app's own scenes.
struct HouseCreative {
    std::string title;   // the promoted scene's menu title
    std::string body;    // one line of copy
    std::string cta;     // the call-to-action label
    int sceneIndex = -1; // build index the call to action opens; -1 opens nothing
    uint32_t accent = 0; // 0xRRGGBB tint of the card
    float rating = 0.f;  // stars (0..5) a native card shows; 0 shows none
    std::string link;    // a web address outside the app the call to action opens, past a parental gate
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // A full-screen card (app-open, interstitial or rewarded). For a rewarded promo, rewardSeconds
    // of real time count down on screen and earned is true only when the player closes it after the
    // countdown ran out; for other formats rewardSeconds is 0 and earned is false. onClosed is
    // called exactly once, on the main thread, in the frame the card goes away (also when it is
    // removed through dismissAll). onClicked reports a press on the call to action; the card stays.
    virtual void showFullscreen(AdFormat format, const HouseCreative& creative, float rewardSeconds,
                                std::function<void(bool earned)> onClosed,
                                std::function<void()> onClicked) = 0;
    [[nodiscard]] virtual bool fullscreenShowing() const = 0;

    // The bottom banner strip; showing it again replaces its creative.
    virtual void showBanner(const HouseCreative& creative, std::function<void()> onClicked) = 0;
    virtual void hideBanner() = 0;
    [[nodiscard]] virtual bool bannerShowing() const = 0;

    // The collapsible banner: a tall card over the banner's place with a collapse button. How a
    // bait card differs is the presenter's to say (the house presenter draws it as any other).
    // onClosed is called once when the player collapses it.
    virtual void showCollapsible(int nativeId, const HouseCreative& creative, bool bait,
                                 std::function<void()> onClosed, std::function<void()> onClicked) = 0;

    // A native ad drawn over a layout slot, centred on screenPixels (logical pixels, origin bottom
    // left), laid out by the layout code ("w54": a wide card 540 pixels across).
    virtual void showNative(int nativeId, const HouseCreative& creative, zen::vec2 screenPixels,
                            const std::string& layout, std::function<void()> onClicked) = 0;
    virtual void removeNative(int nativeId) = 0;

    // Takes every card off the screen (the process is leaving); pending onClosed calls still run.
    virtual void dismissAll() = 0;
};

} // namespace ads::sdk
