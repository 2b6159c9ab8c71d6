// An engine with a TweenSystem, driven frame by frame, and a watch on warnings and errors.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::test {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        listener_ = Log::addListener([this](const LogLine& l) {
            if (l.level <= LogLevel::Warn)
                problems.push_back(l.channel + ": " + l.text);
        });
    }
    ~TweenFixture() override { Log::removeListener(listener_); }

    // Quarter-second frames keep the clock exact in binary, so values at known times compare tightly.
    static constexpr double kQuarter = 0.25;
    void run(int frames, double dt = kQuarter) {
        for (int i = 0; i < frames; ++i)
            engine.frame(dt);
    }
    SceneObject& spawn(const std::string& name = "o") { return engine.activeScene().spawn(name); }

    Engine engine;
    TweenSystem& system = engine.addSystem(std::make_unique<TweenSystem>());
    std::vector<std::string> problems; // warnings and errors logged during the test

private:
    int listener_ = 0;
};

} // namespace zen::test
