/*
 * Shows house ad cards on one canvas and follows them until they close: one full-screen card, one
 * banner and one collapsible sheet at a time, and one native card per id. A show call builds the
 * card on its layer, stores a record with the caller's callbacks and wires the buttons. Handlers
 * compare a serial or root object, so a late click is not reported to a newer card, and a creative
 * with a link passes a parental gate first. onUpdate refits the layout and advances the rewarded
 * countdown, which closeFullscreen reads to decide whether a reward was earned.
 */
#include "ads/house/HouseAdHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Opener.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace ads::house {

using sdk::AdFormat;
using zen::Ref;
using zen::vec2;

namespace {

constexpr const char* kChannel = "ads";
// What a rewarded promo runs for when it is handed a duration that is no duration at all.
constexpr float kDefaultRewardSeconds = 5.f;

const char* kindName(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen:
        return "app_open";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Native:
        return "native";
    case AdFormat::Collapsible:
        return "collapsible";
    }
    return "?";
}

// Calls a kept callback through a copy: it may show or dismiss cards, and so replace itself.
template <class F, class... Args> void call(const F& fn, Args... args) {
    // An empty callback is skipped, so callers may pass none. The copy keeps the function and its
    // captures alive while it runs, even if the record that held it is reset.
    if (fn) {
        F copy = fn;
        copy(args...);
    }
}

} // namespace

// Layers are made on first use, so they can be created in another order than the enum's. The name
// list is indexed by the enum's value and has to stay in the same order as Layer.
zen::SceneObject& HouseAdHost::layer(Layer which) {
    const auto i = static_cast<int>(which);
    if (!layers_[i]) {
        static constexpr const char* kNames[] = {"NativeLayer", "BannerLayer", "CollapsibleLayer",
                                                 "FullscreenLayer", "GateLayer"};
        zen::SceneObject& o = object().spawnChild(kNames[i]);
        o.add<zen::RectTransform>().stretch();
        // Draw order is sibling order: keep the layers stacked however late one was made.
        int at = 0;
        // Put the new layer just after the highest existing one that precedes it in the enum. If
        // Gate was made first at index 0 and Banner comes next, no lower layer exists, so Banner
        // goes in at 0 and pushes Gate to 1. A Fullscreen made later finds Banner at 0 and goes in
        // at 1, still under Gate.
        for (int k = 0; k < i; ++k)
            if (layers_[k])
                at = std::max(at, layers_[k]->siblingIndex() + 1);
        o.setSiblingIndex(at);
        layers_[i] = o;
    }
    return *layers_[i];
}

// [SECTION] full-screen cards

