// Generating a 30 x 30 maze (the largest the settings allow), laying out its pieces, building it
// into a scene, and the play scene's cost per frame without rendering.
#include "app/ScenePlan.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "games/maze/MazeLayout.h"
#include "games/maze/MazeScenes.h"
#include "games/maze/MazeSpawner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

void Generate30x30(benchmark::State& state) {
    uint64_t seed = 1;
    for (auto _ : state) {
        games::maze::RecursiveTreeMazeGenerator maze(30, 30);
        zen::RandomStream random(seed++);
        maze.GenerateMaze(random);
        benchmark::DoNotOptimize(maze.GetMazeCell(29, 29));
    }
}
BENCHMARK(Generate30x30)->Unit(benchmark::kMicrosecond);

void GenerateAndLayOut30x30(benchmark::State& state) {
    uint64_t seed = 1;
    for (auto _ : state) {
        games::maze::RecursiveTreeMazeGenerator maze(30, 30);
        zen::RandomStream random(seed++);
        maze.GenerateMaze(random);
        auto layout = games::maze::layOutMaze(maze, {}, random);
        benchmark::DoNotOptimize(layout.pieces.data());
    }
}
BENCHMARK(GenerateAndLayOut30x30)->Unit(benchmark::kMicrosecond);

std::unique_ptr<zen::harness::Run> playRun(int size) {
    zen::SceneCatalogue::clear();
    zen::Resources::clear();
    app::planAllScenes();
    games::maze::registerScenes();
    zen::harness::RunOptions o;
    o.scene = "Game";
    o.seed = 3;
    o.width = 1280;
    o.height = 720;
    o.sizeGiven = true;
    o.prefAssignments = {"rowCount=i:" + std::to_string(size), "colCount=i:" + std::to_string(size)};
    auto run = std::make_unique<zen::harness::Run>(o);
    run->stepFrames(2);
    return run;
}

// Generation and building together: every piece instantiated with its renderer and collider, in a
// play scene that holds only a small maze besides.
void BuildMaze30x30(benchmark::State& state) {
    auto run = playRun(3);
    zen::Engine& engine = run->engine();
    for (auto _ : state) {
        zen::SceneObject* root = nullptr;
        {
            zen::BuildScope scope(engine);
            root = &engine.activeScene().spawn("BenchMaze");
            zen::Prefs::current().setInt("rowCount", 30);
            zen::Prefs::current().setInt("colCount", 30);
            root->add<games::maze::MazeSpawner>().build();
        }
        state.PauseTiming();
        root->destroy();
        run->stepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BuildMaze30x30)->Unit(benchmark::kMillisecond);

// One frame of play (fixed steps, physics, behaviours, UI layout; no drawing) while the ball rolls.
void PlayFrame(benchmark::State& state) {
    auto run = playRun(static_cast<int>(state.range(0)));
    zen::Input::system()->push(zen::input::Tilt{{0.3f, 0.4f, -0.85f}});
    run->stepFrames(150);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run->stepFrames(1);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["max_ms"] = ms.back();
    }
}
BENCHMARK(PlayFrame)->Arg(10)->Arg(30)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
