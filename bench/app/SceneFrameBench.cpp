// Per-scene frame cost through the harness, for any scene of the catalogue: each scene runs headless
// for a warm-up, then timed frames with scripted taps and drags in the middle of the screen.
//   SceneUpdate/<scene>  the frame without rendering (no GL): p50/p99/max ms; goal p99 <= 1 ms.
//   SceneRender/<scene>  the frame rendered offscreen at the logical screen (720x1280, or 1280x720 for
//                        a landscape scene) on Mesa's software rasteriser, at the level a window on
//                        this machine uses (the device tier) unless --quality names one, finished
//                        with glFinish: median/p99 ms and cpu_ms (the work of every thread per
//                        frame); goal median <= 16.7 ms and p99 <= 33 ms with two rasteriser threads.
// Run (Release; the default is every scene the catalogue has built):
//   LP_NUM_THREADS=2 build-release/bench/bench_app_scenes [--scenes=DevShowcase,MainMenu]
//       [--frames=300] [--warmup=60] [--quality=low|medium|high] [--benchmark_filter=SceneRender]
// ZEN_BENCH_SCENES=a,b,c does what --scenes does. A scene the taps send elsewhere (a menu card, a
// back button) has left=1 on its rows: what followed was measured too.
#include "app/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/FrameStats.h"
#include "engine/harness/Run.h"
#include "engine/render/GL.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DeviceInfo.h"
#include "engine/ui/UiSystem.h"
#include "shell/LoadSceneSplash.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
    std::vector<std::string> scenes; // empty: every built scene
    int frames = 300;
    int warmup = 60;
    std::optional<zen::RenderQuality> quality; // unset: the device tier's level, as in a window
};
Options gOptions;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start)
            out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// The input of the timed frames, repeating every 48 frames: a tap at the centre, then a drag
// through it from below to above, in the logical screen's pixels (origin bottom-left).
std::string tapsAndDrags(int frames, int width, int height) {
    std::string script;
    const int cx = width / 2, cy = height / 2, reach = height / 8;
    for (int f = 0; f + 40 < frames; f += 48) {
        script += std::to_string(f) + " press " + std::to_string(cx) + " " + std::to_string(cy) + "\n";
        script += std::to_string(f + 3) + " release\n";
        script +=
            std::to_string(f + 16) + " press " + std::to_string(cx) + " " + std::to_string(cy - reach) + "\n";
        for (int i = 1; i <= 12; ++i)
            script += std::to_string(f + 16 + i) + " move " + std::to_string(cx) + " " +
                      std::to_string(cy - reach + 2 * reach * i / 12) + "\n";
        script += std::to_string(f + 30) + " release\n";
    }
    return script;
}

