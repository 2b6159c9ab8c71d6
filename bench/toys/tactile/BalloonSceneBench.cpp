// Whole engine frames of the two balloon toys while a finger plays them: the pump stroked in full
// strokes, the wall swept row by row (bursts, celebrations, new groups). Rows without a renderer
// give the logic's cost; rendered rows draw at 720x1280 offscreen on Mesa's software rasteriser at
// the low level, the goal being 30 fps on two rasteriser threads:
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_tactile
#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Systems.h"
#include "engine/input/Input.h"
#include "engine/render/GL.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSystem.h"
#include "toys/tactile/BalloonScenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace zen;

namespace {

constexpr int kW = 720, kH = 1280;

// The finger of frame `frame`: down or up, and where.
struct Finger {
    bool down;
    vec2 at;
};

Finger pumpFinger(long frame) {
    // 14 frames pushing the handle down, 14 letting it rise.
    return {frame % 28 < 14, vec2(200.f, 640.f)};
}

Finger wallFinger(long frame) {
    // Sweeps across the board, a row at a time, lifting between rows.
    const long row = (frame / 40) % 10, step = frame % 40;
    const float x = row % 2 ? 610.f - 13.f * float(step) : 110.f + 13.f * float(step);
    return {step < 38, vec2(x, 880.f - 58.f * float(row))};
}

// Args: build index, rendered (0 or 1).
void BM_BalloonSceneFrame(benchmark::State& state) {
    const int index = int(state.range(0));
    const bool rendered = state.range(1) != 0;
    std::unique_ptr<OffscreenContext> context;
    if (rendered) {
        auto made = OffscreenContext::create(kW, kH);
        if (!made) {
            state.SkipWithError(made.error().text().c_str());
            return;
        }
        context = std::move(made.value());
    }
    SceneCatalogue::clear();
    toys::tactile::registerBalloonScenes();
    const SceneEntry* entry = SceneCatalogue::byIndex(index);
    {
        Engine engine;
        harness::RunOptions options;
        harness::addEngineSystems(engine, options);
        RenderSystem& renderer = *engine.system<RenderSystem>();
        if (rendered) {
            renderer.setOutput(context->output());
            renderer.setQuality(RenderQuality::low());
        }
        InputSystem& input = *engine.system<InputSystem>();
        engine.loadSceneNow(entry->name, index, entry->builder);
        auto finger = index == toys::tactile::kBalloonPumpIndex ? pumpFinger : wallFinger;
        long frame = 0;
        bool wasDown = false;
        auto step = [&] {
            const Finger f = finger(frame++);
            input.push(input::PointerMove{f.at});
            if (f.down && !wasDown)
                input.push(input::PointerDown{f.at, 0});
            if (!f.down && wasDown)
                input.push(input::PointerUp{0});
            wasDown = f.down;
            engine.frame(1.0 / 60.0);
            if (rendered)
                glFinish(); // the software rasteriser works until here
        };
        for (int i = 0; i < 10; ++i)
            step();
        for (auto _ : state)
            step();
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        if (rendered)
            state.counters["triangles"] = renderer.frameStats().triangles;
    }
    SceneCatalogue::clear();
}

BENCHMARK(BM_BalloonSceneFrame)
    ->ArgNames({"scene", "rendered"})
    ->Args({toys::tactile::kBalloonPumpIndex, 0})
    ->Args({toys::tactile::kBalloonWallIndex, 0})
    ->Args({toys::tactile::kBalloonPumpIndex, 1})
    ->Args({toys::tactile::kBalloonWallIndex, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    // Other work on the machine only ever adds time: with repetitions, the least is the figure.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->MinTime(1.0);

} // namespace

// main() comes from the spinner benchmarks, in the same binary.
