// A headless run of one of the spinner, fan and dial scenes from a fresh process state, with
// touch, pointer and rewarded-video helpers.
#pragma once

#include "ads/AdsController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "shell/BGMHandler.h"
#include "shell/GameSession.h"
#include "shell/RewardVideo.h"
#include "shell/UIHandler.h"
#include "toys/tactile/SpinnerScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toys::tactile::test {

// Owns at most one engine and wipes the process-wide state around it, since statics such as the
// sound switches and the `_instance` references outlive a run. The other helpers need start() to
// have been called.
class SpinnerRig : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    // The engine goes first, while the catalogue and globals it may use are still there. The reset
    // comes last, so nothing a closing scene writes reaches the next test.
    void TearDown() override {
        run_.reset();
        zen::SceneCatalogue::clear();
        reset();
    }
    static void reset() {
        shell::UIHandler::isOnSound = shell::UIHandler::isOnVibrate = shell::UIHandler::isOnMusic = true;
        shell::UIHandler::_instance = {};
        shell::BGMHandler::_instance = {};
        shell::RewardVideo::_instance = {};
        shell::RewardVideo::ButtonClick = 0;
        shell::GameSession::Discard();
        ads::AdsController::_instance = {};
        zen::AudioListener::setVolume(1.f);
        zen::Time::setTimeScale(1.f);
        zen::Input::setEnabled(true);
        zen::Haptics::current().clearCalls();
    }

    // May be called more than once in a test: each call drops the old run and starts from clean
    // globals. References taken from the earlier run are dead afterwards.
    void start(const std::string& scene, std::vector<std::string> prefs = {}, double fixedDt = 1.0 / 60.0) {
        run_.reset(); // one engine at a time
        reset();
        zen::SceneCatalogue::clear();
        registerSpinnerScenes();
        zen::harness::RunOptions options;
        options.scene = scene;
        options.prefAssignments = std::move(prefs);
        options.fixedDt = fixedDt;
        run_ = std::make_unique<zen::harness::Run>(options);
        ASSERT_TRUE(run_->ok()) << run_->error()->text();
        // Lets the scene's start hooks run before the test touches anything.
        run_->stepFrames(2);
    }

    zen::harness::Run& run() { return *run_; }
    // The object must exist in the running scene and carry a T.
    template <class T> T& the(const char* object) {
        zen::SceneObject* o = run_->find(object);
        EXPECT_NE(o, nullptr) << object;
        return *o->get<T>();
    }
    void step(int frames = 1) { run_->stepFrames(frames); }
    // Frames of the current clock that make up `seconds`.
    int frames(double seconds) const { return static_cast<int>(seconds / run_->options().fixedDt + 0.5); }

    zen::InputSystem& input() { return *run_->engine().system<zen::InputSystem>(); }
    // Only queues the event. It takes effect in the next step(), and touches pushed before the
    // same step arrive in the same frame.
    void touch(int finger, zen::TouchPhase phase, zen::vec2 at) {
        input().push(zen::input::TouchEvent{finger, phase, at});
    }
    // Where an object's centre is on the screen.
    zen::vec2 onScreen(const char* object) {
        return zen::vec2(zen::Camera::main()->worldToScreenPoint(run_->find(object)->transform().position()));
    }
    // The move goes first so that the button comes down at the new place and not where the pointer
    // was last.
    void press(zen::vec2 at) {
        input().push(zen::input::PointerMove{at});
        input().push(zen::input::PointerDown{at, 0});
    }
    void release() { input().push(zen::input::PointerUp{0}); }

    // The clip must match in full but the source only in part, so an object's name is enough to
    // find its plays.
    int plays(const std::string& clip, const std::string& sourcePart) const {
        int n = 0;
        for (const zen::PlayRecord& p : zen::AudioSystem::current()->plays())
            n += p.clip == clip && p.source.find(sourcePart) != std::string::npos;
        return n;
    }
    // Counts since the last reset, so tests compare it before and after an action.
    static int haptics(zen::HapticKind kind) {
        int n = 0;
        for (const zen::HapticCall& c : zen::Haptics::current().calls())
            n += c.kind == kind;
        return n;
    }

    std::unique_ptr<zen::harness::Run> run_;
};

// Holds each rewarded request so a test answers it as the player would: watched or closed early.
struct ScriptedRewards {
    // Oldest request first, which is the order answer() takes them in.
    std::vector<ads::AdCallback> pending;
    // Call it after start(), which clears the instance. The hook keeps a pointer to this object,
    // so it must stay in place for as long as requests can come.
    void attach() {
        shell::RewardVideo* rv = shell::RewardVideo::_instance.get();
        ASSERT_NE(rv, nullptr);
        rv->requestRewarded = [this](ads::AdCallback cb) { pending.push_back(std::move(cb)); };
    }
    void answer(bool earned) {
        ASSERT_FALSE(pending.empty());
        // Taken out of the list before it is called, so a callback that asks for another video can
        // add to the list without disturbing this one.
        ads::AdCallback cb = std::move(pending.front());
        pending.erase(pending.begin());
        cb(earned);
    }
};

} // namespace toys::tactile::test