void HouseAdHost::showFullscreen(AdFormat format, const sdk::HouseCreative& creative, float rewardSeconds,
                                 std::function<void(bool)> onClosed, std::function<void()> onClicked) {
    // These are the three formats with a full-screen layout. A wrong request still gets
    // onClosed(false), so code that waits for the ad to end can carry on.
    if (format != AdFormat::AppOpen && format != AdFormat::Interstitial && format != AdFormat::Rewarded) {
        ZEN_LOG_ERROR(kChannel,
                      "house ads: showFullscreen given the %s format (expected app_open, interstitial "
                      "or rewarded); closed at once",
                      kindName(format));
        call(onClosed, false);
        return;
    }
    if (fullscreen_) {
        // The card on screen keeps its place: a rewarded promo is never cut short by another ad.
        ZEN_LOG_WARN(kChannel, "house ads: %s requested while a %s card is up; closed at once",
                     kindName(format), kindName(fullscreen_->format));
        call(onClosed, false);
        return;
    }
    // Written as a negated range test so that NaN fails it along with infinity and negative
    // numbers. A request for -1 becomes 5 seconds, while 0 is kept and means the reward is earned
    // as soon as the card is up.
    if (format == AdFormat::Rewarded && !(std::isfinite(rewardSeconds) && rewardSeconds >= 0.f)) {
        ZEN_LOG_WARN(kChannel, "house ads: rewarded countdown of %g s is not a duration; using %g s",
                     static_cast<double>(rewardSeconds), static_cast<double>(kDefaultRewardSeconds));
        rewardSeconds = kDefaultRewardSeconds;
    }

    zen::SceneObject& into = fullscreenFrame();
    CardParts parts = format == AdFormat::Rewarded  ? buildRewarded(into, creative, look)
                      : format == AdFormat::AppOpen ? buildAppOpen(into, creative, look)
                                                    : buildInterstitial(into, creative, look);
    Fullscreen f;
    // Serials come from one counter shared with the collapsible sheets, so a number held by an old
    // handler does not match a later card.
    f.serial = nextSerial_++;
    f.format = format;
    f.root = *parts.root;
    f.countdown = parts.countdown;
    f.ring = parts.ring;
    f.total = format == AdFormat::Rewarded ? rewardSeconds : 0.0;
    f.shownFrame = zen::Time::frameCount();
    f.onClosed = std::move(onClosed);
    f.onClicked = std::move(onClicked);

    const Ref<HouseAdHost> self(*this);
    const uint64_t serial = f.serial;
    parts.close->onClick += [self, serial] {
        if (self)
            self->closeFullscreen(serial, true);
    };
    parts.cta->onClick += [self, serial, creative] {
        if (self && self->fullscreen_ && self->fullscreen_->serial == serial)
            self->pressed(creative, [self, serial] {
                // Checked a second time because a parental gate may have stood between the press
                // and this report, and the card may have closed or been replaced meanwhile.
                if (self && self->fullscreen_ && self->fullscreen_->serial == serial)
                    call(self->fullscreen_->onClicked);
            });
    };
    // Store the record before fitting the frame: the side strips are switched on only while
    // fullscreen_ holds a card.
    fullscreen_ = std::move(f);
    fitFullscreenFrame();
    if (format == AdFormat::Rewarded)
        updateCountdown(*fullscreen_, true);
    playOpen(parts);
}

float HouseAdHost::rewardRemaining() const {
    if (!fullscreen_ || fullscreen_->format != AdFormat::Rewarded)
        return 0.f;
    return static_cast<float>(std::max(0.0, fullscreen_->total - fullscreen_->elapsed));
}

// Takes down the card and tells the caller whether a reward is due. A serial that is not the
// current one is ignored, so a second press on the same close button does nothing.
void HouseAdHost::closeFullscreen(uint64_t serial, bool byPlayer) {
    if (!fullscreen_ || fullscreen_->serial != serial)
        return;
    // Empty the member before calling back, because onClosed may ask for the next card at once and
    // showFullscreen refuses while fullscreen_ is set. closeCollapsible keeps the same order.
    Fullscreen f = std::move(*fullscreen_);
    fullscreen_.reset();
    fitFullscreenFrame();
    // A reward needs a close by the player, the rewarded format and the full time run. With a
    // total of 5, closing at 4.9 seconds gives false and at 5.0 gives true; a close from
    // dismissAll gives false even after the countdown ended.
    const bool earned = byPlayer && f.format == AdFormat::Rewarded && f.elapsed >= f.total;
    if (zen::SceneObject* root = f.root.get())
        root->destroy();
    call(f.onClosed, earned);
}

