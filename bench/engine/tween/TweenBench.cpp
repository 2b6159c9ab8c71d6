// The cost of one frame's tween pass: many live tweens in steady state, and churn (tweens that
// start and end all the time, as button presses and pops make).
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kDt = 1.0 / 60.0;

void BM_FloatTweensPerFrame(benchmark::State& state) {
    zen::Engine engine;
    engine.addSystem(std::make_unique<zen::TweenSystem>());
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.f);
    for (float& v : values)
        zen::Tween::fromTo<float>([&v](float x) { v = x; }, 0.f, 1.f, 1.f).loops(-1, zen::LoopType::Yoyo);
    engine.frame(kDt);
    for (auto _ : state)
        engine.frame(kDt);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatTweensPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TransformTweensPerFrame(benchmark::State& state) {
    zen::Engine engine;
    engine.addSystem(std::make_unique<zen::TweenSystem>());
    for (int i = 0; i < state.range(0); ++i) {
        zen::SceneObject& o = engine.activeScene().spawn("o");
        zen::Tween::scaleX(o, 1.15f, 1.f).ease(zen::Ease::InOutSine).loops(-1, zen::LoopType::Yoyo);
        zen::Tween::scaleY(o, 0.8875f, 1.f).ease(zen::Ease::InOutSine).loops(-1, zen::LoopType::Yoyo);
    }
    engine.frame(kDt);
    for (auto _ : state)
        engine.frame(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_TransformTweensPerFrame)->Arg(100)->Arg(1000);

// Each frame starts `n` tweens of 0.1 s; about 6n are live at once.
void BM_ChurnPerFrame(benchmark::State& state) {
    zen::Engine engine;
    engine.addSystem(std::make_unique<zen::TweenSystem>());
    float sink = 0.f;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            zen::Tween::fromTo<float>([&sink](float x) { sink = x; }, 0.f, 1.f, 0.1f).onComplete([] {});
        engine.frame(kDt);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChurnPerFrame)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
