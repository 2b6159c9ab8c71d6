// The settings panel as a player uses it, in the menu and in a toy's shell: the level sliders set the
// mixer's gains, the comfort switches reach every scene through the shared pieces, and the keyboard
// alone reaches and presses every button.
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "shell/ComfortSwitch.h"
#include "shell/ToggleSliderMusic.h"
#include "tests/app/BootRig.h"

#include <cmath>
#include <set>
#include <vector>

using namespace app::test;

namespace {

class SettingsTest : public BootTest {
protected:
    // Presses the named element at `fraction` of its width, as a finger would.
    void pressAlong(zen::harness::Run& run, const char* name, float fraction) {
        zen::SceneObject* o = run.find(name);
        ASSERT_NE(o, nullptr) << name;
        // Brings the layout up to date first, since a panel that has just opened or a list that
        // has moved could otherwise give an old rectangle.
        zen::UiSystem::current()->layout();
        const zen::UiRect r = o->get<zen::RectTransform>()->screenRect();
        // For a slider from x 100 to 300, a fraction of 0.3 presses at 100 + 200 * 0.3 = 160,
        // halfway up its height.
        const zen::vec2 at(r.min.x + r.size().x * fraction, r.center().y);
        ASSERT_TRUE(run.loadScript(script("press" + std::to_string(++presses_) + ".txt",
                                          "0 press " + std::to_string(at.x) + " " + std::to_string(at.y) +
                                              "\n1 release\n"))
                        .ok());
        run.stepFrames(3);
    }
    // One key a frame; returns what holds the keyboard focus after each.
    std::vector<zen::SceneObject*> keys(zen::harness::Run& run, const std::string& key, int times) {
        // Two Tabs become "0 key Tab" and "1 key Tab", so that each press has a frame of its own
        // and the loop below can read the focus between them.
        std::string lines;
        for (int i = 0; i < times; ++i)
            lines += std::to_string(i) + " key " + key + "\n";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(run.loadScript(script("keys" + std::to_string(++presses_) + ".txt", lines)).ok());
        std::vector<zen::SceneObject*> seen;
        for (int i = 0; i < times; ++i) {
            run.stepFrames(1);
            zen::Selectable* f = zen::UiSystem::current()->keyboardFocus();
            // A null entry means nothing held the focus on that frame, so the list has one entry
            // per key whatever happens.
            seen.push_back(f ? &f->object() : nullptr);
        }
        // One further frame lets the last key take effect before the caller looks. Its focus is
        // not recorded.
        run.stepFrames(1);
        return seen;
    }
    // Tabs until `name` holds the focus (at most `limit` presses); false when it never does.
    bool focusByTab(zen::harness::Run& run, const std::string& name, int limit = 200) {
        // The focus is checked before each Tab, so an element that already holds it costs no key
        // press.
        for (int i = 0; i < limit; ++i) {
            zen::Selectable* f = zen::UiSystem::current()->keyboardFocus();
            // Holding the focus is not enough: the navigator must also be showing it, so focus
            // that is held but not shown still gets a Tab.
            if (f && f->object().name() == name && zen::UiSystem::current()->navigator().shown())
                return true;
            (void)keys(run, "Tab", 1);
        }
        return false;
    }
    // The buttons and sliders a finger could press under `root` right now.
    static std::set<zen::SceneObject*> pressable(zen::SceneObject& root) {
        std::set<zen::SceneObject*> out;
        // Scroll bars are Selectables as well but are left out, because the tests compare this set
        // with the stops that Tab makes.
        for (zen::Selectable* s : root.getAllInChildren<zen::Selectable>(false))
            if (s->interactable && s->isActiveAndEnabled() && !dynamic_cast<zen::ScrollBar*>(s))
                out.insert(&s->object());
        return out;
    }
    // Shared by pressAlong() and keys(), so that no two scripts of one test get the same file
    // name.
    int presses_ = 0;
};

// Callers looking for a level pass -1 as the fallback, which no slider position gives, so a key
// that was never written fails the check.
float stored(const char* key, float fallback) {
    return zen::Prefs::current().getFloat(key, fallback);
}

} // namespace

