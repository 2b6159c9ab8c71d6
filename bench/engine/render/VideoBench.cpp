// The video player on the committed maze intro clip (960x540 H.264): every engine frame asks for the
// next clip frame, so the time per iteration is what one decoded, converted and shown frame costs
// end to end; the main thread's own share (the swap into the texture) is measured on its own.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VideoPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace zen;

namespace {

const std::string kClip = std::string(ZEN_SOURCE_DIR) + "/assets/video/maze-intro.mp4";

VideoPlayer& startPlayer(Engine& engine, benchmark::State& state) {
    VideoPlayer& p = engine.activeScene().spawn("Video").add<VideoPlayer>();
    p.url = kClip;
    p.isLooping = true;
    p.play();
    for (int i = 0; i < 10 && !p.isPrepared(); ++i)
        engine.frame(0.f);
    if (!p.isPrepared())
        state.SkipWithError(("cannot play " + kClip + ": " + p.error()).c_str());
    return p;
}

void DecodeAndShowFrame(benchmark::State& state) {
    Engine engine;
    VideoPlayer& p = startPlayer(engine, state);
    const float step = static_cast<float>(1.0 / p.frameRate());
    int64_t shown = 0;
    for (auto _ : state) {
        engine.frame(step);
        benchmark::DoNotOptimize(p.texture()->data.rgba.data());
        ++shown;
    }
    state.counters["clip_fps"] = benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeAndShowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame due while the next picture is already queued: what playing costs the main thread.
void MainThreadShare(benchmark::State& state) {
    Engine engine;
    VideoPlayer& p = startPlayer(engine, state);
    const float step = static_cast<float>(1.0 / p.frameRate());
    std::vector<double> us;
    us.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(15)); // the worker refills the queue
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        engine.frame(step);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    // The mean hides the shape: most frames cost tens of microseconds, a few wait for the scheduler
    // after waking the worker.
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
}
BENCHMARK(MainThreadShare)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
