// The orchestrator against a network that answers as each test says: start-up, the callback
// contract, retries, pacing on game time, revenue reporting and the plugin's messages.
#include "engine/core/Random.h"
#include "engine/devtools/DevPanels.h"
#include "engine/prefs/Prefs.h"
#include "tests/ads/AdsRig.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace ads;
using namespace ads::test;

namespace {

// Drives the orchestrator through its public calls and checks what it asks of the scripted network
// and plugin. Apart from the bare test, the cases build the fixture, step simulated frames, play
// the network's part by answering loads, closes and payments by hand, and then compare what was
// recorded. Answer is the probe handed in as the callback: a count still at 0 after a show call
// means the ad is on screen, while 1 straight after it means the request was refused. Order
// matters, since a show needs an answered load and, for the paced formats, enough game time since
// the last full-screen ad.
struct Answer {
    int calls = 0;
    bool result = false;
    // The callback captures this, so the Answer must stay in place, neither moved nor destroyed,
    // until the last event that could answer it. Counting the calls tells a missing answer (0)
    // from a false one (1) and from a doubled one (2).
    AdCallback callback() {
        return [this](bool ok) {
            ++calls;
            result = ok;
        };
    }
};

} // namespace

TEST(AdsControllerBare, BeforeInitialisationEveryRequestIsAnsweredFalseAtOnceExactlyOnce) {
    // There is no fixture here, so the test clears the statics itself on entry and at the end; an
    // instance left by another test would otherwise take the place of the one made on demand.
    resetAdsStatics();
    zen::Engine engine;
    AdsController& ads = AdsController::Instance(); // made on demand: no network, never initialised
    EXPECT_FALSE(ads.IsInitialized());
    struct Request {
        const char* name;
        // A pointer to member lets one loop body check all three request methods, which share this
        // signature.
        void (AdsController::*show)(AdCallback);
    };
    for (const Request& r : {Request{"interstitial", &AdsController::ShowInterstitial},
                             Request{"rewarded", &AdsController::ShowRewarded},
                             Request{"app-open", &AdsController::ShowAppOpen}}) {
        Answer a;
        (ads.*r.show)(a.callback());
        EXPECT_EQ(a.calls, 1) << r.name; // before the call returned
        EXPECT_FALSE(a.result) << r.name;
        // Three simulated seconds give a queued or delayed answer time to arrive while this
        // round's Answer is still alive to count it.
        for (int i = 0; i < 30; ++i)
            engine.frame(0.1);
        EXPECT_EQ(a.calls, 1) << r.name << ": answered again later";
        (ads.*r.show)({}); // no callback is allowed
    }
    // This call takes no callback, so the check is that it can be made this early and does not
    // initialise anything.
    ads.ShowCollapse();
    EXPECT_FALSE(ads.IsInitialized());
    resetAdsStatics();
}

