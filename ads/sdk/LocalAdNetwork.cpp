/*
 * Plays the part of an ad network inside the app: after a delay it decides whether a request
 * fills, then reports the outcome through the per-format events of the base class. Requests become
 * timers and immediate answers become posted calls; onUpdate() drains both, so a load is answered
 * from there and not from inside the request. A full-screen ad moves from loading_ to ready_ and
 * leaves it when shown, while a banner keeps its state in banners_ and can be shown repeatedly.
 * initialize() has to finish before loadAd() can fill.
 */
#include "ads/sdk/LocalAdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/services/DeviceInfo.h"

#include <algorithm>
#include <memory>

namespace ads::sdk {
namespace {

constexpr const char* kLog = "ads";
constexpr int kNotReadyCode = -24;
constexpr double kBannerRetrySeconds = 10.0;

constexpr uint32_t kAccents[] = {0xF6A6B2, 0xF9C784, 0xF3E29A, 0x9ED9C0, 0x9CC9F0, 0xC4B1F0, 0xF49E8C};
constexpr const char* kBodies[] = {"Tap, pop and unwind in seconds.", "A calm minute, whenever you need it.",
                                   "New favourite? Give it a try.", "Small toy, big relief."};

double now() {
    return zen::Time::realtimeSinceStartup();
}

} // namespace

void LocalAdNetwork::onCreate() {
    reloadConfig();
}

// An empty path leaves config_ as it stands, whether built in or given through setConfig().
// Otherwise the loaded settings replace it even when problems were found, and each problem becomes
// one warning.
void LocalAdNetwork::reloadConfig() {
    if (configPath.empty())
        return;
    std::vector<zen::Error> problems;
    config_ = loadAdNetworkConfig(configPath, problems);
    for (const zen::Error& e : problems)
        ZEN_LOG_WARN(kLog, "house ad settings %s", e.text().c_str());
}

// A rate of 1 or more fills and a rate of 0 or less does not, in both cases without drawing from
// rng_; in between, 0.25 fills when the draw comes out below 0.25.
bool LocalAdNetwork::fills(float rate) {
    return rate >= 1.f || (rate > 0.f && rng_.value() < rate);
}

void LocalAdNetwork::after(double seconds, std::function<void()> fire) {
    timers_.push_back({now() + seconds, std::move(fire)});
}

void LocalAdNetwork::post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

void LocalAdNetwork::onUpdate() {
    // Handlers may post or start timers again; those wait for the next update.
    std::vector<std::function<void()>> posted;
    // Swapping empties posted_ before a handler runs, so a handler that posts adds to a fresh list
    // instead of growing the one being walked.
    posted.swap(posted_);
    for (auto& fn : posted)
        fn();
    const double t = now();
    std::vector<Timer> due;
    // Due timers move to their own list before one fires, because a callback may call after() and
    // grow timers_. The index stays put after an erase, since the next timer slides into that
    // place.
    for (size_t i = 0; i < timers_.size();) {
        if (timers_[i].due <= t) {
            due.push_back(std::move(timers_[i]));
            timers_.erase(timers_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // After a long frame several timers can be due together: one due at 1.5 fires before one due
    // at 2.0, and equal times keep the order in which they were started.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (Timer& d : due)
        d.fire();
}

void LocalAdNetwork::initialize() {
    if (initialized_ || initializing_)
        return;
    initializing_ = true;
    // Decided once, here: ids set after this call no longer change testMode_. An empty list ends
    // the test before the advertising id is asked for.
    testMode_ = !testDevices_.empty() && std::find(testDevices_.begin(), testDevices_.end(),
                                                   zen::DeviceInfo::advertisingId()) != testDevices_.end();
    ZEN_LOG_DEBUG(kLog, "house ad network initialising%s", testMode_ ? " (test ads for this device)" : "");
    after(config_.initSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        initialized.invoke();
    });
}

AdInfo LocalAdNetwork::infoFor(AdFormat format, const std::string& unit, const std::string& placement) const {
    AdInfo info;
    info.networkName = config_.networkName;
    info.adUnitId = unit;
    info.format = formatName(format);
    info.placement = placement;
    return info;
}

HouseCreative LocalAdNetwork::nextCreative(AdFormat format) {
    HouseCreative c;
    std::vector<PromotedScene> list = scenes ? scenes() : std::vector<PromotedScene>{};
    std::erase_if(list, [](const PromotedScene& s) { return s.title.empty() || s.buildIndex < 2; });
    if (list.empty()) {
        c.title = "Zentovo";
    } else {
        const PromotedScene& s = list[static_cast<size_t>(rng_.range(0, static_cast<int>(list.size())))];
        c.title = s.title;
        c.sceneIndex = s.buildIndex;
    }
    c.body = kBodies[static_cast<size_t>(rng_.range(0, static_cast<int>(std::size(kBodies))))];
    if (testMode_)
        c.title = "Test ad: " + c.title; // a listed test device sees at a glance that ads are not live
    c.cta = format == AdFormat::Rewarded ? "Watch the promo" : "Play now";
    c.accent = kAccents[static_cast<size_t>(rng_.range(0, static_cast<int>(std::size(kAccents))))];
    return c;
}

// Static, so a banner's press handler needs only its copy of the creative and not the network.
// Without a catalogue entry, a builder or a running engine the press has no effect.
void LocalAdNetwork::openPromoted(const HouseCreative& creative) {
    const zen::SceneEntry* e = zen::SceneCatalogue::byIndex(creative.sceneIndex);
    if (!e || !e->builder || !zen::Engine::currentOrNull())
        return;
    ZEN_LOG_DEBUG(kLog, "house ad opens scene %d '%s'", creative.sceneIndex, e->name.c_str());
    zen::SceneManager::loadScene(creative.sceneIndex);
}

// [SECTION] full-screen formats

void LocalAdNetwork::loadAd(AdFormat format, const std::string& unit) {
    const auto key = std::make_pair(format, unit);
    if (loading_[key])
        return; // one request per unit at a time; the outstanding one answers
    // The refusal is posted so the caller gets it after loadAd() has returned. loading_ stays
    // false, so a request made once initialisation is done is not blocked.
    if (!initialized_) {
        post([this, format, unit] {
            on(format).loadFailed.invoke(unit, AdError{-1, "SDK not initialised"});
        });
        return;
    }
    loading_[key] = true;
    const FormatBehaviour& b = config_.of(format);
    after(b.latencySeconds, [this, format, unit, key] {
        // Cleared before the events are raised, so a handler may request the same unit again from
        // inside loaded or loadFailed.
        loading_[key] = false;
        const FormatBehaviour& fb = config_.of(format);
        if (fills(fb.fillRate)) {
            AdInfo info = infoFor(format, unit, {});
            ready_[key] = info;
            on(format).loaded.invoke(unit, info);
        } else {
            const int code = fb.failureCodes.empty() ? 204
                                                     : fb.failureCodes[static_cast<size_t>(rng_.range(
                                                           0, static_cast<int>(fb.failureCodes.size())))];
            on(format).loadFailed.invoke(unit, AdError{code, failureMessage(code)});
        }
    });
}

bool LocalAdNetwork::isAdReady(AdFormat format, const std::string& unit) const {
    return ready_.contains({format, unit});
}

void LocalAdNetwork::showAd(AdFormat format, const std::string& unit, const std::string& placement) {
    auto it = ready_.find({format, unit});
    if (it == ready_.end()) {
        post([this, format, unit, placement] {
            on(format).displayFailed.invoke(unit, AdError{kNotReadyCode, "Ad not ready"},
                                            infoFor(format, unit, placement));
        });
        return;
    }
    // Copied before the erase ends the iterator. The entry goes before the events are raised, so
    // isAdReady() is already false when their handlers run, and one load serves one showing.
    AdInfo info = it->second;
    ready_.erase(it);
    info.placement = placement;
    info.revenue = config_.of(format).revenue;
    const HouseCreative creative = nextCreative(format);
    ++impressions_;
    // The events of one impression: displayed and paid now, reward and hidden when the card goes.
    auto closed = std::make_shared<bool>(false);
    // Both flags are shared because close is copied into std::function objects: the copies must
    // agree on whether the card has closed, and the press handler writes the flag that close
    // reads.
    auto clicked = std::make_shared<bool>(false);
    zen::Ref<LocalAdNetwork> self(*this);
    // Runs its body once. The reward comes before hidden, so a handler of hidden can already know
    // the outcome, and a pressed card opens its scene last, after both events. If the network is
    // gone, nothing is raised.
    auto close = [self, format, unit, info, creative, closed, clicked](bool earned) {
        if (*closed || !self)
            return;
        *closed = true;
        if (format == AdFormat::Rewarded && earned)
            self->on(format).rewardReceived.invoke(unit, info);
        self->on(format).hidden.invoke(unit, info);
        if (*clicked)
            openPromoted(creative);
    };
    on(format).displayed.invoke(unit, info);
    on(format).revenuePaid.invoke(unit, info);
    if (!presenter_) {
        const bool earned = headlessRewardEarned;
        post([close, earned] { close(earned); });
        return;
    }
    presenter_->showFullscreen(format, creative, format == AdFormat::Rewarded ? config_.rewardSeconds : 0.f,
                               close, [clicked] { *clicked = true; });
}

// [SECTION] banner

void LocalAdNetwork::createBanner(const std::string& unit, BannerPosition position) {
    if (position != BannerPosition::BottomCenter)
        ZEN_LOG_WARN(kLog, "house banners sit at the bottom centre; position ignored");
    banners_[unit];
    loadBanner(unit);
}

void LocalAdNetwork::setBannerExtraParameter(const std::string& unit, const std::string& key,
                                             const std::string& value) {
    banners_[unit].extras[key] = value;
}

void LocalAdNetwork::loadBanner(const std::string& unit) {
    Banner& b = banners_[unit];
    if (b.loaded || b.loading)
        return;
    b.loading = true;
    after(config_.of(AdFormat::Banner).latencySeconds, [this, unit] {
        Banner& bn = banners_[unit];
        bn.loading = false;
        const FormatBehaviour& fb = config_.of(AdFormat::Banner);
        if (fills(fb.fillRate)) {
            bn.loaded = true;
            on(AdFormat::Banner).loaded.invoke(unit, infoFor(AdFormat::Banner, unit, {}));
            // Read after the loaded event, whose handler may have called hideBanner() or
            // showBanner(). If it already showed the banner, presentBanner() stops at its shown
            // flag.
            if (bn.wantShown)
                presentBanner(unit);
        } else {
            const int code = fb.failureCodes.empty() ? 204 : fb.failureCodes.front();
            on(AdFormat::Banner).loadFailed.invoke(unit, AdError{code, failureMessage(code)});
            after(kBannerRetrySeconds, [this, unit] { loadBanner(unit); }); // banners retry on their own
        }
    });
}

void LocalAdNetwork::presentBanner(const std::string& unit) {
    Banner& b = banners_[unit];
    if (b.shown)
        return;
    b.shown = true;
    ++impressions_;
    AdInfo info = infoFor(AdFormat::Banner, unit, {});
    info.revenue = config_.of(AdFormat::Banner).revenue;
    if (presenter_) {
        const HouseCreative creative = nextCreative(AdFormat::Banner);
        presenter_->showBanner(creative, [creative] { openPromoted(creative); });
    }
    on(AdFormat::Banner).displayed.invoke(unit, info);
    on(AdFormat::Banner).revenuePaid.invoke(unit, info);
}

void LocalAdNetwork::showBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) {
        ZEN_LOG_WARN(kLog, "showBanner for '%s' before createBanner; ignored", unit.c_str());
        return;
    }
    // Remembered even when nothing is loaded yet, so the load presents the banner when it fills.
    it->second.wantShown = true;
    if (it->second.loaded)
        presentBanner(unit);
}

void LocalAdNetwork::hideBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end())
        return;
    it->second.wantShown = false;
    if (it->second.shown && presenter_)
        presenter_->hideBanner();
    // loaded stays set, so the next showBanner() presents at once, as a new impression with a
    // newly drawn creative.
    it->second.shown = false;
}

