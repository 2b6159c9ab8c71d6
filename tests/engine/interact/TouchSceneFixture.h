// A small scene run headless through the harness and played by input scripts ("FRAME VERB ARGS"
// lines written for the positions the test works out), as a player's fingers would.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zen::test {

class TouchSceneFixture : public ::testing::Test {
protected:
    TouchSceneFixture() {
        listener_ = Log::addListener([this](const LogLine& l) {
            if (l.level <= LogLevel::Warn)
                problems.push_back(l.channel + ": " + l.text);
        });
    }
    ~TouchSceneFixture() override {
        run_.reset();
        SceneCatalogue::clear();
        Log::removeListener(listener_);
    }

    void start(std::function<void(Scene&)> builder) {
        run_.reset(); // one engine at a time
        SceneCatalogue::clear();
        SceneCatalogue::registerScene(60, "TouchProbe", std::move(builder));
        harness::RunOptions options;
        options.scene = "TouchProbe";
        options.sizeGiven = true;
        run_ = std::make_unique<harness::Run>(options);
        ASSERT_TRUE(run_->ok()) << run_->error()->text();
        run_->stepFrames(1);
    }
    // Plays `lines` from the next frame on (their frames count from 0 there).
    void play(const std::vector<std::string>& lines) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path = ::testing::TempDir() + info->test_suite_name() + "." + info->name() + "-" +
                                 std::to_string(scripts_++) + ".txt";
        std::ofstream(path) << [&] {
            std::string text;
            for (const auto& l : lines)
                text += l + "\n";
            return text;
        }();
        Status s = run_->loadScript(path);
        ASSERT_TRUE(s) << s.error().text();
    }
    static std::string at(int frame, const char* verb, vec2 p) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%d %s %.2f %.2f", frame, verb, double(p.x), double(p.y));
        return buf;
    }
    static std::string touch(int frame, int id, const char* phase, vec2 p) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%d touch %d %s %.2f %.2f", frame, id, phase, double(p.x),
                      double(p.y));
        return buf;
    }
    static vec2 screenOf(vec3 world) { return vec2(Camera::main()->worldToScreenPoint(world)); }
    SceneObject& object(const char* name) { return *run_->find(name); }
    void step(int frames = 1) { run_->stepFrames(frames); }

    std::unique_ptr<harness::Run> run_;
    std::vector<std::string> problems; // warnings and errors logged during the test

private:
    int listener_ = 0;
    int scripts_ = 0;
};

} // namespace zen::test
