// Every settings switch, in the menu and in a toy's shell, shows the value the app acts on: a
// switch stored off reads off from the first menu visit of a launch on.
#include "engine/services/Haptics.h"
#include "shell/ToggleSliderMusic.h"
#include "tests/app/BootRig.h"

using namespace app::test;

namespace {

struct SwitchCase {
    const char* name;   // the switch row in a settings panel
    const char* stored; // the key that turns it off
    bool (*acted)();    // the value the app acts on
};

const SwitchCase kSwitches[] = {
    {"SoundSwitch", "Sound=i:0", [] { return shell::UIHandler::isOnSound; }},
    {"VibrateSwitch", "Vibrate=i:0", [] { return shell::UIHandler::isOnVibrate; }},
    {"MusicSwitch", "Music=i:0", [] { return shell::UIHandler::isOnMusic; }},
};

// What the player sees of a switch: the lit track and label or the grey ones, and the row's icon.
void expectShownOff(zen::harness::Run& run, const char* name) {
    zen::SceneObject* sw = run.find(name);
    ASSERT_NE(sw, nullptr) << name;
    EXPECT_FALSE(sw->find("TrackOn")->activeInHierarchy()) << name;
    EXPECT_TRUE(sw->find("TrackOff")->activeInHierarchy()) << name;
    EXPECT_FALSE(sw->get<shell::ToggleSliderMusic>()->isOn()) << name;
    EXPECT_TRUE(run.find(std::string(name) + "IconOff")->activeInHierarchy()) << name;
    EXPECT_FALSE(run.find(std::string(name) + "IconOn")->activeInHierarchy()) << name;
}

} // namespace

TEST_F(BootTest, ASwitchStoredOffShowsOffInTheMenuAndInTheToysShell) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.stored);
        resetProcessState();
        zen::harness::RunOptions o = options("MainMenu");
        o.prefAssignments = {c.stored, "FirstTimeInstall=i:0"}; // a launch: the splash writes the 0
        zen::harness::Run run(o);
        run.stepFrames(3);
        click(run, "SettingsButton");
        ASSERT_TRUE(active(run, "Setting"));
        EXPECT_FALSE(c.acted());
        expectShownOff(run, c.name);

        click(run, "SettingClose");
        click(run, "Card_17.PopIt");
        run.stepFrames(8);
        ASSERT_EQ(sceneName(run), "17.PopIt");
        click(run, "SettingsButton");
        ASSERT_TRUE(active(run, "Setting"));
        EXPECT_FALSE(c.acted());
        expectShownOff(run, c.name);
    }
}

TEST_F(BootTest, TheBackKeyLeavesAToyForTheMenuOnceItsSettingsAreClosed) {
    const char* scenes[] = {"17.PopIt", "19.FidgetSpinner", "6.RubikCube"};
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        resetProcessState();
        zen::harness::Run run(options(scene));
        run.stepFrames(3);
        ASSERT_EQ(sceneName(run), scene);
        click(run, "SettingsButton");
        ASSERT_TRUE(active(run, "Setting"));

        ASSERT_TRUE(run.loadScript(script("back1.txt", "0 key Escape\n")).ok());
        run.stepFrames(2);
        EXPECT_FALSE(active(run, "Setting")) << "the first press closes the open panel";
        EXPECT_EQ(sceneName(run), scene);

        ASSERT_TRUE(run.loadScript(script("back2.txt", "0 key Escape\n")).ok());
        run.stepFrames(2);
        EXPECT_EQ(sceneName(run), "MainMenu");
    }
}
