// Pictures of every boot and menu panel, as smoke images: each must show a real picture.
#include "engine/prefs/Prefs.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DeviceInfo.h"
#include "shell/Favorites.h"
#include "tests/app/BootRig.h"
#include "tests/support/DriversStayLoaded.h"

#include <iterator>
#include <optional>

using namespace app::test;

namespace {
constexpr size_t kNotBlank = 12; // distinct colours a drawn panel has at the least

// The bytes of a --screenshot of a few frames of `scene`, at the level given or the device's.
std::string screenshot(const std::string& scene, std::optional<int> quality, const std::string& png) {
    zen::harness::RunOptions o = options(scene);
    o.frames = 5;
    o.width = 180;
    o.height = 320;
    o.sizeGiven = true;
    o.screenshotPath = png;
    o.quality = quality;
    {
        zen::harness::Run run(o);
        if (!run.ok())
            return {};
        run.runToEnd();
        if (run.finish() != 0)
            return {};
    }
    std::ifstream in(png, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// What a player's device gets is what every picture shows: the splash's tier picks the renderer's
// level, the level holds into the menu, and a screenshot draws at it unless a level is asked for.
TEST_F(BootTest, TheDeviceTierChoosesTheLevelOfTheWindowAndOfScreenshots) {
    if (!zen::OffscreenContext::create(8, 8))
        GTEST_SKIP() << "no offscreen GL on this machine";
    // The memory tier picks the level; a software rasteriser draws the high tier as low.
    const struct {
        int memoryMb;
        bool software;
        bool low;
    } cases[] = {{2048, false, true}, {24576, false, false}, {2048, true, true}, {24576, true, true}};
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.memoryMb) + " MB" + (c.software ? ", software" : "");
        zen::DeviceInfo::setMemorySource([mb = c.memoryMb] { return mb; });
        zen::harness::RunOptions launch = options();
        launch.prefAssignments = {"FirstTimeInstallOnDevice=i:1", "SkipLoadingWaits=i:1"};
        {
            zen::harness::Run run(launch);
            zen::QualitySettings::softwareRasteriser = c.software;
            run.stepFrames(10);
            ASSERT_EQ(sceneName(run), "MainMenu") << where;
            const zen::RenderQuality level = run.engine().system<zen::RenderSystem>()->quality();
            EXPECT_EQ(level.vertexLighting, c.low) << where;
            EXPECT_EQ(level.msaaSamples, c.low ? 0 : zen::RenderQuality::high().msaaSamples) << where;
        }
        zen::QualitySettings::softwareRasteriser = c.software;
        const std::string tier = screenshot("18.BubbleWrap", std::nullopt, path("tier.png"));
        const std::string low = screenshot("18.BubbleWrap", zen::QualitySettings::kLow, path("low.png"));
        const std::string high = screenshot("18.BubbleWrap", zen::QualitySettings::kHigh, path("high.png"));
        ASSERT_FALSE(tier.empty() || low.empty() || high.empty()) << where;
        // Compared as booleans: a failure must not print two PNG files.
        EXPECT_TRUE(low != high) << "the two levels draw the same picture";
        EXPECT_EQ(tier == low, c.low) << where << ": the screenshot is not at the level a window uses";
        EXPECT_EQ(tier == high, !c.low) << where << ": the screenshot is not at the level a window uses";
    }
    zen::DeviceInfo::setMemorySource(nullptr);
    zen::QualitySettings::reset();
}

TEST_F(BootTest, SplashConsentAndLoadingScreensAreDrawn) {
    zen::harness::Run run(options({}, path("look.db")));
    run.stepFrames(3);
    EXPECT_GE(picture("splash_consent"), kNotBlank);
    click(run, "TickBox");
    EXPECT_GE(picture("splash_consent_ticked"), kNotBlank);
    click(run, "CountinueGreen");
    // 200 frames are a little over 3 s, well inside the bar's 10 s, so the loading screen is still
    // up.
    run.stepFrames(200);
    EXPECT_TRUE(active(run, "Loading"));
    EXPECT_GE(picture("splash_loading"), kNotBlank);
}

TEST_F(BootTest, MenuTabsSettingsQuitAndFavouritesAreDrawn) {
    // The toys must be in the catalogue before the run builds the menu; they are the favourites
    // pictured at the end.
    registerToy(7, "7.CubeRotator");
    registerToy(18, "18.BubbleWrap");
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(3);
    EXPECT_GE(picture("menu_toys"), kNotBlank);
    auto* menu = run.find("MainMenu")->get<shell::MainMenu>();
    menu->GamesClick();
    // Gives the tab's glide a second to move before the picture.
    run.stepFrames(60);
    EXPECT_GE(picture("menu_games"), kNotBlank);
    menu->ExitSetting(true);
    run.stepFrames(2);
    EXPECT_GE(picture("menu_settings"), kNotBlank);
    // Each panel is closed before the next opens, so a picture cannot pass on the colours of an
    // earlier panel.
    menu->ExitSetting(false);
    menu->QuitSetting(true);
    run.stepFrames(2);
    EXPECT_GE(picture("menu_quit"), kNotBlank);
    menu->QuitSetting(false);
    (void)shell::Favorites::toggle("18.BubbleWrap");
    (void)shell::Favorites::toggle("7.CubeRotator");
    menu->FavoritePanel(true);
    run.stepFrames(2);
    EXPECT_GE(picture("menu_favourites"), kNotBlank);
}

TEST_F(BootTest, InSceneShellIsDrawn) {
    shell::InSceneShellOptions shellOptions;
    shellOptions.randomPlay = shellOptions.share = shellOptions.showTimer = true;
    registerToy(7, "7.CubeRotator", shellOptions);
    zen::harness::Run run(options("7.CubeRotator"));
    run.stepFrames(3);
    // The bar alone uses few colours, so the bound is lower; three is still more than the one or
    // two of a blank screen.
    EXPECT_GE(picture("shell_bar"), 3u);
    run.find("SettingsButton")->get<zen::Button>()->click();
    run.stepFrames(2);
    EXPECT_GE(picture("shell_settings"), kNotBlank);
}
