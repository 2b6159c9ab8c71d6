// Cost of one fixed step for a pile of 500 boxes dropped on a slab: through PhysicsWorld (sync,
// step, contact gathering and delivery) and with raw Bullet stepping the same pile and reading
// back every awake pose, as any renderer would. Goal: our layer adds at most 10%.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kBoxes = 500;
constexpr float kDt = 0.02f;
// 2 s: the fall and the tumble. Nothing may sleep before 2 s at rest, so both sides do the full work.
constexpr int kSteps = 100;

zen::vec3 startOf(int i) {
    // 10 x 10 columns, 5 high, a little apart and staggered so the pile tumbles.
    int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return {float(x) * 1.1f - 5.f + 0.05f * float(y), 0.6f + float(y) * 1.2f, float(z) * 1.1f - 5.f};
}

// A behaviour that wants every contact, so gathering and delivery do their full work.
class Listener : public zen::Behaviour {
public:
    int events = 0;
    void onCollisionEnter(const zen::Collision& c) override { events += int(c.contacts.size()); }
    void onCollisionStay(const zen::Collision& c) override { events += int(c.contacts.size()); }
};

template <bool kListening> struct OurPile {
    zen::Engine engine;
    zen::PhysicsWorld& world;
    OurPile() : world(engine.addSystem(std::make_unique<zen::PhysicsWorld>())) {
        zen::Scene& scene = engine.activeScene();
        zen::SceneObject& ground = scene.spawn("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.add<zen::BoxCollider>().setSize({40, 1, 40});
        for (int i = 0; i < kBoxes; ++i) {
            zen::SceneObject& box = scene.spawn("Box");
            box.transform().setPosition(startOf(i));
            box.add<zen::BoxCollider>();
            box.add<zen::Rigidbody>();
            if (kListening)
                box.add<Listener>();
        }
    }
    void step() {
        world.fixedStep(kDt);
        world.deliverContacts();
    }
};

struct RawPile {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{{20, 0.5f, 20}};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;

    RawPile() : poses(kBoxes) {
        world.setGravity({0, -9.81f, 0});
        // The same materials: Bullet multiplies frictions, so sqrt(0.6) each gives our average of 0.6.
        const float friction = std::sqrt(0.6f);
        ground.setCollisionShape(&groundShape);
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
        ground.setFriction(friction);
        world.addCollisionObject(&ground);
        const float angularDamping = 1.f - std::pow(1.f - 0.05f * kDt, 1.f / kDt); // our default angular drag
        for (int i = 0; i < kBoxes; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1.f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shapes.back().get(), inertia);
            zen::vec3 p = startOf(i);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z});
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_friction = friction;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setDamping(0, angularDamping);
            world.addRigidBody(bodies.back().get());
        }
    }
    ~RawPile() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }
    void step() {
        world.stepSimulation(kDt, 0, kDt);
        for (int i = 0; i < kBoxes; ++i)
            if (bodies[i]->isActive())
                poses[i] = bodies[i]->getWorldTransform();
        benchmark::DoNotOptimize(poses.data());
    }
};

template <class Pile> void BM_Pile(benchmark::State& state) {
    Pile pile;
    for (auto _ : state)
        pile.step();
}

// Both piles stepped in turn inside one loop, so a busy machine slows both alike.
template <class Ours> void BM_PileSideBySide(benchmark::State& state) {
    RawPile raw;
    Ours ours;
    using Clock = std::chrono::steady_clock;
    double rawS = 0, oursS = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.step();
        auto t1 = Clock::now();
        ours.step();
        auto t2 = Clock::now();
        rawS += std::chrono::duration<double>(t1 - t0).count();
        oursS += std::chrono::duration<double>(t2 - t1).count();
    }
    double steps = double(state.iterations());
    state.counters["raw_ms"] = rawS / steps * 1e3;
    state.counters["ours_ms"] = oursS / steps * 1e3;
    state.counters["overhead_pct"] = (oursS / rawS - 1.0) * 100.0;
}

BENCHMARK_TEMPLATE(BM_Pile, RawPile)->Iterations(kSteps)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pile, OurPile<false>)
    ->Iterations(kSteps)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
// The goal: no behaviour listens, so the layer's own cost is sync, step and bookkeeping.
BENCHMARK_TEMPLATE(BM_PileSideBySide, OurPile<false>)
    ->Iterations(kSteps)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);
// For information: every box has a behaviour that hears every contact.
BENCHMARK_TEMPLATE(BM_PileSideBySide, OurPile<true>)
    ->Iterations(kSteps)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