// The ring follows the elapsed time on each call, but the label is rewritten just when the whole
// second changes or force is set. No caller code runs in here, so the record passed in stays valid
// throughout.
void HouseAdHost::updateCountdown(Fullscreen& f, bool force) {
    const double remaining = std::max(0.0, f.total - f.elapsed);
    // Rounded up so that the label does not reach zero while time is left: with a total of 5 and
    // 1.2 gone, 3.8 remains, the label says 4 and the ring stands at 0.24. The value is 0 once
    // elapsed reaches total, the same condition closeFullscreen tests.
    const int second = remaining > 0.0 ? static_cast<int>(std::ceil(remaining)) : 0;
    if (zen::Image* ring = f.ring.get())
        ring->fillAmount = f.total > 0.0 ? static_cast<float>(std::min(1.0, f.elapsed / f.total)) : 1.f;
    if (second == f.shownSecond && !force)
        return;
    // shownSecond starts at -1, so a promo of 0 seconds goes straight to the earned text without
    // the pop.
    const bool justEarned = second == 0 && f.shownSecond > 0;
    f.shownSecond = second;
    if (zen::Label* label = f.countdown.get()) {
        if (second > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "Reward in %d", second);
            label->text = text;
        } else {
            label->text = "Reward earned";
            // Keep the present alpha of label and pill: the opening fade may still be running and
            // writes alpha alone, so the two changes do not undo each other.
            label->color = zen::vec4(zen::vec3(zen::ui::palette::kTextOnAccent), label->color.a);
            zen::SceneObject* pill = label->object().parent();
            if (zen::Image* back = pill ? pill->get<zen::Image>() : nullptr)
                back->color = zen::vec4(zen::vec3(zen::ui::palette::kSuccess), back->color.a);
        }
    }
    if (justEarned && f.ring) {
        // A small pop of the ring says the wait is over.
        zen::SceneObject* ringObject = f.ring->object().parent();
        if (zen::RectTransform* rt = ringObject ? ringObject->get<zen::RectTransform>() : nullptr) {
            const Ref<zen::RectTransform> r(rt);
            zen::Tween::fromTo<float>(
                [r](float s) {
                    if (r)
                        r->scale = s;
                },
                1.1f, 1.f, 0.35f)
                .ease(zen::Ease::OutBack)
                .realTime()
                .target(r);
        }
    }
}

// [SECTION] the way out of the app

void HouseAdHost::pressed(const sdk::HouseCreative& creative, std::function<void()> report) {
    if (creative.link.empty()) { // the promoted scene is inside the app: no gate needed
        call(report);
        return;
    }
    if (gate_)
        return; // one question at a time
    // Copied because the gate answers later, when the card whose handler owns the creative may be
    // gone.
    const std::string link = creative.link;
    // The click is reported after the attempt to open the page, and it counts even if that attempt
    // failed.
    ParentalGate& gate = showParentalGate(layer(Layer::Gate), gateRng_, [link, report] {
        const zen::Status opened = zen::Opener::current().open(link);
        if (!opened)
            ZEN_LOG_WARN(kChannel, "house ads: the call to action's page could not be opened: %s",
                         opened.error().what.c_str());
        call(report);
    });
    // Kept so that further presses are ignored while the gate is up, and so that dismissAll and
    // backPressed can cancel it.
    gate_ = zen::Ref<ParentalGate>(gate);
}

// [SECTION] banner

void HouseAdHost::showBanner(const sdk::HouseCreative& creative, std::function<void()> onClicked) {
    // Unlike the full-screen and collapsible cards, a new banner replaces the one that is up.
    // Banners have no close callback to pay, so the old record is simply overwritten.
    const bool replacing = banner_.has_value();
    if (replacing && banner_->root)
        banner_->root->destroy();
    CardParts parts = buildBanner(layer(Layer::Banner), creative, look);
    const Ref<zen::SceneObject> root(*parts.root);
    banner_ = Banner{root, std::move(onClicked)};
    const Ref<HouseAdHost> self(*this);
    parts.whole->onClick += [self, root, creative] {
        if (self && self->banner_ && self->banner_->root == root)
            self->pressed(creative, [self, root] {
                if (self && self->banner_ && self->banner_->root == root)
                    call(self->banner_->onClicked);
            });
    };
    if (!replacing) // a new creative in a strip already up swaps in place
        playOpen(parts);
}

void HouseAdHost::hideBanner() {
    if (!banner_)
        return;
    if (banner_->root)
        banner_->root->destroy();
    banner_.reset();
}

// [SECTION] collapsible banner

