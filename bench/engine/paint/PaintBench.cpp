// Painted and burning surfaces as a window on two rasteriser threads draws them (720x1280, the low
// level), and the brush's CPU side alone:
//   LP_NUM_THREADS=2 build-X/bench/bench_engine_paint --benchmark_repetitions=5
// Goal: a finger painting a 1024x1024 canvas at 3000 px/s costs at most 1.5 ms a frame more than the
// same card left alone (compare the paint=1 and paint=0 rows). ZEN_PAINT_BENCH_PNG=PREFIX saves
// PREFIX.stroke.png (the painted card) and PREFIX.dissolve.png (a sheet half burnt away).
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintBrush.h"
#include "engine/paint/PaintSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace zen;

namespace {

// Times three things: whole frames while a finger strokes a canvas, the stroke code with no
// rendering, and whole frames of a partly dissolved sheet. The two frame benchmarks follow one
// path: create an offscreen GL context, put an engine and renderer on it, load a scene through a
// builder function, run five warm-up frames, then time engine frames that each end in glFinish.
// What varies between rows, the pointer events, canvas size or dissolve amount, comes from the
// benchmark's arguments. Each call builds its own engine and scene, so no paint carries over from
// one run to the next.
constexpr int kW = 720, kH = 1280;

void buildEasel(Scene& scene, int texels) {
    SceneObject& cam = scene.spawn("Camera");
    cam.add<Camera>().setPerspective(40.f).setBackgroundGradient(colorFromHex("#F3EEFB"),
                                                                 colorFromHex("#E2D8F5"));
    cam.transform().setPosition({0.f, 0.f, -13.f});
    SceneObject& sun = scene.spawn("Sun");
    sun.add<Light>().shadows = true;
    sun.transform().setRotation(lookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
    SceneObject& card = scene.spawn("Card");
    card.add<MeshRenderer>().set(primitives::quad({6.f, 8.f}), Material::silicone(glm::vec4(1.f)));
    card.get<MeshRenderer>()->uniqueMaterial().specular = 0.05f;
    PaintSurface& surface = card.add<PaintSurface>().setup(texels, texels, colorFromHex("#FFFDF8"));
    PaintBrush& brush = scene.spawn("Brush").add<PaintBrush>();
    brush.brush.color = colorFromHex("#5B7CFA");
    // The radius scales with the canvas, about 21.3 texels at 1024 and 10.7 at 512, so the stroke
    // covers the same share of the card at either size.
    brush.brush.radius = texels / 48.f;
    brush.surfaces = {Ref<PaintSurface>(surface)};
}

// A finger sweeping a wave across the card at `speed` screen pixels a second, back and forth.
glm::vec2 fingerAt(float t, float speed) {
    // s runs through a there-and-back cycle of 840 px, and its second half is mirrored, so x stays
    // within 150 to 570. At t = 0.2 and speed 3000, s is 600, which folds to 240 and gives x =
    // 390, y about 507. The speed is horizontal only; the wave makes the path itself longer.
    const float span = 420.f, s = std::fmod(t * speed, 2.f * span);
    const float x = 150.f + (s < span ? s : 2.f * span - s);
    return {x, 640.f + 170.f * std::sin((x - 150.f) / span * 6.2832f * 1.5f)};
}

void BM_PaintFrame(benchmark::State& state) {
    auto made = OffscreenContext::create(kW, kH);
    if (!made) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed before the context is used.
        state.SkipWithError(made.error().text().c_str());
        return;
    }
    // Declared outside the block below so that the engine and its renderer are destroyed while the
    // GL context still exists.
    auto context = std::move(made.value());
    {
        Engine engine;
        InputSystem& input = engine.addSystem(std::make_unique<InputSystem>());
        RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(kW, kH));
        renderer.setOutput(context->output());
        renderer.setQuality(RenderQuality::low());
        const bool painting = state.range(0) != 0;
        const int texels = int(state.range(1));
        engine.loadSceneNow("Paint", 2, [&](Scene& s) { buildEasel(s, texels); });
        for (int i = 0; i < 5; ++i)
            engine.frame(1.0 / 60.0);
        float t = 0.f;
        if (painting) {
            // The move puts the pointer at the start of the path before the press. No release
            // follows, so the whole run is one held drag.
            input.push(input::PointerMove{fingerAt(0.f, 3000.f)});
            input.push(input::PointerDown{fingerAt(0.f, 3000.f), 0});
        }
        // Waits for the warm-up drawing to finish, so that it is not charged to the first timed
        // frame.
        glFinish();
        for (auto _ : state) {
            // Time advances by the engine's step and not by the wall clock, so a slow machine
            // still gets 50 px of horizontal travel per frame.
            t += 1.f / 60.f;
            if (painting)
                input.push(input::PointerMove{fingerAt(t, 3000.f)});
            engine.frame(1.0 / 60.0);
            // GL calls may return before the drawing is done; waiting here puts the rasterising
            // inside the measured frame.
            glFinish();
        }
        if (const char* png = std::getenv("ZEN_PAINT_BENCH_PNG"); png && painting && texels == 1024)
            if (Status s = renderer.saveScreenshot(std::string(png) + ".stroke.png"); !s)
                state.SkipWithError(s.error().text().c_str());
    }
}
// Wall time is used because work on the rasteriser's own threads would not show in the main
// thread's CPU time.
BENCHMARK(BM_PaintFrame)
    ->ArgNames({"paint", "texels"})
    ->Args({0, 1024})
    ->Args({1, 1024})
    ->Args({0, 512})
    ->Args({1, 512})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The brush's own work for one frame of a 3000 px/s drag: 50 texels of stroke on a 1024 canvas.
