// Whole engine frames of the throwing toys while a player flicks: logic alone (goal p99 <= 1 ms)
// and rendered offscreen at 720x1280 on the low quality level a window uses (goals median <= 16.7 ms,
// p99 <= 33 ms on two rasteriser threads):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_throw
// Toys: 0 bottle flip (a quick flick up every 2.5 s), 1 basketball (a flick up from the ball every
// 2 s, alternating a basket and a short throw).
#include "toys/throw/ThrowScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace zen;

namespace {

constexpr int kScenes[] = {toys::throwing::kBottleFlipIndex, toys::throwing::kBasketballIndex};

// A finger swept from `from` up by `rise` over four frames; `t` is the frame within the cycle.
void flickUp(InputSystem& in, int t, vec2 from, float rise) {
    if (t == 0)
        in.push(input::TouchEvent{0, TouchPhase::Began, from});
    else if (t <= 4)
        in.push(
            input::TouchEvent{0, TouchPhase::Moved, from + vec2(0.f, rise * static_cast<float>(t) / 4.f)});
    else if (t == 5)
        in.push(input::TouchEvent{0, TouchPhase::Ended, from + vec2(0.f, rise)});
}

void play(harness::Run& run, int toy, int frame) {
    InputSystem& in = *run.engine().system<InputSystem>();
    if (toy == 0)
        flickUp(in, frame % 150, {360.f, 450.f}, 250.f);
    else
        flickUp(in, frame % 120, {360.f, 290.f}, (frame / 120) % 2 ? 150.f : 300.f);
}

void BM_ThrowToyFrame(benchmark::State& state) {
    const int toy = static_cast<int>(state.range(0));
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::throwing::registerThrowScenes();
    toys::bench::measureFrames(
        state, {.scene = std::to_string(kScenes[toy]), .rendered = state.range(1) != 0, .warmup = 60},
        [toy](harness::Run& run, int frame) { play(run, toy, frame); });
    SceneCatalogue::clear();
}

BENCHMARK(BM_ThrowToyFrame)
    ->ArgNames({"toy", "rendered"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
