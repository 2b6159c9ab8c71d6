// The local house-ad network and the desktop native-ad plugin: settings from adnetwork.json, loads
// that fill or fail as configured, house cards handed to a presenter (or closing themselves
// headless), and the plugin's calls and messages.
#include "ads/sdk/LocalAdNetwork.h"

#include "ads/NativeAdData.h"
#include "ads/sdk/NativeAdPlugin.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DeviceInfo.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ads::sdk;

namespace {

// Records what it is asked to draw; closes a card only when the test says.
class ScriptedPresenter final : public AdPresenter {
public:
    // One fullscreen request, kept with its close callback so that a test can end the card later
    // and choose the outcome through the bool.
    struct Card {
        AdFormat format;
        HouseCreative creative;
        float rewardSeconds;
        std::function<void(bool)> closed;
    };
    // Cards are only appended, never erased, so after the first one fullscreenShowing keeps
    // answering true even when the card's closed callback has run.
    std::vector<Card> cards;
    int banners = 0, natives = 0, removed = 0, collapsibles = 0;
    std::function<void()> collapseClosed;

    void showFullscreen(AdFormat f, const HouseCreative& c, float seconds, std::function<void(bool)> onClosed,
                        std::function<void()>) override {
        cards.push_back({f, c, seconds, std::move(onClosed)});
    }
    [[nodiscard]] bool fullscreenShowing() const override { return !cards.empty(); }
    void showBanner(const HouseCreative&, std::function<void()>) override { ++banners; }
    void hideBanner() override {}
    [[nodiscard]] bool bannerShowing() const override { return banners > 0; }
    void showCollapsible(int, const HouseCreative&, bool, std::function<void()> onClosed,
                         std::function<void()>) override {
        ++collapsibles;
        collapseClosed = std::move(onClosed);
    }
    void showNative(int, const HouseCreative&, zen::vec2, const std::string&,
                    std::function<void()>) override {
        ++natives;
    }
    void removeNative(int) override { ++removed; }
    void dismissAll() override {}
};

// Collects the events of several formats in one list, so their order across formats can be
// compared too. The handlers capture this, so a Heard has to stay at its address and outlive the
// last event the network raises.
struct Heard {
    std::vector<std::string> events;
    void listen(LocalAdNetwork& n, AdFormat f) {
        const std::string name = formatName(f);
        n.on(f).loaded +=
            [this, name](const std::string&, const AdInfo&) { events.push_back(name + " loaded"); };
        n.on(f).loadFailed += [this, name](const std::string&, const AdError& e) {
            events.push_back(name + " failed " + std::to_string(e.code));
        };
        n.on(f).displayed +=
            [this, name](const std::string&, const AdInfo&) { events.push_back(name + " displayed"); };
        n.on(f).displayFailed += [this, name](const std::string&, const AdError&, const AdInfo&) {
            events.push_back(name + " display failed");
        };
        n.on(f).revenuePaid += [this, name](const std::string&, const AdInfo& i) {
            // std::to_string writes six decimals, so 0.02 becomes "0.020000" and the first five
            // characters are "0.020". That gives three decimals for revenues below 10.
            events.push_back(name + " paid " + std::to_string(i.revenue).substr(0, 5));
        };
        n.on(f).rewardReceived +=
            [this, name](const std::string&, const AdInfo&) { events.push_back(name + " reward"); };
        n.on(f).hidden +=
            [this, name](const std::string&, const AdInfo&) { events.push_back(name + " hidden"); };
    }
};

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.loadSceneNow("Net", -1, [&](zen::Scene& s) {
            net_ = &s.spawn("Network").add<LocalAdNetwork>();
            // Scenes 1 and 18 are decoys: one is the menu, the other has an empty title. That
            // leaves "Pop It" as the one title a house card may carry, which the presenter and
            // plugin tests rely on.
            net_->scenes = [] {
                return std::vector<PromotedScene>{{1, "MainMenu"}, {17, "Pop It"}, {18, ""}};
            };
        });
        std::vector<zen::Error> problems;
        // Fill rates of 1 and 0 take chance out of the loads: app_open must fail, and its single
        // failure code makes the reported number predictable. The different revenues tell which
        // format was paid.
        AdNetworkConfig c = parseAdNetworkConfig(R"({"initSeconds": 0.2, "rewardSeconds": 3,
            "interstitial": {"fillRate": 1, "latency": 0.5, "revenue": 0.02},
            "rewarded": {"fillRate": 1, "latency": 0.5, "revenue": 0.05},
            "app_open": {"fillRate": 0, "latency": 0.5, "failureCodes": [-1009]},
            "native": {"fillRate": 1, "latency": 0.5, "revenue": 0.003}})",
                                                 "test", problems);
        EXPECT_TRUE(problems.empty());
        net_->setConfig(c);
        net_->initialize();
        // Five frames of 0.1 s make 0.5 s, past the 0.2 s of initSeconds.
        frames(5);
    }
    // Every frame advances 0.1 s. A latency of 0.5 s therefore has not passed after four frames
    // and has passed after six; the tests stay away from the fifth, where rounding of the summed
    // steps could decide.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.frame(0.1);
    }
    zen::Engine engine_;
    LocalAdNetwork* net_ = nullptr;
};

} // namespace