void HouseAdHost::showCollapsible(int nativeId, const sdk::HouseCreative& creative, bool bait,
                                  std::function<void()> onClosed, std::function<void()> onClicked) {
    if (collapsible_) {
        ZEN_LOG_WARN(kChannel, "house ads: collapsible %d requested while %d is up; closed at once", nativeId,
                     collapsible_->nativeId);
        call(onClosed);
        return;
    }
    CardParts parts = buildCollapsible(layer(Layer::Collapsible), creative, bait, look);
    Collapsible c;
    c.serial = nextSerial_++;
    c.nativeId = nativeId;
    c.bait = bait;
    c.root = *parts.root;
    c.onClosed = std::move(onClosed);
    c.onClicked = std::move(onClicked);
    const Ref<HouseAdHost> self(*this);
    const uint64_t serial = c.serial;
    parts.close->onClick += [self, serial] {
        if (self)
            self->closeCollapsible(serial);
    };
    parts.whole->onClick += [self, serial, creative] {
        if (self && self->collapsible_ && self->collapsible_->serial == serial)
            self->pressed(creative, [self, serial] {
                if (self && self->collapsible_ && self->collapsible_->serial == serial)
                    call(self->collapsible_->onClicked);
            });
    };
    // The card is a sheet over the scene: a tap beside it collapses it, as the tab does, so a tap
    // meant for a control under the sheet never lands on the ad.
    parts.backdrop->onClick += [self, serial] {
        if (self)
            self->closeCollapsible(serial);
    };
    collapsible_ = std::move(c);
    playOpen(parts);
}

void HouseAdHost::closeCollapsible(uint64_t serial) {
    if (!collapsible_ || collapsible_->serial != serial)
        return;
    Collapsible c = std::move(*collapsible_);
    collapsible_.reset();
    if (zen::SceneObject* root = c.root.get())
        root->destroy();
    call(c.onClosed);
}

// [SECTION] native slots

float HouseAdHost::unitsPerPixel() const {
    // scaleFor gives pixels per canvas unit, so its inverse turns pixels into units: a scale of
    // 1.5 gives 0.667 units per pixel. Without a canvas the answer is 1, and without a UI system
    // the screen is taken as 720 by 1280.
    const zen::Canvas* canvas = object().get<zen::Canvas>();
    const zen::UiSystem* ui = zen::UiSystem::current();
    const vec2 screen = ui ? ui->screenSize() : vec2(720.f, 1280.f);
    return canvas ? 1.f / canvas->scaleFor(screen) : 1.f;
}

// buildNative anchors the root to the lower-left corner with its pivot in the middle, so this sets
// the card's centre. At 0.667 units per pixel, (540, 300) pixels becomes about (360, 200) units.
void HouseAdHost::placeNative(const Native& n) const {
    if (zen::SceneObject* root = n.root.get())
        root->get<zen::RectTransform>()->anchoredPosition = n.screenPixels * unitsPerPixel();
}

void HouseAdHost::showNative(int nativeId, const sdk::HouseCreative& creative, vec2 screenPixels,
                             const std::string& layoutCode, std::function<void()> onClicked) {
    if (layoutCode != "w54")
        ZEN_LOG_WARN(kChannel, "house ads: native %d has layout '%.32s' (expected w54); drawing w54",
                     nativeId, layoutCode.c_str());
    if (!std::isfinite(screenPixels.x) || !std::isfinite(screenPixels.y)) {
        const zen::UiSystem* ui = zen::UiSystem::current();
        const vec2 centre = (ui ? ui->screenSize() : vec2(720.f, 1280.f)) * 0.5f;
        ZEN_LOG_WARN(kChannel,
                     "house ads: native %d at a position that is not a number; centred on the screen",
                     nativeId);
        screenPixels = centre;
    }
    removeNative(nativeId); // one card per id: a second show replaces the first
    CardParts parts = buildNative(layer(Layer::Natives), nativeId, creative, look);
    // The position is stored in pixels, not units, so that fitToScreen can convert it again when
    // the canvas scale changes.
    Native n{*parts.root, screenPixels, std::move(onClicked)};
    placeNative(n);
    const Ref<HouseAdHost> self(*this);
    const Ref<zen::SceneObject> root(*parts.root);
    parts.whole->onClick += [self, nativeId, root, creative] {
        auto report = [self, nativeId, root] {
            if (!self)
                return;
            // The id alone is not enough: it may have been shown again while a gate was up, so the
            // root must match as well before the click is reported.
            auto it = self->natives_.find(nativeId);
            if (it != self->natives_.end() && it->second.root == root)
                call(it->second.onClicked);
        };
        if (self)
            self->pressed(creative, report);
    };
    natives_[nativeId] = std::move(n);
    playOpen(parts);
}