TEST_F(AdsTest, StartUpWaitsForTheKeysAndTheAdvertisingIdThenSetsUpEveryFormat) {
    LogWatch log;
    build();
    frames(3);
    ASSERT_NE(plugin_, nullptr);
    EXPECT_EQ(plugin_->count("onSetGAID"), 1);
    // The scripted plugin records the request for the id but never replies, so start-up stays held
    // here until SendMessage plays the reply.
    EXPECT_EQ(net_->initializeCalls, 0) << "initialised before the advertising id came";
    ads_->SendMessage("OnGetGAID", "device-1");
    frames(2);
    EXPECT_EQ(net_->initializeCalls, 1);
    EXPECT_FALSE(ads_->IsInitialized());
    EXPECT_TRUE(net_->loads.empty());

    // The event is raised inside this call and no frame is stepped after it, so the loads, the
    // banner and the attribution checked below must all be started by the handler itself.
    net_->finishInit();
    EXPECT_TRUE(ads_->IsInitialized());
    EXPECT_EQ(net_->loadsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(net_->loadsOf(AdFormat::Interstitial), 1);
    EXPECT_EQ(net_->loadsOf(AdFormat::Rewarded), 1);
    EXPECT_EQ(net_->bannerCreated, 1);
    // operator[] adds an empty entry for a missing key, so a parameter that was never set fails
    // the comparison and does not crash.
    EXPECT_EQ(net_->bannerExtras["adaptive_banner"], "true");
    EXPECT_TRUE(ads_->attribution().initialized());
    EXPECT_EQ(plugin_->count("initializePlugin"), 0) << "native is off by default";
    EXPECT_FALSE(log.any("nativeAdPlugin"));

    // A banner that loads is shown; every orchestrator line carries the tag.
    net_->on(AdFormat::Banner).loaded.invoke("b", {});
    EXPECT_EQ(net_->bannerShows, 1);
    EXPECT_TRUE(ads_->IsBannerShown());
    for (const zen::LogLine& l : log.lines) {
        // Remote configuration lines share the "ads" channel but are not held to the tag, so they
        // are recognised by their wording and skipped.
        const bool wrapper =
            l.text.find("remote config") != std::string::npos || l.text.find("Fetch") != std::string::npos;
        if (l.channel == "ads" && !wrapper) {
            // rfind with position 0 can match only at the start, which makes this a prefix test: 0
            // when the line begins with the tag, npos otherwise.
            EXPECT_EQ(l.text.rfind(AdsController::kTag, 0), 0u) << l.text;
        }
    }
}

TEST_F(AdsTest, NothingIsAskedForOrRequestedUntilConsentIsGiven) {
    build("{}", "[]", false);
    frames(30);
    ads_->SendMessage("OnGetGAID", "device-1"); // even an id that arrives unasked changes nothing
    ads_->ShowBanner();
    ads_->InitializeFromPanel();
    frames(30);
    // The plugin is created even without consent; what has to wait is the call on it. The
    // assertion also protects the dereference that follows.
    ASSERT_NE(plugin_, nullptr);
    EXPECT_EQ(plugin_->count("onSetGAID"), 0) << "the advertising id was asked for before consent";
    EXPECT_EQ(net_->initializeCalls, 0);
    EXPECT_EQ(net_->bannerShows, 0);
    EXPECT_TRUE(net_->loads.empty());

    ads_->GrantConsent();
    // No second OnGetGAID is sent and the plugin does not reply by itself, so the id that arrived
    // before consent has to be enough for initialisation now.
    frames(2);
    EXPECT_EQ(plugin_->count("onSetGAID"), 1);
    EXPECT_EQ(net_->initializeCalls, 1);
    net_->finishInit();
    EXPECT_TRUE(ads_->IsInitialized());
}

TEST_F(AdsTest, ATestDeviceInitialisesOnlyFromThePanelWithItsTestIds) {
    // The id sent below is on this list, which makes the device a test device and must hold back
    // the initialisation that would otherwise follow within two frames.
    build("{}", R"(["device-1", "other"])");
    frames(3);
    ads_->SendMessage("OnGetGAID", "device-1");
    frames(2);
    EXPECT_TRUE(ads_->IsTestDevice());
    EXPECT_EQ(net_->initializeCalls, 0);
    zen::devtools::DevPanelContent panel;
    ads_->fillTestDevicePanel(panel);
    // Asserted and not merely expected, because lines[13] is read below and a shorter panel would
    // be read out of range.
    ASSERT_GE(panel.lines.size(), 14u);
    EXPECT_EQ(panel.lines[0], "App Open Attempt: 0");
    EXPECT_EQ(panel.lines[13].rfind("Time: ", 0), 0u);
    ASSERT_EQ(panel.toggles.size(), 1u);
    EXPECT_EQ(panel.toggles[0].label, "Enable Test Ad");
    // The toggle comes before the button because the test ids are checked as part of the
    // initialisation the button starts. The whole configured list is passed on, not just this
    // device's own id.
    panel.toggles[0].set(true);
    ASSERT_EQ(panel.buttons.back().label, "Initialize SDK");
    panel.buttons.back().press();
    EXPECT_EQ(net_->initializeCalls, 1);
    EXPECT_EQ(net_->testIds, (std::vector<std::string>{"device-1", "other"}));
    net_->finishInit();
    EXPECT_TRUE(ads_->IsInitialized());
}

TEST_F(AdsTest, EachRequestIsAnsweredExactlyOnceWithTheOutcomeOfItsAd) {
    initialise();
    auto show = [&](AdFormat f, AdCallback cb) {
        if (f == AdFormat::Interstitial)
            ads_->ShowInterstitial(std::move(cb));
        else if (f == AdFormat::Rewarded)
            ads_->ShowRewarded(std::move(cb));
        else
            ads_->ShowAppOpen(std::move(cb));
    };
    net_->answerLoad(AdFormat::Interstitial, true);
    net_->answerLoad(AdFormat::Rewarded, true);
    net_->answerLoad(AdFormat::AppOpen, true);

    // The rows separate closing from earning: an interstitial or app-open ad answers true on a
    // plain close, a rewarded video only when the reward came first, and a failed display answers
    // false.
    const struct {
        const char* name;
        AdFormat format;
        bool earned; // the reward came before the close
        bool fail;   // display failed instead of showing
        bool expected;
    } cases[] = {
        {"interstitial closed", AdFormat::Interstitial, false, false, true},
        {"interstitial failed", AdFormat::Interstitial, false, true, false},
        {"rewarded to the end", AdFormat::Rewarded, true, false, true},
        {"rewarded closed early", AdFormat::Rewarded, false, false, false},
        {"rewarded failed", AdFormat::Rewarded, false, true, false},
        {"app-open closed", AdFormat::AppOpen, false, false, true},
    };
    for (const auto& c : cases) {
        seconds(30); // past every gap
        // Showing an ad takes it out of the network's ready set, so each round loads its format
        // afresh before asking for it.
        net_->answerLoad(c.format, true);
        Answer a;
        show(c.format, a.callback());
        EXPECT_EQ(a.calls, 0) << c.name << ": answered before the ad closed";
        EXPECT_TRUE(ads_->isAnyAdShowing) << c.name;
        frames(3);
        if (c.fail)
            net_->failDisplay(c.format);
        else
            net_->close(c.format, c.earned);
        EXPECT_EQ(a.calls, 1) << c.name;
        EXPECT_EQ(a.result, c.expected) << c.name;
        EXPECT_FALSE(ads_->isAnyAdShowing) << c.name;
        net_->close(c.format); // a stray second event answers nothing more
        EXPECT_EQ(a.calls, 1) << c.name;
    }

    // No loaded rewarded video: false at once, and a caller that unlocks on true unlocks nothing.
    bool unlocked = false;
    // The rounds above used up the loaded rewarded video and no load has been answered since, so
    // nothing is ready for this request.
    Answer none;
    ads_->ShowRewarded([&](bool ok) {
        none.callback()(ok);
        unlocked = ok;
    });
    EXPECT_EQ(none.calls, 1);
    EXPECT_FALSE(unlocked);

    // A rewarded request over an interstitial on screen is answered at once and leaves it alone.
    seconds(30);
    net_->answerLoad(AdFormat::Interstitial, true);
    net_->answerLoad(AdFormat::Rewarded, true);
    Answer first, second;
    ads_->ShowInterstitial(first.callback());
    // The refused request must not replace the callback stored for the ad on screen: closing the
    // interstitial still has to answer the first one, with true.
    ads_->ShowRewarded(second.callback());
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.result);
    net_->close(AdFormat::Interstitial);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.result);

    // A request without a callback shows the ad and raises nothing when it closes.
    seconds(30);
    net_->answerLoad(AdFormat::Interstitial, true);
    // With no callback to count, the network's list of shows is the evidence that the ad was
    // displayed.
    const size_t shown = net_->shows.size();
    ads_->ShowInterstitial({});
    EXPECT_EQ(net_->shows.size(), shown + 1);
    net_->close(AdFormat::Interstitial);
    EXPECT_FALSE(ads_->isAnyAdShowing);
}

