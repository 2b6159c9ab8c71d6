// The maze intro through the headless harness: the clip plays in step with the clock and the menu
// opens after the wait, with a good clip and with one that cannot be played.
#include "app/ScenePlan.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "games/maze/IntroVideo.h"
#include "games/maze/MazeScenes.h"
#include "games/maze/Util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace games::maze;

namespace {

class MazeIntro : public ::testing::Test {
protected:
    void SetUp() override {
        zen::SceneCatalogue::clear();
        zen::Resources::clear();
        app::planAllScenes();
        registerScenes();
        // The wait has to end in a scene that exists at this index. One holding a single object is
        // enough, since the test checks the switch and not the menu.
        zen::SceneCatalogue::registerScene(Util::menuScene, "MainMenu",
                                           [](zen::Scene& s) { s.spawn("Menu"); });
    }
    void TearDown() override {
        // The variable belongs to the whole process, so tests that run later would otherwise look
        // for their assets in this test's folder.
        unsetenv("ZEN_ASSET_DIR");
        zen::SceneCatalogue::clear();
        zen::Resources::clear();
    }
};

TEST_F(MazeIntro, PlaysTheClipAndOpensTheMenuAfterTheWaitEvenWhenTheClipCannotPlay) {
    namespace fs = std::filesystem;
    const fs::path empty = fs::temp_directory_path() / "zen_maze_intro_empty";
    const fs::path broken = fs::temp_directory_path() / "zen_maze_intro_broken";
    fs::create_directories(empty);
    fs::create_directories(broken / "video");
    // The file sits exactly where a clip is expected but holds plain text, so this case reaches
    // the decoder while the empty folder fails at finding the file. The temporary stream closes at
    // the end of the statement, so the text is on disk before a run opens it.
    std::ofstream(broken / "video" / "maze-intro.mp4") << "not a clip";
    const struct {
        const char* what;
        std::string assets;
        bool plays;
    } cases[] = {{"the committed clip", std::string(ZEN_SOURCE_DIR) + "/assets", true},
                 {"no clip", empty.string(), false},
                 {"a broken clip", broken.string(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the run is built so that the scene finds this case's folder; the 1 replaces
        // the value left by the previous case.
        setenv("ZEN_ASSET_DIR", c.assets.c_str(), 1);
        zen::harness::RunOptions o;
        o.scene = "5.MazeIntro";
        zen::harness::Run run(o);
        ASSERT_TRUE(run.ok());
        run.stepFrames(2); // prepared (or failed) on the first frame, playing from the second
        zen::SceneObject* video = run.find("IntroVideo");
        ASSERT_NE(video, nullptr);
        const zen::VideoPlayer& player = *video->get<zen::VideoPlayer>();
        const zen::SceneObject& picture = *run.find("RawImage");
        const std::string clip = c.assets + "/video/maze-intro.mp4";
        EXPECT_EQ(player.url, clip);
        EXPECT_EQ(picture.activeInHierarchy(), c.plays);
        if (c.plays) {
            EXPECT_TRUE(player.isPlaying()) << player.error();
            // Compares pointers: the picture must show the player's own texture data, not a copy
            // that would stay on an old frame.
            EXPECT_EQ(picture.get<zen::Image>()->texture.get(), &player.texture()->data);
            EXPECT_GE(player.width(), 320);
            const double rate = player.frameRate();
            run.stepFrames(60);
            const int64_t atOne = player.frame();
            run.stepFrames(90);
            // At 60 steps a second the two readings fall at 1 s and 2.5 s of play. A clip of 30
            // frames a second should be near frames 30 and 75, with 1.5 frames allowed for
            // rounding.
            EXPECT_NEAR(static_cast<double>(atOne), rate * 1.0, 1.5);
            EXPECT_NEAR(static_cast<double>(player.frame()), rate * 2.5, 1.5) << "frames advance with time";
        } else {
            EXPECT_TRUE(player.isFinished());
            // The message must contain the full path, which differs between the two failing cases,
            // so a line left in the log by one cannot satisfy the other.
            bool logged = false;
            for (const std::string& line : zen::Log::recent())
                logged |= line.find("cannot play '" + clip + "'") != std::string::npos;
            EXPECT_TRUE(logged) << "the log names " << clip;
        }
        // The wait (3.5 s from the second frame) is the same either way: not before, and not stuck.
        run.stepFrames(200 - run.framesRun());
        EXPECT_EQ(run.engine().activeScene().name(), "5.MazeIntro");
        run.stepFrames(30);
        EXPECT_EQ(run.engine().activeScene().buildIndex(), Util::menuScene);
    }
    fs::remove_all(empty);
    fs::remove_all(broken);
}

TEST_F(MazeIntro, TheSameRunShowsTheSameFramesEveryTime) {
    // The clip decodes on its own thread: the frames shown must still follow the run's clock alone.
    setenv("ZEN_ASSET_DIR", (std::string(ZEN_SOURCE_DIR) + "/assets").c_str(), 1);
    std::string dumps[2];
    for (std::string& dump : dumps) {
        zen::harness::RunOptions o;
        o.scene = "5.MazeIntro";
        zen::harness::Run run(o);
        ASSERT_TRUE(run.ok());
        // Two and a half seconds, well inside the 3.5 s wait, so the dump is taken while the intro
        // is still open.
        run.stepFrames(150);
        // Without this, two runs in which the clip never started would also give equal dumps and
        // pass.
        EXPECT_GT(run.find("IntroVideo")->get<zen::VideoPlayer>()->frame(), 0) << "the clip is playing";
        dump = run.dump();
    }
    EXPECT_EQ(dumps[0], dumps[1]);
}

} // namespace