// Frames of one scene: the warm-up untimed, then each timed frame as one benchmark iteration.
void runScene(benchmark::State& state, const std::string& sceneName, bool render) {
    const zen::SceneEntry* entry = zen::SceneCatalogue::byName(sceneName);
    if (!entry || !entry->builder) {
        state.SkipWithError(("scene '" + sceneName + "' " +
                             (entry ? "is planned but not built" : "is not in the catalogue") +
                             " (--scenes / ZEN_BENCH_SCENES)")
                                .c_str());
        for (auto _ : state) {
        }
        return;
    }
    std::unique_ptr<zen::OffscreenContext> context; // outlives the run: GPU names go while it is current
    zen::harness::RunOptions options;
    options.scene = entry->name;
    options.seed = 1;
    zen::harness::Run run(options);
    if (!run.ok()) {
        state.SkipWithError(run.error()->text().c_str());
        for (auto _ : state) {
        }
        return;
    }
    const int width = run.options().width, height = run.options().height; // turned for landscape
    if (render) {
        auto made = zen::OffscreenContext::create(width, height);
        if (!made) {
            state.SkipWithError(made.error().text().c_str());
            for (auto _ : state) {
            }
            return;
        }
        context = std::move(made.value());
        if (auto* renderer = run.engine().system<zen::RenderSystem>()) {
            renderer->setOutput(context->output());
            if (gOptions.quality)
                renderer->setQuality(*gOptions.quality);
        }
        if (auto* ui = run.engine().system<zen::UiSystem>())
            ui->paintEveryFrame = true; // a headless run paints it only for its screenshot
    }
    auto finish = [&] {
        if (render)
            glFinish(); // the software rasteriser works until here
    };
    run.stepFrames(gOptions.warmup);
    finish();

    const std::string scriptPath =
        (std::filesystem::temp_directory_path() / ("zen_scene_bench_" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::ofstream(scriptPath) << tapsAndDrags(gOptions.frames, width, height);
    const zen::Status loaded = run.loadScript(scriptPath);
    std::filesystem::remove(scriptPath);
    if (!loaded) {
        state.SkipWithError(loaded.error().text().c_str());
        for (auto _ : state) {
        }
        return;
    }

    std::vector<double> ms;
    ms.reserve(size_t(gOptions.frames));
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.stepFrames(1);
        finish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    const double cpuMs = (processCpuMs() - cpuStart) / double(std::max<size_t>(ms.size(), 1));
    const zen::harness::Percentiles p = zen::harness::percentiles(ms);
    state.counters[render ? "median_ms" : "p50_ms"] = p.p50;
    state.counters["p99_ms"] = p.p99;
    state.counters["max_ms"] = p.max;
    if (render) {
        state.counters["cpu_ms"] = cpuMs;
        if (auto* renderer = run.engine().system<zen::RenderSystem>())
            state.counters["drawCalls"] = renderer->frameStats().drawCalls;
    }
    state.counters["left"] = run.engine().activeScene().name() == entry->name ? 0 : 1;
}

// Takes our flags out of argv, so Google Benchmark sees only its own.
bool parseOwnFlags(int& argc, char** argv) {
    if (const char* env = std::getenv("ZEN_BENCH_SCENES"))
        gOptions.scenes = splitList(env);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](const char* flag, int& into, int least) {
            const std::string text = arg.substr(std::strlen(flag));
            char* end = nullptr;
            const long v = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || v < least || v > 1000000) {
                std::fprintf(stderr, "%s: '%s' is not a whole number from %d to 1000000\n", flag,
                             text.c_str(), least);
                return false;
            }
            into = int(v);
            return true;
        };
        if (arg.rfind("--scenes=", 0) == 0) {
            gOptions.scenes = splitList(arg.substr(9));
        } else if (arg.rfind("--frames=", 0) == 0) {
            if (!number("--frames=", gOptions.frames, 1))
                return false;
        } else if (arg.rfind("--quality=", 0) == 0) {
            const std::string level = arg.substr(10);
            if (level == "low")
                gOptions.quality = zen::RenderQuality::low();
            else if (level == "medium")
                gOptions.quality = zen::RenderQuality::medium();
            else if (level == "high")
                gOptions.quality = zen::RenderQuality::high();
            else {
                std::fprintf(stderr, "--quality: '%s' is not low, medium or high\n", level.c_str());
                return false;
            }
        } else if (arg.rfind("--warmup=", 0) == 0) {
            if (!number("--warmup=", gOptions.warmup, 0))
                return false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0); // no sound card needed, and no ALSA noise
    if (!parseOwnFlags(argc, argv))
        return 2;
    app::registerAllScenes();
    shell::LoadSceneSplash::applyDeviceTier(zen::DeviceInfo::systemMemorySize());
    std::vector<std::string> scenes = gOptions.scenes;
    if (scenes.empty())
        for (const zen::SceneEntry& e : zen::SceneCatalogue::all())
            if (e.builder)
                scenes.push_back(e.name);
    // The app logs what scenes do; a benchmark's output is its table.
    zen::Log::setLevel(zen::LogLevel::Warn);
    for (const std::string& name : scenes)
        for (bool render : {false, true})
            benchmark::RegisterBenchmark(((render ? "SceneRender/" : "SceneUpdate/") + name).c_str(),
                                         [name, render](benchmark::State& s) { runScene(s, name, render); })
                ->Iterations(gOptions.frames)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
