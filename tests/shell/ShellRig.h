// A run of the harness over test scenes that carry the in-scene shell, from a fresh process state.
#pragma once

#include "ads/AdsController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "shell/BGMHandler.h"
#include "shell/GameSession.h"
#include "shell/InSceneShell.h"
#include "shell/MainMenu.h"
#include "shell/RewardVideo.h"
#include "shell/TimeCount.h"
#include "shell/UIHandler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace shell::test {

// Base for tests that run whole scenes. The shell keeps much of its state in statics that outlive
// a scene, so it is reset both before and after each test.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        zen::SceneCatalogue::clear();
        zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene& s) { s.spawn("Menu"); });
        // The process id and test name keep the files of parallel runs and of different tests
        // apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("zen-shell-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        zen::SceneCatalogue::clear();
        std::filesystem::remove_all(dir_);
        reset();
    }
    // Covers the static state listed here and leaves the scene catalogue alone, so a test can call
    // it between passes of a loop. Hooks that a test installs itself, such as
    // ShareScreenshot::capture, are not covered and must be cleared by that test.
    static void reset() {
        UIHandler::isOnSound = UIHandler::isOnVibrate = UIHandler::isOnMusic = true;
        UIHandler::_instance = {};
        MainMenu::ScrollerValue = 1.f;
        BGMHandler::_instance = {};
        RewardVideo::_instance = {};
        RewardVideo::ButtonClick = 0;
        GameSession::Discard();
        TimeCount::resetAll();
        ads::AdsController::_instance = {};
        zen::AudioListener::setVolume(1.f);
        zen::Time::setTimeScale(1.f);
        zen::Input::setEnabled(true);
    }
    // A scene with the shell; `extra` adds the scene's own content.
    static void toy(int index, const std::string& name, std::function<void(zen::Scene&)> extra = {},
                    InSceneShellOptions options = {}) {
        // Captured by value, because the scene is built after this call has returned and again on
        // each reload. The shell is added first, so `extra` runs with it in place.
        zen::SceneCatalogue::registerScene(index, name, [extra, options](zen::Scene& s) {
            addInSceneShell(s, options);
            if (extra)
                extra(s);
        });
    }
    // Preferences stay without a file path unless the test names one.
    static zen::harness::RunOptions options(std::string scene, std::string prefs = {}) {
        zen::harness::RunOptions o;
        o.scene = std::move(scene);
        o.prefsPath = std::move(prefs);
        return o;
    }
    // Sends the click through the harness's script reader, with a line such as "0 click AdLock1".
    // Each click gets a new file, and the 3 frames let it play out. They count towards delays that
    // the caller is timing.
    void click(zen::harness::Run& run, const std::string& name) {
        const std::string file = (dir_ / ("click" + std::to_string(++scripts_) + ".txt")).string();
        std::ofstream(file) << "0 click " << name << "\n";
        // On failure this leaves only click(), so the calling test goes on.
        ASSERT_TRUE(run.loadScript(file).ok());
        run.stepFrames(3);
    }
    // Files placed here are removed with the directory in TearDown.
    [[nodiscard]] std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string sceneName(zen::harness::Run& run) { return run.engine().activeScene().name(); }

    std::filesystem::path dir_;
    int scripts_ = 0;
};

} // namespace shell::test
