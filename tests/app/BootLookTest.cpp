// Pictures of every boot and menu panel, as smoke images: each must show a real picture.
#include "engine/prefs/Prefs.h"
#include "shell/Favorites.h"
#include "tests/app/BootRig.h"

using namespace app::test;

namespace {
constexpr size_t kNotBlank = 12; // distinct colours a drawn panel has at the least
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