// Each bad member is refused by itself, while valid neighbours in the same object, such as the
// interstitial revenue of 0.5, still take effect.
TEST(AdNetworkConfig, MalformedMembersAreNamedAndKeepTheirDefaults) {
    const AdNetworkConfig d;
    std::vector<zen::Error> problems;
    const AdNetworkConfig c = parseAdNetworkConfig(
        R"({"networkName": 5, "rewardSeconds": 0, "interstitial": {"fillRate": 1.5, "latency": -1, "revenue": 0.5,
            "failureCodes": [1, "x"]}, "banner": [], "rewarded": {"fillRate": 0.5, "failureCodes": [7, 8]}})",
        "adnetwork.json", problems);
    EXPECT_EQ(c.networkName, d.networkName);
    EXPECT_EQ(c.rewardSeconds, d.rewardSeconds);
    EXPECT_EQ(c.of(AdFormat::Interstitial).fillRate, d.of(AdFormat::Interstitial).fillRate);
    EXPECT_EQ(c.of(AdFormat::Interstitial).latencySeconds, d.of(AdFormat::Interstitial).latencySeconds);
    // One bad element rejects the whole array: the valid 1 beside "x" is not kept.
    EXPECT_EQ(c.of(AdFormat::Interstitial).failureCodes, d.of(AdFormat::Interstitial).failureCodes);
    EXPECT_DOUBLE_EQ(c.of(AdFormat::Interstitial).revenue, 0.5);
    EXPECT_EQ(c.of(AdFormat::Rewarded).fillRate, 0.5f);
    EXPECT_EQ(c.of(AdFormat::Rewarded).failureCodes, (std::vector<int>{7, 8}));
    std::vector<std::string> texts;
    for (const zen::Error& e : problems)
        texts.push_back(e.text());
    for (const char* member : {"networkName", "rewardSeconds", "interstitial.fillRate",
                               "interstitial.latency", "interstitial.failureCodes", "banner"}) {
        bool found = false;
        // rfind with position 0 can only match at the start, so this asks that the message begins
        // with the file name and mentions the member somewhere.
        for (const std::string& t : texts)
            found = found || (t.find(member) != std::string::npos && t.rfind("adnetwork.json: ", 0) == 0);
        EXPECT_TRUE(found) << member;
    }
    EXPECT_EQ(problems.size(), 6u);

    // Empty text, text that is not JSON, and JSON that is not an object each give a single problem
    // rather than one per absent member.
    for (const char* bad : {"", "nope", "[1]"}) {
        std::vector<zen::Error> p;
        (void)parseAdNetworkConfig(bad, "adnetwork.json", p);
        EXPECT_EQ(p.size(), 1u) << bad;
    }
    std::vector<zen::Error> none;
    (void)loadAdNetworkConfig("/nonexistent/adnetwork.json", none);
    EXPECT_TRUE(none.empty()) << "no file is no problem";
}