TEST_F(AdsTest, FailedLoadsRetryAfterGrowingRealTimeWaitsAndSixFailuresStopUntilASceneChange) {
    initialise();
    zen::Time::setTimeScale(0.f); // the waits are real time: a paused game still retries
    std::vector<double> at;
    for (int failure = 1; failure <= 6; ++failure) {
        ASSERT_EQ(net_->loadsOf(AdFormat::Interstitial), failure);
        // In the first round the last load may belong to another format, but all three are
        // requested inside finishInit with no frame between them, so its time serves as well.
        at.push_back(net_->loads.back().second);
        EXPECT_EQ(ads_->interstitialAttempt, failure);
        net_->answerLoad(AdFormat::Interstitial, false);
        EXPECT_FALSE(ads_->isLoadingInterstitial);
        // The guard caps a round at 400 frames, or 40 s, well above the longest wait of 25 s.
        // After the sixth failure no request comes and the loop runs to the cap.
        for (int guard = 0; guard < 400 && net_->loadsOf(AdFormat::Interstitial) == failure; ++guard)
            frames(1);
        // Turns the stored request time into the wait that followed it: a request at 10 s and the
        // next at 15 s leave 5. The sixth entry has no successor and stays a plain time, so the
        // check below reads five entries.
        if (failure < 6)
            at.back() = net_->loads.back().second - at.back();
    }
    // The expected waits are 5, 10, 15, 20 and 25 s. The tolerance covers a retry that lands one
    // 0.1 s frame late.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(at[static_cast<size_t>(i)], 5.0 * (i + 1), 0.15) << "wait before request " << i + 2;
    EXPECT_EQ(net_->loadsOf(AdFormat::Interstitial), 6) << "a seventh request was made";
    seconds(120);
    EXPECT_EQ(net_->loadsOf(AdFormat::Interstitial), 6);

    // The new scene must bring a request at once, without a frame being stepped, and start the
    // count of attempts again at 1.
    changeScene();
    EXPECT_EQ(net_->loadsOf(AdFormat::Interstitial), 7);
    EXPECT_EQ(ads_->interstitialAttempt, 1);
}

