// The engine's per-frame costs: many live behaviours, object churn, and start-up to the first frame.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/harness/Run.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <vector>

extern char** environ;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A typical per-frame toy behaviour: touches its transform every frame.
class Spinner : public zen::Behaviour {
public:
    void onUpdate() override {
        angle_ += 90.f * zen::Time::deltaTime();
        transform().setLocalEulerAngles({0.f, angle_, 0.f});
    }

private:
    float angle_ = 0.f;
};

// The least a per-frame behaviour does: the engine's own cost per behaviour shows.
class Counter : public zen::Behaviour {
public:
    void onUpdate() override { elapsed_ += zen::Time::deltaTime(); }

private:
    float elapsed_ = 0.f;
};

template <class B> void FrameWith10000(benchmark::State& state) {
    zen::Engine engine;
    engine.loadSceneNow("Bench", 2, [](zen::Scene& scene) {
        for (int i = 0; i < 10000; ++i)
            scene.spawn("Object").add<B>();
    });
    engine.frame(kDt); // first-frame calls out of the way
    for (auto _ : state)
        engine.frame(kDt);
}
BENCHMARK(FrameWith10000<Counter>)
    ->Name("FrameWith10000CountingBehaviours")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(FrameWith10000<Spinner>)
    ->Name("FrameWith10000SpinningBehaviours")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void Create1000AndDestroy1000PerFrame(benchmark::State& state) {
    zen::Engine engine;
    engine.loadSceneNow("Bench", 2, [](zen::Scene&) {});
    engine.frame(kDt);
    std::vector<zen::SceneObject*> made;
    made.reserve(1000);
    for (auto _ : state) {
        for (zen::SceneObject* o : made)
            o->destroy();
        made.clear();
        for (int i = 0; i < 1000; ++i) {
            zen::SceneObject& o = engine.activeScene().spawn("Churn");
            o.add<Spinner>();
            made.push_back(&o);
        }
        engine.frame(kDt);
    }
}
BENCHMARK(Create1000AndDestroy1000PerFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// In process: engine, systems and an empty scene up to the end of its first frame.
void InProcessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        zen::Engine engine;
        engine.loadSceneNow("Empty", 2, [](zen::Scene&) {});
        engine.frame(kDt);
        benchmark::DoNotOptimize(zen::Time::frameCount());
    }
}
BENCHMARK(InProcessStartToFirstFrame)->Unit(benchmark::kMicrosecond);

// The whole executable: exec, catalogue, prefs, first frame of the splash (one object), exit.
void ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string exe = std::string(ZEN_BINARY_DIR) + "/bin/zentovo";
    char* argv[] = {const_cast<char*>(exe.c_str()),
                    const_cast<char*>("--headless"),
                    const_cast<char*>("--frames"),
                    const_cast<char*>("1"),
                    const_cast<char*>("--prefs"),
                    const_cast<char*>(":memory:"),
                    nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start build/bin/zentovo");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("zentovo exited with an error");
            return;
        }
    }
}
BENCHMARK(ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
