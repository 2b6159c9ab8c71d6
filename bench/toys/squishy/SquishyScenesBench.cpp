// Whole engine frames of the squishy toys while a player presses them: logic alone (goal p99 <= 1 ms)
// and rendered offscreen at 720x1280 on the low quality level a window uses (goals median <= 16.7 ms,
// p99 <= 33 ms on two rasteriser threads):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_squishy
// Toys: 0 soft ball, 1 jelly, 2 fluid, 3 squish balls, 4 mochi (the rigged body). The finger holds for a
// second, lifts for half a second (the body wobbles back), and comes down again a little further on.
#include "toys/squishy/SquishyScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"
#include "toys/desk/ToySwitch.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace zen;

namespace {

struct Toy {
    int scene;
    int tab;
};
constexpr Toy kToys[] = {{toys::squishy::kSoftBodiesIndex, 0},
                         {toys::squishy::kSoftBodiesIndex, 1},
                         {toys::squishy::kSoftBodiesIndex, 2},
                         {toys::squishy::kSquishBallsIndex, 0},
                         {toys::squishy::kSoftBodiesIndex, 3}};

void play(harness::Run& run, int frame) {
    InputSystem& in = *run.engine().system<InputSystem>();
    const int t = frame % 90;
    const vec2 p{300.f + 20.f * static_cast<float>((frame / 90) % 5), 600.f};
    if (t == 0)
        in.push(input::TouchEvent{0, TouchPhase::Began, p});
    else if (t < 60)
        in.push(input::TouchEvent{0, TouchPhase::Moved, p});
    else if (t == 60)
        in.push(input::TouchEvent{0, TouchPhase::Ended, p});
}

void BM_SquishyFrame(benchmark::State& state) {
    const int toy = static_cast<int>(state.range(0));
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::squishy::registerSquishyScenes();
    toys::desk::ToySwitch::shown.fill(0);
    toys::desk::ToySwitch::shown[static_cast<size_t>(kToys[toy].scene)] = kToys[toy].tab;
    toys::bench::measureFrames(state,
                               {.scene = std::to_string(kToys[toy].scene), .rendered = state.range(1) != 0},
                               [](harness::Run& run, int frame) { play(run, frame); });
    SceneCatalogue::clear();
}

BENCHMARK(BM_SquishyFrame)
    ->ArgNames({"toy", "rendered"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
