// The menu as a player meets it: catalogue taps, random play, the settings switches across runs,
// the review prompt, the back key, and coming back from a toy.
#include "app/BootScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiStyle.h"
#include "shell/PlaytimeTracker.h"
#include "shell/PrefKeys.h"
#include "shell/UnlockFamilies.h"
#include "tests/app/BootRig.h"

using namespace app::test;

namespace {

// Looks the menu up by name and dereferences it unchecked, so the menu scene must be loaded. The
// reference belongs to that scene's menu: after another load, call this again instead of keeping
// the old one.
shell::MainMenu& menuOf(zen::harness::Run& run) {
    return *run.find("MainMenu")->get<shell::MainMenu>();
}

// Counts the click sounds recorded so far. The record already holds earlier clicks, so callers
// take the count before an action and compare it with the count after.
int clicksPlayed() {
    int n = 0;
    for (const zen::PlayRecord& p : zen::AudioSystem::current()->plays())
        n += p.clip == "click" ? 1 : 0;
    return n;
}

} // namespace

TEST_F(BootTest, ACatalogueTapLoadsTheNamedScene0104SecondsLater) {
    registerToy(7, "7.CubeRotator");
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(2);
    ASSERT_TRUE(run.loadScript(script("tap.txt", "0 click Card_7.CubeRotator\n")).ok());
    run.stepFrames(1); // the press lands ...
    run.stepFrames(1); // ... and the release taps
    EXPECT_EQ(menuOf(run).LevelName, "7.CubeRotator");
    run.stepFrames(5); // 5/60 s < 0.104 s
    EXPECT_EQ(sceneName(run), "MainMenu");
    // Six frames would make 0.100 s, still short of the delay; the seventh brings it to 0.117 s.
    run.stepFrames(2); // 7/60 s > 0.104 s, loaded at the end of that frame
    EXPECT_EQ(sceneName(run), "7.CubeRotator");
}

TEST_F(BootTest, CardsOfScenesStillToComeCannotBeOpened) {
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(2);
    // Any planned scene without a builder yet will do; which ones are left changes as scenes land.
    std::string soon;
    // A scene qualifies when it has no builder, lies past the menu's index 1 and has a card on the
    // menu. The last match wins; if none is found, the name stays empty and the test is skipped.
    for (const zen::SceneEntry& e : zen::SceneCatalogue::all())
        if (!e.builder && e.buildIndex > 1 && run.find("Card_" + e.name))
            soon = "Card_" + e.name;
    if (soon.empty())
        GTEST_SKIP() << "every planned scene is built";
    auto* card = run.find(soon)->get<zen::Button>();
    EXPECT_FALSE(card->interactable);
    EXPECT_TRUE(run.find(soon)->find("Tile/Soon")->activeInHierarchy());
    // The click goes straight to the button, not through a simulated pointer, so the button itself
    // has to refuse it. Twenty frames are 0.33 s, well past the 0.104 s a card takes to load its
    // scene.
    card->click();
    run.stepFrames(20);
    EXPECT_EQ(sceneName(run), "MainMenu");
}

TEST(RandomPlay, DrawsOnlyExistingScenesOfTwoToSixtyEightOtherThanEight) {
    // Each row lists the indices built and the ones that may be drawn. In the first row 8 is built
    // and must still never come up; in the last, 0 and 1 lie below the range and 8 is barred,
    // which leaves nothing.
    const struct {
        std::vector<int> built;
        std::set<int> expected; // every index that must come up over the draws
    } cases[] = {
        {{2, 8, 30, 68}, {2, 30, 68}}, {{8, 68}, {68}}, {{0, 1, 8}, {}}, // nothing to draw: no load at all
    };
    for (const auto& c : cases) {
        zen::SceneCatalogue::clear();
        for (int i : c.built)
            zen::SceneCatalogue::registerScene(i, std::to_string(i) + ".Scene", [](zen::Scene&) {});
        // A fixed seed gives the same draws in each run, so this test cannot pass one time and
        // fail the next.
        zen::Random::seed(11);
        std::set<int> seen;
        // With at most three candidates, 2000 draws leave practically no chance of missing one.
        // Comparing whole sets checks both directions: no expected index is absent and no other
        // index was drawn.
        for (int k = 0; k < 2000; ++k) {
            const int drawn = shell::MainMenu::drawRandomLevel();
            if (c.expected.empty()) {
                // -1 is the answer for "nothing to draw", and a single draw is enough to see it.
                EXPECT_EQ(drawn, -1);
                break;
            }
            seen.insert(drawn);
        }
        if (!c.expected.empty()) {
            EXPECT_EQ(seen, c.expected);
        }
    }
    zen::SceneCatalogue::clear();
}

