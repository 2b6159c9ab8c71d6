/*
 * Runs coroutines on a behaviour and reads their progress from its log. startRoutine runs a
 * routine up to its first wait at once; after that engine.frame resumes it when its wait is over.
 * The tests cover scaled and real time, frame waits, nested routines, conditions and the end of a
 * frame, and what stops a routine early. Frames get a fixed step, so waits can be counted in
 * frames.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {
constexpr double kDt = 1.0 / 60.0;

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
};

Routine waitScaled(Runner& r, double s) {
    r.log.push_back("begin");
    co_await WaitForSeconds{s};
    r.log.push_back("scaled");
}

Routine waitReal(Runner& r, double s) {
    co_await WaitForSecondsRealtime{s};
    r.log.push_back("real");
}

// Started before the first frame it logs f0 at once, then f1 and f2 on the next two frames; the
// third wait ends on frame 3 and logs nothing.
Routine frames(Runner& r) {
    for (int i = 0; i < 3; ++i) {
        std::string entry = "f"; // built in two steps: GCC 12 -O3 misreads "f" + to_string here
        entry += std::to_string(Time::frameCount());
        r.log.push_back(entry);
        co_await NextFrame{};
    }
}

Routine child(Runner& r) {
    r.log.push_back("child");
    co_await NextFrame{};
    r.log.push_back("child done");
}

// Awaiting another routine runs it up to its own wait and holds this one until it has finished, so
// "child done" must come before "parent done".
Routine parent(Runner& r) {
    r.log.push_back("parent");
    co_await child(r);
    r.log.push_back("parent done");
}

// Returns how many frames passed before the line appeared, counting from 1, or -1 at the limit. It
// searches the whole log, so a line already present gives 1.
int frameWhenSecondsElapse(Engine& e, Runner& r, const std::string& line, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
        e.frame(kDt);
        if (std::find(r.log.begin(), r.log.end(), line) != r.log.end())
            return i;
    }
    return -1;
}
} // namespace

TEST(Routine, ScaledWaitsStopUnderTimeScaleZeroWhileRealWaitsRun) {
    Engine engine;
    Runner& r = engine.activeScene().spawn("r").add<Runner>();
    Time::setTimeScale(0.f);
    r.startRoutine(waitScaled(r, 0.5));
    r.startRoutine(waitReal(r, 0.5));
    EXPECT_EQ(r.log, std::vector<std::string>{"begin"}) << "a routine runs to its first wait at once";
    int realAt = frameWhenSecondsElapse(engine, r, "real", 120);
    // 0.5 s at 1/60 s is 30 frames; one frame of slack covers rounding in the summed steps. Real
    // time here means the unscaled frame step, since the loop doesn't wait on a clock.
    EXPECT_NEAR(realAt, 30, 1);
    for (int i = 0; i < 120; ++i)
        engine.frame(kDt);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "scaled"), 0);
    Time::setTimeScale(2.f);
    int scaledAt = frameWhenSecondsElapse(engine, r, "scaled", 120);
    // At scale 2 each frame counts 1/30 s, so 0.5 s takes 15 frames. The 150 or so frames at scale
    // 0 must have added nothing.
    EXPECT_NEAR(scaledAt, 15, 1) << "twice the speed halves the wait";
}

TEST(Routine, NextFrameResumesOncePerFrameAndChildrenFinishFirst) {
    Engine engine;
    Runner& r = engine.activeScene().spawn("r").add<Runner>();
    r.startRoutine(frames(r));
    for (int i = 0; i < 4; ++i)
        engine.frame(kDt);
    EXPECT_EQ(r.log, (std::vector<std::string>{"f0", "f1", "f2"}));
    r.log.clear();
    r.startRoutine(parent(r));
    for (int i = 0; i < 4; ++i)
        engine.frame(kDt);
    EXPECT_EQ(r.log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST(Routine, StopsWhenItsBehaviourIsDisabledOrDestroyed) {
    Engine engine;
    Runner& r = engine.activeScene().spawn("r").add<Runner>();
    r.startRoutine(waitScaled(r, 0.1));
    r.setEnabled(false);
    // 30 frames are 0.5 s, well past the 0.1 s wait, so a routine that merely kept running would
    // have logged by now.
    for (int i = 0; i < 30; ++i)
        engine.frame(kDt);
    // Enabling again must not revive the routine: disabling ends it rather than pausing it.
    r.setEnabled(true);
    for (int i = 0; i < 30; ++i)
        engine.frame(kDt);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "scaled"), 0);
    EXPECT_EQ(engine.routineCount(), 0u);

    r.startRoutine(waitScaled(r, 0.1));
    EXPECT_EQ(engine.routineCount(), 1u);
    // The routine is still waiting when its object goes; the frame that removes the object must
    // drop the routine too, or it would resume with a dangling Runner.
    r.object().destroy();
    engine.frame(kDt);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, WaitUntilAndEndOfFrame) {
    Engine engine;
    Runner& r = engine.activeScene().spawn("r").add<Runner>();
    bool flag = false;
    // The lambda takes r and flag as parameters instead of capturing them: a coroutine keeps its
    // parameters, but captures live in the lambda object, which is gone once this statement ends.
    r.startRoutine([](Runner& r, bool& flag) -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        r.log.push_back("until");
        co_await WaitForEndOfFrame{};
        r.log.push_back("end of frame " + std::to_string(Time::frameCount()));
    }(r, flag));
    engine.frame(kDt);
    EXPECT_TRUE(r.log.empty());
    flag = true;
    // Both lines come from this one frame: the condition turns true during it, and the
    // end-of-frame wait then finishes before frame returns, while the count is still 2.
    engine.frame(kDt);
    EXPECT_EQ(r.log, (std::vector<std::string>{"until", "end of frame 2"}));
}