// [SECTION] native and debuggers

void LocalAdNetwork::requestNative(std::function<void(std::optional<NativeRecord>)> done) {
    after(config_.of(AdFormat::Native).latencySeconds, [this, done = std::move(done)] {
        const FormatBehaviour& fb = config_.of(AdFormat::Native);
        if (!(fills(fb.fillRate))) {
            done(std::nullopt);
            return;
        }
        NativeRecord r;
        // Ids count up from 1, which leaves 0 free for the plugin's value for no collapsible on
        // screen.
        r.id = nextNativeId_++;
        r.creative = nextCreative(AdFormat::Native);
        r.advertiser = config_.networkName;
        // range() is used as excluding its upper bound, so the steps are 0 to 10 and the rating
        // runs from 4.0 to 5.0.
        r.rating = 4.0 + 0.1 * rng_.range(0, 11);
        r.revenue = fb.revenue;
        done(std::move(r));
    });
}

void LocalAdNetwork::showMediationDebugger() {
    ZEN_LOG_INFO(kLog, "mediation debugger: network '%s', initialised %d, %zu ads ready, %d impressions",
                 config_.networkName.c_str(), initialized_ ? 1 : 0, ready_.size(), impressions_);
}

void LocalAdNetwork::showCreativeDebugger() {
    for (AdFormat f : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::Native, AdFormat::Collapsible}) {
        const FormatBehaviour& b = config_.of(f);
        ZEN_LOG_INFO(kLog, "creative debugger: %s fill %.2f latency %.2f s revenue %.4f USD", formatName(f),
                     b.fillRate, b.latencySeconds, b.revenue);
    }
}

void LocalAdNetwork::inspect(zen::Inspector& out) const {
    out.field("initialized", initialized_);
    out.field("ready", static_cast<int>(ready_.size()));
    out.field("impressions", impressions_);
    out.field("presenter", presenter_ != nullptr);
}

} // namespace ads::sdk
