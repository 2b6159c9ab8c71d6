// Whole engine frames of the music toys while a player plays them: logic alone (goal p99 <= 1 ms)
// and rendered offscreen at window quality (goals median <= 16.7 ms, p99 <= 33 ms on two rasteriser
// threads), the piano in landscape at 1280x720, the others at 720x1280:
//   LP_NUM_THREADS=2 build-release/bench/bench_toys_music
// Toys: 0 piano, 1 xylophone, 2 drum set, 3 wind instruments, 4 typing keyboard, 5 telephone.
#include "toys/music/MusicScenes.h"

#include "app/ScenePlan.h"
#include "bench/toys/ToyFrameBench.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace zen;

namespace {

constexpr int kScenes[] = {toys::music::kPianoIndex,    toys::music::kXylophoneIndex,
                           toys::music::kDrumSetIndex,  toys::music::kWoodWindsIndex,
                           toys::music::kKeyBoardIndex, toys::music::kTelephoneIndex};

vec2 screenOf(harness::Run& run, const std::string& path) {
    const SceneObject* o = run.find(path);
    return o && Camera::main() ? vec2(Camera::main()->worldToScreenPoint(o->transform().position()))
                               : vec2(360.f);
}

void tapAt(InputSystem& in, int finger, int t, int every, vec2 p) {
    if (t % every == 0)
        in.push(input::TouchEvent{finger, TouchPhase::Began, p});
    else if (t % every == 3)
        in.push(input::TouchEvent{finger, TouchPhase::Ended, p});
}

// What a player does, frame by frame, with each toy.
void play(harness::Run& run, int toy, int frame) {
    InputSystem& in = *run.engine().system<InputSystem>();
    switch (toy) {
    case 0: { // a four-finger chord every 20 frames, climbing the keyboard
        const int base = 60 + (frame / 20) % 12;
        for (int f = 0; f < 4; ++f)
            tapAt(in, f, frame, 20,
                  screenOf(run, "Keys/Key" + std::to_string(base + 2 * f)) + vec2(0.f, -40.f));
        break;
    }
    case 1: { // a mallet slid back and forth across the bars
        const vec2 a = screenOf(run, "BigXylophone/Bar72"), b = screenOf(run, "BigXylophone/Bar84");
        const float t = 0.5f + 0.5f * std::sin(static_cast<float>(frame) * 0.08f);
        in.push(input::TouchEvent{0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved, a + (b - a) * t});
        break;
    }
    case 2: { // two sticks: kick and hats in turn, a crash now and then
        static const char* const kDrums[] = {"Kick",    "HiHat",  "Snare",    "HiHat",
                                             "TomHigh", "TomMid", "FloorTom", "Crash"};
        tapAt(in, 0, frame, 8, screenOf(run, kDrums[(frame / 8) % 8]));
        tapAt(in, 1, frame + 4, 8, screenOf(run, "Ride"));
        break;
    }
    case 3: { // two holes held a second at a time
        const int hole = (frame / 60) % 8;
        static const int kScale[] = {72, 74, 76, 77, 79, 81, 83, 84};
        const vec2 p = screenOf(run, "Recorder/Hole" + std::to_string(kScale[hole]));
        const TouchPhase phase = frame % 60 == 0    ? TouchPhase::Began
                                 : frame % 60 == 59 ? TouchPhase::Ended
                                                    : TouchPhase::Stationary;
        in.push(input::TouchEvent{0, phase, p});
        break;
    }
    case 4: { // typing across the top row
        static const char kRow[] = "qwertyuiop";
        tapAt(in, 0, frame, 6, screenOf(run, std::string("KeyBoard/") + kRow[(frame / 6) % 10]));
        break;
    }
    default: { // a digit pulled round to the stop every three seconds
        const int t = frame % 180, digit = 1 + (frame / 180) % 9;
        const vec2 c = screenOf(run, "Dial"), h = screenOf(run, "Dial/Hole" + std::to_string(digit));
        const vec2 d = h - c;
        const float from = std::atan2(d.x, d.y), r = std::sqrt(d.x * d.x + d.y * d.y);
        const float a =
            from + std::min(static_cast<float>(t) * 8.f, toys::music::telephonePull(digit) + 10.f) * kDeg2Rad;
        const vec2 p = c + r * vec2(std::sin(a), std::cos(a));
        if (t == 0)
            in.push(input::TouchEvent{0, TouchPhase::Began, h});
        else if (t < 60)
            in.push(input::TouchEvent{0, TouchPhase::Moved, p});
        else if (t == 60)
            in.push(input::TouchEvent{0, TouchPhase::Ended, p});
        break;
    }
    }
}

void BM_MusicToyFrame(benchmark::State& state) {
    const int toy = static_cast<int>(state.range(0));
    SceneCatalogue::clear();
    app::planAllScenes();
    toys::music::registerMusicScenes();
    toys::bench::measureFrames(
        state,
        {.scene = std::to_string(kScenes[toy]), .rendered = state.range(1) != 0, .landscape = toy == 0},
        [toy](harness::Run& run, int frame) { play(run, toy, frame); });
    SceneCatalogue::clear();
}
BENCHMARK(BM_MusicToyFrame)
    ->ArgNames({"toy", "rendered"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
