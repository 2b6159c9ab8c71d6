// Every maze scene a player can reach has a way back to the main menu, by tap and by the back key;
// its controls and its board stay clear of the bottom banner; the boards' carried-over time is the
// one the shell's back button resets; a stored maze size is held to what the sliders offer.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "games/maze/Control.h"
#include "games/maze/MazeSpawner.h"
#include "games/maze/Util.h"
#include "shell/BannerStrip.h"
#include "tests/games/maze/MazeRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace games::maze;
using namespace maze_rig;

namespace {

// Each test starts a scene in the harness, acts as a player would with taps or the Escape key, and
// then checks the active scene's name or what its objects show. The routes back to the menu are
// kept in two tables, which tapsLeadBack and escapesLeadBack walk with a fresh run for each row.
// The remaining tests cover panels that close first, the time carried between boards, the room
// left for the banner and the limit on a stored size. Statics and the time scale outlive a run, so
// the fixture resets them around each test.
class MazeWayBack : public ::testing::Test {
protected:
    void SetUp() override {
        maze_rig::registerScenes();
        Util::win = false;
        Util::helpView = false;
        Control::MazeBallNo = 0;
        shell::TimeCount::resetAll();
    }
    void TearDown() override {
        zen::SceneCatalogue::clear();
        zen::Resources::clear();
        // The play scene's back panel sets the scale to 0, and a test that stops while it is open
        // would leave time standing still for the next one.
        zen::Time::setTimeScale(1.f);
    }
};

// The ways back that each scene shows: the buttons a player taps in turn, and how many presses of
// the back key it takes.
struct WayBack {
    const char* scene;
    // The order matters: tap() refuses an inactive object, so a button inside a panel can only
    // follow the one that opens that panel.
    std::vector<const char*> taps;
    // The exact number, not an upper limit. "Game" needs two because the first press only opens
    // the back panel.
    int escapes;
};
const WayBack kMazeWays[] = {
    {"4.MazeMenu", {"Canvas/BackButton"}, 1},
    {"4.MazeMenu", {"Canvas/SafeArea/MenuPanel/Exit", "Canvas/SafeArea/ExitPanel/OK"}, 1},
    {"5.MazeIntro", {"Canvas/BackButton"}, 1},
    {"Game", {"Canvas/PlayDetails/Back", "Canvas/BackPanel/BackPanelOK"}, 2},
    {"3.MazeResult", {"Canvas/SafeArea/BackToMenu"}, 1},
};
const WayBack kBoardWays[] = {
    {"12.MazeBoards", {"ShellCanvas/ShellBar/BackButton"}, 1},
    {"39.MazeBall", {"ShellCanvas/ShellBar/BackButton"}, 1},
};

// A failed ASSERT returns from this helper only, so the caller still goes on to the next row of
// its table.
void tapsLeadBack(const WayBack& way) {
    SCOPED_TRACE(way.scene);
    zen::harness::Run run(options(way.scene, 3, 3));
    ASSERT_TRUE(run.ok());
    run.stepFrames(5);
    for (const char* button : way.taps) {
        // Leaving the scene before the last button is a failure too, even if the main menu is
        // where it leads.
        ASSERT_EQ(sceneName(run), way.scene) << "before " << button;
        ASSERT_TRUE(tap(run, button)) << button << " is on the screen";
    }
    EXPECT_EQ(sceneName(run), "MainMenu");
}

// The scene is checked before each press, so a scene that leaves after fewer presses than its row
// says fails as well.
void escapesLeadBack(const WayBack& way) {
    SCOPED_TRACE(way.scene);
    zen::harness::Run run(options(way.scene, 3, 3));
    ASSERT_TRUE(run.ok());
    run.stepFrames(5);
    for (int i = 0; i < way.escapes; ++i) {
        ASSERT_EQ(sceneName(run), way.scene) << "before press " << i + 1;
        key(run, zen::KeyCode::Escape);
    }
    EXPECT_EQ(sceneName(run), "MainMenu");
}

} // namespace

TEST_F(MazeWayBack, TheMenuTheIntroThePlayAndTheResultGoBackToTheMainMenuByTapAndByTheBackKey) {
    for (const WayBack& way : kMazeWays) {
        tapsLeadBack(way);
        escapesLeadBack(way);
    }
}