TEST_F(SettingsTest, TheLevelSlidersSetTheMixersGainsInTheMenuAndInAToy) {
    for (const char* scene : {"MainMenu", "17.PopIt"}) {
        SCOPED_TRACE(scene);
        // Volumes, switches and preferences belong to the process, so the second scene would
        // otherwise start with what the first one left.
        resetProcessState();
        zen::harness::Run run(options(scene));
        run.stepFrames(3);
        click(run, "SettingsButton");
        ASSERT_TRUE(active(run, "Setting"));
        zen::AudioSystem* audio = zen::AudioSystem::current();
        ASSERT_NE(audio, nullptr);

        pressAlong(run, "SoundLevel", 0.3f);
        EXPECT_NEAR(zen::AudioListener::volume(), 0.3f, 0.03f) << "the master volume follows the slider";
        EXPECT_NEAR(stored("GameSounds", -1.f), 0.3f, 0.03f);
        // A different level from the 0.3 above, so a slider wired to the other one's gain would be
        // noticed.
        pressAlong(run, "MusicLevel", 0.6f);
        EXPECT_NEAR(audio->busGain(zen::AudioBus::Music), 0.6f, 0.03f);
        EXPECT_NEAR(stored("MusicVolume", -1.f), 0.6f, 0.03f);
        EXPECT_NEAR(zen::AudioListener::volume(), 0.3f, 0.03f) << "music has a level of its own";

        // Sound switched off: the slider greys out and a press on it changes nothing.
        click(run, "SoundSwitch");
        EXPECT_FALSE(shell::UIHandler::isOnSound);
        EXPECT_FALSE(run.find("SoundLevel")->get<zen::Slider>()->interactable);
        // Had the press counted, the volume would now be near 0.9. The switch has set it to
        // exactly 0 and it must stay there.
        pressAlong(run, "SoundLevel", 0.9f);
        EXPECT_EQ(zen::AudioListener::volume(), 0.f);
        click(run, "SoundSwitch"); // on again, at full as the switch has always set it
        EXPECT_EQ(zen::AudioListener::volume(), 1.f);
        EXPECT_TRUE(run.find("SoundLevel")->get<zen::Slider>()->interactable);
    }
}

TEST_F(SettingsTest, StoredLevelsAreTheMixersFromTheFirstFrame) {
    zen::harness::RunOptions o = options("17.PopIt");
    // The preferences are in place before the run starts and no slider is touched, so the levels
    // can come from startup alone. With no press position involved, the tolerance can be far
    // tighter than in the slider test.
    o.prefAssignments = {"GameSounds=f:0.25", "MusicVolume=f:0.5"};
    zen::harness::Run run(o);
    run.stepFrames(3);
    EXPECT_NEAR(zen::AudioListener::volume(), 0.25f, 1e-4f);
    EXPECT_NEAR(zen::AudioSystem::current()->busGain(zen::AudioBus::Music), 0.5f, 1e-4f);
    // The bus gain reaches the background music only if its source plays on that bus.
    EXPECT_EQ(run.find("BGM")->get<zen::AudioSource>()->bus(), zen::AudioBus::Music);
}

TEST_F(SettingsTest, CalmModeHidesTheTimerAndTheScoresAndTheMeter) {
    const struct {
        const char* scene;
        const char* shown; // a timer, a score or a meter that scene shows
    } cases[] = {{"Game", "TimeCard"}, {"4.MazeMenu", "HighScores"}, {"18.BubbleWrap", "StressMeter"}};
    for (const auto& c : cases) {
        // The run without calm mode shows that the element is normally visible. Without it, an
        // element that never appears would pass as hidden.
        for (bool calm : {false, true}) {
            SCOPED_TRACE(std::string(c.scene) + (calm ? " calm" : ""));
            resetProcessState();
            zen::harness::RunOptions o = options(c.scene);
            if (calm)
                o.prefAssignments = {"CalmMode=i:1"};
            zen::harness::Run run(o);
            run.stepFrames(10);
            // Tells hidden from absent: the object has to exist in calm mode too, just not be
            // active.
            ASSERT_NE(run.find(c.shown), nullptr);
            EXPECT_EQ(active(run, c.shown), !calm);
        }
    }
}

