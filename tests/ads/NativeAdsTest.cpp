// Native stock, native slots, collapsible ads and the bait draw, with a scripted plugin.
#include "ads/NativeAdItem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Opener.h"
#include "tests/ads/AdsRig.h"

using namespace ads;
using namespace ads::test;

namespace {

// Builds the JSON that the tests deliver through OnGetNativeAd. The id is repeated in the title,
// so two records never look alike. There is no url member, which is why the test about addresses
// writes its own record.
std::string record(int id) {
    return R"({"id":)" + std::to_string(id) + R"(,"title":"Toy )" + std::to_string(id) +
           R"(","advertiser":"House","body":"b","cta":"Play","rating":4.5,"icon":"i","img":"m"})";
}

} // namespace

// Each test plays the plugin's side: it sends the orchestrator the plugin's messages by name
// through SendMessage and then reads the calls that the scripted plugin recorded. Nothing is
// loaded until the test calls initialise with its configuration.
class NativeTest : public AdsTest {
protected:
    // Delivers one ad and, when complete is true, also reports the load as a success, which ends
    // the loading state. Pass false to put an ad in the stock without that report, for instance to
    // push in more ads than were asked for.
    void stock(int id, bool complete = true) {
        ads_->SendMessage("OnGetNativeAd", record(id));
        if (complete)
            ads_->SendMessage("OnCompleLoadNativeAd", "true");
    }
    // Ids in the order of the stock, oldest first: after stock(1) and stock(2) this gives {1, 2},
    // and a slot takes from the back.
    [[nodiscard]] std::vector<int> stockIds() const {
        std::vector<int> ids;
        for (const NativeAdData& d : ads_->nativeAdDatas)
            ids.push_back(d.id);
        return ids;
    }
    // The slot belongs to the active scene, so the reference is good only while that scene lives.
    // Outside a BuildScope its fields can be set only after the component was added; a test that
    // needs a field set before the slot wakes opens a BuildScope first.
    NativeAdItem& slot(const std::string& name) {
        zen::SceneObject& o = engine_->activeScene().spawn(name);
        return o.add<NativeAdItem>();
    }
    // The record is dereferenced unchecked, so the call must have been made before its argument is
    // read. A wrong index or an argument that is not an int throws, which fails the test.
    static int intArg(const ScriptedPlugin::CallRecord* c, size_t i) { return std::get<int>(c->args.at(i)); }
};

// Follows one stock through its life: 1 and 2 fill it, 3 pushes out 1, then two slots take 3 and 2
// and leave it empty. Every step depends on the state left by the step before, so the order of the
// blocks matters.
TEST_F(NativeTest, TheStockIsLastInFirstOutRefillsAtOnceAndNeverHoldsMoreThanTwo) {
    initialise(R"({"showNative": true})");
    ASSERT_EQ(plugin_->count("initializePlugin"), 1);
    EXPECT_EQ(std::get<std::string>(plugin_->last("initializePlugin")->args.at(0)), "zentovo-native");
    EXPECT_EQ(plugin_->count("loadNativeAd"), 1);
    EXPECT_TRUE(ads_->isLoadingNative);

    stock(1);
    EXPECT_FALSE(ads_->isLoadingNative);
    // The follow-up load is started from a frame, not checked straight after the message, so the
    // count is read after frames have run.
    frames(2);
    EXPECT_EQ(plugin_->count("loadNativeAd"), 2) << "a success is followed at once by the next load";
    stock(2);
    frames(5);
    EXPECT_EQ(plugin_->count("loadNativeAd"), 2) << "two in stock: no more loads";
    EXPECT_EQ(stockIds(), (std::vector<int>{1, 2}));

    stock(3, false); // more than was asked for: the oldest goes back to the plugin
    EXPECT_EQ(stockIds(), (std::vector<int>{2, 3}));
    // Guards the next line, which reads an argument of this call and would dereference null if
    // nothing had been handed back.
    ASSERT_NE(plugin_->last("removeUsedNativeAd"), nullptr);
    EXPECT_EQ(intArg(plugin_->last("removeUsedNativeAd"), 0), 1);

    // Two slots take the two newest, the newest first.
    NativeAdItem& a = slot("SlotA");
    NativeAdItem& b = slot("SlotB");
    // Gives both slots frames in which to ask and be served. The slot made first is served first,
    // so SlotA gets 3 and SlotB gets 2.
    frames(2);
    ASSERT_TRUE(a.adLoaded && b.adLoaded);
    EXPECT_EQ(a.Id(), 3);
    EXPECT_EQ(b.Id(), 2);
    EXPECT_TRUE(ads_->nativeAdDatas.empty());
    ASSERT_EQ(plugin_->count("showNativeAd"), 2);
    EXPECT_EQ(std::get<std::string>(plugin_->last("showNativeAd")->args.at(3)), "w54");
    EXPECT_EQ(plugin_->count("loadNativeAd"), 3) << "taking an ad loads another";

    // A slot that goes away gives its ad back to the plugin.
    b.object().setActive(false);
    // Id 1 was handed back earlier in this test, so the last removal must now name 2, the ad that
    // SlotB held.
    EXPECT_EQ(intArg(plugin_->last("removeUsedNativeAd"), 0), 2);
    EXPECT_FALSE(b.adLoaded);
}

