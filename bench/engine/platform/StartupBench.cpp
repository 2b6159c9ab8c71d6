// Start-up of the desktop window: how long a player waits for the first frame. Run it under a
// display (xvfb-run -a -s "-screen 0 1280x1280x24" build-release/bench/bench_engine_platform).
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopHost.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace {

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// In process: SDL start, window, GL context, first frame presented.
void BM_OpenToFirstFrame(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        zen::Engine engine;
        engine.addSystem(std::make_unique<zen::InputSystem>());
        zen::platform::DesktopHost host;
        double seconds = -1.0;
        host.onFirstFrame = [&] {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        if (!host.open() || host.run(engine, 1) != 1 || seconds < 0.0) {
            state.SkipWithError("the window did not open");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_OpenToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole app as a player starts it: exec, scene catalogue, window, one frame, shut-down.
void BM_ProcessStartToExitAfterFirstFrame(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    char app[] = ZEN_APP_PATH;
    char frames[] = "--frames", one[] = "1", prefs[] = "--prefs", memory[] = ":memory:";
    char* argv[] = {app, frames, one, prefs, memory, nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, app, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the app");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the app did not exit cleanly");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToExitAfterFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
