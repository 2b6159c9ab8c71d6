// HouseAdHost: the behaviour on the presenter's surviving canvas. It holds what is on screen and the
// callbacks still owed, runs the rewarded countdown on real time, and pays every owed callback when
// its object goes away, so a caller is never left waiting.
#pragma once

#include "ads/house/HouseCards.h"
#include "ads/house/ParentalGate.h"
#include "ads/sdk/AdPresenter.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace ads::house {

class HouseAdHost : public zen::Behaviour {
public:
    CardLook look;

    void showFullscreen(sdk::AdFormat format, const sdk::HouseCreative& creative, float rewardSeconds,
                        std::function<void(bool)> onClosed, std::function<void()> onClicked);
    [[nodiscard]] bool fullscreenShowing() const { return fullscreen_.has_value(); }
    // Seconds of real time the rewarded countdown still has to run (0 when none is up or it ran out).
    [[nodiscard]] float rewardRemaining() const;

    void showBanner(const sdk::HouseCreative& creative, std::function<void()> onClicked);
    void hideBanner();
    [[nodiscard]] bool bannerShowing() const { return banner_.has_value(); }

    void showCollapsible(int nativeId, const sdk::HouseCreative& creative, bool bait,
                         std::function<void()> onClosed, std::function<void()> onClicked);
    [[nodiscard]] bool collapsibleShowing() const { return collapsible_.has_value(); }

    void showNative(int nativeId, const sdk::HouseCreative& creative, zen::vec2 screenPixels,
                    const std::string& layoutCode, std::function<void()> onClicked);
    void removeNative(int nativeId);
    [[nodiscard]] bool nativeShowing(int nativeId) const { return natives_.count(nativeId) != 0; }

    void dismissAll();
    // The back key (Escape, a gamepad's back): cancels a parental gate, else closes the full-screen
    // card as its close would (a rewarded promo before its countdown ran earns nothing). True when an
    // ad took the key.
    bool backPressed();
    // A parental gate is asking its sum.
    [[nodiscard]] bool gateShowing() const { return static_cast<bool>(gate_); }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    struct Fullscreen {
        uint64_t serial = 0;
        sdk::AdFormat format = sdk::AdFormat::Interstitial;
        zen::Ref<zen::SceneObject> root;
        zen::Ref<zen::Label> countdown;
        zen::Ref<zen::Image> ring;
        double total = 0.0, elapsed = 0.0;
        int shownSecond = -1; // the whole second the countdown label shows
        uint64_t shownFrame = 0;
        std::function<void(bool)> onClosed;
        std::function<void()> onClicked;
    };
    struct Banner {
        zen::Ref<zen::SceneObject> root;
        std::function<void()> onClicked;
    };
    struct Collapsible {
        uint64_t serial = 0;
        int nativeId = 0;
        bool bait = false;
        zen::Ref<zen::SceneObject> root;
        std::function<void()> onClosed;
        std::function<void()> onClicked;
    };
    struct Native {
        zen::Ref<zen::SceneObject> root;
        zen::vec2 screenPixels{0.f};
        std::function<void()> onClicked;
    };
    enum class Layer { Natives, Banner, Collapsible, Fullscreen, Gate, Count };

    zen::SceneObject& layer(Layer which);
    // A press on a card's call to action: reported at once when it stays in the app, past a parental
    // gate (and then opened) when it leads outside.
    void pressed(const sdk::HouseCreative& creative, std::function<void()> report);
    void closeFullscreen(uint64_t serial, bool byPlayer);
    void closeCollapsible(uint64_t serial);
    void updateCountdown(Fullscreen& f, bool force);
    // Canvas units per logical pixel: the canvas matches the screen's width to 720.
    [[nodiscard]] float unitsPerPixel() const;
    void placeNative(const Native& n) const;
    void fitToScreen();
    // Where full-screen cards are built: a portrait frame, scaled to fit a landscape screen.
    zen::SceneObject& fullscreenFrame();
    void fitFullscreenFrame();

    std::optional<Fullscreen> fullscreen_;
    std::optional<Banner> banner_;
    std::optional<Collapsible> collapsible_;
    std::map<int, Native> natives_; // by id, so teardown runs in a fixed order
    zen::Ref<zen::SceneObject> layers_[static_cast<int>(Layer::Count)];
    zen::Ref<zen::SceneObject> fullscreenFrame_;
    zen::Ref<zen::SceneObject> dims_[2]; // beside the frame on a landscape screen
    uint64_t nextSerial_ = 1;
    float fittedUnits_ = 1.f;
    int backKeyHandler_ = 0;
    zen::Ref<ParentalGate> gate_;
    zen::RandomStream gateRng_;
    bool gateSeeded_ = false;
};

} // namespace ads::house
