// The settings switches as the shell loads and flips them, and the shell's buttons in a toy scene.
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/StateAnimator.h"
#include "shell/ToggleSlider.h"
#include "shell/ToggleSliderMusic.h"
#include "tests/shell/ShellRig.h"

using namespace shell;
using namespace shell::test;

// Each case starts its own run on its own store and looks two frames in. The sound switch also
// decides what an absent GameSounds means: Sound=0 gives a listener volume of 0, Sound=1 gives 1,
// while a stored GameSounds=0 mutes the listener and leaves the switch on.
TEST_F(ShellTest, TheFirstFrameLoadsTheSwitchesAndTheMasterVolumeFromTheStore) {
    const struct {
        // Written as key=type:value, with i, f and s marking an int, a float and a string; a key
        // left out is absent from the store.
        std::vector<std::string> stored;
        bool sound, vibrate, music;
        float volume;
    } cases[] = {
        {{}, true, true, true, 1.f},                              // a fresh install
        {{"Sound=i:0"}, false, true, true, 0.f},                  // GameSounds absent reads 0 with sound off
        {{"Sound=i:1"}, true, true, true, 1.f},                   // ... and 1 with sound on
        {{"Sound=i:1", "GameSounds=f:0"}, true, true, true, 0.f}, // the stored volume wins
        {{"Vibrate=i:0", "Music=i:0"}, true, false, false, 1.f},
        {{"Sound=s:off"}, true, true, true, 1.f}, // the wrong type reads its default
    };
    toy(5, "5.Toy");
    for (const auto& c : cases) {
        // The switches are statics that outlive a run, so each case begins from a reset state and
        // not from what the case before it loaded.
        reset();
        zen::harness::RunOptions o = options("5.Toy");
        o.prefAssignments = c.stored;
        zen::harness::Run run(o);
        run.stepFrames(2);
        const std::string what = c.stored.empty() ? "empty store" : c.stored.front();
        EXPECT_EQ(UIHandler::isOnSound, c.sound) << what;
        EXPECT_EQ(UIHandler::isOnVibrate, c.vibrate) << what;
        EXPECT_EQ(UIHandler::isOnMusic, c.music) << what;
        EXPECT_FLOAT_EQ(zen::AudioListener::volume(), c.volume) << what;
        EXPECT_EQ(run.find("SoundSwitchIconOn")->activeSelf(), c.sound) << what;
        EXPECT_EQ(run.find("SoundSwitchIconOff")->activeSelf(), !c.sound) << what;
        EXPECT_TRUE(zen::Haptics::current().initialised()) << what;
    }
}

// Both setters store the new state at once but act differently: turning vibration on gives a
// single Pop, while the music switch only moves the source's volume between 0 and 1.
TEST_F(ShellTest, VibrationOnBuzzesOnceEvenFromOffAndMusicWithoutLooksStillSwitches) {
    toy(5, "5.Toy");
    zen::harness::RunOptions o = options("5.Toy");
    o.prefAssignments = {"Vibrate=i:0"};
    zen::harness::Run run(o);
    run.stepFrames(2);
    UIHandler& h = *UIHandler::_instance;
    // Drops whatever was recorded while the scene loaded, so the one call counted below belongs to
    // Vibrate(true) alone.
    zen::Haptics::current().clearCalls();
    h.Vibrate(true);
    ASSERT_EQ(zen::Haptics::current().calls().size(), 1u);
    EXPECT_EQ(zen::Haptics::current().calls().front().kind, zen::HapticKind::Pop);
    EXPECT_EQ(zen::Prefs::current().getInt("Vibrate"), 1);

    h.MusicON.clear(); // a scene without a music button
    run.stepFrames(2);
    h.Music(false);
    EXPECT_FALSE(UIHandler::isOnMusic);
    // The default of 1 makes a missing key fail here; only a stored 0 passes.
    EXPECT_EQ(zen::Prefs::current().getInt("Music", 1), 0);
    EXPECT_FLOAT_EQ(BGMHandler::Instance()->source->volume(), 0.f);
    // Read while the music is muted, so the comparison after Music(true) shows that switching on
    // neither starts nor stops the source.
    const bool wasPlaying = BGMHandler::Instance()->source->isPlaying();
    h.Music(true);
    EXPECT_FLOAT_EQ(BGMHandler::Instance()->source->volume(), 1.f);
    EXPECT_EQ(BGMHandler::Instance()->source->isPlaying(), wasPlaying) << "only the volume changes";
}