void HouseAdHost::removeNative(int nativeId) {
    auto it = natives_.find(nativeId);
    if (it == natives_.end())
        return;
    if (zen::SceneObject* root = it->second.root.get())
        root->destroy();
    natives_.erase(it);
}

// Runs on enable and on each update, so a rotation is picked up by the next frame. The reference
// resolution must be set first, because the unit scale used by the later steps depends on it.
// Native cards are moved just when that scale changed, since showNative places new ones itself.
void HouseAdHost::fitToScreen() {
    // The cards keep their size on a phone turned sideways: the canvas takes the orientation's
    // reference rather than stretching the portrait one across the long side.
    if (zen::Canvas* canvas = object().get<zen::Canvas>()) {
        const zen::UiSystem* ui = zen::UiSystem::current();
        const vec2 screen = ui ? ui->screenSize() : vec2(720.f, 1280.f);
        canvas->referenceResolution = screen.x > screen.y ? vec2(1280.f, 720.f) : vec2(720.f, 1280.f);
    }
    fitFullscreenFrame();
    const float units = unitsPerPixel();
    if (units == fittedUnits_)
        return;
    fittedUnits_ = units;
    for (const auto& [id, n] : natives_)
        placeNative(n);
}

zen::SceneObject& HouseAdHost::fullscreenFrame() {
    if (!fullscreenFrame_) {
        zen::SceneObject& layerObject = layer(Layer::Fullscreen);
        // Dim the screen beside a scaled frame and take every tap there.
        for (int side = 0; side < 2; ++side) {
            zen::SceneObject& d = layerObject.spawnChild(side == 0 ? "DimLeft" : "DimRight");
            zen::RectTransform& rt = d.add<zen::RectTransform>();
            // Anchor and pivot share the same x, 0 for the left strip and 1 for the right, so each
            // hangs on its own screen edge and fitFullscreenFrame need only set the width.
            rt.anchorMin = vec2(static_cast<float>(side), 0.f);
            rt.anchorMax = vec2(static_cast<float>(side), 1.f);
            rt.pivot = vec2(static_cast<float>(side), 0.5f);
            zen::Image& dim = d.add<zen::Image>();
            dim.color = zen::vec4(0.f, 0.f, 0.f, layout::kBackdropAlpha);
            dim.raycastTarget = true;
            dims_[side] = d;
        }
        zen::SceneObject& frame = layerObject.spawnChild("FullscreenFrame");
        frame.add<zen::RectTransform>().stretch();
        fullscreenFrame_ = frame;
        fitFullscreenFrame();
    }
    return *fullscreenFrame_;
}

void HouseAdHost::fitFullscreenFrame() {
    zen::SceneObject* frame = fullscreenFrame_.get();
    if (!frame)
        return;
    // The cards are laid out for a portrait screen: on a landscape one they keep that shape, scaled
    // to the screen's height and centred, so every button, the close among them, stays on screen.
    const zen::UiSystem* ui = zen::UiSystem::current();
    const vec2 units = (ui ? ui->screenSize() : vec2(720.f, 1280.f)) * unitsPerPixel();
    const bool landscape = units.x > units.y;
    zen::RectTransform& rt = *frame->get<zen::RectTransform>();
    if (landscape) {
        // A canvas of 1280 by 720 units gives a scale of 720 / 1280 = 0.5625. The frame then
        // appears 405 units wide, and each side strip is (1280 - 405) / 2 = 437.5.
        rt.place(vec2(0.5f), vec2(0.f), vec2(720.f, 1280.f));
        rt.pivot = vec2(0.5f);
        rt.scale = units.y / 1280.f;
    } else {
        rt.stretch();
        rt.scale = 1.f;
    }
    const float side = landscape ? (units.x - 720.f * rt.scale) * 0.5f : 0.f;
    for (const Ref<zen::SceneObject>& d : dims_)
        if (zen::SceneObject* dim = d.get()) {
            dim->get<zen::RectTransform>()->sizeDelta = vec2(side, 0.f);
            // This runs every frame, so setActive is called just when the state differs. With no
            // card up the strips are off and take no taps.
            if (dim->activeSelf() != (side > 0.f && fullscreen_.has_value()))
                dim->setActive(side > 0.f && fullscreen_.has_value());
        }
}

