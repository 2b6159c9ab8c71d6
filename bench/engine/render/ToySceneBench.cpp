// A typical toy scene as a player sees it (the developer showcase: five lit primitives with a
// shadow, a particle burst, a gradient background and a UI card with text, a button and a
// slider) through whole engine frames at 720x1280, offscreen on Mesa's software rasteriser.
// The goal is the low level at 30 fps or better on two rasteriser threads:
//   LP_NUM_THREADS=2 build-release/bench/bench_engine_render_toy
// The rows take the low level apart, one knob at a time, to show what each costs. The machine is
// shared, so run with --benchmark_repetitions=5 and read the min rows.
// ZEN_TOY_BENCH_PNG=FILE saves each row's last frame as FILE.<row>.png.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace zen;

namespace {

constexpr int kW = 720, kH = 1280;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What of the scene is there: the parts of a frame's cost. With kMoving the toys turn and bob, so
// nothing drawn last frame (the shadow map above all) can be kept.
enum Content { kNoCamera, kBackgroundOnly, kSolidBackground, kEverything, kMoving };

class Wobble : public Behaviour {
public:
    void onUpdate() override {
        t_ += Time::deltaTime();
        transform().setEulerAngles({0.f, t_ * 90.f, 0.f});
        transform().setPosition(base_ + vec3(0.f, 0.2f * std::sin(t_ * 3.f), 0.f));
    }
    void onStart() override { base_ = transform().position(); }

private:
    float t_ = 0.f;
    vec3 base_{0.f};
};

void buildToyScene(Scene& scene, bool withUi, Content content) {
    if (content == kNoCamera)
        return;
    SceneObject& cam = scene.spawn("Camera");
    Camera& camera = cam.add<Camera>().setPerspective(40.f);
    if (content == kSolidBackground)
        camera.setBackground(colorFromHex("#EAF4FB"));
    else
        camera.setBackgroundGradient(colorFromHex("#EAF4FB"), colorFromHex("#D6E8F7"));
    cam.transform().setPosition({0, 6.f, -13});
    cam.transform().setEulerAngles({24, 0, 0});
    if (content == kBackgroundOnly)
        return;
    SceneObject& sun = scene.spawn("Sun");
    sun.add<Light>().shadows = true;
    sun.transform().setRotation(lookRotation(vec3(1.f, -1.2f, 0.4f)));
    MeshRenderer& ground = scene.spawn("Ground").add<MeshRenderer>();
    ground.set(primitives::plane({30, 30}), Material::silicone(colorFromHex("#F6E3D3")));
    const struct {
        std::shared_ptr<Mesh> mesh;
        const char* color;
        vec3 at;
    } toys[] = {
        {primitives::sphere(0.8f), "#FF8FAB", {-1.8f, 0.8f, 0.8f}},
        {primitives::roundedBox({1.4f, 1.4f, 1.4f}, 0.3f), "#7CC8F8", {1.5f, 0.7f, 0.4f}},
        {primitives::torus(0.6f, 0.22f), "#FFE16B", {0.f, 0.22f, -1.4f}},
        {primitives::cone(0.5f, 1.2f), "#8FE3A0", {0.2f, 0.6f, 2.4f}},
    };
    for (const auto& t : toys) {
        SceneObject& o = scene.spawn("Toy");
        o.add<MeshRenderer>().set(t.mesh, Material::silicone(colorFromHex(t.color)));
        o.transform().setPosition(t.at);
        if (content == kMoving)
            o.add<Wobble>();
    }
    SceneObject& sparks = scene.spawn("Sparks");
    sparks.transform().setPosition({0.f, 1.5f, 0.8f});
    sparks.transform().setEulerAngles({-90.f, 0.f, 0.f});
    ParticleSystem& burst = sparks.add<ParticleSystem>();
    burst.rateOverTime = 20.f; // keeps particles on screen for every timed frame
    burst.bursts = {{0.f, 60}};
    burst.gravityModifier = 0.4f;
    burst.coneAngle = 40.f;
    burst.startColor = colorFromHex("#FFB86B");
    if (!withUi)
        return;
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& title = ui::label(canvas, "Title", "Zentovo showcase", ui::type::kTitle);
    title.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -120.f}, {640.f, 90.f});
    SceneObject& card = ui::panel(canvas, "Card", {640.f, 300.f});
    card.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 220.f}, {640.f, 300.f});
    ui::button(card, "Play", "Play").get<RectTransform>()->place({0.5f, 0.5f}, {0.f, 60.f}, {320.f, 96.f});
    ui::slider(card, "Volume", 0.f, 1.f, 0.6f)
        .get<RectTransform>()
        ->place({0.5f, 0.5f}, {0.f, -70.f}, {480.f, 64.f});
}