void BM_StrokeCpu(benchmark::State& state) {
    PaintCanvas canvas(1024, 1024, glm::vec4(1.f));
    Brush brush;
    brush.radius = 1024 / 48.f;
    brush.color = colorFromHex("#5B7CFA");
    float x = 100.f;
    canvas.beginStroke({x / 1024.f, 0.5f}, brush);
    for (auto _ : state) {
        // x goes 150, 200 and so on up to 950, then back to 100, which keeps both coordinates
        // inside the canvas: u from about 0.1 to 0.93, v from 0.3 to 0.7.
        x = x > 900.f ? 100.f : x + 50.f;
        canvas.strokeTo({x / 1024.f, 0.5f + 0.2f * std::sin(x * 0.01f)}, brush);
    }
}
BENCHMARK(BM_StrokeCpu)->Unit(benchmark::kMicrosecond);

void buildBurningSheet(Scene& scene) {
    SceneObject& cam = scene.spawn("Camera");
    cam.add<Camera>().setPerspective(40.f).setBackgroundGradient(colorFromHex("#FDF6EC"),
                                                                 colorFromHex("#F6E3D3"));
    cam.transform().setPosition({0.f, 4.6f, -12.f});
    cam.transform().setEulerAngles({8.f, 0.f, 0.f});
    SceneObject& sun = scene.spawn("Sun");
    sun.add<Light>().shadows = true;
    sun.transform().setRotation(lookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
    scene.spawn("Table").add<MeshRenderer>().set(primitives::plane({30, 30}),
                                                 Material::silicone(colorFromHex("#E8DCCF")));
    SceneObject& sheet = scene.spawn("Sheet");
    sheet.transform().setPosition({0.f, 3.f, 0.f});
    sheet.transform().setEulerAngles({-8.f, 0.f, 0.f});
    MeshRenderer& r = sheet.add<MeshRenderer>();
    r.set(primitives::quad({4.2f, 5.6f}), Material::silicone(colorFromHex("#FFFDF8")));
    Material& paper = r.uniqueMaterial();
    paper.doubleSided = true;
    // A starting value only; BM_DissolveFrame replaces it before the first frame.
    paper.dissolve = 0.5f;
}

void BM_DissolveFrame(benchmark::State& state) {
    auto made = OffscreenContext::create(kW, kH);
    if (!made) {
        state.SkipWithError(made.error().text().c_str());
        return;
    }
    auto context = std::move(made.value());
    {
        Engine engine;
        RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(kW, kH));
        renderer.setOutput(context->output());
        renderer.setQuality(RenderQuality::low());
        engine.loadSceneNow("Burn", 2, buildBurningSheet);
        // The name must match the one buildBurningSheet spawns, as the result of find is used
        // unchecked.
        Material& paper = *engine.activeScene().find("Sheet")->get<MeshRenderer>()->material;
        // Percent to fraction, 50 becoming 0.5. Set ahead of the warm-up so those frames draw the
        // same state as the timed ones.
        paper.dissolve = float(state.range(0)) / 100.f;
        for (int i = 0; i < 5; ++i)
            engine.frame(1.0 / 60.0);
        glFinish();
        for (auto _ : state) {
            engine.frame(1.0 / 60.0);
            glFinish();
        }
        if (const char* png = std::getenv("ZEN_PAINT_BENCH_PNG"); png && state.range(0) == 50)
            if (Status s = renderer.saveScreenshot(std::string(png) + ".dissolve.png"); !s)
                state.SkipWithError(s.error().text().c_str());
    }
}
BENCHMARK(BM_DissolveFrame)
    ->ArgName("percent")
    ->Arg(0)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