// A toggleType of 3 matches none of the three switches: isOn() answers false although all three
// are on, and a tap flips none of them and leaves Sound out of the store.
TEST_F(ShellTest, ASwitchOfAnUnknownTypeReadsOffAndIgnoresTaps) {
    toy(5, "5.Toy", [](zen::Scene& s) {
        ToggleSliderMusic& odd = s.spawn("Odd").add<ToggleSliderMusic>();
        odd.toggleType = 3;
    });
    zen::harness::Run run(options("5.Toy"));
    run.stepFrames(2);
    auto* odd = run.find("Odd")->get<ToggleSliderMusic>();
    EXPECT_FALSE(odd->isOn());
    odd->OnClickToggle();
    EXPECT_TRUE(UIHandler::isOnSound && UIHandler::isOnVibrate && UIHandler::isOnMusic);
    EXPECT_FALSE(zen::Prefs::current().hasKey("Sound"));
}

TEST_F(ShellTest, RestartReloadsTheSceneAndKeepsTheCarriedTime) {
    // Static so the scene builder can count without a capture, and zeroed on entry because the
    // value survives when the test is repeated in one process.
    static int builds = 0;
    builds = 0;
    toy(5, "5.Toy", [](zen::Scene&) { ++builds; });
    zen::harness::Run run(options("5.Toy"));
    run.stepFrames(2);
    // Set once the scene is up, as time gathered in play. A restart must leave it at 9, whereas
    // leaving by the back key clears it to 0.
    TimeCount::of(TimedToy::Juicer) = 9;
    click(run, "RestartButton");
    run.stepFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(sceneName(run), "5.Toy");
    EXPECT_EQ(TimeCount::of(TimedToy::Juicer), 9);
}

TEST_F(ShellTest, TheShellTimerCountsWholeSecondsAndAsksForTheEntryAds) {
    toy(5, "5.Toy");
    zen::harness::Run run(options("5.Toy"));
    // At 60 frames a second this is 2.5 s, so the whole-second count reads 2 with half a second to
    // spare on either side.
    run.stepFrames(150);
    UIHandler& h = *UIHandler::_instance;
    EXPECT_TRUE(h.isTimerRunning);
    EXPECT_EQ(h.seconds, 2);
    h.ResetTimer();
    EXPECT_EQ(h.seconds, 0);
    zen::Inspector out;
    ads::AdsController::Instance().inspect(out);
    for (const auto& [k, v] : out.fields()) {
        if (k == "interstitialRequests" || k == "collapseRequests") {
            // One request after 150 frames shows that the ads are asked for on entry and not again
            // each frame. The std::get needs the field to hold exactly an int64_t.
            EXPECT_EQ(std::get<int64_t>(v.v), 1) << k;
        }
    }
}

