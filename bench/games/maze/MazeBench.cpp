// Generating a 30 x 30 maze (the largest the settings allow) and laying out its pieces.
#include "games/maze/MazeLayout.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
