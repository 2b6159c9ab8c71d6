// What every ad request and plugin message costs: the pacing parameters are read anew at each
// request, so their read (cached on the text) must stay cheap; parsing is for a fresh text.
#include "ads/AdConfigParam.h"
#include "ads/NativeAdData.h"
#include "ads/RemoteConfigController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kParam =
    R"({"interGap":25,"appOpenGap":20,"collapseGap":20,"showNative":true,"showCollapse":true,"baitRate":0.05,"showInter":true})";
constexpr const char* kRecord =
    R"({"id":12,"title":"Pop It","advertiser":"Zentovo House Ads","body":"Small toy, big relief.","cta":"Play now","rating":4.6,"icon":"scene-icon:17","img":"scene-card:17"})";

void BM_ParseAdConfigParam(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<zen::Error> problems;
        benchmark::DoNotOptimize(ads::parseAdConfigParam(kParam, problems));
    }
}
BENCHMARK(BM_ParseAdConfigParam);

void BM_ParseNativeAdData(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<zen::Error> problems;
        auto r = ads::parseNativeAdData(kRecord, problems);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ParseNativeAdData);

// The read each ShowInterstitial / ShowCollapse makes once the keys are there.
void BM_ReadPacingAtARequest(benchmark::State& state) {
    zen::Engine engine;
    ads::RemoteConfigController* rc = nullptr;
    engine.loadSceneNow("Bench", -1, [&](zen::Scene& s) {
        rc = &s.spawn("RemoteConfigController").add<ads::RemoteConfigController>();
        rc->defaultParams = {{"AdConfigParam", kParam}};
    });
    for (int i = 0; i < 3 && !rc->keysGenerated; ++i)
        engine.frame(1.0 / 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(rc->GetAdConfigParam());
}
BENCHMARK(BM_ReadPacingAtARequest);

} // namespace

BENCHMARK_MAIN();