TEST_F(BootTest, RandomPlayFromTheMenuLoadsADrawnScene) {
    registerToy(68, "68.TypingKeyboard");
    // Scene 8 is registered as well, so it is the rule against 8, and not a missing scene, that
    // has to keep it from being drawn.
    registerToy(8, "8.BowlingAlley");
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(2);
    click(run, "RandomPlay");
    run.stepFrames(1);
    // Whatever was drawn is a built scene of 2..68 other than 8.
    const int index = run.engine().activeScene().buildIndex();
    EXPECT_GE(index, 2);
    EXPECT_NE(index, 8);
    const zen::SceneEntry* entry = zen::SceneCatalogue::byIndex(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->builder);
    EXPECT_EQ(sceneName(run), entry->name);
}

TEST_F(BootTest, SettingsSwitchesSilenceAndSurviveARestart) {
    {
        // Both runs name the same settings.db, which is how the second one finds what the first
        // one stored. The block ends the first run before the second opens the file.
        zen::harness::Run run(options("MainMenu", path("settings.db")));
        run.stepFrames(2);
        EXPECT_FLOAT_EQ(zen::AudioListener::volume(), 1.f);
        click(run, "SettingsButton");
        ASSERT_TRUE(active(run, "Setting"));
        // Taken after the settings button was pressed, so a click sound from that press is not
        // counted as the switch's.
        const int before = clicksPlayed();
        click(run, "SoundSwitch");
        // Sound was on, so the click starts; the master volume then drops under it.
        EXPECT_EQ(clicksPlayed(), before + 1);
        EXPECT_FALSE(shell::UIHandler::isOnSound);
        EXPECT_FLOAT_EQ(zen::AudioListener::volume(), 0.f);
        // Forgets any buzz from the earlier presses, so the check below sees only what the
        // vibration switch causes.
        zen::Haptics::current().clearCalls();
        click(run, "VibrateSwitch");
        EXPECT_FALSE(shell::UIHandler::isOnVibrate);
        EXPECT_TRUE(zen::Haptics::current().calls().empty()) << "switching vibration off buzzes";
        click(run, "MusicSwitch");
        EXPECT_FALSE(shell::UIHandler::isOnMusic);
        auto* bgm = shell::BGMHandler::Instance();
        ASSERT_NE(bgm, nullptr);
        EXPECT_FLOAT_EQ(bgm->source->volume(), 0.f);
        EXPECT_TRUE(run.find("SoundSwitch")->find("TrackOff")->activeInHierarchy());
    }
    // The switches are static members and outlive a run. Resetting between the runs makes the
    // second one take its values from the stored preferences instead of from what the first left
    // in memory.
    resetProcessState();
    zen::harness::RunOptions o = options("MainMenu", path("settings.db"));
    o.prefAssignments = {"FirstTimeInstall=i:0"}; // what the splash writes at each launch
    zen::harness::Run again(o);
    again.stepFrames(2);
    zen::Prefs& prefs = zen::Prefs::current();
    EXPECT_EQ(prefs.getInt("Sound"), 0);
    // The fallback of 1 makes this fail if the volume was never stored; a fallback of 0 would hide
    // that.
    EXPECT_FLOAT_EQ(prefs.getFloat("GameSounds", 1.f), 0.f);
    EXPECT_EQ(prefs.getInt("Vibrate"), 0);
    EXPECT_EQ(prefs.getInt("Music"), 0);
    EXPECT_FALSE(shell::UIHandler::isOnSound);
    EXPECT_FALSE(shell::UIHandler::isOnMusic);
    EXPECT_FLOAT_EQ(zen::AudioListener::volume(), 0.f);
    // The music is looked at a few frames later, so a track that started or faded in after loading
    // would be noticed.
    again.stepFrames(3);
    EXPECT_FLOAT_EQ(shell::BGMHandler::Instance()->source->volume(), 0.f);
    // The first menu visit of a launch keeps vibration as stored, as its switch shows it.
    EXPECT_FALSE(shell::UIHandler::isOnVibrate);
    EXPECT_EQ(prefs.getInt("Vibrate"), 0);

    // Turning sound on again is heard and vibration on always buzzes once.
    click(again, "SettingsButton");
    const int before = clicksPlayed();
    click(again, "SoundSwitch");
    EXPECT_TRUE(shell::UIHandler::isOnSound);
    EXPECT_FLOAT_EQ(zen::AudioListener::volume(), 1.f);
    // The click is recorded when switching on just as when switching off, so each direction adds
    // exactly one play.
    EXPECT_EQ(clicksPlayed(), before + 1);
}