TEST_F(AdsTest, TheOverlayShowsEachFormatsLoadStateRetryAndTheTimeToTheNextInterstitial) {
    initialise(R"({"interGap": 25})");
    net_->answerLoad(AdFormat::Interstitial, true);
    seconds(2);
    ads_->ShowInterstitial({});
    net_->close(AdFormat::Interstitial);
    // Five game seconds pass between the close and the reading, so a gap of 25 leaves 20.0. The
    // rewarded failure is 2 s old by then, which leaves 3.0 of its 5 s wait.
    seconds(3);
    net_->answerLoad(AdFormat::Rewarded, false);
    seconds(2);
    zen::devtools::DevPanelContent c;
    ads_->fillOverlay(c);
    // Finds a line by its beginning; a missing one comes back as readable text, so the failed
    // comparison names what was looked for.
    auto line = [&](const std::string& start) {
        for (const std::string& l : c.lines)
            if (l.rfind(start, 0) == 0)
                return l;
        return std::string("(no line " + start + ")");
    };
    EXPECT_EQ(line("App Open"), "App Open: loaded no, loading yes, attempt 1, no retry waiting");
    // The successful load cleared the attempts and the close asked for the next ad, hence attempt
    // 1 and loading, though one interstitial has already been shown.
    EXPECT_EQ(line("Interstitial"), "Interstitial: loaded no, loading yes, attempt 1, no retry waiting");
    EXPECT_EQ(line("Rewarded"), "Rewarded: loaded no, loading no, attempt 1, next retry in 3.0 s");
    EXPECT_EQ(line("next interstitial"), "next interstitial allowed in 20.0 s (game time)");
}