TEST_F(NativeTest, ASlotThatGoesAwayWhileWaitingTakesNothing) {
    initialise(R"({"showNative": true})");
    NativeAdItem& s = slot("Slot");
    frames(2); // it asked; the stock is empty so the orchestrator waits
    s.object().setActive(false);
    // The ad arrives after the waiting slot was switched off. The old request must not consume it:
    // id 5 stays in the stock for a later slot and nothing is shown.
    stock(5, false);
    frames(3);
    EXPECT_FALSE(s.adLoaded);
    EXPECT_EQ(stockIds(), std::vector<int>{5});
    EXPECT_EQ(plugin_->count("showNativeAd"), 0);
}

// Fails seven loads in a row and measures the game time until each retry. The wait is five seconds
// times the number of failures, capped: the sixth gives 30, and the seventh would give 35 but
// stays at 30.
TEST_F(NativeTest, FailedNativeLoadsBackOffFiveSecondsAnAttemptUpToThirtyOnGameTime) {
    initialise(R"({"showCollapse": true})");
    std::vector<double> waits;
    for (int i = 0; i < 7; ++i) {
        // The retry is recognised by the count rising above this value, so it must be read before
        // the failure is reported.
        const int before = plugin_->count("loadNativeAd");
        // A malformed answer still ends the load, as a failed one.
        ads_->SendMessage("OnCompleLoadNativeAd", i == 3 ? "maybe" : "false");
        EXPECT_FALSE(ads_->isLoadingNative);
        const double start = zen::Time::time();
        // The guard bounds the loop, so a retry that never comes shows up as a wrong wait instead
        // of a test that hangs.
        for (int guard = 0; guard < 400 && plugin_->count("loadNativeAd") == before; ++guard)
            frames(1);
        waits.push_back(zen::Time::time() - start);
    }
    const double expected[] = {5, 10, 15, 20, 25, 30, 30};
    // Time is seen only at frame ends, so a measured wait can overshoot the exact value a little;
    // the tolerance allows for that.
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(waits[i], expected[i], 0.15) << "wait " << i;
    // The load started by initialise and the seven retries make eight attempts.
    EXPECT_EQ(ads_->nativeAttempt, 8);
    // The answer is read without regard to case or surrounding spaces, so this counts as a success
    // and clears the attempt count.
    ads_->SendMessage("OnCompleLoadNativeAd", " TRUE ");
    EXPECT_EQ(ads_->nativeAttempt, 0);
}