TEST_F(NetworkTest, LoadsFillOrFailAsConfiguredAndHeadlessCardsCloseThemselves) {
    ASSERT_TRUE(net_->isInitialized());
    Heard heard;
    for (AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded})
        heard.listen(*net_, f);
    net_->loadAd(AdFormat::Interstitial, "i");
    net_->loadAd(AdFormat::Interstitial, "i"); // the outstanding request answers both
    net_->loadAd(AdFormat::AppOpen, "a");
    frames(4);
    EXPECT_TRUE(heard.events.empty()) << "answered before the latency";
    // Now 0.6 s have passed. The exact list also proves that two calls for the same interstitial
    // raised a single loaded event.
    frames(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"interstitial loaded", "app_open failed -1009"}));
    EXPECT_TRUE(net_->isAdReady(AdFormat::Interstitial, "i"));
    EXPECT_FALSE(net_->isAdReady(AdFormat::AppOpen, "a"));

    heard.events.clear();
    // Without a presenter, displayed and paid are raised inside showAd, while hidden waits for the
    // next frame.
    net_->showAd(AdFormat::Interstitial, "i");
    EXPECT_FALSE(net_->isAdReady(AdFormat::Interstitial, "i")) << "an ad is spent by showing it";
    EXPECT_EQ(heard.events, (std::vector<std::string>{"interstitial displayed", "interstitial paid 0.020"}));
    frames(1);
    EXPECT_EQ(heard.events.back(), "interstitial hidden");

    const struct {
        bool earned;
        std::vector<std::string> tail;
    } rewarded[] = {{true, {"rewarded reward", "rewarded hidden"}}, {false, {"rewarded hidden"}}};
    // The card closes itself here, so headlessRewardEarned decides the outcome. A fresh ad is
    // loaded each time because showing spends it.
    for (const auto& r : rewarded) {
        net_->headlessRewardEarned = r.earned;
        net_->loadAd(AdFormat::Rewarded, "r");
        frames(6);
        heard.events.clear();
        net_->showAd(AdFormat::Rewarded, "r");
        frames(1);
        // Displayed and paid come first and are not compared. With a reward the four events end in
        // reward and hidden, so the copy starts at the third. Fewer events than the tail holds
        // would put the start before the list.
        const std::vector<std::string> tail(heard.events.end() - static_cast<long>(r.tail.size()),
                                            heard.events.end());
        EXPECT_EQ(tail, r.tail) << "earned " << r.earned;
    }
    heard.events.clear();
    net_->showAd(AdFormat::Interstitial, "i"); // none loaded
    frames(1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"interstitial display failed"});
}

TEST_F(NetworkTest, APresenterDrawsHouseCardsOfTheAppsScenesAndReportsTheOutcome) {
    ScriptedPresenter presenter;
    net_->setPresenter(&presenter);
    Heard heard;
    heard.listen(*net_, AdFormat::Rewarded);
    net_->loadAd(AdFormat::Rewarded, "r");
    frames(6);
    net_->showAd(AdFormat::Rewarded, "r");
    // No frame runs between showAd and this check: the presenter is called inside showAd. An
    // assertion stops the test here, since cards[0] is read below.
    ASSERT_EQ(presenter.cards.size(), 1u);
    EXPECT_EQ(presenter.cards[0].format, AdFormat::Rewarded);
    EXPECT_FLOAT_EQ(presenter.cards[0].rewardSeconds, 3.f);
    EXPECT_EQ(presenter.cards[0].creative.title, "Pop It") << "only listed scenes with titles are promoted";
    EXPECT_EQ(presenter.cards[0].creative.sceneIndex, 17);
    frames(5);
    EXPECT_EQ(heard.events.back(), "rewarded paid 0.050") << "stays until the presenter closes it";
    presenter.cards[0].closed(true);
    presenter.cards[0].closed(true); // a second close is not a second ad
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "rewarded hidden"), 1);
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "rewarded reward"), 1);
    // The network lives in the fixture and outlasts this local presenter, so its pointer is taken
    // back before the presenter is destroyed.
    net_->setPresenter(nullptr);
}

