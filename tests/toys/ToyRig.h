// The one rig for toy scene tests: a headless run of a toy scene from a fresh process state, its
// name taken from the catalogue plan, and a player's hands (pointer, fingers, scripted lines) with
// what the player sees and hears. A fixture derives from it and says which scenes to register:
//
//     class Fans : public toys::test::ToyRig {
//         void registerScenes() override { toys::tactile::registerSpinnerScenes(); }
//     };
//     TEST_F(Fans, ...) { start("20.Fans"); tap(onScreen("Fan1/Base/OnSwitch")); ... }
#pragma once

#include "ads/AdsController.h"
#include "app/ScenePlan.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Label.h"
#include "shell/LoadSceneSplash.h"
#include "tests/shell/ShellRig.h"

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace toys::test {

class ToyRig : public shell::test::ShellTest {
protected:
    // The scenes under test, registered after the plan names every slot.
    virtual void registerScenes() = 0;

    void SetUp() override {
        ShellTest::SetUp();
        freshState();
        prepareCatalogue();
    }
    void TearDown() override {
        run_.reset();
        freshState();
        ShellTest::TearDown();
    }

    // [SECTION] running a scene

    // Starts `scene` (a planned name or index) with these "key=value" prefs, then steps 2 frames.
    // Switches a test set before (sound, low-end device) are left as they are.
    void start(const std::string& scene, std::vector<std::string> prefs = {}, double fixedDt = 1.0 / 60.0) {
        run_.reset(); // one engine at a time
        prepareCatalogue();
        zen::harness::RunOptions o;
        o.scene = scene;
        o.prefAssignments = std::move(prefs);
        o.fixedDt = fixedDt;
        run_ = std::make_unique<zen::harness::Run>(o);
        ASSERT_TRUE(run_->ok()) << run_->error()->text();
        run_->stepFrames(2);
    }
    zen::harness::Run& run() { return *run_; }
    void step(int frames = 1) { run_->stepFrames(frames); }
    // Frames of the current clock that make up `seconds`.
    [[nodiscard]] int frames(double seconds) const {
        return static_cast<int>(seconds / run_->options().fixedDt + 0.5);
    }
    template <class T> T& the(const char* object) {
        zen::SceneObject* o = run_->find(object);
        EXPECT_NE(o, nullptr) << object;
        return *o->get<T>();
    }
    static zen::SceneObject& at(zen::harness::Run& run, const std::string& path) {
        zen::SceneObject* o = run.engine().activeScene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    // [SECTION] where things show

    [[nodiscard]] static zen::vec2 screenOf(zen::vec3 world) {
        return zen::vec2(zen::Camera::main()->worldToScreenPoint(world));
    }
    [[nodiscard]] static zen::vec2 screenOf(const zen::SceneObject& o) {
        return screenOf(o.transform().position());
    }
    [[nodiscard]] zen::vec2 onScreen(const char* object) { return screenOf(*run_->find(object)); }

    // Every object of the active scene, children included: what a restless player may pile up.
    [[nodiscard]] size_t liveObjects() const {
        size_t n = 0;
        const zen::Scene& s = run_->engine().activeScene();
        std::function<void(const zen::SceneObject&)> count = [&](const zen::SceneObject& o) {
            ++n;
            for (size_t i = 0; i < o.childCount(); ++i)
                count(o.child(i));
        };
        for (size_t i = 0; i < s.rootCount(); ++i)
            count(s.root(i));
        return n;
    }

    // [SECTION] what the player sees on the screen's widgets

    [[nodiscard]] std::string text(const std::string& labelPath) {
        zen::SceneObject* o = run_->find(labelPath);
        EXPECT_NE(o, nullptr) << labelPath;
        return o && o->get<zen::Label>() ? o->get<zen::Label>()->text : std::string("?");
    }
    [[nodiscard]] bool shown(const std::string& path) {
        zen::SceneObject* o = run_->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }

    // [SECTION] hands: the pointer pushed frame by frame

    zen::InputSystem& input() { return *run_->engine().system<zen::InputSystem>(); }
    void touch(int finger, zen::TouchPhase phase, zen::vec2 at) {
        input().push(zen::input::TouchEvent{finger, phase, at});
    }
    void press(zen::vec2 at) {
        input().push(zen::input::PointerMove{at});
        input().push(zen::input::PointerDown{at, 0});
        down_ = true;
    }
    void release() {
        input().push(zen::input::PointerUp{0});
        down_ = false;
    }
    // The finger goes down at (or moves to) `at` and stays down for `frames` frames.
    void hold(zen::vec2 at, int frames) {
        input().push(zen::input::PointerMove{at});
        if (!down_)
            input().push(zen::input::PointerDown{at, 0});
        down_ = true;
        run_->stepFrames(frames);
    }
    void lift(int frames) {
        if (down_)
            release();
        run_->stepFrames(frames);
    }
    // One frame down, one frame up.
    void tap(zen::vec2 at) {
        hold(at, 1);
        lift(1);
    }

    // [SECTION] hands: scripted "FRAME VERB ARGS" lines, as the harness reads them

    void play(zen::harness::Run& run, const std::string& script, int frames) {
        const std::string file = path("script" + std::to_string(++scripts_) + ".txt");
        std::ofstream(file) << script;
        ASSERT_TRUE(run.loadScript(file).ok()) << script;
        run.stepFrames(frames);
    }
    // One finger held down over each point in turn, one frame each, then lifted (the lift runs
    // within this call, so a following script's press is not lost to it).
    void drag(zen::harness::Run& run, const std::vector<zen::vec2>& points, int settle = 1) {
        std::ostringstream s;
        for (size_t i = 0; i < points.size(); ++i)
            s << i << (i == 0 ? " press " : " move ") << points[i].x << ' ' << points[i].y << '\n';
        s << points.size() << " release\n";
        play(run, s.str(), static_cast<int>(points.size()) + 1 + settle);
    }
    using shell::test::ShellTest::click; // the run-taking form stays in reach
    // Presses the UI button of that name, as the harness's click does.
    void click(const std::string& button, int settle = 2) { play(*run_, "0 click " + button + "\n", settle); }
    // A quick tap of the world: pressed one frame, released the next.
    void tapAt(zen::vec2 p, int settle = 1) {
        std::ostringstream s;
        s << "0 press " << p.x << ' ' << p.y << "\n1 release\n";
        play(*run_, s.str(), 2 + settle);
    }
    void tap(zen::harness::Run& run, zen::vec2 p, int hold = 3) {
        std::ostringstream s;
        s << "0 press " << p.x << ' ' << p.y << '\n' << hold << " release\n";
        play(run, s.str(), hold + 2);
    }

    // [SECTION] what the player hears and feels

    // Plays of `clip` so far, from sources whose path holds `sourcePart`.
    [[nodiscard]] static int plays(const std::string& clip, const std::string& sourcePart = {}) {
        int n = 0;
        if (auto* audio = zen::AudioSystem::current())
            for (const zen::PlayRecord& p : audio->plays())
                n += p.clip == clip && p.source.find(sourcePart) != std::string::npos;
        return n;
    }
    [[nodiscard]] static int haptics(zen::HapticKind kind) {
        int n = 0;
        for (const zen::HapticCall& c : zen::Haptics::current().calls())
            n += c.kind == kind;
        return n;
    }

    std::unique_ptr<zen::harness::Run> run_;

private:
    void prepareCatalogue() {
        zen::SceneCatalogue::clear();
        zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene& s) { s.spawn("Menu"); });
        app::planAllScenes();
        registerScenes();
    }
    static void freshState() {
        reset();
        shell::LoadSceneSplash::LowEndDevices = false;
        zen::Haptics::current().clearCalls();
    }
    bool down_ = false;
};

// Holds each rewarded request so a test answers it as the player would: watched or closed early.
struct ScriptedRewards {
    std::vector<ads::AdCallback> pending;
    void attach() {
        shell::RewardVideo* rv = shell::RewardVideo::_instance.get();
        ASSERT_NE(rv, nullptr);
        rv->requestRewarded = [this](ads::AdCallback cb) { pending.push_back(std::move(cb)); };
    }
    void answer(bool earned) {
        ASSERT_FALSE(pending.empty());
        ads::AdCallback cb = std::move(pending.front());
        pending.erase(pending.begin());
        cb(earned);
    }
};

} // namespace toys::test