TEST_F(NativeTest, CollapsibleAdsRespectShowCollapseTheGapAndTheAdOnScreen) {
    {
        // An ad is in stock here, so the missing show can only come from the showCollapse setting.
        // The engine and the statics are then reset, because the second half needs an orchestrator
        // that starts with the other configuration.
        initialise(R"({"showNative": true, "showCollapse": false})");
        stock(1);
        ads_->ShowCollapse();
        EXPECT_EQ(plugin_->count("showCollapseAd"), 0) << "showCollapse false";
        engine_.reset();
        resetAdsStatics();
    }
    initialise(R"({"showCollapse": true, "collapseGap": 20})");
    ads_->ShowCollapse();
    EXPECT_EQ(plugin_->count("showCollapseAd"), 0) << "empty stock";
    // A call that finds no ad must not count towards the bait chance, or the next ad would have a
    // higher chance than its turn gives it.
    EXPECT_EQ(ads_->collapseBaitAttempt, 0);

    stock(1);
    stock(2);
    // The banner may have been hidden before, so the test compares with the count at this point
    // instead of with a fixed number.
    const int hides = net_->bannerHides;
    ads_->ShowCollapse();
    ASSERT_EQ(plugin_->count("showCollapseAd"), 1);
    // The collapsible takes the newest ad too: 2 goes first, and 1 is left for the second show at
    // the end of the test.
    EXPECT_EQ(intArg(plugin_->last("showCollapseAd"), 0), 2);
    EXPECT_FALSE(std::get<bool>(plugin_->last("showCollapseAd")->args.at(1))) << "bait rate 0";
    EXPECT_EQ(ads_->collapseAdId, 2);
    EXPECT_EQ(net_->bannerHides, hides + 1);
    EXPECT_TRUE(ads_->isAnyAdShowing && ads_->isCollapseAdShowing);

    // While it is on screen: no second one, no interstitial; a rewarded video closing keeps it so.
    ads_->ShowCollapse();
    EXPECT_EQ(plugin_->count("showCollapseAd"), 1);
    // An interstitial is made ready first, so the refusal below is due to the collapsible on
    // screen and not to a missing ad.
    net_->answerLoad(AdFormat::Interstitial, true);
    bool interShown = true;
    ads_->ShowInterstitial([&](bool ok) { interShown = ok; });
    EXPECT_FALSE(interShown);
    net_->answerLoad(AdFormat::Rewarded, true);
    ads_->ShowRewarded({});
    net_->close(AdFormat::Rewarded, true);
    EXPECT_TRUE(ads_->isAnyAdShowing) << "the collapsible ad is still on screen";

    const int shows = net_->bannerShows;
    // The text of the close message has no meaning; its arrival alone ends the ad and brings the
    // banner back.
    ads_->SendMessage("OnCollapseAdClose", "whatever");
    EXPECT_FALSE(ads_->isAnyAdShowing || ads_->isCollapseAdShowing);
    EXPECT_EQ(net_->bannerShows, shows + 1);
    // The gap of 20 s runs from the close: the call after 15 s is refused, and the one after 20.1
    // s goes through.
    seconds(15);
    ads_->ShowCollapse();
    EXPECT_EQ(plugin_->count("showCollapseAd"), 1) << "15 s after the close, with a gap of 20";
    seconds(5.1);
    ads_->ShowCollapse();
    EXPECT_EQ(plugin_->count("showCollapseAd"), 2);
    EXPECT_EQ(intArg(plugin_->last("showCollapseAd"), 0), 1);
}

