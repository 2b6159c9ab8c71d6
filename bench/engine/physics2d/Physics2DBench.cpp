// Cost of one fixed step of a 500-body pile through PhysicsWorld2D, next to raw Box2D stepping the
// same pile (same shapes, order, materials, masses and damping) in the same run.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace {

// Drops the same 500 pieces between three walls, once straight in Box2D and once as scene objects
// under the engine's 2D world, and times 300 fixed steps of each. Both builders take their layout
// from pile() and kWalls, so a change there reaches both, while sizes, friction and mass are set
// in each builder and must be kept equal by hand. Every iteration builds its world anew with the
// clock paused, so each one times the same fall from the start.
constexpr int kBodies = 500;
constexpr int kColumns = 20;
constexpr int kSteps = 300; // 6 s: falling, piling up and settling
constexpr float kDt = 0.02f;

struct Piece {
    float x, y;
    bool circle;
};

// Fills rows of 20 from the bottom up, with odd rows shifted by 0.25 so pieces don't land squarely
// on each other. For example i = 21 is row 1, column 1: x = -9.5 + 1 + 0.25 = -8.25, y = 2.05, and
// a circle since 21 divides by 3. Pieces are 0.8 across and at least 1 apart, so none overlap at
// the start.
std::vector<Piece> pile() {
    std::vector<Piece> out;
    for (int i = 0; i < kBodies; ++i) {
        int row = i / kColumns, col = i % kColumns;
        out.push_back({-9.5f + float(col) + (row % 2 ? 0.25f : 0.f), 1.f + float(row) * 1.05f, (i % 3) == 0});
    }
    return out;
}

// Centre and full size. The floor's top is at y = 0 and the side walls' inner faces are at x =
// -10.5 and 10.5, which leaves room for the widest row, whose last piece ends at 9.75 + 0.4 =
// 10.15.
struct Wall {
    float x, y, w, h;
};
constexpr Wall kWalls[] = {{0.f, -0.5f, 24.f, 1.f}, {-11.f, 15.f, 1.f, 30.f}, {11.f, 15.f, 1.f, 30.f}};

void rawPile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
        for (const Wall& w : kWalls) {
            // The type stays at Box2D's default, static, so the walls hold still.
            b2BodyDef def;
            def.position.Set(w.x, w.y);
            b2PolygonShape shape;
            float hx = w.w * 0.5f, hy = w.h * 0.5f;
            const b2Vec2 corners[] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
            shape.Set(corners, 4);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.friction = 0.4f;
            fd.density = 1.f;
            world->CreateBody(&def)->CreateFixture(&fd);
        }
        for (const Piece& p : pile()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.x, p.y);
            def.angularDamping = 0.05f;
            b2Body* body = world->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.4f;
            b2PolygonShape box; // corners in the order BoxCollider2D gives them
            const b2Vec2 corners[] = {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}};
            box.Set(corners, 4);
            b2FixtureDef fd;
            fd.shape = p.circle ? static_cast<b2Shape*>(&circle) : &box;
            fd.friction = 0.4f;
            fd.density = 1.f;
            body->CreateFixture(&fd);
            b2MassData md; // 1 kg, as the layer's default mass
            body->GetMassData(&md);
            // Rescales the inertia to 1 kg while keeping the shape's mass distribution. A box
            // weighs 0.8 * 0.8 = 0.64 at density 1, so its inertia is divided by 0.64. This must
            // come before the mass is overwritten, or the division would do nothing.
            md.I /= md.mass;
            md.mass = 1.f;
            body->SetMassData(&md);
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            world->Step(kDt, 8, 3);
    }
    // Makes the items-per-second column count physics steps, while the time column is for a whole
    // run of 300.
    state.SetItemsProcessed(state.iterations() * kSteps);
}

// Counts contacts, so every pair is delivered to a behaviour on both sides.
class Listener : public zen::Behaviour {
public:
    int events = 0;
    void onCollisionEnter2D(const zen::Collision2D&) override { ++events; }
    void onCollisionStay2D(const zen::Collision2D&) override { ++events; }
    void onCollisionExit2D(const zen::Collision2D&) override { ++events; }
};

void layerPile(benchmark::State& state, bool listeners) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            zen::Engine engine;
            auto& world = engine.addSystem(std::make_unique<zen::PhysicsWorld2D>());
            for (const Wall& w : kWalls) {
                zen::SceneObject& o = engine.activeScene().spawn("Wall");
                o.transform().setPosition({w.x, w.y, 0.f});
                o.add<zen::BoxCollider2D>().setSize({w.w, w.h});
            }
            for (const Piece& p : pile()) {
                zen::SceneObject& o = engine.activeScene().spawn("Piece");
                o.transform().setPosition({p.x, p.y, 0.f});
                o.add<zen::Rigidbody2D>();
                if (p.circle)
                    o.add<zen::CircleCollider2D>().setRadius(0.4f);
                else
                    o.add<zen::BoxCollider2D>().setSize({0.8f, 0.8f});
                if (listeners)
                    o.add<Listener>();
            }
            state.ResumeTiming();
            // What Engine::runFixedSteps calls for the world each fixed step.
            for (int i = 0; i < kSteps; ++i) {
                world.fixedStep(kDt);
                world.deliverContacts();
            }
            // Stops the clock before the scope closes, so destroying the engine and its objects is
            // not timed.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void layerPileQuiet(benchmark::State& state) {
    layerPile(state, false);
}
void layerPileListened(benchmark::State& state) {
    layerPile(state, true);
}

} // namespace

BENCHMARK(rawPile)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(layerPileQuiet)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(layerPileListened)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK_MAIN();