// Checks the name rule by itself first, then the live player through a chain of scene loads. The
// table's order covers playing to silent, silent to silent (64.WoodWinds to 33.KidsPopIt) and
// silent back to playing (40.Piano and 44.DrumSet to 65.ConveyerBeltOld).
TEST_F(ShellTest, TheMusicStopsInTheMusicToysScenesAndStartsAgainAfter) {
    const struct {
        const char* name;
        bool silent;
    } scenes[] = {{"43.Xylophone", true}, {"45.BoxingBag", false},      {"64.WoodWinds", true},
                  {"33.KidsPopIt", true}, {"20.Fans", false},           {"40.Piano", true},
                  {"44.DrumSet", true},   {"65.ConveyerBeltOld", false}};
    for (const auto& s : scenes)
        EXPECT_EQ(BGMHandler::silencesMusic(s.name), s.silent) << s.name;

    int index = 2;
    for (const auto& s : scenes)
        toy(index++, s.name);
    zen::harness::Run run(options("20.Fans"));
    run.stepFrames(3);
    // Taken once, before the first change of scene, so the loop can tell the same surviving player
    // from a new one built by a later scene.
    zen::Ref<BGMHandler> kept = *BGMHandler::Instance();
    ASSERT_TRUE(kept->source->isPlaying());
    for (const auto& s : scenes) {
        run.engine().loadScene(s.name);
        run.stepFrames(3);
        // Has to come before the lines that read through kept: a lost player ends the test here
        // instead of being dereferenced.
        ASSERT_TRUE(kept) << "the kept player was lost entering " << s.name;
        EXPECT_EQ(BGMHandler::Instance(), kept.get()) << s.name;
        EXPECT_EQ(kept->source->isPlaying(), !s.silent) << s.name;
    }
}

TEST_F(ShellTest, TheTapFeedbackFollowsBothSwitches) {
    toy(5, "5.Toy", [](zen::Scene& s) { s.spawn("Tap").add<zen::AudioSource>().setClip("pop"); });
    zen::harness::Run run(options("5.Toy"));
    run.stepFrames(2);
    auto* clip = run.find("Tap")->get<zen::AudioSource>();
    const struct {
        bool sound, vibrate;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        // The statics are set directly because Vibrate(true) buzzes by itself and would add a call
        // to the count.
        UIHandler::isOnSound = c.sound;
        UIHandler::isOnVibrate = c.vibrate;
        // Clears the last case's traces: the clip started in the second case would otherwise still
        // be playing in the third, which expects silence.
        clip->stop();
        zen::Haptics::current().clearCalls();
        UIHandler::TapFeedback(clip);
        EXPECT_EQ(clip->isPlaying(), c.sound) << c.sound << c.vibrate;
        EXPECT_EQ(zen::Haptics::current().calls().size(), c.vibrate ? 1u : 0u) << c.sound << c.vibrate;
    }
}

TEST_F(ShellTest, TheBannerRoomIsMadeOnceAndTheTopBarShows) {
    toy(5, "5.Toy", [](zen::Scene& s) { s.spawn("UpperBar").setActive(false); });
    zen::harness::Run run(options("5.Toy"));
    run.stepFrames(2);
    UIHandler& h = *UIHandler::_instance;
    // The bar is handed over by the test; it was spawned inactive, so finding it active at the end
    // is the work of BannerContentShow.
    h.UpperBar = run.find("UpperBar");
    auto* rt = h.Content->get<zen::RectTransform>();
    const float before = rt->anchoredPosition.y;
    h.BannerContentShow();
    h.BannerContentShow();
    // Two calls, one shift: moving the content on each call would give 260 instead of 130.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, before - 130.f);
    EXPECT_TRUE(run.find("UpperBar")->activeSelf());
}

