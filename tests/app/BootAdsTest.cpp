// The ads on the way into the app: none before the player's consent on a first run, and a live
// orchestrator in a run that starts past the splash (which stores no consent of its own), whose
// full-screen cards take the back key from the scene under them.
#include "ads/house/HouseAdHost.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "tests/app/BootRig.h"

using namespace app::test;

namespace {

constexpr double kDt = 0.1; // the network answers on real time: its seconds pass in few frames

class BootAds : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        zen::SceneCatalogue::clear();
        app::registerAllScenes(true); // the house cards drawn, as in a window
    }
    static zen::harness::RunOptions at(std::string scene, std::string prefs) {
        zen::harness::RunOptions o = options(std::move(scene), std::move(prefs));
        o.fixedDt = kDt;
        return o;
    }
    static bool bannerShown(zen::harness::Run& run) { return active(run, "AdBanner"); }
    static bool adsLive() {
        return ads::AdsController::_instance && ads::AdsController::_instance->IsInitialized();
    }
    // Steps until `what` holds, for at most `seconds`; says whether it came.
    template <class F> static bool within(zen::harness::Run& run, double seconds, F what) {
        for (int f = 0; f < static_cast<int>(seconds / kDt) && !what(); ++f)
            run.stepFrames(1);
        return what();
    }
};

} // namespace

TEST_F(BootAds, AFirstRunAsksForAndShowsNoAdUntilTheConsentButton) {
    zen::harness::RunOptions o = at({}, path("device.db"));
    o.inputScript = std::string(ZEN_SOURCE_DIR) + "/scripts/input/first-run.txt"; // tick 30, Continue 40
    zen::harness::Run run(o);
    ASSERT_TRUE(run.ok()) << run.error()->text();
    run.stepFrames(29); // about 3 s on the consent panel: time enough for the network and a banner
    EXPECT_TRUE(active(run, "PrivacyPanel"));
    EXPECT_FALSE(bannerShown(run)) << "a banner under the consent panel";
    const auto* network = run.engine().findObjectOfType<ads::sdk::LocalAdNetwork>();
    ASSERT_NE(network, nullptr);
    EXPECT_FALSE(network->isInitialized()) << "the ad network was started before consent";
    EXPECT_FALSE(adsLive());

    run.stepFrames(14); // the tick, then Continue (a click lands as its press is released)
    EXPECT_TRUE(active(run, "Loading"));
    EXPECT_TRUE(within(run, 5.0, [&] { return bannerShown(run); })) << "no banner after consent";
    EXPECT_TRUE(adsLive());
}

TEST_F(BootAds, ARunStartedInAToyMeetsLiveAdsAndLeavesTheNextFirstRunToAsk) {
    {
        zen::harness::Run run(at("17", path("device.db")));
        ASSERT_TRUE(run.ok()) << run.error()->text();
        EXPECT_TRUE(within(run, 10.0, adsLive)) << "the orchestrator never came up";
        EXPECT_TRUE(within(run, 5.0, [&] { return bannerShown(run); }));
    }
    resetProcessState();
    zen::harness::Run next(at({}, path("device.db")));
    next.stepFrames(30);
    EXPECT_TRUE(active(next, "PrivacyPanel")) << "the run past the splash stored a consent";
    EXPECT_FALSE(bannerShown(next));
}

TEST_F(BootAds, EscapeUnderTheMenusInterstitialClosesTheCardAndNotTheMenu) {
    zen::harness::Run run(at("17", {}));
    ASSERT_TRUE(run.ok()) << run.error()->text();
    ASSERT_TRUE(
        within(run, 10.0, [] { return adsLive() && ads::AdsController::_instance->CanShowInterstitial(); }));
    click(run, "BackButton"); // to the menu, which asks for an interstitial as it opens
    ASSERT_TRUE(within(run, 2.0, [&] { return active(run, "AdInterstitial"); }));
    ASSERT_EQ(sceneName(run), "MainMenu");

    ASSERT_TRUE(run.loadScript(script("back.txt", "0 key Escape\n")).ok());
    run.stepFrames(2);
    EXPECT_FALSE(active(run, "Quit")) << "the menu under the card took the back key";
    EXPECT_FALSE(active(run, "AdInterstitial")) << "the card did not close on the back key";

    // With the card gone, the back key is the menu's again.
    ASSERT_TRUE(run.loadScript(script("back2.txt", "0 key Escape\n")).ok());
    run.stepFrames(2);
    EXPECT_TRUE(active(run, "Quit"));
}