TEST_F(MazeWayBack, TheBackKeyFirstClosesWhatIsOpen) {
    {
        // The menu: an open sub-panel closes to the menu panel; the menu panel leaves.
        zen::harness::Run run(options("4.MazeMenu", 3, 3));
        ASSERT_TRUE(run.ok());
        run.stepFrames(3);
        // All four openers share one run and sit inside the menu panel, so each pass depends on
        // the Escape before it having brought that panel back.
        for (const char* opener : {"Play", "HighScores", "Settings", "Exit"}) {
            ASSERT_TRUE(tap(run, std::string("Canvas/SafeArea/MenuPanel/") + opener)) << opener;
            ASSERT_FALSE(run.find("Canvas/SafeArea/MenuPanel")->activeSelf()) << opener;
            key(run, zen::KeyCode::Escape);
            EXPECT_EQ(sceneName(run), "4.MazeMenu") << opener;
            EXPECT_TRUE(run.find("Canvas/SafeArea/MenuPanel")->activeSelf()) << opener;
        }
    }
    {
        // The play scene: the first press stops the game behind the back panel, Stay goes on playing.
        zen::harness::Run run(options("Game", 3, 3));
        ASSERT_TRUE(run.ok());
        run.stepFrames(3);
        key(run, zen::KeyCode::Escape);
        EXPECT_TRUE(run.find("Canvas/BackPanel")->activeInHierarchy());
        EXPECT_EQ(zen::Time::timeScale(), 0.f);
        // Frames still step and taps still land while the time scale is 0, otherwise the panel
        // could not be closed.
        ASSERT_TRUE(tap(run, "Canvas/BackPanel/Cancel"));
        EXPECT_FALSE(run.find("Canvas/BackPanel")->activeInHierarchy());
        EXPECT_EQ(zen::Time::timeScale(), 1.f);
        EXPECT_EQ(sceneName(run), "Game");
    }
}

TEST_F(MazeWayBack, TheBoardsGoBackToTheMainMenuThroughTheShellsBackButton) {
    for (const WayBack& way : kBoardWays)
        tapsLeadBack(way);
}

TEST_F(MazeWayBack, TheBoardsGoBackToTheMainMenuWithTheBackKey) {
    for (const WayBack& way : kBoardWays)
        escapesLeadBack(way);
}

TEST_F(MazeWayBack, LeavingTheBoardsThroughTheShellStartsTheBallsTimeAfreshNextTime) {
    zen::harness::Run run(options("12.MazeBoards"));
    ASSERT_TRUE(run.ok());
    // The ball is looked up on each call because a restart or a new visit replaces it, and a kept
    // pointer would then dangle.
    auto timer = [&] { return run.find("Ball")->get<Control>()->timer; };
    // At sixty frames a second this is about 3.3 seconds, just over the 3 checked below.
    run.stepFrames(200);
    ASSERT_GT(timer(), 3.f);
    // Starting the board again carries the time over ...
    ASSERT_TRUE(tap(run, "ShellCanvas/ShellBar/RestartButton"));
    ASSERT_EQ(sceneName(run), "12.MazeBoards");
    // The tap steps only three frames, about 0.05 seconds, so a reading of 3 or more must have
    // been carried over.
    EXPECT_GE(timer(), 3.f) << "the time runs on across a restart";
    // ... leaving through the shell ends it.
    ASSERT_TRUE(tap(run, "ShellCanvas/ShellBar/BackButton"));
    ASSERT_EQ(sceneName(run), "MainMenu");
    zen::SceneManager::loadScene("12.MazeBoards"); // the player opens the boards again
    run.stepFrames(2);
    ASSERT_EQ(sceneName(run), "12.MazeBoards");
    EXPECT_LT(timer(), 0.5f) << "a new visit starts at 0";
}

