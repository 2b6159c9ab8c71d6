// Whole engine frames of the glass toys while a player throws: logic alone (goal p99 <= 1 ms) and
// rendered offscreen at 720x1280 on the low quality level a window uses (goals median <= 16.7 ms,
// p99 <= 33 ms on two rasteriser threads), and one physics step with 100 (and 150) flying shards
// (goal <= 1 ms):
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_glass
// Toys: 0 glass breaker (a tap every 0.4 s, walking over the panes), 1 target throw (a tap every
// 0.6 s at the stack, the reset button every 8 s).
#include "toys/glass/GlassScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/fracture/DebrisField.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "toys/glass/BallThrow.h"
#include "toys/glass/NoOfGlasses.h"
#include "toys/glass/RandomBallsActive.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace zen;

namespace {

void tapAt(InputSystem& in, int t, vec2 p) {
    if (t == 0)
        in.push(input::TouchEvent{0, TouchPhase::Began, p});
    else if (t == 1)
        in.push(input::TouchEvent{0, TouchPhase::Ended, p});
}

void play(harness::Run& run, int toy, int frame) {
    InputSystem& in = *run.engine().system<InputSystem>();
    if (toy == 0) {
        tapAt(in, frame % 24,
              {160.f + static_cast<float>((frame / 24) % 5) * 100.f,
               520.f + static_cast<float>((frame / 120) % 3) * 90.f});
        return;
    }
    if (frame % 480 < 2)
        tapAt(in, frame % 480, {360.f, 198.f}); // the reset button
    else
        tapAt(in, frame % 36, {300.f + static_cast<float>((frame / 36) % 4) * 40.f, 560.f});
}

void registerScenes() {
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::glass::registerGlassScenes();
}

void BM_GlassToyFrame(benchmark::State& state) {
    const int toy = static_cast<int>(state.range(0));
    registerScenes();
    toys::bench::measureFrames(
        state,
        {.scene = std::to_string(toy == 0 ? toys::glass::kGlassBreakerIndex : toys::glass::kTargetThrowIndex),
         .rendered = state.range(1) != 0,
         .warmup = 60},
        [toy](harness::Run& run, int frame) { play(run, toy, frame); });
    SceneCatalogue::clear();
}

BENCHMARK(BM_GlassToyFrame)
    ->ArgNames({"toy", "rendered"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Fresh sets broken until the cap's count of shards fly (100, and the scene's 150), then single physics steps
// timed while they fall and settle; every 120 steps the shards go and a new burst flies.
void BM_ShardPhysicsStep(benchmark::State& state) {
    registerScenes();
    harness::RunOptions options;
    options.scene = std::to_string(toys::glass::kGlassBreakerIndex);
    harness::Run run(options);
    if (!run.ok()) {
        state.SkipWithError(run.error()->text().c_str());
        return;
    }
    run.stepFrames(70);
    DebrisField& debris = *run.find("Debris")->get<DebrisField>();
    debris.lifetime = 1000.f; // the cap alone decides
    debris.cap = static_cast<int>(state.range(0));
    auto* game = toys::glass::RandomBallsActive::instance.get();
    PhysicsWorld& world = *run.engine().system<PhysicsWorld>();
    size_t kind = 0;
    std::vector<Ref<SceneObject>> sets;
    int n = 0;
    double shards = 0.;
    for (auto _ : state) {
        if (n % 120 == 0) {
            state.PauseTiming();
            debris.destroyAll();
            for (Ref<SceneObject>& old : sets)
                if (old)
                    old->destroy();
            sets.clear();
            run.stepFrames(1);
            while (debris.live() < static_cast<size_t>(debris.cap)) {
                SceneObject& set =
                    game->GlassTypes[kind++ % game->GlassTypes.size()](run.engine().activeScene());
                sets.emplace_back(set);
                run.stepFrames(1);
                for (auto& pane : set.get<toys::glass::NoOfGlasses>()->TriangleExplosions)
                    pane->SplitMesh(false);
            }
            state.ResumeTiming();
        }
        world.fixedStep(1.f / 60.f);
        shards += static_cast<double>(debris.live());
        ++n;
    }
    state.counters["shards"] = n ? shards / n : 0.;
    SceneCatalogue::clear();
}

BENCHMARK(BM_ShardPhysicsStep)
    ->ArgName("shards")
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
