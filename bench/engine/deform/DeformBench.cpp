// Meshes deformed on the CPU: a soft sphere's step (springs, a held press, normals solved in place,
// bounds) on about 700 vertices, the solver alone, a skinned capsule; and the pressed sphere as a
// window on two rasteriser threads draws it:
//   LP_NUM_THREADS=2 build-X/bench/bench_engine_deform --benchmark_repetitions=5
// Goal: a step with normals on 700 vertices within 0.5 ms. ZEN_DEFORM_BENCH_PNG=FILE saves the
// frame row's last frame (the dented sphere) as FILE.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/deform/SkinnedMesh.h"
#include "engine/deform/SoftMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace zen;

namespace {

constexpr float kDt = 0.02f;

// A finger held just off the sphere's front: the vertices under it go in, a dent with a soft rim.
const glm::vec3 kFinger{0.34f, 0.5f, -0.94f};

void BM_SoftSphereStep(benchmark::State& state) {
    SoftMesh soft(primitives::sphere(1.f)); // 693 vertices, 1280 triangles
    const bool pressing = state.range(0) != 0;
    for (auto _ : state) {
        if (pressing)
            soft.springs.applyPressure(kFinger, 60.f, kDt);
        soft.step(kDt, 80.f, 3.f);
        benchmark::DoNotOptimize(soft.mesh()->bounds());
    }
    state.counters["vertices"] = double(soft.mesh()->vertexCount());
}
BENCHMARK(BM_SoftSphereStep)->ArgName("press")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_NormalSolve(benchmark::State& state) {
    auto mesh = primitives::sphere(1.f, int(state.range(0)), int(state.range(0) * 5 / 8));
    NormalSolver solver(*mesh);
    for (auto _ : state) {
        solver.solve(*mesh, 60.f);
        benchmark::DoNotOptimize(mesh->normals.data());
    }
    state.counters["vertices"] = double(mesh->vertexCount());
}
BENCHMARK(BM_NormalSolve)->ArgName("longitude")->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_SkinnedCapsule(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.activeScene();
    SceneObject& body = scene.spawn("Body");
    body.add<MeshRenderer>().set(primitives::capsule(0.5f, 3.f, 32, 12), Material::silicone(glm::vec4(1.f)));
    std::vector<Ref<SceneObject>> bones;
    for (int i = 0; i < 4; ++i) {
        SceneObject& b = scene.spawn("Bone");
        b.transform().setPosition({0.f, -1.2f + 0.8f * i, 0.f});
        bones.emplace_back(b);
    }
    SkinnedMesh& skinned = body.add<SkinnedMesh>();
    skinned.bindToBones(bones);
    float t = 0.f;
    for (auto _ : state) {
        t += kDt;
        bones[3]->transform().setEulerAngles({0.f, 0.f, 30.f * std::sin(t * 3.f)});
        skinned.refresh();
    }
    state.counters["vertices"] = double(body.get<MeshRenderer>()->mesh->vertexCount());
}
BENCHMARK(BM_SkinnedCapsule)->Unit(benchmark::kMicrosecond);

// The toy as it runs: the press each frame, the springs each fixed step.
class HeldPress : public Behaviour {
public:
    std::unique_ptr<SoftMesh> soft;
    void onStart() override {
        MeshRenderer& r = *object().get<MeshRenderer>();
        r.mesh = std::make_shared<Mesh>(*r.mesh); // the body's own copy
        soft = std::make_unique<SoftMesh>(r.mesh);
    }
    void onUpdate() override { soft->springs.applyPressure(kFinger, 60.f, Time::deltaTime()); }
    void onFixedUpdate() override { soft->step(Time::fixedDeltaTime(), 80.f, 3.f); }
};

void buildSoftToy(Scene& scene) {
    SceneObject& cam = scene.spawn("Camera");
    cam.add<Camera>().setPerspective(38.f).setBackgroundGradient(colorFromHex("#FDF6EC"),
                                                                 colorFromHex("#F6E3D3"));
    cam.transform().setPosition({0.f, 3.4f, -7.5f});
    cam.transform().setEulerAngles({17.f, 0.f, 0.f});
    SceneObject& sun = scene.spawn("Sun");
    sun.add<Light>().shadows = true;
    sun.transform().setRotation(lookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
    scene.spawn("Ground").add<MeshRenderer>().set(primitives::plane({20, 20}),
                                                  Material::silicone(colorFromHex("#F6E3D3")));
    SceneObject& ball = scene.spawn("Squishy");
    ball.transform().setPosition({0.f, 1.05f, 0.f});
    ball.add<MeshRenderer>().set(primitives::sphere(1.f, 48, 30),
                                 Material::silicone(colorFromHex("#FF8FAB")));
    ball.add<HeldPress>();
}

void BM_DentedSphereFrame(benchmark::State& state) {
    auto made = OffscreenContext::create(720, 1280);
    if (!made) {
        state.SkipWithError(made.error().text().c_str());
        return;
    }
    auto context = std::move(made.value());
    {
        Engine engine;
        RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(720, 1280));
        renderer.setOutput(context->output());
        renderer.setQuality(RenderQuality::low()); // what a window here draws at
        engine.loadSceneNow("Soft", 2, buildSoftToy);
        for (int i = 0; i < 30; ++i)
            engine.frame(1.0 / 60.0);
        glFinish();
        for (auto _ : state) {
            engine.frame(1.0 / 60.0);
            glFinish();
        }
        if (const char* png = std::getenv("ZEN_DEFORM_BENCH_PNG"))
            if (Status s = renderer.saveScreenshot(png); !s)
                state.SkipWithError(s.error().text().c_str());
    }
}
BENCHMARK(BM_DentedSphereFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
