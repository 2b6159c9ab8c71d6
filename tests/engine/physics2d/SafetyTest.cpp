// Changing the world from inside handlers: nothing may dangle or crash (the suite also runs under
// the sanitizer build).
#include "tests/engine/physics2d/World2DFixture.h"

#include <algorithm>
#include <stdexcept>

using namespace zen;
using zen::test::ContactLog;
using zen::test::World2DFixture;

using Safety2D = World2DFixture;

// Each case runs one action inside the ball's enter handler, in a scene of its own, then checks
// the logged events, whether the ground survived and whether the ball fell.
TEST_F(Safety2D, HandlersMayDestroyDisableOrAddBodiesAndColliders) {
    struct Case {
        const char* name;
        std::function<void(ContactLog&, const Collision2D&)> act;
        // Whether the ground should still be live and solid afterwards; it also decides if the
        // ball should have dropped.
        bool groundRemains;
    };
    const Case cases[] = {
        {"destroy the other object", [](ContactLog&, const Collision2D& c) { c.object->destroy(); }, false},
        {"destroy the other collider", [](ContactLog&, const Collision2D& c) { c.collider->destroy(); },
         false},
        {"destroy itself", [](ContactLog& self, const Collision2D&) { self.object().destroy(); }, true},
        {"deactivate the other", [](ContactLog&, const Collision2D& c) { c.object->setActive(false); },
         false},
        {"disable its own body",
         [](ContactLog& self, const Collision2D&) { self.object().get<Rigidbody2D>()->setEnabled(false); },
         true},
        {"spawn a body at the contact",
         [](ContactLog& self, const Collision2D& c) {
             // The spawned body can land on this ball and call the handler again; without this
             // check each such contact would spawn another.
             if (c.object->name() != "Ground")
                 return;
             SceneObject& o = self.object().scene().spawn("Spawned");
             o.transform().setPosition({c.contacts.at(0).point + vec2(0.f, 3.f), 0.f});
             o.add<Rigidbody2D>();
             o.add<CircleCollider2D>();
         },
         true},
    };
    for (const Case& c : cases) {
        Engine& e = engine;
        // An empty scene replaces the previous case's objects. The fixture's helpers look up the
        // active scene on each call, so they spawn into this one.
        e.loadSceneNow(c.name, -1, [](Scene&) {});
        std::vector<std::string> log;
        SceneObject& g = ground();
        g.add<ContactLog>(log, "ground");
        // The gap to the ground is 0.1 m, a fall of about 0.14 s, so contact comes within the two
        // 0.1 s frames below.
        SceneObject& b = ball({0.f, 0.6f});
        auto& ballLog = b.add<ContactLog>(log, "ball");
        ballLog.onEnter = c.act;
        // Several fixed steps in one frame: the change must hold before the frame ends.
        e.frame(0.1);
        e.frame(0.1);
        step(60);
        EXPECT_EQ(std::count(log.begin(), log.end(), "ball.enter:Ground"), 1) << c.name;
        // ContactLog writes "<gone>" when the other object's reference is empty, so zero means no
        // handler was given a dead object.
        EXPECT_EQ(std::count(log.begin(), log.end(), "<gone>"), 0) << c.name;
        // Covers the three ways of losing the ground: object destroyed, object inactive, collider
        // removed.
        bool groundLive = scene().find("Ground") && scene().find("Ground")->activeInHierarchy() &&
                          scene().find("Ground")->get<BoxCollider2D>();
        EXPECT_EQ(groundLive, c.groundRemains) << c.name;
        // Height tells something only while the body is simulated: it rests near 0.5 on the
        // ground, or is far below -1 without it.
        if (SceneObject* ballNow = scene().find("Ball");
            ballNow && ballNow->get<Rigidbody2D>()->isSimulated()) {
            EXPECT_EQ(pos(*ballNow).y < -1.f, !c.groundRemains) << c.name;
        }
    }
}

