// What the boot and menu scene tests share: a fresh process state for each run, the real catalogue
// plus test scenes, scripted clicks, and pictures of the screen through the CPU rasteriser.
#pragma once

#include "ads/AdsController.h"
#include "app/Catalogue.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/harness/Run.h"
#include "engine/ui/UiSystem.h"
#include "shell/BGMHandler.h"
#include "shell/GameSession.h"
#include "shell/InSceneShell.h"
#include "shell/LoadSceneSplash.h"
#include "shell/MainMenu.h"
#include "shell/RewardVideo.h"
#include "shell/TimeCount.h"
#include "shell/UIHandler.h"
#include "tests/engine/ui/Raster.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace app::test {

// The statics a new process would start with.
inline void resetProcessState() {
    shell::UIHandler::isOnSound = shell::UIHandler::isOnVibrate = shell::UIHandler::isOnMusic = true;
    shell::UIHandler::_instance = {};
    shell::MainMenu::ScrollerValue = 1.f;
    shell::MainMenu::_instance = {};
    shell::BGMHandler::_instance = {};
    shell::RewardVideo::_instance = {};
    shell::RewardVideo::ButtonClick = 0;
    shell::GameSession::Discard();
    shell::TimeCount::resetAll();
    shell::LoadSceneSplash::LowEndDevices = false;
    ads::AdsController::_instance = {};
    zen::AudioListener::setVolume(1.f);
    zen::Time::setTimeScale(1.f);
}

// A toy scene with the in-scene shell and a marker that counts how often the scene was built.
inline int& toyBuilds() {
    static int n = 0;
    return n;
}
inline void registerToy(int index, const std::string& name, shell::InSceneShellOptions options = {}) {
    zen::SceneCatalogue::registerScene(index, name, [options](zen::Scene& s) {
        ++toyBuilds();
        s.spawn("Toy");
        shell::addInSceneShell(s, options);
    });
}

inline zen::harness::RunOptions options(std::string scene = {}, std::string prefsPath = {}) {
    zen::harness::RunOptions o;
    o.scene = std::move(scene);
    o.prefsPath = std::move(prefsPath);
    return o;
}

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        zen::SceneCatalogue::clear();
        app::registerAllScenes();
        dir_ = std::filesystem::temp_directory_path() /
               ("zen-boot-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        zen::SceneCatalogue::clear();
        std::filesystem::remove_all(dir_);
        resetProcessState();
    }
    [[nodiscard]] std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string script(const std::string& name, const std::string& lines) {
        std::ofstream(path(name)) << lines;
        return path(name);
    }
    // Presses the named UI element the way a finger would, then lets the press land.
    void click(zen::harness::Run& run, const std::string& name) {
        ASSERT_TRUE(
            run.loadScript(script("click" + std::to_string(++scripts_) + ".txt", "0 click " + name + "\n"))
                .ok());
        run.stepFrames(3);
    }
    static bool active(zen::harness::Run& run, const char* name) {
        zen::SceneObject* o = run.find(name);
        return o && o->activeInHierarchy();
    }
    static std::string sceneName(zen::harness::Run& run) { return run.engine().activeScene().name(); }
    // Renders the UI of the frame on the CPU, dumps it when ZEN_UI_DUMP is set, and says how many
    // distinct colours it holds (a blank screen has one or two).
    static size_t picture(const std::string& name) {
        const zen::DrawList2D& list = zen::UiSystem::current()->rebuild();
        zen::test::Picture p = zen::test::rasterize(list, 720, 1280, glm::vec4(0.f, 0.f, 0.f, 1.f));
        (void)zen::test::dumpPng(p, name);
        std::set<uint32_t> colours;
        for (size_t i = 0; i < p.pixels.size(); i += 97) {
            const glm::vec4 c = p.pixels[i];
            colours.insert(static_cast<uint32_t>(c.r * 31) << 10 | static_cast<uint32_t>(c.g * 31) << 5 |
                           static_cast<uint32_t>(c.b * 31));
        }
        return colours.size();
    }
    std::filesystem::path dir_;
    int scripts_ = 0;
};

} // namespace app::test
