// What a house ad costs the frame: putting a full-screen card up and taking it down (goal: well under
// one 16.7 ms frame, so showing an ad never hitches), and a steady frame with the animated rewarded
// promo on screen (layout, tweens and the UI draw list).
#include "ads/house/HousePresenter.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Rig {
    zen::Engine engine;
    std::unique_ptr<ads::house::HousePresenter> ads;
    Rig() {
        engine.addSystem(std::make_unique<zen::InputSystem>());
        engine.addSystem(std::make_unique<zen::UiSystem>());
        engine.addSystem(std::make_unique<zen::TweenSystem>());
        ads = std::make_unique<ads::house::HousePresenter>();
        engine.frame(1.0 / 60.0);
    }
};

const ads::sdk::HouseCreative kCreative{
    "Pop It", "Press every bubble, then flip the board and go again.", "Play now", 17, 0xFF8FAB, 4.6f};

void BM_FullscreenCardUpAndDown(benchmark::State& state) {
    Rig rig;
    const auto format = static_cast<ads::sdk::AdFormat>(state.range(0));
    for (auto _ : state) {
        rig.ads->showFullscreen(format, kCreative, 5.f, {}, {});
        rig.engine.frame(1.0 / 60.0); // the frame it appears in
        rig.ads->dismissAll();
        rig.engine.frame(1.0 / 60.0); // the frame it is removed in
    }
}
BENCHMARK(BM_FullscreenCardUpAndDown)
    ->Arg(static_cast<int>(ads::sdk::AdFormat::Interstitial))
    ->Arg(static_cast<int>(ads::sdk::AdFormat::Rewarded))
    ->Unit(benchmark::kMicrosecond);

void BM_RewardedPromoSteadyFrame(benchmark::State& state) {
    Rig rig;
    rig.ads->showFullscreen(ads::sdk::AdFormat::Rewarded, kCreative, 1e6f, {}, {});
    rig.ads->showBanner(kCreative, {});
    for (int i = 0; i < 30; ++i)
        rig.engine.frame(1.0 / 60.0);
    for (auto _ : state)
        rig.engine.frame(1.0 / 60.0);
}
BENCHMARK(BM_RewardedPromoSteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
