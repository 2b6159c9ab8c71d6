// Start-up synthesis must stay well under 100 ms; music and notes are made on first use, timed apart.
#include "engine/audio/SoundBank.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

namespace {

// Times four kinds of synthesis apart: the start-up clips, the music, one piano note and one pop.
// The last two create their random stream, seeded with 1, before the loop, so its set-up is not
// timed.
void StartupSynthesis(benchmark::State& state) {
    for (auto _ : state) {
        // A new library for each iteration, so the clips never meet those of the iteration before.
        zen::ClipLibrary lib;
        auto report = zen::addSynthesisedClips(lib, 1, false);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(StartupSynthesis)->Unit(benchmark::kMillisecond);

void MusicLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zen::synth::music());
}
BENCHMARK(MusicLoop)->Unit(benchmark::kMillisecond);

void PianoNote(benchmark::State& state) {
    zen::RandomStream rng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(zen::synth::note(zen::Instrument::Piano, 60, rng));
}
BENCHMARK(PianoNote)->Unit(benchmark::kMillisecond);

void Pop(benchmark::State& state) {
    zen::RandomStream rng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(zen::synth::pop(rng));
}
BENCHMARK(Pop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
