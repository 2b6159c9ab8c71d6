// What the cube scene does inside one frame: a full ray reading of the six faces, and a read plus
// solve of a shuffled cube (the Solve button's frame).
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "games/cube/Automate.h"
#include "games/cube/CubeScenes.h"
#include "games/cube/CubeState.h"
#include "games/cube/ReadCube.h"
#include "games/cube/RotateCube.h"
#include "games/cube/SolveTwoPhase.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace games::cube;

// A scene with the cube shuffled by 25 moves and at rest.
std::unique_ptr<zen::harness::Run> shuffledCube() {
    zen::SceneCatalogue::clear();
    registerScenes();
    zen::harness::RunOptions options;
    options.scene = "6.RubikCube";
    options.seed = 5;
    auto run = std::make_unique<zen::harness::Run>(options);
    run->stepFrames(70);
    Automate::moveList.clear();
    for (const char* m : {"R",  "U2", "F'", "L",  "D",  "B2", "R'", "U", "F2", "L'", "D2", "B", "R2",
                          "U'", "F",  "L2", "D'", "B'", "R",  "U",  "F", "L",  "D",  "B",  "R2"})
        Automate::moveList.emplace_back(m);
    for (int i = 0; i < 5000 && !(Automate::moveList.empty() && !CubeState::autoRotating); ++i)
        run->stepFrames(1);
    return run;
}

void ReadAllSixFaces(benchmark::State& state) {
    auto run = shuffledCube();
    ReadCube& read = *run->find("CubeLogic")->get<ReadCube>();
    for (auto _ : state) {
        read.ReadState();
        benchmark::DoNotOptimize(run->find("CubeLogic")->get<CubeState>()->up.size());
    }
}
BENCHMARK(ReadAllSixFaces)->Unit(benchmark::kMicrosecond);

void ReadAndSolveAShuffledCube(benchmark::State& state) {
    auto run = shuffledCube();
    SolveTwoPhase& solver = *run->find("CubeLogic")->get<SolveTwoPhase>();
    solver.Solver(); // the first call loads the tables
    for (auto _ : state) {
        solver.Solver();
        benchmark::DoNotOptimize(Automate::moveList.size());
    }
    state.counters["moves"] = double(Automate::moveList.size());
}
BENCHMARK(ReadAndSolveAShuffledCube)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