TEST_F(AdsTest, ASuccessResetsTheAttemptsSoTheNextFailureWaitsFiveSeconds) {
    initialise();
    net_->answerLoad(AdFormat::Rewarded, false);
    // The extra 0.2 s here and in the 10.2 below steps safely past waits of 5 and 10 s, whichever
    // frame the retry falls on.
    seconds(5.2);
    net_->answerLoad(AdFormat::Rewarded, false);
    seconds(10.2);
    ASSERT_EQ(net_->loadsOf(AdFormat::Rewarded), 3);
    EXPECT_EQ(ads_->rewardedAttempt, 3);
    net_->answerLoad(AdFormat::Rewarded, true);
    EXPECT_EQ(ads_->rewardedAttempt, 0);
    ads_->ShowRewarded({});
    net_->close(AdFormat::Rewarded, true); // the close asks for the next one
    ASSERT_EQ(net_->loadsOf(AdFormat::Rewarded), 4);
    net_->answerLoad(AdFormat::Rewarded, false);
    // 4.8 s and then 0.4 s more bracket the retry at 5 s. A wait that went on growing from the two
    // earlier failures would still be running at 5.2 s.
    seconds(4.8);
    EXPECT_EQ(net_->loadsOf(AdFormat::Rewarded), 4);
    seconds(0.4);
    EXPECT_EQ(net_->loadsOf(AdFormat::Rewarded), 5);
}

TEST_F(AdsTest, FullScreenAdsArePacedOnGameTimeAcrossScenesWithTheSharedGap) {
    initialise(R"({"interGap": 25, "appOpenGap": 20})");
    auto request = [&](AdFormat f) {
        // The ad is loaded first, so a refusal below comes from the gap and not from having
        // nothing to show.
        net_->answerLoad(f, true);
        Answer a;
        if (f == AdFormat::Interstitial)
            ads_->ShowInterstitial(a.callback());
        else if (f == AdFormat::AppOpen)
            ads_->ShowAppOpen(a.callback());
        else
            ads_->ShowRewarded(a.callback());
        // A refusal answers before the call returns, whereas a shown ad answers only on its close,
        // so a count of 0 here means it is on screen.
        const bool shown = a.calls == 0;
        if (shown) {
            net_->close(f, true);
            EXPECT_EQ(a.calls, 1);
        } else {
            EXPECT_FALSE(a.result);
        }
        return shown;
    };
    EXPECT_TRUE(request(AdFormat::Interstitial)) << "right after initialisation the gap is already met";
    EXPECT_FALSE(request(AdFormat::AppOpen)) << "an interstitial restarts the app-open gap";
    seconds(10);
    EXPECT_FALSE(request(AdFormat::Interstitial));
    seconds(10);
    EXPECT_TRUE(request(AdFormat::AppOpen)) << "20 s after the interstitial";
    // This is 30 s after the interstitial but only 10 s after the app-open ad, so the refusal
    // shows that the two formats share one clock.
    seconds(10);
    EXPECT_FALSE(request(AdFormat::Interstitial)) << "the app-open ad restarted the interstitial gap";
    changeScene();
    // With the 10 s before the scene change this makes 25.1 s since the app-open ad, just over the
    // gap of 25. A clock reset by the new scene would read 15.1 and refuse.
    seconds(15.1);
    EXPECT_TRUE(request(AdFormat::Interstitial)) << "a scene change does not reset the gap clock";
    seconds(30);
    EXPECT_TRUE(request(AdFormat::Rewarded));
    seconds(10);
    EXPECT_FALSE(request(AdFormat::Interstitial)) << "10 s after a rewarded video closed";

    // A paused game (time scale 0) stops the gap clock; real time alone does not open the gap.
    zen::Time::setTimeScale(0.f);
    seconds(60);
    EXPECT_FALSE(request(AdFormat::Interstitial));
    zen::Time::setTimeScale(1.f);
    // 10 s before the pause and 15.2 s after it make 25.2 s of game time; the 60 paused seconds
    // add nothing.
    seconds(15.2);
    EXPECT_TRUE(request(AdFormat::Interstitial));
    // Counts the three interstitials that were shown; refused requests, the app-open ad and the
    // rewarded video leave it alone.
    EXPECT_EQ(ads_->ShowInterstitialCount(), 3);
}