// Predicts each bait from a seeded random sequence and compares the prediction with what the
// plugin was told. The chance is the rate times the ads since the last bait: at 0.3 it runs 0.3,
// 0.6, 0.9, and the fourth ad is bait for certain because 1.2 is above any draw.
TEST_F(NativeTest, TheBaitChanceGrowsByTheRateWithEachAdSinceTheLastBait) {
    for (const float rate : {0.f, 0.3f}) {
        initialise(R"({"showCollapse": true, "collapseGap": 0, "baitRate": )" + std::to_string(rate) + "}");
        constexpr int kAds = 40;
        // The draws are taken once here and the generator is seeded again below, so the
        // orchestrator meets the same sequence. This holds only while showing a collapsible draws
        // exactly one number and nothing else draws between the shows.
        zen::Random::seed(99);
        std::vector<float> draws;
        for (int i = 0; i < kAds; ++i)
            draws.push_back(zen::Random::value());
        std::vector<bool> expected;
        for (int i = 0, attempt = 0; i < kAds; ++i) {
            ++attempt;
            // The comparison is strict, so with rate 0 even a draw of 0 is no bait.
            const bool bait = draws[static_cast<size_t>(i)] < rate * static_cast<float>(attempt);
            expected.push_back(bait);
            if (bait)
                attempt = 0;
        }
        zen::Random::seed(99);
        std::vector<bool> seen;
        for (int i = 0; i < kAds; ++i) {
            // Each round brings its own ad and closes it again, and the gap of 0 lets the next one
            // show without any frame in between.
            stock(100 + i, false);
            ads_->ShowCollapse();
            ASSERT_EQ(plugin_->count("showCollapseAd"), i + 1) << "rate " << rate;
            seen.push_back(std::get<bool>(plugin_->last("showCollapseAd")->args.at(1)));
            ads_->SendMessage("OnCollapseAdClose", "");
        }
        EXPECT_EQ(seen, expected) << "rate " << rate;
        // Guards against a sequence that proves nothing: rate 0 must give no bait, and rate 0.3
        // must give both kinds within the 40 ads.
        const auto baits = std::count(seen.begin(), seen.end(), true);
        if (rate == 0.f)
            EXPECT_EQ(baits, 0);
        else
            EXPECT_TRUE(baits > 0 && baits < kAds);
        engine_.reset();
        resetAdsStatics();
    }
}

TEST_F(NativeTest, ASlotOpensItsAdsAddressOnlyThroughTheSafeOpener) {
    std::vector<std::vector<std::string>> launched;
    // Records the command line instead of starting a program, and reports success so that the
    // caller takes the address as opened.
    zen::Opener opener([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The global opener now points at a local object, so it must be cleared before this test
    // returns.
    zen::Opener::setCurrent(&opener);
    initialise(R"({"showNative": true})");
    const struct {
        std::string url;
        bool opened;
    } cases[] = {{"https://example.org/toy?id=3", true},
                 {"javascript:alert(1)", false},
                 {"ftp://example.org/x", false}};
    // Raised before each use, so the ads are 41, 42 and 43 and every slot gets a name of its own.
    int id = 40;
    for (const auto& c : cases) {
        LogWatch log;
        launched.clear();
        ads_->SendMessage("OnGetNativeAd",
                          R"({"id":)" + std::to_string(++id) + R"(,"url":")" + c.url + R"("})");
        // A refused address is reported when the record arrives, not at the click. The ad itself
        // is still accepted and shown; clicking it simply launches nothing.
        EXPECT_EQ(log.any("url:"), !c.opened) << c.url;
        NativeAdItem& s = slot("Slot" + std::to_string(id));
        frames(2);
        ASSERT_TRUE(s.adLoaded) << c.url;
        s.OnClick();
        ASSERT_EQ(launched.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened) {
            EXPECT_EQ(launched[0].back(), c.url);
        }
    }
    zen::Opener::setCurrent(nullptr);
}

TEST_F(NativeTest, ASlotThatWaitsForTheBannerAsksOnlyOnceItWasShown) {
    initialise(R"({"showNative": true})");
    NativeAdItem* s = nullptr;
    {
        // While the scope is open the new slot does not wake, so waitBanner is already set when it
        // does. Without the scope the slot could ask for an ad before the field was filled.
        zen::BuildScope scope(*engine_); // as a scene builder fills the field before the slot wakes
        s = &slot("Slot");
        s->waitBanner = true;
    }
    // An ad is ready from the start, so the slot stays empty only because it waits for the banner.
    stock(1, false);
    frames(3);
    EXPECT_FALSE(s->adLoaded);
    // Raises the banner's loaded event by hand; after it the slot asks and takes the ad that was
    // waiting.
    net_->on(AdFormat::Banner).loaded.invoke("b", {});
    frames(2);
    EXPECT_TRUE(s->adLoaded);
}
