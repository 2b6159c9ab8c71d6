// Whole engine frames of the spinner, fan and touch-dial scenes while a player uses them: logic
// alone (goal p99 <= 1 ms) and with offscreen rendering at 720x1280 on the low quality level
// (goal median <= 33 ms on two rasteriser threads):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_tactile_spinners
// Rows report the median and p99 of single frames as counters; the machine is shared, so read
// them from a quiet moment.
#include "toys/tactile/SpinnerScenes.h"

#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace zen;

namespace {

const char* const kScenes[] = {"19.FidgetSpinner", "20.Fans", "21.TouchDial"};

// What a player does, frame by frame: flicks the spinner, holds a fan switch on now and then,
// puts three fingers on the dial's pad and lifts them.
void play(InputSystem& in, int scene, int frame) {
    const int t = frame % 90;
    switch (scene) {
    case 0:
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, {160.f, 700.f}});
        else if (t < 10)
            in.push(input::TouchEvent{0, TouchPhase::Moved, {160.f, 700.f + 25.f * t}});
        else if (t == 10)
            in.push(input::TouchEvent{0, TouchPhase::Ended, {160.f, 950.f}});
        break;
    case 1:
        if (t == 0)
            in.push(input::PointerDown{{290.f, 420.f}, 0});
        else if (t == 5)
            in.push(input::PointerUp{0});
        break;
    case 2:
        for (int f = 0; f < 3; ++f) {
            if (t == f)
                in.push(input::TouchEvent{f, TouchPhase::Began, {300.f + 40.f * f, 520.f}});
            else if (t == 60 + f)
                in.push(input::TouchEvent{f, TouchPhase::Ended, {300.f + 40.f * f, 520.f}});
        }
        break;
    }
}

void BM_SpinnerSceneFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const bool rendered = state.range(1) != 0;
    std::unique_ptr<OffscreenContext> context;
    if (rendered) {
        auto made = OffscreenContext::create(720, 1280);
        if (!made) {
            state.SkipWithError(made.error().text().c_str());
            return;
        }
        context = std::move(made.value());
    }
    SceneCatalogue::clear();
    toys::tactile::registerSpinnerScenes();
    harness::RunOptions options;
    options.scene = kScenes[scene];
    {
        harness::Run run(options);
        if (!run.ok()) {
            state.SkipWithError(run.error()->text().c_str());
            return;
        }
        if (rendered) {
            RenderSystem* renderer = run.engine().system<RenderSystem>();
            renderer->setLogicalSize(720, 1280);
            renderer->setOutput(context->output());
            renderer->setQuality(RenderQuality::low());
        }
        InputSystem& in = *run.engine().system<InputSystem>();
        int frame = 0;
        for (; frame < 30; ++frame) {
            play(in, scene, frame);
            run.stepFrames(1);
        }
        std::vector<double> ms;
        for (auto _ : state) {
            play(in, scene, frame++);
            const auto t0 = std::chrono::steady_clock::now();
            run.stepFrames(1);
            if (rendered)
                glFinish(); // the software rasteriser works until here
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["p50_ms"] = ms[ms.size() / 2];
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        }
        if (rendered) {
            RenderSystem* renderer = run.engine().system<RenderSystem>();
            state.counters["triangles"] = renderer->frameStats().triangles;
            state.counters["drawCalls"] = renderer->frameStats().drawCalls;
            renderer->setOutput({});
        }
    }
    SceneCatalogue::clear();
}

BENCHMARK(BM_SpinnerSceneFrame)
    ->ArgNames({"scene", "rendered"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