TEST_F(AdsTest, ShowInterFalseSuppressesInterstitialsAndLeavesTheOtherMembersAlone) {
    initialise(R"({"showInter": false})");
    net_->answerLoad(AdFormat::Interstitial, true);
    for (int i = 0; i < 3; ++i) {
        Answer a;
        ads_->ShowInterstitial(a.callback());
        EXPECT_EQ(a.calls, 1);
        EXPECT_FALSE(a.result);
        // Waiting past the default gap of 25 s rules out pacing as the reason for the next
        // refusal.
        seconds(30);
    }
    EXPECT_TRUE(net_->shows.empty());
    const AdConfigParam p = ads_->AdConfigParam();
    // The configured JSON names showInter alone, so the members it leaves out must keep their
    // defaults.
    EXPECT_EQ(p.interGap, 25);
    EXPECT_EQ(p.appOpenGap, 20);
    EXPECT_TRUE(p.showInter == false && p.showNative == false && p.baitRate == 0.f);
    net_->answerLoad(AdFormat::AppOpen, true);
    Answer open;
    ads_->ShowAppOpen(open.callback());
    EXPECT_EQ(open.calls, 0) << "app-open ads still show";
}

TEST_F(AdsTest, ResumingTheAppTriesAnAppOpenAdWithoutACallback) {
    initialise();
    net_->answerLoad(AdFormat::AppOpen, true);
    // Going to the background must show nothing; coming back shows the ad within the call itself,
    // with no frame stepped.
    engine_->setApplicationPaused(true);
    EXPECT_TRUE(net_->shows.empty());
    engine_->setApplicationPaused(false);
    ASSERT_EQ(net_->shows.size(), 1u);
    EXPECT_EQ(net_->shows[0], AdFormat::AppOpen);
    net_->close(AdFormat::AppOpen);
    EXPECT_FALSE(ads_->isAnyAdShowing);
}

// A desktop window loses the focus whenever the player clicks another one: that is not leaving the
// app, unless the absence lasts the app-open gap (20 s by default).
TEST_F(AdsTest, AShortFocusChangeShowsNoAppOpenAdButAnAbsenceOfTheGapDoes) {
    initialise();
    net_->answerLoad(AdFormat::AppOpen, true);
    // Together these absences last 22.5 s, over the gap of 20, so each has to be measured from its
    // own loss of focus. 19.5 s probes just below the limit and the 21 s further down just above
    // it.
    for (double away : {0.0, 3.0, 19.5}) {
        engine_->setApplicationFocus(false);
        seconds(away);
        engine_->setApplicationFocus(true);
        EXPECT_TRUE(net_->shows.empty()) << "an app-open ad after " << away << " s without the focus";
        seconds(1);
    }
    engine_->setApplicationFocus(false);
    seconds(21);
    engine_->setApplicationFocus(true);
    ASSERT_EQ(net_->shows.size(), 1u);
    EXPECT_EQ(net_->shows[0], AdFormat::AppOpen);
}