TEST_F(NetworkTest, ThePluginAnswersByMessageAndRefusesMalformedCalls) {
    ScriptedPresenter presenter;
    net_->setPresenter(&presenter);
    NativeAdPlugin plugin{zen::Ref<LocalAdNetwork>(*net_)};
    std::vector<std::pair<std::string, std::string>> messages;
    plugin.setReceiver([&](const std::string& m, const std::string& a) { messages.push_back({m, a}); });

    plugin.Call("initializePlugin", {std::string("native-unit")}); // the height is missing
    EXPECT_FALSE(plugin.initialized());
    // A load before initialization is still answered, with "false" at the next update, so a caller
    // waiting for the answer is not left hanging.
    plugin.Call("loadNativeAd");
    frames(1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), (std::pair<std::string, std::string>{"OnCompleLoadNativeAd", "false"}));

    messages.clear();
    plugin.Call("initializePlugin", {std::string("native-unit"), 1280});
    plugin.Call("onSetGAID");
    plugin.Call("loadNativeAd");
    EXPECT_TRUE(messages.empty()) << "messages wait for the main thread's next update";
    frames(7);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].first, "OnGetGAID");
    EXPECT_FALSE(messages[0].second.empty());
    // The ad's data comes before the completion message, so a receiver that is told "true" already
    // holds it.
    EXPECT_EQ(messages[1].first, "OnGetNativeAd");
    EXPECT_EQ(messages[2], (std::pair<std::string, std::string>{"OnCompleLoadNativeAd", "true"}));
    std::vector<zen::Error> problems;
    auto ad = ads::parseNativeAdData(messages[1].second, problems);
    ASSERT_TRUE(ad.ok());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(ad->title, "Pop It");

    messages.clear();
    plugin.Call("showNativeAd", {ad->id, 100.f, 200.f}); // no layout code
    plugin.Call("showNativeAd", {ad->id, 100.f, 200.f, std::string("w54")});
    plugin.Call("selfDestruct");
    frames(1);
    // Of the three calls one draws: the call short of an argument and the unknown method are
    // ignored without a message.
    EXPECT_EQ(presenter.natives, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "OnNativeAdRevenue");
    auto revenue = ads::parseNativeAdRevenue(messages[0].second);
    ASSERT_TRUE(revenue.ok());
    EXPECT_DOUBLE_EQ(revenue->revenue, 0.003);
    EXPECT_EQ(revenue->adUnitId, "native-unit");

    messages.clear();
    // The id still works after showNativeAd, so showing an ad as a native does not release it.
    plugin.Call("showCollapseAd", {ad->id, true});
    ASSERT_EQ(presenter.collapsibles, 1);
    presenter.collapseClosed();
    presenter.collapseClosed();
    frames(1);
    int closes = 0;
    for (const auto& m : messages)
        closes += m.first == "OnCollapseAdClose" ? 1 : 0;
    EXPECT_EQ(closes, 1);
    plugin.Call("removeUsedNativeAd", {ad->id});
    EXPECT_EQ(plugin.heldAds(), 0u) << "the collapsible spent it";
    net_->setPresenter(nullptr);
}

TEST_F(NetworkTest, AListedTestDeviceGetsMarkedTestAds) {
    EXPECT_EQ(net_->nextCreative(AdFormat::Interstitial).title.rfind("Test ad: ", 0), std::string::npos);
    // The fixture's network is already initialized, so a new one is built and given the ids before
    // initialize. One match in the list is enough; the first id belongs to another device.
    engine_.loadSceneNow("Test", -1,
                         [&](zen::Scene& s) { net_ = &s.spawn("Network").add<LocalAdNetwork>(); });
    net_->setTestDeviceAdvertisingIds({"someone-else", zen::DeviceInfo::advertisingId()});
    net_->initialize();
    EXPECT_EQ(net_->nextCreative(AdFormat::Interstitial).title.rfind("Test ad: ", 0), 0u);
}