// Args: shadow map size (0: none), soft shadows, per-vertex light, render scale %, MSAA, UI, content.
void BM_ToySceneFrame(benchmark::State& state) {
    auto made = OffscreenContext::create(kW, kH);
    if (!made) {
        state.SkipWithError(made.error().text().c_str());
        return;
    }
    auto context = std::move(made.value());
    {
        Engine engine;
        UiSystem& ui = engine.addSystem(std::make_unique<UiSystem>());
        ui.setScreenSize(vec2(kW, kH));
        RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(kW, kH));
        renderer.addOverlay(&ui.drawList());
        renderer.setOutput(context->output());
        RenderQuality q = RenderQuality::low();
        q.shadowMapSize = int(state.range(0));
        q.softShadows = state.range(1) != 0;
        q.vertexLighting = state.range(2) != 0;
        q.renderScale = float(state.range(3)) / 100.f;
        q.msaaSamples = int(state.range(4));
        renderer.setQuality(q);
        const bool withUi = state.range(5) != 0;
        const Content content = Content(state.range(6));
        engine.loadSceneNow("Toy", 2, [&](Scene& s) { buildToyScene(s, withUi, content); });
        for (int i = 0; i < 5; ++i)
            engine.frame(1.0 / 60.0);
        glFinish();
        const double cpuStart = processCpuMs();
        for (auto _ : state) {
            engine.frame(1.0 / 60.0);
            glFinish(); // the software rasteriser works until here
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        // The work of every thread (ours and the rasteriser's) per frame: steadier than the wall clock
        // on a shared machine, and what a change in pixels shaded moves.
        state.counters["cpu_ms"] =
            (processCpuMs() - cpuStart) / double(std::max<int64_t>(state.iterations(), 1));
        state.counters["drawCalls"] = renderer.frameStats().drawCalls;
        // Each full row saves FILE.<row>.png, to look at what a knob does to the picture.
        if (const char* png = std::getenv("ZEN_TOY_BENCH_PNG"); png && withUi && content >= kEverything) {
            std::string row;
            for (int i = 0; i < 5; ++i) {
                if (i)
                    row += '-';
                row += std::to_string(state.range(i));
            }
            if (content == kMoving)
                row += "-moving";
            if (Status s = renderer.saveScreenshot(std::string(png) + "." + row + ".png"); !s)
                state.SkipWithError(s.error().text().c_str());
        }
    }
}

const RenderQuality kLow = RenderQuality::low();
const int64_t kLowShadow = kLow.shadowMapSize, kLowSoft = kLow.softShadows, kLowVertex = kLow.vertexLighting,
              kLowScale = int64_t(kLow.renderScale * 100.f + 0.5f), kLowMsaa = kLow.msaaSamples;

BENCHMARK(BM_ToySceneFrame)
    ->ArgNames({"shadow", "soft", "vertexLight", "scale", "msaa", "ui", "content"})
    ->Args({kLowShadow, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 1, 3}) // the low level as it is
    ->Args({kLowShadow, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 1, 4}) // toys moving every frame
    ->Args({0, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 1, 4})          // moving, no shadows
    ->Args({512, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 1, 4})
    ->Args({kLowShadow, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 0, 3}) // without the UI pass
    ->Args({0, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 1, 3})          // without shadows
    ->Args({512, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 1, 3})
    ->Args({kLowShadow, 1, kLowVertex, kLowScale, kLowMsaa, 1, 3})  // soft shadows
    ->Args({kLowShadow, kLowSoft, 0, kLowScale, kLowMsaa, 1, 3})    // per-pixel light
    ->Args({kLowShadow, kLowSoft, kLowVertex, 100, kLowMsaa, 1, 3}) // full resolution
    ->Args({kLowShadow, kLowSoft, kLowVertex, 75, kLowMsaa, 1, 3})
    ->Args({kLowShadow, kLowSoft, kLowVertex, 50, kLowMsaa, 1, 3})
    ->Args({512, kLowSoft, kLowVertex, 100, kLowMsaa, 1, 3})
    ->Args({kLowShadow, kLowSoft, kLowVertex, 100, 2, 1, 3})              // 2x MSAA
    ->Args({kLowShadow, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 1, 2}) // solid background
    ->Args({kLowShadow, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 0, 1}) // background alone
    ->Args({kLowShadow, kLowSoft, kLowVertex, kLowScale, kLowMsaa, 0, 0}) // no camera: targets only
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    // Other work on the machine only ever adds time: with repetitions, the least is the figure.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