TEST_F(AdsTest, EveryPaidImpressionIsOneAttributionLineAndOneAnalyticsLineWithSixParametersInOrder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zen-ads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The event files read back below appear beside the preferences database, so a directory
        // named after the process keeps them apart from other runs.
        auto prefs = zen::Prefs::open((dir / "prefs.db").string());
        ASSERT_TRUE(prefs.ok());
        zen::Prefs::setCurrent(prefs.value().get());
        LogWatch log;
        build();
        // Set before the first frame, so the token is in place when attribution initialises and
        // would show up if it were written out.
        ads_->adjustAppTokenAndroid = "secret-app-token";
        frames(2);
        ads_->SendMessage("OnGetGAID", "device-1");
        frames(1);
        net_->finishInit();
        net_->pay(AdFormat::Interstitial, 0.0125);
        net_->pay(AdFormat::Banner, 0.0005);
        ads_->SendMessage(
            "OnNativeAdRevenue",
            R"({"networkName":"House","adUnitId":"native-unit","format":"native","revenue":0.002})");
        ads_->SendMessage("OnNativeAdRevenue", R"({"networkName":"House","revenue":"lots"})"); // ignored
        for (const zen::LogLine& l : log.lines)
            EXPECT_EQ(l.text.find("secret-app-token"), std::string::npos)
                << "the token was logged: " << l.text;
        // The preferences belong to this block, so they stop being the current ones before the
        // closing brace destroys them, and the engine goes down while they still exist.
        zen::Prefs::setCurrent(nullptr);
        engine_.reset();
    }
    auto read = [&](const char* name) {
        // ordered_json keeps the keys as they stand in the file; the default json type sorts them,
        // which would make the order check below meaningless.
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    };
    const auto analytics = read("analytics.jsonl");
    // Four payments were reported but three lines are expected, because the message whose revenue
    // is text must add none.
    ASSERT_EQ(analytics.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : analytics[0]["params"].items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                              "value", "currency"}));
    EXPECT_EQ(analytics[0]["event"], "ad_impression");
    EXPECT_EQ(analytics[0]["params"]["ad_platform"], AdsController::kMediationPlatform);
    EXPECT_EQ(analytics[0]["params"]["ad_source"], "Scripted");
    EXPECT_EQ(analytics[0]["params"]["ad_unit_name"], "unit-interstitial");
    EXPECT_EQ(analytics[0]["params"]["ad_format"], "interstitial");
    EXPECT_DOUBLE_EQ(analytics[0]["params"]["value"].get<double>(), 0.0125);
    EXPECT_EQ(analytics[0]["params"]["currency"], "USD");
    EXPECT_EQ(analytics[1]["params"]["ad_format"], "banner");
    EXPECT_EQ(analytics[2]["params"]["ad_unit_name"], "native-unit");

    const auto attribution = read("attribution.jsonl");
    ASSERT_EQ(attribution.size(), 4u); // initialise, then the three impressions
    EXPECT_EQ(attribution[0]["event"], "initialize");
    EXPECT_EQ(attribution[1]["source"], AdsController::kMediationSource);
    EXPECT_EQ(attribution[1]["currency"], "USD");
    EXPECT_DOUBLE_EQ(attribution[1]["revenue"].get<double>(), 0.0125);
    std::ifstream raw(dir / "attribution.jsonl");
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration. Searching the raw text finds the token in whatever field it might appear.
    const std::string all((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("secret-app-token"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(AdsTest, PluginMessagesAreCheckedAndBadOnesIgnored) {
    initialise();
    LogWatch log;
    const struct {
        const char* method;
        std::string arg;
        const char* logged; // part of the warning
    } cases[] = {
        {"OnGetGAID", "", "not an advertising id"},
        {"OnGetGAID", "abc\ndef", "not an advertising id"},
        {"OnGetGAID", std::string(65, 'a'), "not an advertising id"},
        {"OnGetNativeAd", "{not json", "not valid JSON"},
        {"OnGetNativeAd", R"([1,2])", "expected a JSON object"},
        {"OnGetNativeAd", R"({"title":"no id"})", "integer \"id\""},
        {"OnGetNativeAd", R"({"id":"7"})", "integer \"id\""},
        {"OnNativeAdRevenue", R"({"revenue":-1})", "revenue"},
        {"OnCollapseAdClose", "", "no collapsible ad on screen"},
        {"OnSomethingElse", "x", "No plugin message"},
        {"OnReceiveMessage", std::string(70 * 1024, 'x'), "ignored"},
    };
    for (const auto& c : cases) {
        // Several rows expect the same wording, so the lines are cleared to make sure the warning
        // found belongs to this message.
        log.lines.clear();
        ads_->SendMessage(c.method, c.arg);
        EXPECT_TRUE(log.has(zen::LogLevel::Warn, c.logged)) << c.method << " " << c.arg.substr(0, 20);
    }
    // After all the bad messages the state must be as initialise left it: the first id kept, no
    // native ad stored and no ad marked as showing.
    EXPECT_EQ(ads_->GAID(), "device-1");
    EXPECT_TRUE(ads_->nativeAdDatas.empty());
    EXPECT_FALSE(ads_->isAnyAdShowing);

    ads_->SendMessage("OnGetIDFV", "vendor-9");
    EXPECT_EQ(ads_->IDFV(), "vendor-9");
    log.lines.clear();
    // The escape byte is logged as a question mark, so plugin text cannot send a control sequence
    // to a terminal; the printable rest of the sequence is kept.
    ads_->SendMessage("OnReceiveMessage", "hello\x1b[2J");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().text, std::string(AdsController::kTag) + "[iOS Native Plugin] hello?[2J");
}