// [SECTION] lifetime

void HouseAdHost::dismissAll() {
    if (ParentalGate* gate = gate_.get())
        gate->cancel(); // nothing opens once the ads are taken down
    gate_ = {};
    if (fullscreen_)
        closeFullscreen(fullscreen_->serial, false);
    if (collapsible_)
        closeCollapsible(collapsible_->serial);
    hideBanner();
    while (!natives_.empty())
        removeNative(natives_.begin()->first);
}

bool HouseAdHost::backPressed() {
    if (ParentalGate* gate = gate_.get()) {
        gate->cancel();
        gate_ = {};
        return true;
    }
    if (!fullscreen_)
        return false; // a collapsible sheet leaves the key to the scene: its chevron and backdrop close it
    // The key is the card's close: a rewarded promo closed before its countdown ran earns nothing, as
    // its cross would.
    closeFullscreen(fullscreen_->serial, true);
    return true;
}

// Fits the layout ahead of the first update, then registers the back key. Without an engine or
// input system the key is left out, and a nonzero backKeyHandler_ means a handler is in place
// already, so it is not added twice.
void HouseAdHost::onEnable() {
    fitToScreen();
    // Derived on the first enable only, so disabling and enabling the host carries on with the
    // gate's random stream instead of starting it over.
    if (!gateSeeded_) {
        gateRng_ = zen::Random::derive("ads.gate");
        gateSeeded_ = true;
    }
    zen::Engine* engine = zen::Engine::currentOrNull();
    zen::InputSystem* input = engine ? engine->system<zen::InputSystem>() : nullptr;
    if (!input || backKeyHandler_)
        return;
    backKeyHandler_ = input->addKeyHandler(
        zen::KeyCode::Escape, [self = Ref<HouseAdHost>(*this)] { return self && self->backPressed(); });
}

void HouseAdHost::onDisable() {
    zen::Engine* engine = zen::Engine::currentOrNull();
    if (zen::InputSystem* input = engine ? engine->system<zen::InputSystem>() : nullptr)
        input->removeKeyHandler(backKeyHandler_);
    backKeyHandler_ = 0;
}

void HouseAdHost::onUpdate() {
    fitToScreen();
    if (!fullscreen_ || fullscreen_->format != AdFormat::Rewarded)
        return;
    Fullscreen& f = *fullscreen_;
    // Real time, not game time: a toy paused at time scale 0 must not stall the promo. The frame
    // the card appeared in does not count.
    if (zen::Time::frameCount() != f.shownFrame)
        f.elapsed += zen::Time::unscaledDeltaTime();
    updateCountdown(f, false);
}

// Each record is moved out before its callback runs, so a callback that asks the host what is
// showing no longer finds that card. A rewarded promo reports false here even if its time had run.
// Banners and native cards have no close callback, so their records are just dropped.
void HouseAdHost::onDestroy() {
    // The cards go with this object; whoever waits on them hears so now, as from dismissAll.
    if (fullscreen_) {
        Fullscreen f = std::move(*fullscreen_);
        fullscreen_.reset();
        call(f.onClosed, false);
    }
    if (collapsible_) {
        Collapsible c = std::move(*collapsible_);
        collapsible_.reset();
        call(c.onClosed);
    }
    banner_.reset();
    natives_.clear();
}

void HouseAdHost::inspect(zen::Inspector& out) const {
    // An empty fullscreen text and a collapsible of -1 mean that none is up; rewardRemaining and
    // bait are written just while their card is.
    out.field("fullscreen", fullscreen_ ? kindName(fullscreen_->format) : "");
    if (fullscreen_ && fullscreen_->format == AdFormat::Rewarded)
        out.field("rewardRemaining", rewardRemaining());
    out.field("banner", banner_.has_value());
    out.field("collapsible", collapsible_ ? collapsible_->nativeId : -1);
    if (collapsible_)
        out.field("bait", collapsible_->bait);
    zen::InspectArray ids;
    for (const auto& [id, n] : natives_)
        ids.emplace_back(id);
    out.field("natives", std::move(ids));
    out.field("gate", static_cast<bool>(gate_));
}

} // namespace ads::house
