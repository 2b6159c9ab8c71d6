// Whole engine frames of the desk toys while a player uses them: logic alone (goal p99 <= 1 ms) and
// rendered offscreen at 720x1280 on the low quality level a window uses (goals median <= 16.7 ms,
// p99 <= 33 ms on two rasteriser threads):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_desk
// Toys: 0 swipe sharpener, 1 dial sharpener, 2 click pen, 3 stone drop, 4 diamond crusher. Rows
// report the median and p99 of single frames as counters; the stone drop's rows include its reload
// after the 39th stone. The machine is shared, so read them from a quiet moment.
#include "toys/desk/DeskScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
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
constexpr Toy kToys[] = {{toys::desk::kDeskToysIndex, 0},
                         {toys::desk::kDeskToysIndex, 1},
                         {toys::desk::kDeskToysIndex, 2},
                         {toys::desk::kStoneDropIndex, 0},
                         {toys::desk::kStoneDropIndex, 1}};

vec2 screenOf(harness::Run& run, const char* path) {
    const SceneObject* o = run.find(path);
    return o && Camera::main() ? vec2(Camera::main()->worldToScreenPoint(o->transform().position()))
                               : vec2(360.f);
}

// What a player does, frame by frame, with each toy.
void play(harness::Run& run, int toy, int frame) {
    InputSystem& in = *run.engine().system<InputSystem>();
    switch (toy) {
    case 0: { // a rightward swipe every half second
        const int t = frame % 30;
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, {220.f, 640.f}});
        else if (t < 7)
            in.push(input::TouchEvent{0, TouchPhase::Moved, {220.f + 45.f * t, 640.f}});
        else if (t == 7)
            in.push(input::TouchEvent{0, TouchPhase::Ended, {535.f, 640.f}});
        break;
    }
    case 1: { // the dial turned round and round, clockwise, 8 degrees a frame
        const vec2 c = screenOf(run, "DialSharpener/DialRail/Dial");
        const float a = -8.f * static_cast<float>(frame) * kDeg2Rad;
        const vec2 p = c + 40.f * vec2(std::cos(a), std::sin(a));
        in.push(input::TouchEvent{0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved, p});
        break;
    }
    case 2: { // held on the pen, clicking every two seconds, lifted now and then
        const int t = frame % 150;
        const vec2 p = screenOf(run, "ClickPen/Pen/Barrel") + vec2(20.f, 160.f);
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t == 130)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    default: { // a tap every quarter second; the press comes down every 200 frames
        const int t = frame % 15;
        const vec2 p{240.f + 12.f * static_cast<float>(frame % 20), 640.f};
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, p});
        else if (t == 1)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        if (toy == 4 && frame % 200 == 199)
            if (SceneObject* b = run.find("Canvas/DiamondsUI/CrushButton"); b && b->activeInHierarchy())
                b->get<Button>()->click();
        break;
    }
    }
}

void BM_DeskToyFrame(benchmark::State& state) {
    const int toy = static_cast<int>(state.range(0));
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::desk::registerDeskScenes();
    toys::desk::ToySwitch::shown.fill(0);
    toys::desk::ToySwitch::shown[static_cast<size_t>(kToys[toy].scene)] = kToys[toy].tab;
    // The warm-up runs past the swipe sharpener's two-second lock.
    toys::bench::measureFrames(
        state, {.scene = std::to_string(kToys[toy].scene), .rendered = state.range(1) != 0, .warmup = 150},
        [toy](harness::Run& run, int frame) { play(run, toy, frame); });
    SceneCatalogue::clear();
}

BENCHMARK(BM_DeskToyFrame)
    ->ArgNames({"toy", "rendered"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
