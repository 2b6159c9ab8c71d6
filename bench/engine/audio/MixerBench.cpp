// What a headless frame pays to mix its audio: the loopback device renders 1/60 s each frame.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Starts 1, 16 or 64 looping sources that share one second of tone, then times only the render
// calls. Odd-numbered sources get spatial blend 1 and even ones 0, so the larger counts mix both
// settings. No engine frame runs here: the loop drives the audio system directly.
void LoopbackFrame(benchmark::State& state) {
    zen::Engine engine;
    zen::AudioConfig config;
    config.output = zen::AudioOutput::Loopback;
    config.synthesise = false;
    config.renderEachFrame = false;
    auto& audio = engine.addSystem(std::make_unique<zen::AudioSystem>(config));
    std::vector<float> tone(44100);
    // A step of 0.06 rad per sample at 44100 samples a second is a tone of about 421 Hz.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.1f * std::sin(0.06f * static_cast<float>(i));
    auto clip = zen::AudioClip::fromFloat("tone", 1, 44100, tone);
    for (int v = 0; v < state.range(0); ++v) {
        auto& s = engine.activeScene().spawn("s").add<zen::AudioSource>(clip);
        s.setLoop(true);
        s.setSpatialBlend(v % 2 ? 1.f : 0.f);
        s.object().transform().setPosition(zen::vec3(static_cast<float>(v), 0, 2));
        s.play();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(audio.render(800));
}
BENCHMARK(LoopbackFrame)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
