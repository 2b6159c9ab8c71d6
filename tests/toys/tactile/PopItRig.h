// Scene tests of the pop-it toys: the shell rig with the pop-it scenes registered, and scripted
// fingers aimed at bubbles through the scene's camera.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "shell/LoadSceneSplash.h"
#include "tests/shell/ShellRig.h"
#include "toys/tactile/FidgetWrap.h"
#include "toys/tactile/PopItScenes.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace toys::tactile::test {

// A pressed bubble has its collider switched off until its board is restored.
inline bool pressed(const zen::SceneObject& bubble) {
    const auto* c = bubble.get<zen::Collider>();
    return c && !c->enabled();
}

class PopItTest : public shell::test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerPopItScenes();
        shell::LoadSceneSplash::LowEndDevices = false;
        FidgetWrap::instance = {};
    }
    void TearDown() override {
        FidgetWrap::instance = {};
        ShellTest::TearDown();
    }

    // Where the object shows on the screen (logical pixels).
    static zen::vec2 screenOf(const zen::SceneObject& o) {
        const zen::vec3 s = zen::Camera::main()->worldToScreenPoint(o.transform().position());
        return zen::vec2(s.x, s.y);
    }
    // Runs a script of "FRAME VERB ARGS" lines, then `frames` frames.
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
    void tap(zen::harness::Run& run, zen::vec2 p, int hold = 3) {
        std::ostringstream s;
        s << "0 press " << p.x << ' ' << p.y << '\n' << hold << " release\n";
        play(run, s.str(), hold + 2);
    }
    static int plays(const std::string& clip) {
        int n = 0;
        if (auto* audio = zen::AudioSystem::current())
            for (const auto& p : audio->plays())
                n += p.clip == clip ? 1 : 0;
        return n;
    }
    static zen::SceneObject& at(zen::harness::Run& run, const std::string& path) {
        zen::SceneObject* o = run.engine().activeScene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

} // namespace toys::tactile::test