TEST_F(BootTest, UnlockAllWritesEveryKeyItCoversAndNoOther) {
    // Registers the menu scene with a builder of its own that sets the flag while the scene is
    // being built, so it is already there when the menu runs its first frame.
    zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene& s) {
        app::buildMainMenu(s);
        s.findDeep("MainMenu")->get<shell::MainMenu>()->UnlockFullGame = true;
    });
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(2);
    zen::Prefs& prefs = zen::Prefs::current();
    // Keys are matched letter for letter: piano1unlock must be written, while piano1Unlock, in the
    // list after this one, must not exist.
    for (const char* key :
         {"fanUnlock", "spinner4Unlock", "piano1unlock", "toyspopit6Unlock", "Telephone4unlock",
          "beltbreak1Unlock", "CubeRotator4unlock", "soap2unlock", "memorycard1unlock"})
        EXPECT_EQ(prefs.getInt(key), 1) << key;
    // Asks whether the key exists instead of reading its value, so that a key stored as 0 would
    // count as written too.
    for (const char* key :
         {"squidgame1unlock", "knifeWood1unlock", "knifeBlade1unlock", "piano1Unlock", "spinner5Unlock"})
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    // Checks the whole table against its own flag: a family's keys are unlocked exactly when
    // writtenByUnlockAll is set. A family added to the table is covered here without touching the
    // two lists above.
    for (const shell::UnlockFamily& f : shell::unlockFamilies())
        for (const std::string& key : shell::unlockKeysOf(f))
            EXPECT_EQ(shell::isUnlocked(key), f.writtenByUnlockAll) << key;
}

TEST_F(BootTest, TheReviewPromptComesOnceFromTheFourthEntry) {
    zen::harness::Run run(options("MainMenu"));
    zen::Prefs& prefs = zen::Prefs::current();
    // Each of the first three entries raises show_rate by one and shows no panel. The load that
    // ends each pass begins the next entry, so the fourth has already begun when the loop is left.
    for (int entry = 1; entry <= 3; ++entry) {
        run.stepFrames(3);
        EXPECT_EQ(prefs.getInt("show_rate"), entry);
        EXPECT_FALSE(active(run, "ReviewPanel")) << "entry " << entry;
        run.engine().loadScene("MainMenu");
        run.stepFrames(1);
    }
    run.stepFrames(5); // the fourth entry: request, then launch, each completing a frame later
    ASSERT_TRUE(active(run, "ReviewPanel"));
    // The count stays at 3 on the fourth entry, which goes to the review flow instead of counting
    // on.
    EXPECT_EQ(prefs.getInt("show_rate"), 3);
    // Entering again while the dialog waits: the flow is busy, which is logged and changes nothing,
    // and the waiting dialog is shown again so it can be answered.
    run.engine().loadScene("MainMenu");
    run.stepFrames(6);
    EXPECT_NE(run.dump().find("Error launch flow operation"), std::string::npos);
    // Showing the dialog does not mark it as done. Only the answer below sets showed_rate to 1,
    // and after that further entries no longer prompt.
    EXPECT_EQ(prefs.getInt("showed_rate"), 0);
    ASSERT_TRUE(active(run, "ReviewPanel"));
    click(run, "Star5");
    EXPECT_FALSE(active(run, "ReviewPanel"));
    EXPECT_EQ(prefs.getInt("showed_rate"), 1);
    EXPECT_EQ(zen::ReviewService::current().lastStars(), 5);
    run.engine().loadScene("MainMenu");
    // Eight frames are more than the fourth entry needed to bring up its dialog, so a second
    // prompt would be visible by now.
    run.stepFrames(8);
    EXPECT_FALSE(active(run, "ReviewPanel"));
}

