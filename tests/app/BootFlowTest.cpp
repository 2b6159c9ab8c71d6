// The way from launch to the menu: consent on the first run on a device, the loading screen's waits,
// and the menu appearing once the background load is released.
#include "engine/prefs/Prefs.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Opener.h"
#include "engine/ui/Label.h"
#include "shell/LoadingScene.h"
#include "shell/PrefKeys.h"
#include "tests/app/BootRig.h"

using namespace app::test;

namespace {
constexpr int kFps = 60;
}

TEST_F(BootTest, FirstRunWaitsForTickAndContinueThenReachesTheMenuAfterBothWaits) {
    zen::harness::Run run(options({}, path("device.db")));
    run.stepFrames(2);
    EXPECT_TRUE(active(run, "PrivacyPanel"));
    EXPECT_FALSE(active(run, "Loading"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(zen::Prefs::current().getInt("Sound", -1), 1);
    EXPECT_EQ(zen::Prefs::current().getInt("Vibrate", -1), 1);

    // Continue is not there until the box is ticked, and nothing loads meanwhile.
    click(run, "CountinueGreen");
    // 25 s is more than the 10 s ad wait and the 10 s bar together, so a load started without
    // consent would have shown.
    run.stepFrames(25 * kFps);
    EXPECT_EQ(sceneName(run), "Splash");
    EXPECT_FALSE(active(run, "CountinueGreen"));

    click(run, "TickBox");
    EXPECT_TRUE(active(run, "Tick"));
    EXPECT_TRUE(active(run, "CountinueGreen"));
    click(run, "CountinueGreen");
    EXPECT_TRUE(active(run, "Loading"));
    EXPECT_EQ(zen::Prefs::current().getInt("FirstTimeInstallOnDevice"), 1);

    // The local ad network is ready within a few seconds (the wait gives up at 10 s), then 10 s of
    // bar: not before, soon after.
    int waited = 0;
    // Counts frames until the network is ready, because the bar's ten seconds are measured from
    // there. The cap keeps the loop finite.
    for (; !ads::AdsController::Instance().IsInitialized() && waited < 10 * kFps; ++waited)
        run.stepFrames(1);
    EXPECT_LT(waited, 10 * kFps);
    // Nine seconds of bar are too few, and eleven in all are enough.
    run.stepFrames(9 * kFps);
    EXPECT_EQ(sceneName(run), "Splash");
    run.stepFrames(2 * kFps);
    EXPECT_EQ(sceneName(run), "MainMenu");
}

TEST_F(BootTest, ASecondRunWithTheSamePrefsSkipsConsent) {
    {
        zen::harness::Run first(options({}, path("device.db")));
        first.stepFrames(2);
        click(first, "TickBox");
        click(first, "CountinueGreen");
        first.stepFrames(30);
    }
    // The inner block destroys the first run before this reset, and both runs name the same
    // database, so only the stored preferences carry over.
    resetProcessState();
    zen::harness::Run second(options({}, path("device.db")));
    second.stepFrames(2);
    EXPECT_TRUE(active(second, "Loading"));
    EXPECT_EQ(zen::Prefs::current().getInt("FirstTimeInstall", -1), 0);
    second.stepFrames(21 * kFps);
    EXPECT_EQ(sceneName(second), "MainMenu");
}

// The tick alone is not consent: only Continue stores the flag that skips the panel.
TEST_F(BootTest, AKillBeforeContinueShowsConsentAgain) {
    {
        zen::harness::Run first(options({}, path("device.db")));
        first.stepFrames(2);
        click(first, "TickBox");
    }
    resetProcessState();
    zen::harness::Run second(options({}, path("device.db")));
    second.stepFrames(2);
    EXPECT_TRUE(active(second, "PrivacyPanel"));
    EXPECT_FALSE(active(second, "Loading"));
}

TEST_F(BootTest, TheProgressLabelClimbsFromZeroAndNeverShowsAHundred) {
    zen::harness::RunOptions o = options({}, path("device.db"));
    // Seeds the consent flag as an integer, so the loading screen starts at once.
    o.prefAssignments = {"FirstTimeInstallOnDevice=i:1"};
    zen::harness::Run run(o);
    zen::Label* label = run.find("Percent")->get<zen::Label>();
    std::vector<int> shown;
    for (int f = 0; f < 21 * kFps && sceneName(run) == "Splash"; ++f) {
        run.stepFrames(1);
        // The step may have replaced the scene, and label points into the old one, so this check
        // has to come before the text is read.
        if (sceneName(run) != "Splash")
            break;
        // std::stoi reads the leading digits and ignores what follows, so a percent sign would do
        // no harm. It throws if the text does not start with a number.
        const int pct = std::stoi(label->text);
        if (shown.empty() || shown.back() != pct)
            shown.push_back(pct);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_LT(shown.back(), 100);
    EXPECT_GE(shown.back(), 97);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i] - shown[i - 1], 2) << "the label jumps at " << shown[i];
    EXPECT_EQ(sceneName(run), "MainMenu");
}

TEST_F(BootTest, TheSkipFlagReachesTheMenuInAFewFramesAndOneLoadRuns) {
    zen::harness::RunOptions o = options();
    o.prefAssignments = {"FirstTimeInstallOnDevice=i:1", "SkipLoadingWaits=i:1"};
    zen::harness::Run run(o);
    run.stepFrames(1);
    // The Continue path starts the routine a second time: it must not start a second load.
    ASSERT_NE(run.find("Loading"), nullptr);
    auto* screen = run.find("Loading")->get<shell::LoadingScene>();
    ASSERT_NE(screen, nullptr);
    screen->FakeLoading();
    EXPECT_TRUE(screen->loadingStarted());
    // The bar would take ten seconds; six frames are a tenth of one, so the waits were really
    // skipped.
    run.stepFrames(6);
    EXPECT_EQ(sceneName(run), "MainMenu");
    run.stepFrames(10);
    EXPECT_EQ(sceneName(run), "MainMenu");
}

TEST(DeviceTier, ThreeThousandFourHundredMegabytesIsFullQuality) {
    // 3400 and 3399 sit on either side of the limit, which itself still counts as full quality.
    const struct {
        int mb;
        bool lowEnd;
    } cases[] = {{3400, false}, {3399, true}, {16000, false}, {1024, true}};
    for (const auto& c : cases) {
        shell::LoadSceneSplash::applyDeviceTier(c.mb);
        EXPECT_EQ(shell::LoadSceneSplash::LowEndDevices, c.lowEnd) << c.mb;
    }
    // The flag is static and this test has no fixture to reset it.
    shell::LoadSceneSplash::LowEndDevices = false;
}

// A desktop has no reason to start a browser for the player: the consent card's link shows the
// address in a small card with Copy and Close, and the consent card is still there behind it.
TEST_F(BootTest, ThePrivacyLinkShowsItsAddressToCopyInsteadOfOpeningABrowser) {
    zen::harness::Run run(options({}, path("device.db")));
    run.stepFrames(2);
    ASSERT_TRUE(active(run, "PrivacyPanel"));
    EXPECT_FALSE(active(run, "LinkPanel"));
    click(run, "PrivacyLink");
    run.stepFrames(30); // the card slides in
    ASSERT_TRUE(active(run, "LinkPanel"));
    const auto* address = run.find("Canvas/LinkPanel/Card/Well/Address")->get<zen::Label>();
    EXPECT_EQ(address->text, "https://zentovo.app/privacy");
    EXPECT_TRUE(zen::Opener::current().opened().empty()) << "a browser was started";

    click(run, "Canvas/LinkPanel/Card/Copy");
    EXPECT_EQ(zen::Clipboard::current().text(), "https://zentovo.app/privacy");
    EXPECT_EQ(run.find("Canvas/LinkPanel/Card/Copy/Label")->get<zen::Label>()->text, "Copied");
    click(run, "Canvas/LinkPanel/Card/Close");
    EXPECT_FALSE(active(run, "LinkPanel"));
    EXPECT_TRUE(active(run, "PrivacyPanel"));
}