TEST_F(SettingsTest, TheComfortSwitchesActAtOnceAndAreStored) {
    // Runs inside a toy that has a meter, so the switch can be seen to act on a scene already
    // open, with no reload.
    zen::harness::Run run(options("18.BubbleWrap"));
    run.stepFrames(3);
    ASSERT_TRUE(active(run, "StressMeter"));
    click(run, "SettingsButton");
    click(run, "CalmSwitch");
    // The fallback is 0, so a 1 can only come from the click having stored it.
    EXPECT_EQ(zen::Prefs::current().getInt("CalmMode", 0), 1);
    EXPECT_FALSE(active(run, "StressMeter")) << "the meter goes the moment calm mode is on";
    click(run, "CalmSwitch");
    EXPECT_TRUE(active(run, "StressMeter"));

    click(run, "MotionSwitch");
    EXPECT_EQ(zen::Prefs::current().getInt("ReducedMotion", 0), 1);
    // The stored key alone would not calm a running scene; the live tween system has to be told as
    // well.
    EXPECT_TRUE(zen::TweenSystem::current()->gentleMotion);
    click(run, "FlashSwitch");
    EXPECT_EQ(zen::Prefs::current().getInt("FlashLimit", 0), 1);
    EXPECT_TRUE(run.find("FlashSwitch")->get<shell::ComfortSwitch>()->isOn());
    EXPECT_TRUE(run.find("FlashSwitchIconOn")->activeInHierarchy());
}

TEST_F(SettingsTest, TheKeyboardReachesAndPressesEveryButtonOfTheMenu) {
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(3);
    const std::set<zen::SceneObject*> expected = pressable(*run.find("Handle"));
    // Guards against a near-empty set, for which the loop below would check next to nothing.
    ASSERT_GT(expected.size(), 20u);
    // Two presses more than there are stops. With 25 stops, seen[24] is the last of the round and
    // seen[25] should be the first again.
    const std::vector<zen::SceneObject*> seen = keys(run, "Tab", static_cast<int>(expected.size()) + 2);
    const std::set<zen::SceneObject*> reached(seen.begin(), seen.end());
    for (zen::SceneObject* o : expected)
        EXPECT_TRUE(reached.count(o)) << o->path() << " was never reached by Tab";
    // This also catches a stop outside the expected set: one extra would shift the round, and
    // seen[expected.size()] would not be the first.
    EXPECT_EQ(seen.front(), seen[expected.size()]) << "Tab comes round to the first one again";

    // The arrows walk the list too, and the list follows the focus out of sight.
    ASSERT_TRUE(focusByTab(run, "Card_17.PopIt"));
    // Read after the Tab walk, which moves the list as well, so the difference measured below is
    // the work of the arrows alone.
    const float before = shell::MainMenu::ScrollerValue;
    (void)keys(run, "Down", 8);
    zen::Selectable* f = zen::UiSystem::current()->keyboardFocus();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(zen::UiSystem::current()->locate(f->object()).has_value()) << "scrolled into view";
    // The value falls as the list moves down.
    EXPECT_LT(shell::MainMenu::ScrollerValue, before);

    // Each kind of menu button does what a tap does.
    ASSERT_TRUE(focusByTab(run, "FavoriteButton"));
    (void)keys(run, "Return", 1);
    EXPECT_TRUE(active(run, "Favorite"));
    (void)keys(run, "Escape", 1);
    EXPECT_FALSE(active(run, "Favorite")) << "Escape closes the favourites";

    ASSERT_TRUE(focusByTab(run, "Fav_17.PopIt"));
    (void)keys(run, "Return", 1);
    EXPECT_NE(zen::Prefs::current().getString("Favorites", "").find("17.PopIt"), std::string::npos);

    ASSERT_TRUE(focusByTab(run, "GamesTab"));
    (void)keys(run, "GamepadA", 1); // a gamepad's A presses as Return does
    // The list glides rather than jumps, so it gets 60 frames before its position is read.
    run.stepFrames(60);
    EXPECT_LT(shell::MainMenu::ScrollerValue, 0.9f) << "the Games tab glides the list";

    // Comes last because it leaves the menu, and with it the objects that the sets above point to.
    ASSERT_TRUE(focusByTab(run, "Card_17.PopIt"));
    (void)keys(run, "Return", 1);
    run.stepFrames(8);
    EXPECT_EQ(sceneName(run), "17.PopIt");
}

