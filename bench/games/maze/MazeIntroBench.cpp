// The maze intro as a headless run plays it: each iteration opens "5.MazeIntro" and steps its 3.5 s
// (210 frames at 60 Hz) until the menu opens. The counters are the per-frame update cost the frame
// statistics report, over every frame after the first (which loads the decoder); the same over the
// frames while the clip plays (steady_*: without the frames that start and close it); the frames in
// which the picture due was not there yet; and the process's peak memory.
#include "app/ScenePlan.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/FrameStats.h"
#include "engine/harness/Run.h"
#include "engine/render/VideoPlayer.h"
#include "games/maze/MazeScenes.h"
#include "games/maze/Util.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace games::maze;

void IntroFrames(benchmark::State& state) {
    zen::SceneCatalogue::clear();
    zen::Resources::clear();
    app::planAllScenes();
    registerScenes();
    zen::SceneCatalogue::registerScene(Util::menuScene, "MainMenu", [](zen::Scene& s) { s.spawn("Menu"); });
    const auto policy = static_cast<zen::LateFrames>(state.range(0));
    std::vector<double> updateMs, steadyMs;
    double late = 0;
    for (auto _ : state) {
        zen::harness::RunOptions o;
        o.scene = "5.MazeIntro";
        zen::harness::Run run(o);
        zen::VideoPlayer* player = run.find("IntroVideo")->get<zen::VideoPlayer>();
        player->lateFrames = policy;
        run.stepFrames(1);
        for (int i = 0; i < 240 && run.engine().activeScene().buildIndex() != Util::menuScene; ++i) {
            run.stepFrames(1);
            if (run.engine().activeScene().buildIndex() != Util::menuScene)
                late = static_cast<double>(player->lateFrameCount());
        }
        const auto& costs = run.engine().frameCosts();
        for (size_t i = 1; i < costs.size(); ++i) {
            updateMs.push_back(costs[i].updateMs);
            if (i > 2 && i + 1 < costs.size())
                steadyMs.push_back(costs[i].updateMs);
        }
    }
    if (updateMs.empty() || steadyMs.empty())
        return;
    std::sort(updateMs.begin(), updateMs.end());
    std::sort(steadyMs.begin(), steadyMs.end());
    state.counters["update_p50_ms"] = updateMs[updateMs.size() / 2];
    state.counters["update_p99_ms"] = updateMs[updateMs.size() * 99 / 100];
    state.counters["update_max_ms"] = updateMs.back();
    state.counters["steady_p99_ms"] = steadyMs[steadyMs.size() * 99 / 100];
    state.counters["steady_max_ms"] = steadyMs.back();
    state.counters["late_frames"] = late;
    state.counters["peak_rss_mb"] = zen::harness::peakRssMb();
}
BENCHMARK(IntroFrames)
    ->ArgName("policy") // 0 waits for a due picture (headless), 1 skips it (a window)
    ->Arg(static_cast<int>(zen::LateFrames::Wait))
    ->Arg(static_cast<int>(zen::LateFrames::Skip))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();
