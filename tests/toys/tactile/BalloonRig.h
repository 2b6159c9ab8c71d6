// A headless run of one balloon scene with a finger the test moves by hand, from a fresh state.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/GameSession.h"
#include "shell/LoadSceneSplash.h"
#include "shell/RewardVideo.h"
#include "shell/UIHandler.h"
#include "toys/tactile/BalloonScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toys::tactile::test {

class BalloonRig : public ::testing::Test {
protected:
    // Scenes are registered before the Run is made, because it looks up its scene by name. A
    // failed ASSERT only leaves this function, but when called from SetUp it also keeps the test
    // body from running.
    void start(const std::string& scene, std::vector<std::string> prefs = {}) {
        zen::SceneCatalogue::clear();
        zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene& s) { s.spawn("Menu"); });
        registerBalloonScenes();
        zen::harness::RunOptions options;
        options.scene = scene;
        options.prefAssignments = std::move(prefs);
        run_ = std::make_unique<zen::harness::Run>(options);
        ASSERT_TRUE(run_->ok()) << run_->error()->text();
        run_->stepFrames(2);
    }
    void TearDown() override {
        // The run goes first, while the catalogue and the shell's statics are still in place.
        // Those statics outlive it and are then put back for the next test.
        run_.reset();
        zen::SceneCatalogue::clear();
        shell::UIHandler::isOnSound = shell::UIHandler::isOnVibrate = shell::UIHandler::isOnMusic = true;
        shell::LoadSceneSplash::LowEndDevices = false;
        shell::RewardVideo::_instance = {};
        shell::GameSession::Discard();
    }

    zen::InputSystem& input() { return *run_->engine().system<zen::InputSystem>(); }
    // Needs a main camera, so it is valid only after start().
    [[nodiscard]] zen::vec2 screenOf(zen::vec3 world) const {
        return zen::vec2(zen::Camera::main()->worldToScreenPoint(world));
    }
    // The finger goes down at `at` and stays down for `frames` frames.
    void hold(zen::vec2 at, int frames) {
        input().push(zen::input::PointerMove{at});
        if (!down_)
            input().push(zen::input::PointerDown{at, 0});
        down_ = true;
        run_->stepFrames(frames);
    }
    // With the finger already up, this simply lets frames pass.
    void lift(int frames) {
        if (down_)
            input().push(zen::input::PointerUp{0});
        down_ = false;
        run_->stepFrames(frames);
    }
    // A tap: one frame down, one frame up.
    void tap(zen::vec2 at) {
        hold(at, 1);
        lift(1);
    }
    // Counts every recorded start of the clip in this run, whether or not it is still sounding.
    [[nodiscard]] int playsOf(const std::string& clip) const {
        int n = 0;
        for (const zen::PlayRecord& p : zen::AudioSystem::current()->plays())
            n += p.clip == clip ? 1 : 0;
        return n;
    }

    std::unique_ptr<zen::harness::Run> run_;
    // Mirrors the pointer state sent to the engine, so presses and releases stay paired.
    bool down_ = false;
};

} // namespace toys::tactile::test