TEST_F(BootTest, TheBackKeyOpensAndClosesTheQuitPanel) {
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(2);
    // The presses come at frames 0, 10 and 20 of the script. The steps below look after 2, 12 and
    // 22 frames, each time two frames after a press, and should find the panel open, closed and
    // open again.
    ASSERT_TRUE(run.loadScript(script("keys.txt", "0 key Escape\n10 key Escape\n20 key Escape\n")).ok());
    run.stepFrames(2);
    EXPECT_TRUE(active(run, "Quit"));
    // The RandomPlay button stands for the menu's buttons, which are hidden while the quit panel
    // is up.
    EXPECT_FALSE(active(run, "RandomPlay"));
    run.stepFrames(10);
    EXPECT_FALSE(active(run, "Quit"));
    EXPECT_TRUE(active(run, "RandomPlay"));
    run.stepFrames(10);
    ASSERT_TRUE(active(run, "Quit"));
    // The cancel operation by itself leaves the menu buttons hidden; the Stay button brings them back.
    menuOf(run).CancelQuit();
    EXPECT_FALSE(active(run, "Quit"));
    EXPECT_FALSE(active(run, "RandomPlay"));
    EXPECT_FALSE(menuOf(run).isQuitPanelActive);
    // Opens the panel again, because its Stay button can only be clicked while it is showing.
    menuOf(run).QuitSetting(true);
    run.stepFrames(1);
    click(run, "QuitCancel");
    EXPECT_TRUE(active(run, "RandomPlay"));
    // With the settings panel open the back key does nothing.
    menuOf(run).ExitSetting(true);
    ASSERT_TRUE(run.loadScript(script("key2.txt", "0 key Escape\n")).ok());
    run.stepFrames(2);
    EXPECT_FALSE(active(run, "Quit"));
    // The quit panel is hidden at this point, so a click aimed at its Yes button must not end the
    // program.
    click(run, "QuitYes");
    EXPECT_FALSE(run.engine().quitRequested());
}

TEST_F(BootTest, TheTabsGlideAndTheToysTabIgnoresTheTop) {
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(2);
    shell::MainMenu& menu = menuOf(run);
    // A scroll value of 1 is the top of the list, where the menu starts.
    EXPECT_NEAR(menu.scrollValue(), 1.f, 1e-4f);
    click(run, "ToysTab");
    EXPECT_FALSE(menu.ScrollerDeLerp) << "at the top the Toys tab does nothing";
    click(run, "GamesTab");
    // LerpTime is in seconds and a second is 60 frames; the 30 extra frames give the glide half a
    // second to settle.
    run.stepFrames(static_cast<int>(menu.LerpTime * 60.f) + 30);
    EXPECT_NEAR(menu.scrollValue(), menu.GamesCatagory, 0.01f);
    EXPECT_FALSE(menu.ScrollerLerp);
    // The static ScrollerValue follows the list. It outlives the menu object, so the next menu can
    // open at the same place.
    EXPECT_NEAR(shell::MainMenu::ScrollerValue, menu.GamesCatagory, 0.01f);
    // The same tab that did nothing at the top now has a way to go, and glides back to 1.
    click(run, "ToysTab");
    run.stepFrames(static_cast<int>(menu.LerpTime * 60.f) + 30);
    EXPECT_NEAR(menu.scrollValue(), 1.f, 0.01f);
}

