// Goals: a wall build (5 sites, one Lloyd pass, meshes, colliders) within 2 ms; a 96-triangle pane
// split within 1 ms; 100 tumbling shards within 1 ms per physics step.
#include "engine/fracture/Fracture.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/fracture/ConvexSplit.h"
#include "engine/fracture/DebrisField.h"
#include "engine/fracture/PaneMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kStep = 0.02;

struct World {
    zen::Engine engine;
    zen::DebrisField* field = nullptr;
    World() {
        engine.addSystem(std::make_unique<zen::PhysicsWorld>());
        zen::SceneObject& ground = engine.activeScene().spawn("Ground");
        ground.transform().setPosition({0.f, -0.5f, 0.f});
        ground.add<zen::BoxCollider>().setSize({40.f, 1.f, 40.f});
        field = &engine.activeScene().spawn("Debris").add<zen::DebrisField>();
        field->cap = 1000;
    }
};

// Geometry alone: sites, relaxation, cells and prisms.
void BM_WallGeometry(benchmark::State& state) {
    zen::RandomStream rng(1);
    const zen::Polygon2 wall = zen::rectanglePolygon({-2.f, -1.5f}, {2.f, 1.5f});
    for (auto _ : state) {
        auto sites = zen::randomSites(rng, 5, {-2.f, -1.5f}, {2.f, 1.5f});
        (void)zen::lloydRelax(sites, wall, 1);
        auto cells = zen::voronoiCells(sites, wall);
        for (const auto& c : cells.value())
            benchmark::DoNotOptimize(zen::prismShard(c.corners, 0.3f));
    }
}

// The whole build as a scene does it, up to the colliders being made by the next physics step.
void BM_WallBuild(benchmark::State& state) {
    World w;
    zen::RandomStream rng(2);
    auto material = zen::Material::silicone(glm::vec4(1.f));
    for (auto _ : state) {
        zen::SceneObject& wall = w.engine.activeScene().spawn("Wall");
        wall.transform().setPosition({0.f, 1.5f, 0.f});
        wall.transform().setLocalScale({4.f, 3.f, 0.3f});
        wall.add<zen::MeshRenderer>().set(zen::primitives::cube(), material);
        zen::WallShatterDef def;
        benchmark::DoNotOptimize(zen::shatterWall(wall, def, *w.field, rng));
        w.engine.frame(kStep);
        state.PauseTiming();
        wall.destroy();
        w.engine.frame(kStep);
        state.ResumeTiming();
    }
}

void BM_PaneSplit(benchmark::State& state) {
    zen::RandomStream rng(3);
    const auto pane = zen::crackFanPane(rng, {1.2f, 1.6f}, {0.1f, 0.2f}, 32, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(zen::splitTriangles(*pane, int(state.range(0))));
    state.counters["shards"] = double(zen::splitTriangles(*pane, int(state.range(0))).size());
}

// The split with its 96 bodies spawned and their colliders built by the next step; range 1 puts the
// shards on a layer that ignores itself, as a debris layer usually is.
void BM_PaneShatter(benchmark::State& state) {
    World w;
    zen::ShatterDef def;
    if (state.range(0) == 1) {
        def.layer = 9;
        w.engine.system<zen::PhysicsWorld>()->ignoreLayerCollision(9, 9);
    }
    zen::RandomStream rng(4);
    auto pane = zen::crackFanPane(rng, {1.2f, 1.6f}, {0.1f, 0.2f}, 32, 2);
    auto glass = zen::Material::glass(glm::vec4(0.5f, 0.8f, 1.f, 0.6f));
    for (auto _ : state) {
        zen::SceneObject& p = w.engine.activeScene().spawn("Pane");
        p.transform().setPosition({0.f, 1.5f, 0.f});
        p.add<zen::MeshRenderer>().set(pane, glass);
        benchmark::DoNotOptimize(zen::shatterPane(p, 1, *w.field, def));
        w.engine.frame(kStep);
        state.PauseTiming();
        w.field->destroyAll();
        p.destroy();
        w.engine.frame(kStep);
        state.ResumeTiming();
    }
}

// 100 shards falling and tumbling onto the ground: convex pieces of boxes (range 0) or pane
// triangles (range 1), spawned flush as a break leaves them.
void BM_HundredShardsStep(benchmark::State& state) {
    World w;
    w.field->lifetime = 1e9f;
    zen::RandomStream rng(5);
    auto material = zen::Material::silicone(glm::vec4(1.f));
    std::vector<zen::Shard> shards;
    for (int item = 0; shards.size() < 100; ++item) {
        auto more = state.range(0) == 0
                        ? zen::breakConvex(*zen::primitives::cube(glm::vec3(0.6f)), 10, rng)
                        : zen::splitTriangles(*zen::crackFanPane(rng, {1.2f, 1.6f}, {0.f, 0.f}, 10, 2), 1);
        for (auto& s : more) {
            s.center += glm::vec3(float(item % 5) - 2.f, 1.f + float(item / 5), 0.f);
            if (shards.size() < 100)
                shards.push_back(std::move(s));
        }
    }
    for (const auto& s : shards) {
        zen::ShardSpawn how;
        how.material = material;
        w.field->spawn(s, how);
    }
    for (int i = 0; i < 5; ++i) // first contacts and shapes made
        w.engine.frame(kStep);
    for (auto _ : state)
        w.engine.frame(kStep);
    state.counters["live"] = double(w.field->live());
}

BENCHMARK(BM_WallGeometry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WallBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaneSplit)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaneShatter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// 150 steps: 3 s of falling, tumbling and piling up before much can sleep.
BENCHMARK(BM_HundredShardsStep)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(150)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