TEST_F(ShellTest, TheFilterSwitchGlidesItsKnobAndSwapsItsLabelColours) {
    // The knob gets its RectTransform before the slider takes a pointer to it. Only the two
    // buttons are wired here; the label pointers read later are not set by the test.
    toy(5, "5.Toy", [](zen::Scene& s) {
        zen::SceneObject& canvas = zen::ui::canvas(s, "FilterCanvas");
        zen::SceneObject& sw = zen::ui::toggle(canvas, "Filter", true);
        zen::SceneObject& knob = canvas.spawnChild("FilterKnob");
        knob.add<zen::RectTransform>();
        ToggleSlider& ts = sw.add<ToggleSlider>();
        ts.onChangedUI = knob.get<zen::RectTransform>();
        ts.allButton = zen::ui::button(canvas, "All", "All").get<zen::Button>();
        ts.casualButton = zen::ui::button(canvas, "Casual", "Casual").get<zen::Button>();
    });
    zen::harness::Run run(options("5.Toy"));
    run.stepFrames(2);
    auto* ts = run.find("Filter")->get<ToggleSlider>();
    zen::RectTransform* knob = run.find("FilterKnob")->get<zen::RectTransform>();
    EXPECT_EQ(knob->anchoredPosition, ts->onPosition);
    EXPECT_EQ(ts->allText->color, ts->activeColor);
    ts->SetToggle(false);
    run.stepFrames(3);
    // Three frames in, the knob must be strictly between its ends, which rules out both a jump and
    // a glide that has not begun. The label colours have swapped by then, without waiting for the
    // knob to arrive.
    const float mid = knob->anchoredPosition.x;
    EXPECT_LT(mid, ts->onPosition.x);
    EXPECT_GT(mid, ts->offPosition.x);
    EXPECT_EQ(ts->casualText->color, ts->activeColor);
    // Fifteen frames after the switch the knob must rest exactly on offPosition, not merely near
    // it.
    run.stepFrames(12);
    EXPECT_EQ(knob->anchoredPosition, ts->offPosition);
    ts->SetToggle(false); // same state: colours and a snap, no glide
    EXPECT_EQ(knob->anchoredPosition, ts->offPosition);
}

// The states are left empty because only their names are compared. Three toggles give down,
// reverse, down, so the test ends in the down state, with run true and animationtriger false.
TEST_F(ShellTest, TheSettingsGearAlternatesDownAndReverseWithAClick) {
    toy(5, "5.Toy", [](zen::Scene& s) {
        zen::SceneObject& gear = s.spawn("Gear");
        StateAnimator& anim = gear.add<StateAnimator>();
        anim.states["down"] = {};
        anim.states["reverse"] = {};
        gear.add<settinganimation>()._animator = anim;
    });
    zen::harness::Run run(options("5.Toy"));
    run.stepFrames(2);
    auto* gear = run.find("Gear")->get<settinganimation>();
    // Wired after the first frames, when the running scene has a UIHandler instance to point at.
    gear->uih = *UIHandler::_instance;
    auto* anim = run.find("Gear")->get<StateAnimator>();
    const char* expected[] = {"down", "reverse", "down"};
    for (const char* state : expected) {
        gear->settingtoggle();
        EXPECT_EQ(anim->current(), state);
        EXPECT_TRUE(UIHandler::_instance->ButtonClickSound->isPlaying());
        // Stopped each round, so the next isPlaying() check can only pass on a new click sound.
        UIHandler::_instance->ButtonClickSound->stop();
    }
    EXPECT_TRUE(anim->GetBool("run"));
    EXPECT_FALSE(gear->animationtriger);
}

TEST_F(ShellTest, TheBackKeyTakesTheBackButtonsWayOutOfAPausedToy) {
    InSceneShellOptions juicer;
    juicer.timedToy = TimedToy::Juicer;
    toy(
        5, "5.Juicer", [](zen::Scene& s) { s.spawn("Toy"); }, juicer);
    zen::harness::Run run(options("5.Juicer"));
    run.stepFrames(2);
    TimeCount::of(TimedToy::Juicer) = 9; // what the juicer carried over from earlier plays
    // With the time scale at 0 the key must still be handled, and the way out has to restore the
    // scale to 1, or the menu would open frozen.
    zen::Time::setTimeScale(0.f);        // and it is paused
    const std::string file = path("back.txt");
    // The temporary stream closes at the end of this statement, so the line is on disk before
    // loadScript reads it.
    std::ofstream(file) << "0 key Escape\n";
    ASSERT_TRUE(run.loadScript(file).ok());
    run.stepFrames(2);
    EXPECT_EQ(sceneName(run), "MainMenu");
    EXPECT_EQ(TimeCount::of(TimedToy::Juicer), 0);
    EXPECT_EQ(zen::Time::timeScale(), 1.f);
}