TEST_F(Safety2D, FixedStepHandlersAndQueriesSeeChangesAtOnce) {
    struct Spawner : Behaviour {
        int steps = 0;
        void onFixedUpdate() override {
            // On the third fixed step it adds a trigger at the origin and destroys its own object,
            // both while the step is being processed.
            if (++steps == 3) {
                SceneObject& o = object().scene().spawn("Late");
                o.add<BoxCollider2D>().setTrigger(true);
                object().destroy();
            }
        }
    };
    scene().spawn("Spawner").add<Spawner>();
    ball({0.f, 0.f}).get<Rigidbody2D>()->setGravityScale(0.f);
    step(5);
    // Late overlaps Ball at the origin, but as a trigger it is ignored here, so Ball must be the
    // hit.
    auto hit = world.raycast({-5.f, 0.f}, {1.f, 0.f}, PhysicsWorld2D::kInfinity, PhysicsWorld2D::kAllLayers,
                             QueryTriggers2D::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Ball");
    // Ball and Late; the overlap counts triggers by default.
    EXPECT_EQ(world.overlapCircleAll({0.f, 0.f}, 0.1f).size(), 2u);
    scene().find("Ball")->destroy();
    EXPECT_EQ(world.overlapCircleAll({0.f, 0.f}, 0.1f).size(), 1u); // destroyed: gone from queries now
}

TEST_F(Safety2D, DisablingAnObjectTakesItsBodyOutAndEnablingRestoresIt) {
    std::vector<std::string> log;
    // Its top is 5 m below the ball's path, so the log must still be empty at the end.
    SceneObject& g = ground(-5.f);
    g.add<ContactLog>(log, "ground");
    SceneObject& b = ball({0.f, 0.f});
    Rigidbody2D& rb = *b.get<Rigidbody2D>();
    rb.setVelocity({1.f, 0.f});
    rb.setGravityScale(0.f);
    size_t before = world.simulatedBodyCount();
    step(10);
    vec2 at = pos(b);
    b.setActive(false);
    EXPECT_EQ(world.simulatedBodyCount(), before - 1);
    EXPECT_FALSE(rb.isSimulated());
    EXPECT_FALSE(world.overlapPoint(at));
    step(10);
    EXPECT_EQ(pos(b), at);
    b.setActive(true);
    // Checked without a step in between: the body and its collider return as soon as the object is
    // active.
    EXPECT_EQ(world.simulatedBodyCount(), before);
    EXPECT_TRUE(world.overlapPoint(at));
    EXPECT_NEAR(rb.velocity().x, 1.f, 1e-5f); // its motion survives
    step(10);
    // 10 steps of 0.02 s at 1 m/s is 0.2 m, with no jump for the time spent inactive.
    EXPECT_NEAR(pos(b).x, at.x + 0.2f, 1e-3f);

    // A disabled collider alone leaves and returns; its body keeps moving without it.
    b.get<CircleCollider2D>()->setEnabled(false);
    EXPECT_FALSE(world.overlapPoint(pos(b)));
    b.get<CircleCollider2D>()->setEnabled(true);
    EXPECT_TRUE(world.overlapPoint(pos(b)));

    // The body component alone off: its collider stays, as a static one.
    rb.setEnabled(false);
    vec2 parked = pos(b);
    step(5);
    EXPECT_EQ(pos(b), parked);
    EXPECT_TRUE(world.overlapPoint(parked));
    // The ray still hits the collider, but the hit names no body while the component is off.
    EXPECT_FALSE(world.raycast(parked + vec2(-3.f, 0.f), {1.f, 0.f})->rigidbody);
    rb.setEnabled(true);
    EXPECT_EQ(world.raycast(parked + vec2(-3.f, 0.f), {1.f, 0.f})->rigidbody.get(), &rb);
    EXPECT_TRUE(log.empty());
}

TEST_F(Safety2D, ExitIsDeliveredWhenTheOtherIsDisabledButNotWhenDestroyed) {
    std::vector<std::string> log;
    SceneObject& g = ground();
    g.add<ContactLog>(log, "ground");
    SceneObject& a = ball({-2.f, 0.5f}, 0.5f, "A");
    SceneObject& b = ball({2.f, 0.5f}, 0.5f, "B");
    step(3);
    // A still exists and can be named in an exit event, while the destroyed B must produce none.
    a.setActive(false);
    b.destroy();
    step(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ground.exit:A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ground.exit:B"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ground.enter:A"), 1);
}

TEST_F(Safety2D, TriggerHandlerMayDestroyWhatEnteredAndAThrowingHandlerIsSwitchedOff) {
    std::vector<std::string> log;
    SceneObject& zone = box({0.f, 0.f}, {4.f, 1.f}, "Zone", false);
    zone.get<BoxCollider2D>()->setTrigger(true);
    struct Thrower : Behaviour {
        void onTriggerEnter2D(const Trigger2D&) override { throw std::runtime_error("boom"); }
    };
    // Throws on the same events that the logger below records, so a full log shows that the
    // exception did not stop the other handlers.
    auto& thrower = zone.add<Thrower>();
    auto& zoneLog = zone.add<ContactLog>(log, "zone");
    zoneLog.onTrigger = [](ContactLog&, const Trigger2D& t) { t.object->destroy(); };
    // The balls start 0.25 m above the zone and would fall out of it after about 0.6 s. The 40
    // steps last 0.8 s, long enough for an exit to show if a ball had survived.
    ball({-1.f, 1.f}, 0.25f, "First");
    ball({1.f, 1.f}, 0.25f, "Second");
    step(40);
    // The zone destroyed each ball as it entered: no exits, and nobody saw the balls after.
    const std::vector<std::string> expected{"zone.trigger-enter:First", "zone.trigger-enter:Second"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(scene().find("First"));
    EXPECT_FALSE(thrower.enabled()); // its throw was caught and logged, the rest carried on
}
