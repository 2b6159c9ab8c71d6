// Per-frame cost of the pop-it scenes under a finger dragging across the board: the frame without
// drawing (logic, physics, UI layout), and the frame drawn offscreen at 720 x 1280.
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_tactile
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/render/GL.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSystem.h"
#include "shell/PrefKeys.h"
#include "toys/tactile/PopItScenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kScenes[] = {"17.PopIt", "18.BubbleWrap", "33.KidsPopIt", "37.AnimalPopIt", "38.ToysPopIt"};

// A finger sweeping rows of the board, over and over, so presses, squashes and restores all run.
std::string sweepScript() {
    const std::string path = (std::filesystem::temp_directory_path() / "zen-popit-bench-sweep.txt").string();
    std::ofstream out(path);
    int frame = 0;
    for (int pass = 0; pass < 400; ++pass) {
        const float y = 380.f + static_cast<float>((pass * 70) % 560);
        out << frame++ << " press 90 " << y << '\n';
        for (float x = 110.f; x <= 630.f; x += 26.f)
            out << frame++ << " move " << x << ' ' << y << '\n';
        out << frame++ << " release\n";
    }
    return path;
}

void runScene(benchmark::State& state, bool draw) {
    zen::SceneCatalogue::clear();
    zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene&) {});
    toys::tactile::registerPopItScenes();
    const char* scene = kScenes[state.range(0)];
    std::unique_ptr<zen::OffscreenContext> context;
    if (draw) {
        auto made = zen::OffscreenContext::create(720, 1280);
        if (!made) {
            state.SkipWithError(made.error().text().c_str());
            return;
        }
        context = std::move(made.value());
    }
    zen::harness::RunOptions options;
    options.scene = scene;
    zen::harness::Run run(options);
    if (!run.ok() || !run.loadScript(sweepScript()).ok()) {
        state.SkipWithError("the scene or its script did not load");
        return;
    }
    auto* renderer = run.engine().system<zen::RenderSystem>();
    if (draw && renderer)
        renderer->setOutput(context->output());
    run.stepFrames(10);
    for (auto _ : state) {
        run.stepFrames(1);
        if (draw)
            glFinish(); // the software rasteriser works until here
    }
    if (draw && renderer) {
        state.counters["drawCalls"] = renderer->frameStats().drawCalls;
        state.counters["triangles"] = renderer->frameStats().triangles;
        renderer->setOutput({});
    }
    state.SetLabel(scene);
    zen::SceneCatalogue::clear();
}

void BM_PopItFrame(benchmark::State& state) {
    runScene(state, false);
}
void BM_PopItFrameDrawn(benchmark::State& state) {
    runScene(state, true);
}

} // namespace

BENCHMARK(BM_PopItFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopItFrameDrawn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// main() comes from the spinner benchmarks, in the same binary.