TEST_F(SettingsTest, TheKeyboardReachesAndPressesEveryControlOfTheSettings) {
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(3);
    ASSERT_TRUE(focusByTab(run, "SettingsButton"));
    (void)keys(run, "Return", 1);
    ASSERT_TRUE(active(run, "Setting"));
    const std::set<zen::SceneObject*> expected = pressable(*run.find("Setting"));
    EXPECT_EQ(expected.size(), 9u); // six switches, two levels and the close
    // Twelve presses for nine stops go once round and three further, enough to show whether Tab
    // slips out to the menu behind.
    const std::vector<zen::SceneObject*> seen = keys(run, "Tab", 12);
    const std::set<zen::SceneObject*> reached(seen.begin(), seen.end());
    // Compares whole sets, so an extra stop outside the panel fails just as a missed one does.
    EXPECT_EQ(reached, expected) << "the focus stays inside the open panel";

    // The first three are read from the shell's own flags, the comfort switches from their stored
    // keys.
    const struct {
        const char* name;
        bool (*on)();
    } switches[] = {
        {"SoundSwitch", [] { return shell::UIHandler::isOnSound; }},
        {"MusicSwitch", [] { return shell::UIHandler::isOnMusic; }},
        {"VibrateSwitch", [] { return shell::UIHandler::isOnVibrate; }},
        {"CalmSwitch", [] { return zen::Prefs::current().getInt("CalmMode", 0) == 1; }},
        {"MotionSwitch", [] { return zen::Prefs::current().getInt("ReducedMotion", 0) == 1; }},
        {"FlashSwitch", [] { return zen::Prefs::current().getInt("FlashLimit", 0) == 1; }},
    };
    for (const auto& s : switches) {
        ASSERT_TRUE(focusByTab(run, s.name)) << s.name;
        // Takes the switch as it finds it. Return flips it and Space flips it back, so each one is
        // left as it was and the checks that follow start from known switches.
        const bool was = s.on();
        (void)keys(run, "Return", 1);
        EXPECT_NE(s.on(), was) << s.name;
        (void)keys(run, "Space", 1);
        EXPECT_EQ(s.on(), was) << s.name;
    }

    ASSERT_TRUE(focusByTab(run, "MusicLevel"));
    (void)keys(run, "Left", 3);
    // Depends on the level the slider starts from and on its step per key press; a change to
    // either moves this number.
    EXPECT_NEAR(zen::AudioSystem::current()->busGain(zen::AudioBus::Music), 0.7f, 0.01f);
    EXPECT_EQ(zen::UiSystem::current()->keyboardFocus()->object().name(), "MusicLevel")
        << "left and right set a slider rather than leave it";
    (void)keys(run, "Down", 1);
    // Down leaves the slider for the next row, so this depends on the order of the rows in the
    // panel.
    EXPECT_EQ(zen::UiSystem::current()->keyboardFocus()->object().name(), "VibrateSwitch");

    ASSERT_TRUE(focusByTab(run, "SettingClose"));
    (void)keys(run, "Return", 1);
    EXPECT_FALSE(active(run, "Setting"));
    EXPECT_EQ(zen::UiSystem::current()->keyboardFocus()->object().name(), "SettingsButton")
        << "the focus is back on the menu once the panel goes";
}

TEST_F(SettingsTest, EscapeClosesTheMenusSettingsAsItsCloseWould) {
    zen::harness::Run run(options("MainMenu"));
    run.stepFrames(3);
    click(run, "SettingsButton");
    ASSERT_TRUE(active(run, "Setting"));
    (void)keys(run, "Escape", 1);
    EXPECT_FALSE(active(run, "Setting"));
    // Escape on the bare menu could bring up the quit panel. The key that closes the settings must
    // not be handled a second time by the menu behind them, and the extra frame in keys() would
    // show it if it were.
    EXPECT_FALSE(active(run, "Quit")) << "one press, one step back";
}
