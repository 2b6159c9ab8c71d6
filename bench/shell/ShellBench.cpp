// Launch to the first frame of the menu (the loading waits skipped), and a switch from the menu to a
// toy scene carrying the in-scene shell (goal: at most 100 ms).
#include "app/Catalogue.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "shell/InSceneShell.h"

#include <benchmark/benchmark.h>

namespace {

void registerScenes() {
    zen::SceneCatalogue::clear();
    app::registerAllScenes();
    zen::SceneCatalogue::registerScene(7, "7.CubeRotator", [](zen::Scene& s) {
        s.spawn("Toy");
        shell::addInSceneShell(s);
    });
}

void BM_LaunchToMenuFirstFrame(benchmark::State& state) {
    registerScenes();
    for (auto _ : state) {
        zen::harness::RunOptions o;
        o.prefAssignments = {"FirstTimeInstallOnDevice=i:1", "SkipLoadingWaits=i:1"};
        zen::harness::Run run(o);
        int frames = 0;
        while (run.engine().activeScene().name() != "MainMenu" && frames < 600) {
            run.stepFrames(1);
            ++frames;
        }
        run.stepFrames(1); // the menu's first frame
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_LaunchToMenuFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MenuToSceneSwitch(benchmark::State& state) {
    registerScenes();
    zen::harness::RunOptions o;
    o.scene = "MainMenu";
    zen::harness::Run run(o);
    run.stepFrames(2);
    for (auto _ : state) {
        run.engine().loadScene("7.CubeRotator");
        run.stepFrames(2); // the frame that switches, and the toy's first frame
        state.PauseTiming();
        run.engine().loadScene("MainMenu");
        run.stepFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuToSceneSwitch)->Unit(benchmark::kMillisecond);

void BM_SceneToMenuSwitch(benchmark::State& state) {
    registerScenes();
    zen::harness::RunOptions o;
    o.scene = "7.CubeRotator";
    zen::harness::Run run(o);
    run.stepFrames(2);
    for (auto _ : state) {
        run.engine().loadScene("MainMenu");
        run.stepFrames(2);
        state.PauseTiming();
        run.engine().loadScene("7.CubeRotator");
        run.stepFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneToMenuSwitch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
