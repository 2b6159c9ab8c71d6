// The bowling lane's costs against the house goals:
//   RackImpact       physics per fixed step while a ball rolls into a full rack and the pins fly
//                    (goal: at most 1 ms a step);
//   MatchUpdate      the whole frame without rendering through a computer-against-computer match
//                    (goal: p99 at most 1 ms);
//   LaneRender/q/fx  the frame rendered offscreen at 1280x720 on the software rasteriser, at the low
//                    (q=0, what a window uses here) or high (q=1) level; frames with the effects (fx: 1
//                    fog, 2 bloom, 3 both) on and off alternate: fx_cost is the median difference of the
//                    two, pass the effects' own work timed inside the camera's hook (goal for both
//                    effects: at most 4 ms). Goals for the low row: median 16.7 ms, p99 33 ms.
// Run (Release): LP_NUM_THREADS=2 build-release/bench/bench_games_bowling
#include "app/ScenePlan.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/FrameStats.h"
#include "engine/harness/Run.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/BowlingScenes.h"
#include "games/bowling/MyQualitySettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace games::bowling;

zen::harness::RunOptions laneOptions(int humans, int computers) {
    zen::SceneCatalogue::clear();
    zen::Resources::clear();
    app::planAllScenes();
    registerScenes();
    zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene& s) { s.spawn("Menu"); });
    zen::harness::RunOptions o;
    o.scene = "8.BowlingAlley";
    o.seed = 5;
    o.width = 1280;
    o.height = 720;
    o.sizeGiven = true;
    o.prefAssignments = {"LaneMode=i:3", "HumansToSpawn=i:" + std::to_string(humans),
                         "AisToSpawn=i:" + std::to_string(computers)};
    return o;
}

void percentiles(benchmark::State& state, std::vector<double> ms, const char* prefix) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const std::string p(prefix);
    state.counters[p + "_p50_ms"] = ms[ms.size() / 2];
    state.counters[p + "_p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters[p + "_max_ms"] = ms.back();
}

void RackImpact(benchmark::State& state) {
    std::vector<double> stepMs;
    for (auto _ : state) {
        zen::harness::Run run(laneOptions(1, 0));
        run.stepFrames(10);
        const size_t from = run.engine().frameCosts().size();
        BaseGameManager::flick({640.f, 100.f, 0.f}, {640.f, 400.f, 0.f}, 0.08f);
        run.stepFrames(240); // down the lane, through the rack and into the pit
        const auto& costs = run.engine().frameCosts();
        // At 60 frames a second and a 0.02 s step, a frame holds no step or one.
        for (size_t i = from; i < costs.size(); ++i)
            if (costs[i].physicsMs > 0.0)
                stepMs.push_back(costs[i].physicsMs);
    }
    percentiles(state, stepMs, "step");
}
BENCHMARK(RackImpact)->Unit(benchmark::kMillisecond)->Iterations(5);

void MatchUpdate(benchmark::State& state) {
    std::vector<double> frameMs;
    for (auto _ : state) {
        zen::harness::Run run(laneOptions(0, 2));
        run.stepFrames(2);
        run.stepFrames(60 * 90); // a minute and a half of play: about eight frames of the match
        const auto& costs = run.engine().frameCosts();
        for (size_t i = 2; i < costs.size(); ++i)
            frameMs.push_back(costs[i].updateMs + costs[i].physicsMs);
    }
    percentiles(state, frameMs, "frame");
    state.counters["peak_rss_mb"] = zen::harness::peakRssMb();
}
BENCHMARK(MatchUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);

void LaneRender(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::unique_ptr<zen::OffscreenContext> context; // outlives the run
    zen::harness::Run run(laneOptions(0, 2));
    auto made = zen::OffscreenContext::create(1280, 720);
    if (!made) {
        state.SkipWithError(made.error().text().c_str());
        for (auto _ : state) {
        }
        return;
    }
    context = std::move(made.value());
    auto* renderer = run.engine().system<zen::RenderSystem>();
    renderer->setOutput(context->output());
    renderer->setQuality(zen::RenderQuality::forLevel(level));
    if (auto* ui = run.engine().system<zen::UiSystem>())
        ui->paintEveryFrame = true;
    // The effects are switched here, frame by frame, instead of by the quality switch.
    for (auto* q : run.engine().activeScene().findComponents<MyQualitySettings>())
        q->setEnabled(false);
    zen::PostEffects* fx = run.engine().findObjectOfType<zen::PostEffects>();
    const int which = static_cast<int>(state.range(1)); // 1 fog, 2 bloom, 3 both
    auto effects = [fx, which](bool on) {
        if (!fx)
            return;
        fx->fog.enabled = on && (which & 1);
        fx->bloom.enabled = on && (which & 2);
    };
    // The pass itself, timed inside the camera's hook between two glFinish calls.
    std::vector<double> passMs;
    zen::Camera* cam = zen::Camera::main();
    if (cam && cam->onPostImage) {
        cam->onPostImage = [inner = cam->onPostImage, &passMs, fx](const zen::PostImage& image) {
            glFinish();
            const auto start = std::chrono::steady_clock::now();
            inner(image);
            glFinish();
            if (fx && (fx->fog.enabled || fx->bloom.enabled))
                passMs.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3);
        };
    }
    effects(true);
    run.stepFrames(60);
    glFinish();
    passMs.clear();
    auto timedFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        run.stepFrames(1);
        glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Frames with and without the effects alternate, so a busy machine weighs on both alike.
    std::vector<double> withMs, withoutMs, costMs;
    int passes = 0;
    for (auto _ : state) {
        effects(true);
        const double with = timedFrame();
        passes = fx ? fx->passesDrawn() : 0;
        effects(false);
        const double without = timedFrame();
        state.SetIterationTime(with);
        withMs.push_back(with * 1e3);
        withoutMs.push_back(without * 1e3);
        costMs.push_back((with - without) * 1e3);
    }
    percentiles(state, withMs, "frame");
    percentiles(state, withoutMs, "plain");
    std::sort(costMs.begin(), costMs.end());
    state.counters["fx_cost_p50_ms"] = costMs[costMs.size() / 2];
    percentiles(state, passMs, "pass");
    state.counters["effects_drawn"] = passes;
    state.counters["peak_rss_mb"] = zen::harness::peakRssMb();
}
BENCHMARK(LaneRender)
    ->ArgNames({"q", "fx"}) // q: 0 the low level a window uses here (no effects), 1 the high one
    ->Args({0, 3})          // fx: 1 fog, 2 bloom, 3 both
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace

BENCHMARK_MAIN();
