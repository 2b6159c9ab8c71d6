// What the toy scene benchmarks share: one scene run headless for a warm-up, then timed frames with
// a player's input pushed before each, logic alone or rendered offscreen at 720x1280 on the low
// quality level a window uses, reported as the median and p99 of single frames.
//
//     void BM_Fans(benchmark::State& state) {
//         toys::bench::measureFrames(state, {.scene = "20.Fans", .rendered = state.range(0) != 0},
//                                    [](zen::harness::Run& run, int frame) { ... push input ... });
//     }
#pragma once

#include "engine/harness/Run.h"
#include "engine/render/GL.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toys::bench {

struct FrameBenchDef {
    std::string scene; // a catalogue name or build index, registered by the caller
    bool rendered = false;
    bool landscape = false; // drawn at 1280x720
    int warmup = 30;        // frames played before timing starts
};

// Called before every frame with the frame's number from the run's start.
using Player = std::function<void(zen::harness::Run& run, int frame)>;

inline void measureFrames(benchmark::State& state, const FrameBenchDef& def, const Player& play) {
    std::unique_ptr<zen::OffscreenContext> context;
    if (def.rendered) {
        auto made = zen::OffscreenContext::create(def.landscape ? 1280 : 720, def.landscape ? 720 : 1280);
        if (!made) {
            state.SkipWithError(made.error().text().c_str());
            return;
        }
        context = std::move(made.value());
    }
    zen::harness::RunOptions options;
    options.scene = def.scene;
    zen::harness::Run run(options);
    if (!run.ok()) {
        state.SkipWithError(run.error()->text().c_str());
        return;
    }
    zen::RenderSystem* renderer = run.engine().system<zen::RenderSystem>();
    if (def.rendered) {
        renderer->setLogicalSize(def.landscape ? 1280 : 720, def.landscape ? 720 : 1280);
        renderer->setOutput(context->output());
        renderer->setQuality(zen::RenderQuality::low());
    }
    int frame = 0;
    for (; frame < def.warmup; ++frame) {
        play(run, frame);
        run.stepFrames(1);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        play(run, frame++);
        const auto t0 = std::chrono::steady_clock::now();
        run.stepFrames(1);
        if (def.rendered)
            glFinish(); // the software rasteriser works until here
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    if (def.rendered) {
        state.counters["triangles"] = renderer->frameStats().triangles;
        state.counters["drawCalls"] = renderer->frameStats().drawCalls;
        renderer->setOutput({});
    }
}

} // namespace toys::bench
