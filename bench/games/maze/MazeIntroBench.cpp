// The maze intro as a headless run plays it: each iteration opens "5.MazeIntro" and steps its 3.5 s
// (210 frames at 60 Hz) until the menu opens. The counters are the per-frame update cost the frame
// statistics report, over every frame after the first (which loads the decoder), and the frames in
// which the picture due was not there yet.
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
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
    registerScenes();
    zen::SceneCatalogue::registerScene(Util::menuScene, "MainMenu", [](zen::Scene& s) { s.spawn("Menu"); });
    const auto policy = static_cast<zen::LateFrames>(state.range(0));
    std::vector<double> updateMs;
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
        for (size_t i = 1; i < costs.size(); ++i)
            updateMs.push_back(costs[i].updateMs);
    }
    std::sort(updateMs.begin(), updateMs.end());
    if (updateMs.empty())
        return;
    state.counters["update_p50_ms"] = updateMs[updateMs.size() / 2];
    state.counters["update_p99_ms"] = updateMs[updateMs.size() * 99 / 100];
    state.counters["update_max_ms"] = updateMs.back();
    state.counters["late_frames"] = late;
}
BENCHMARK(IntroFrames)
    ->ArgName("policy") // 0 waits for a due picture (headless), 1 skips it (a window)
    ->Arg(static_cast<int>(zen::LateFrames::Wait))
    ->Arg(static_cast<int>(zen::LateFrames::Skip))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();
