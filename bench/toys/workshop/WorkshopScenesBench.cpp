// Whole engine frames of the workshop scenes while a player uses them: logic alone (goal p99 <= 1 ms)
// and with offscreen rendering at 720x1280 on the low quality level a window uses (goal median
// <= 16.7 ms, p99 <= 33 ms on two rasteriser threads):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_workshop
// Rows report the median and p99 of single frames as counters; the machine is shared, so read them
// from a quiet moment.
#include "toys/workshop/WorkshopScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"

#include <benchmark/benchmark.h>

using namespace zen;

namespace {

const char* const kScenes[] = {"26.ScrewDriver", "27.ScrewPlacer", "28.Nuts", "59.Zipper"};

// A finger held from `from` to `to` over frames 0..moves of a 120-frame cycle, then lifted.
void stroke(InputSystem& in, int t, vec2 from, vec2 to, int moves) {
    if (t == 0) {
        in.push(input::PointerMove{from});
        in.push(input::PointerDown{from, 0});
    } else if (t <= moves) {
        in.push(input::PointerMove{from + (to - from) * (static_cast<float>(t) / static_cast<float>(moves))});
    } else if (t == moves + 1) {
        in.push(input::PointerUp{0});
    }
}

// What a player does, frame by frame: carries the driver and holds the green button; carries the
// loose screw over the holes; swipes the nut along the bolt; pulls the zipper down and back.
void play(InputSystem& in, int scene, int frame) {
    const int t = frame % 120;
    switch (scene) {
    case 0:
        if (t < 60)
            stroke(in, t, {330.f, 560.f}, {250.f, 820.f}, 20);
        else
            stroke(in, t - 60, {483.f, 475.f}, {483.f, 475.f}, 50);
        break;
    case 1:
        stroke(in, t, {250.f, 300.f}, {480.f, 1000.f}, 100);
        break;
    case 2:
        stroke(in, t % 40, {t < 80 ? 200.f : 520.f, 700.f}, {t < 80 ? 520.f : 200.f, 700.f}, 10);
        break;
    case 3:
        if (t < 60)
            stroke(in, t, {360.f, 1000.f}, {360.f, 520.f}, 40);
        else
            stroke(in, t - 60, {360.f, 640.f}, {360.f, 1000.f}, 40);
        break;
    }
}

void BM_WorkshopSceneFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::workshop::registerWorkshopScenes();
    toys::bench::measureFrames(
        state, {.scene = kScenes[scene], .rendered = state.range(1) != 0},
        [scene](harness::Run& run, int frame) { play(*run.engine().system<InputSystem>(), scene, frame); });
    SceneCatalogue::clear();
}

BENCHMARK(BM_WorkshopSceneFrame)
    ->ArgNames({"scene", "rendered"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
