// Whole engine frames of the painting toys while a player uses them: logic alone (goal p99 <= 1 ms)
// and rendered offscreen at 720x1280 on the low quality level a window uses (goals median <= 16.7 ms,
// p99 <= 33 ms on two rasteriser threads):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_paint
// Toys: 0 frame painting (a finger drawing loops over the canvas), 1 paper throw (a tap every
// 0.3 s), 2 paper burning (a finger dragged over the sheets, with the reload after the 17th),
// 3 nail polish (a finger painting over the nails), 4 nail hammer (a tap every 0.2 s over the board).
#include "toys/paint/PaintScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "toys/desk/ToySwitch.h"
#include "toys/paint/BallUIHandler.h"
#include "toys/paint/PaintingCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace zen;

namespace {

struct Toy {
    int scene;
    int tab;
};
constexpr Toy kToys[] = {{toys::paint::kFramePaintingIndex, 0},
                         {toys::paint::kPaperToysIndex, 0},
                         {toys::paint::kPaperToysIndex, 1},
                         {toys::paint::kNailSalonIndex, 0},
                         {toys::paint::kNailSalonIndex, 1}};

void play(harness::Run& run, int toy, int frame) {
    InputSystem& in = *run.engine().system<InputSystem>();
    switch (toy) {
    case 0: { // loops round the canvas, lifted every four seconds
        const int t = frame % 240;
        const float a = 0.09f * static_cast<float>(frame);
        const vec2 p{360.f + 190.f * std::cos(a), 560.f + 220.f * std::sin(a * 1.3f)};
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t < 230)
            in.push(input::TouchEvent{0, TouchPhase::Moved, p});
        else if (t == 230)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    case 1: { // a tap every 0.3 s low on the screen
        const int t = frame % 18;
        const vec2 p{330.f + static_cast<float>(frame % 60), 640.f};
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t == 1)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    case 3: { // a finger working over the nails
        const int t = frame % 120;
        const float a = 0.2f * static_cast<float>(frame);
        const vec2 p{300.f + 110.f * std::sin(a * 0.5f), 700.f + 40.f * std::sin(a)};
        in.push(input::TouchEvent{0,
                                  t == 0     ? TouchPhase::Began
                                  : t == 110 ? TouchPhase::Ended
                                             : TouchPhase::Moved,
                                  p});
        break;
    }
    case 4: { // a tap every 0.2 s, walking over the board's nails
        const int t = frame % 12;
        const vec2 p{160.f + static_cast<float>((frame / 12) % 5) * 100.f,
                     560.f + static_cast<float>((frame / 60) % 3) * 110.f};
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t == 1)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    default: { // a finger sweeping the board row by row
        const int t = frame % 200;
        const vec2 p{100.f + 520.f * std::abs(std::sin(0.05f * static_cast<float>(frame))),
                     1000.f - 3.5f * static_cast<float>(t)};
        in.push(input::TouchEvent{0, t == 0 ? TouchPhase::Began : TouchPhase::Moved, p});
        break;
    }
    }
}

void BM_PaintToyFrame(benchmark::State& state) {
    const int toy = static_cast<int>(state.range(0));
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::paint::registerPaintScenes();
    toys::paint::PaintingCounter::FrameNo = 0;
    toys::paint::BallUIHandler::counter = 0;
    toys::desk::ToySwitch::shown.fill(0);
    toys::desk::ToySwitch::shown[static_cast<size_t>(kToys[toy].scene)] = kToys[toy].tab;
    toys::bench::measureFrames(
        state, {.scene = std::to_string(kToys[toy].scene), .rendered = state.range(1) != 0, .warmup = 60},
        [toy](harness::Run& run, int frame) { play(run, toy, frame); });
    SceneCatalogue::clear();
}

BENCHMARK(BM_PaintToyFrame)
    ->ArgNames({"toy", "rendered"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
