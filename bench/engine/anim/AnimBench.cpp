// The cost of one frame's animation pass: 200 keyed tracks (position, rotation, scale on 200 child
// objects, 8 keys each) sampled by one animator, and the same tracks spread over 20 animators.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kKeys = 8;

// One track per child: position, rotation or scale in turn, each with kKeys keys over two seconds.
std::shared_ptr<zen::AnimationClip> wobble(int tracks, zen::Interpolation interpolation) {
    auto clip = std::make_shared<zen::AnimationClip>("wobble", zen::WrapMode::Loop);
    for (int t = 0; t < tracks; ++t) {
        const std::string path = "Part" + std::to_string(t);
        std::vector<std::pair<float, zen::vec3>> keys;
        for (int k = 0; k < kKeys; ++k)
            keys.emplace_back(2.f * float(k) / float(kKeys - 1),
                              zen::vec3(float(k % 3), float(t % 5), 0.5f * float(k)));
        if (t % 3 == 0)
            clip->position(path, keys, interpolation);
        else if (t % 3 == 1)
            clip->eulerRotation(path, keys, interpolation);
        else
            clip->scale(path, keys, interpolation);
    }
    return clip;
}

void animatedTree(zen::Engine& engine, int animators, int tracksEach, zen::Interpolation interpolation) {
    zen::BuildScope scope(engine);
    auto clip = wobble(tracksEach, interpolation);
    for (int a = 0; a < animators; ++a) {
        zen::SceneObject& root = engine.activeScene().spawn("Toy" + std::to_string(a));
        for (int t = 0; t < tracksEach; ++t)
            root.spawnChild("Part" + std::to_string(t));
        root.add<zen::Animator>().addState("wobble", clip);
    }
}

void BM_Sample200Tracks(benchmark::State& state) {
    zen::Engine engine;
    zen::AnimationSystem& system = engine.addSystem(std::make_unique<zen::AnimationSystem>());
    const int animators = static_cast<int>(state.range(0));
    animatedTree(engine, animators, 200 / animators, static_cast<zen::Interpolation>(state.range(1)));
    engine.frame(kDt);
    for (auto _ : state)
        system.tweens(); // the animation pass alone, at the frame's delta time
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Sample200Tracks)
    ->ArgNames({"animators", "interpolation"})
    ->Args({1, int(zen::Interpolation::Linear)})
    ->Args({20, int(zen::Interpolation::Linear)})
    ->Args({1, int(zen::Interpolation::Smooth)})
    ->Args({1, int(zen::Interpolation::Step)});

} // namespace

BENCHMARK_MAIN();