TEST_F(MazeWayBack, ControlsAndTheBoardStayAboveTheBannersStripInBothOrientations) {
    struct Screen {
        int w, h;
    };
    for (Screen screen : {Screen{1280, 720}, Screen{720, 1280}}) {
        // The strip is measured in pixels up from the bottom edge, the same direction as the
        // rectangles' min.y and the viewport's y.
        const float strip =
            shell::bannerStripPixels(zen::vec2(static_cast<float>(screen.w), static_cast<float>(screen.h)));
        for (const char* scene :
             {"4.MazeMenu", "5.MazeIntro", "Game", "3.MazeResult", "12.MazeBoards", "39.MazeBall"}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(screen.w) + "x" +
                         std::to_string(screen.h));
            auto o = options(scene, 3, 3);
            o.width = screen.w;
            o.height = screen.h;
            zen::harness::Run run(o);
            ASSERT_TRUE(run.ok());
            run.stepFrames(3);
            // Buttons, sliders and toggles are gathered under their common base, so one check
            // serves all three. It is run again after each menu panel opens, as that changes what
            // is laid out.
            auto controlsClear = [&](const std::string& when) {
                const zen::Scene& s = run.engine().activeScene();
                std::vector<zen::UiComponent*> controls;
                for (auto* c : s.findComponents<zen::Button>())
                    controls.push_back(c);
                for (auto* c : s.findComponents<zen::Slider>())
                    controls.push_back(c);
                for (auto* c : s.findComponents<zen::Toggle>())
                    controls.push_back(c);
                for (zen::UiComponent* c : controls) {
                    const auto* rect = c->object().get<zen::RectTransform>();
                    ASSERT_NE(rect, nullptr);
                    EXPECT_GE(rect->screenRect().min.y, strip)
                        << c->object().path() << " " << when << " reaches into the strip";
                }
            };
            controlsClear("at first");
            if (std::string(scene) == "4.MazeMenu")
                for (const char* opener : {"Play", "HighScores", "Settings", "Exit"}) {
                    ASSERT_TRUE(tap(run, std::string("Canvas/SafeArea/MenuPanel/") + opener));
                    controlsClear(std::string("with ") + opener + " open");
                    key(run, zen::KeyCode::Escape);
                }
            // The whole board shows above the strip (and on the screen).
            const zen::Camera* camera = zen::Camera::main();
            const std::string flat = scene;
            if (flat == "4.MazeMenu" || flat == "5.MazeIntro" || flat == "3.MazeResult" || !camera)
                continue;
            run.stepFrames(150); // the play camera has risen to its height
            // The outer edge of a three by three board: the last cell's centre is at 8 and half a
            // cell more makes 10. It has to change if the size passed to options() does.
            const float far = kCell * 2.5f;
            for (float x : {-kCell / 2.f, far})
                for (float z : {-kCell / 2.f, far}) {
                    // Checking the corners is enough: the floor is a flat rectangle, and in front
                    // of the camera its picture lies within the four projected corners. Viewport
                    // coordinates run from 0 to 1, so y times the height gives pixels: 0.25 on a
                    // 720 high screen is 180.
                    const zen::vec3 v = camera->worldToViewportPoint({x, kFloorTop, z});
                    EXPECT_GE(v.y * static_cast<float>(screen.h), strip) << "corner " << x << ", " << z;
                    EXPECT_LE(v.y, 1.f) << "corner " << x << ", " << z;
                    EXPECT_TRUE(v.x >= 0.f && v.x <= 1.f) << "corner " << x << ", " << z;
                }
        }
    }
}

TEST_F(MazeWayBack, AStoredSizeAboveThirtyGivesThirtyAndSaysSo) {
    // A log entry may be a plain string or an object, so an object is turned into text before the
    // search. All four fragments must be in the same entry, so unrelated lines cannot add up to a
    // match.
    const auto warned = [](zen::harness::Run& run) {
        const nlohmann::json dump = nlohmann::json::parse(run.dump());
        for (const auto& line : dump["log"]) {
            const std::string text = line.is_string() ? line.get<std::string>() : line.dump();
            if (text.find("warn") != std::string::npos && text.find("'rowCount'") != std::string::npos &&
                text.find("400") != std::string::npos && text.find("30") != std::string::npos)
                return true;
        }
        return false;
    };
    for (const char* scene : {"Game", "4.MazeMenu"}) {
        SCOPED_TRACE(scene);
        // Without this, the warning from the first scene could satisfy the check for the second.
        zen::Log::clearRecent();
        auto o = options(scene, 3, 3);
        // Only the row count is out of range. The column count of 3 must come through unchanged,
        // which shows that each is limited on its own.
        o.prefAssignments = {"rowCount=i:400", "colCount=i:3"};
        zen::harness::Run run(o);
        ASSERT_TRUE(run.ok());
        run.stepFrames(2);
        if (std::string(scene) == "Game") {
            const MazeSpawner& maze = *run.find("MazeSpawner")->get<MazeSpawner>();
            EXPECT_EQ(maze.Rows, 30);
            EXPECT_EQ(maze.Columns, 3);
        } else {
            EXPECT_EQ(run.find("Canvas/SafeArea/SettingsPanel/RowsSlider")->get<zen::Slider>()->value(),
                      30.f);
            EXPECT_EQ(run.find("Canvas/SafeArea/SettingsPanel/RowsText")->get<zen::Label>()->text, "30");
        }
        // The limit applies to the value in use, not to the one in storage, so merely opening a
        // scene must not rewrite the player's setting.
        EXPECT_EQ(zen::Prefs::current().getInt("rowCount"), 400) << "the stored value is left as it is";
        EXPECT_TRUE(warned(run));
    }
}
