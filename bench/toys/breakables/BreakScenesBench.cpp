// Whole engine frames of the breaking toys while a player uses them: logic alone (goal p99 <= 1 ms)
// and rendered offscreen at 720x1280 on the low quality level a window uses (goals median <= 16.7 ms,
// p99 <= 33 ms on two rasteriser threads):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_breakables
// Toys: 0 colour balls (a tap on each collector in turn every 0.7 s), 1 Voronoi wall (a finger
// sweeping the wall, blasting as it goes, restarted every 10 s), 2 glass pane (a tap every 0.2 s
// over the pane), 3 item thrower (a throw every 0.5 s), 4 effect wall (a held finger wandering over
// the wall, effects bursting about ten a second, lifted for a moment every 5 s).
#include "toys/breakables/BreakScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"
#include "shell/UIHandler.h"
#include "toys/desk/ToySwitch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace zen;

namespace {

struct Toy {
    int scene;
    int tab;
};
constexpr Toy kToys[] = {{toys::breakables::kColourBallsIndex, 0},
                         {toys::breakables::kBreakableWallsIndex, 0},
                         {toys::breakables::kBreakableWallsIndex, 1},
                         {toys::breakables::kBreakableWallsIndex, 2},
                         {toys::breakables::kBreakableWallsIndex, 3}};
// Where the collectors show on a 720x1280 screen, yellow, green, blue, red.
constexpr vec2 kCollectors[] = {{175.f, 740.f}, {545.f, 740.f}, {150.f, 300.f}, {570.f, 300.f}};

void play(harness::Run& run, int toy, int frame) {
    InputSystem& in = *run.engine().system<InputSystem>();
    switch (toy) {
    case 0: {
        const int t = frame % 42;
        const vec2 p = kCollectors[(frame / 42) % 4];
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t == 2)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    case 1: {
        if (frame % 600 == 599) // the restart button, so the sweep always meets a standing wall
            shell::UIHandler::ReloadCurrentScene();
        const int t = frame % 300;
        const float a = 0.05f * static_cast<float>(frame);
        const vec2 p{360.f + 200.f * std::sin(a), 420.f + 1.6f * static_cast<float>(t)};
        in.push(input::TouchEvent{0, t == 0 ? TouchPhase::Began : TouchPhase::Moved, p});
        break;
    }
    case 3: { // a throw every 0.5 s from low across the screen
        const int t = frame % 30;
        const vec2 p{160.f + static_cast<float>((frame * 41) % 400), 380.f};
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t == 1)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    case 4: {
        const int t = frame % 300;
        const float a = 0.04f * static_cast<float>(frame);
        const vec2 p{360.f + 230.f * std::sin(a), 560.f + 320.f * std::cos(0.7f * a)};
        if (t == 299)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        else
            in.push(input::TouchEvent{0, t == 0 ? TouchPhase::Began : TouchPhase::Moved, p});
        break;
    }
    default: {
        const int t = frame % 12;
        const vec2 p{200.f + static_cast<float>((frame * 37) % 320),
                     360.f + static_cast<float>((frame * 53) % 560)};
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t == 1)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    }
}

void BM_BreakToyFrame(benchmark::State& state) {
    const int toy = static_cast<int>(state.range(0));
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::breakables::registerBreakScenes();
    toys::desk::ToySwitch::shown.fill(0);
    toys::desk::ToySwitch::shown[static_cast<size_t>(kToys[toy].scene)] = kToys[toy].tab;
    toys::bench::measureFrames(
        state, {.scene = std::to_string(kToys[toy].scene), .rendered = state.range(1) != 0, .warmup = 30},
        [toy](harness::Run& run, int frame) { play(run, toy, frame); });
    SceneCatalogue::clear();
}

BENCHMARK(BM_BreakToyFrame)
    ->ArgNames({"toy", "rendered"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
