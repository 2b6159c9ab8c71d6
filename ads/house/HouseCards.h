// The house ads' UI trees, one builder per format, and the open motion they share. The builders
// only lay out and look; HouseAdHost wires the buttons and owns the lifetimes.
#pragma once

#include "ads/sdk/AdPresenter.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zen {
class Button;
class Graphic;
class Image;
class Label;
class RectTransform;
} // namespace zen

namespace ads::house {

// Puts the promoted scene's picture into `slot`, an object with a placed RectTransform.
using IconFactory = std::function<void(zen::SceneObject& slot, const sdk::HouseCreative& creative)>;

struct CardLook {
    IconFactory icon;                   // empty: HouseIcon
    std::string advertiser = "Zentovo"; // house ads promote the app itself
};

// Sizes in canvas units at the 720 x 1280 reference, where a unit is a logical pixel.
namespace layout {
inline constexpr float kBannerHeight = 100.f;
inline constexpr float kCollapsibleHeight = 640.f;
inline constexpr zen::vec2 kNativeW54{540.f, 344.f};
inline constexpr float kOpenSlide = 40.f, kOpenTime = 0.22f; // the panel-open motion
inline constexpr float kBackdropAlpha = 0.55f;
inline constexpr float kSheetBackdropAlpha = 0.3f; // behind the collapsible: the scene still shows
} // namespace layout

// Fades a whole card: every graphic's alpha is its built alpha times the group's.
class FadeGroup {
public:
    void collect(zen::SceneObject& root);
    void apply(float alpha);

private:
    struct Item {
        zen::Ref<zen::Graphic> graphic;
        float alpha, alphaTop; // colour and gradient-top alpha as built
    };
    std::vector<Item> items_;
};

struct CardParts {
    zen::SceneObject* root = nullptr;
    zen::Button* cta = nullptr;      // "AdCta" (full-screen cards)
    zen::Button* close = nullptr;    // "AdClose" or "AdCollapse"
    zen::Button* whole = nullptr;    // the card itself (banner, collapsible, native)
    zen::Button* backdrop = nullptr; // the dimmed screen around a collapsible
    zen::Label* countdown = nullptr;
    zen::Image* ring = nullptr;
    zen::RectTransform* moving = nullptr; // what the open motion slides
    zen::vec2 slideFrom{0.f};             // offset the open motion starts at
    std::shared_ptr<FadeGroup> fade;      // null: the card does not fade in
};

[[nodiscard]] zen::vec4 accentOf(const sdk::HouseCreative& creative);

CardParts buildInterstitial(zen::SceneObject& layer, const sdk::HouseCreative& creative,
                            const CardLook& look);
CardParts buildAppOpen(zen::SceneObject& layer, const sdk::HouseCreative& creative, const CardLook& look);
CardParts buildRewarded(zen::SceneObject& layer, const sdk::HouseCreative& creative, const CardLook& look);
CardParts buildBanner(zen::SceneObject& layer, const sdk::HouseCreative& creative, const CardLook& look);
CardParts buildCollapsible(zen::SceneObject& layer, const sdk::HouseCreative& creative, bool bait,
                           const CardLook& look);
CardParts buildNative(zen::SceneObject& layer, int nativeId, const sdk::HouseCreative& creative,
                      const CardLook& look);

// Sets the card to its first open pose at once (so the frame it appears in does not flash it in
// place) and tweens it in on real time.
void playOpen(const CardParts& card);

} // namespace ads::house