TEST_F(BootTest, BackFromAToyResetsItsTimeAndReturnsToTheRememberedPlace) {
    shell::InSceneShellOptions o;
    // Ties the toy scene to the MazeBall counter, the one that leaving the scene is expected to
    // reset.
    o.timedToy = shell::TimedToy::MazeBall;
    registerToy(7, "7.CubeRotator", o);
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(2);
    shell::MainMenu& menu = menuOf(run);
    menu.setScrollValue(0.4f);
    // The frames let the menu copy its position into the static value before the scene is left.
    run.stepFrames(2);
    EXPECT_NEAR(shell::MainMenu::ScrollerValue, 0.4f, 1e-3f);
    menu.LoadScene("7.CubeRotator");
    run.stepFrames(10);
    ASSERT_EQ(sceneName(run), "7.CubeRotator");
    shell::TimeCount::of(shell::TimedToy::MazeBall) = 42;
    // A second counter that does not belong to this toy: it must keep its 7 while MazeBall goes
    // from 42 to 0.
    shell::TimeCount::of(shell::TimedToy::SoapCutting) = 7;
    // At time scale 0 scaled time stands still, so going back must not wait on it. The scale also
    // has to return to 1, or the menu would come up frozen.
    zen::Time::setTimeScale(0.f); // a paused toy
    click(run, "BackButton");
    run.stepFrames(3);
    ASSERT_EQ(sceneName(run), "MainMenu");
    EXPECT_FLOAT_EQ(zen::Time::timeScale(), 1.f);
    EXPECT_EQ(shell::TimeCount::of(shell::TimedToy::MazeBall), 0);
    EXPECT_EQ(shell::TimeCount::of(shell::TimedToy::SoapCutting), 7);
    EXPECT_EQ(zen::Prefs::current().getInt("forMenu"), 1);
    // This menu is a new object, so the 0.4 can only have come from the remembered static value.
    EXPECT_NEAR(menuOf(run).scrollValue(), 0.4f, 1e-3f);
}

TEST_F(BootTest, AHeartedToyWaitsInTheFavouritesPanelAcrossRuns) {
    registerToy(7, "7.CubeRotator");
    {
        zen::harness::Run run(options("MainMenu", path("fav.db")));
        run.stepFrames(2);
        click(run, "Fav_7.CubeRotator");
        EXPECT_EQ(zen::Prefs::current().getString("Favorites"), "7.CubeRotator");
        EXPECT_EQ(run.find("Fav_7.CubeRotator")->find("Glyph")->get<zen::Label>()->color,
                  zen::ui::palette::kPink);
        EXPECT_EQ(sceneName(run), "MainMenu") << "the heart is not the card";
        // The delay before a card opens its scene is 0.104 s, so a tap that fell through the heart
        // would not show at once. Ten frames, 0.167 s, are long enough to reveal it.
        run.stepFrames(10);
        EXPECT_EQ(sceneName(run), "MainMenu") << "the heart is not the card";
    }
    resetProcessState();
    zen::harness::Run run(options("MainMenu", path("fav.db")));
    run.stepFrames(2);
    click(run, "FavoriteButton");
    ASSERT_TRUE(active(run, "Favorite"));
    // The notice for an empty list must be gone as soon as there is one favourite.
    EXPECT_FALSE(active(run, "Empty"));
    click(run, "FavRow_7.CubeRotator");
    // Eight frames are 0.133 s, enough for a load that waits 0.104 s as a card's does.
    run.stepFrames(8);
    EXPECT_EQ(sceneName(run), "7.CubeRotator");
}

TEST_F(BootTest, OnePlaytimeTrackerCountsTheWholeLaunch) {
    registerToy(7, "7.CubeRotator");
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(60);
    run.engine().loadScene("7.CubeRotator");
    run.stepFrames(60);
    run.engine().loadScene("MainMenu");
    run.stepFrames(60);
    // The tracker lives in the persistent scene and so survives the loads. The active scene is
    // counted as well, because the second visit to the menu could have made another one there.
    const auto trackers = run.engine().persistentScene().findComponents<shell::PlaytimeTracker>();
    ASSERT_EQ(trackers.size() + run.engine().activeScene().findComponents<shell::PlaytimeTracker>().size(),
              1u);
    // Three stretches of 60 frames make 3 s, and the total is expected to be 1 above that. The
    // tolerance of 0.1 s is six frames.
    EXPECT_NEAR(trackers.front()->totalPlaytime, 1.f + 3.f, 0.1f);
}
