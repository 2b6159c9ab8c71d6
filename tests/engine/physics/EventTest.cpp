#include "engine/core/Contact.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace zen;
using zen::test::EventLog;
using zen::test::PhysicsScene;

TEST(Contacts, TriggerReportsEnterOnceAndExitOnceToBothSidesAndTheBodyObject) {
    PhysicsScene s;
    SceneObject& gate = s.box("Gate", vec3(0.f), vec3(1.f, 2.f, 2.f));
    gate.get<BoxCollider>()->setIsTrigger(true);
    auto& gateLog = gate.add<EventLog>();
    // The ball's collider sits on a child: events reach the child and the body's object.
    SceneObject& ball = s.spawn("Ball", vec3(-3, 0, 0));
    SceneObject& shell = ball.spawnChild("Shell");
    shell.add<SphereCollider>().setRadius(0.25f);
    auto& shellLog = shell.add<EventLog>();
    auto& ballLog = ball.add<EventLog>();
    auto& rb = ball.add<Rigidbody>();
    rb.setUseGravity(false);
    s.run(1);
    rb.setVelocity(vec3(5, 0, 0));
    s.run(60); // 6 m: through and out
    for (EventLog* log : {&gateLog, &shellLog, &ballLog}) {
        EXPECT_EQ(log->triggerEnter, 1) << log->object().name();
        EXPECT_EQ(log->triggerExit, 1) << log->object().name();
        EXPECT_GT(log->triggerStay, 3) << log->object().name();
        EXPECT_EQ(log->enter, 0) << log->object().name();
    }
    EXPECT_NEAR(rb.velocity().x, 5.f, 1e-4f); // a trigger does not push
    EXPECT_GT(ball.transform().position().x, 2.f);
}

TEST(Contacts, CollisionCarriesPointsNormalImpulseAndRelativeVelocity) {
    PhysicsScene s;
    SceneObject& g = s.ground();
    auto& groundLog = g.add<EventLog>();
    SceneObject& b = s.ball("Ball", vec3(0, 1.5f, 0));
    auto& ballLog = b.add<EventLog>();
    s.run(60);
    ASSERT_EQ(ballLog.enter, 1);
    EXPECT_EQ(groundLog.enter, 1);
    EXPECT_EQ(ballLog.exit, 0);
    EXPECT_GT(ballLog.stay, 10);
    const Collision& c = ballLog.lastEnter;
    EXPECT_EQ(c.object.get(), &g);
    EXPECT_FALSE(c.body);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-3f); // from the ground toward the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.03f);
    EXPECT_GT(c.impulse.y, 0.5f);         // about m * v = 4.4
    EXPECT_GT(c.relativeVelocity.y, 3.f); // the ground seen from a falling ball rises
    EXPECT_EQ(groundLog.lastEnter.object.get(), &b);
    EXPECT_LT(groundLog.lastEnter.contacts[0].normal.y, -0.99f);
    EXPECT_TRUE(groundLog.lastEnter.body);
}

namespace {
// Destroys (or disables) whatever it touches, and optionally itself, from inside the handler.
class Wrecker : public Behaviour {
public:
    enum class Act { DestroyOther, DestroyBoth, DisableOther, AddCollider };
    explicit Wrecker(Act a) : act_(a) {}
    int hits = 0;
    void onCollisionEnter(const Collision& c) override {
        ++hits;
        SceneObject* other = c.object.get();
        ASSERT_NE(other, nullptr);
        switch (act_) {
        case Act::DestroyOther:
            other->destroy();
            break;
        case Act::DestroyBoth:
            other->destroy();
            object().destroy();
            break;
        case Act::DisableOther:
            other->setActive(false);
            break;
        case Act::AddCollider:
            object().add<BoxCollider>().setCenter(vec3(0, 2, 0));
            other->get<Collider>()->setIsTrigger(true);
            break;
        }
    }

private:
    Act act_;
};
} // namespace

TEST(Contacts, ChangingTheWorldInsideAHandlerIsSafe) {
    using Act = Wrecker::Act;
    const struct {
        const char* name;
        Act ballAct;
        bool groundWrecks; // the ground destroys the ball in the same delivery
    } cases[] = {{"destroy other", Act::DestroyOther, false},
                 {"destroy both", Act::DestroyBoth, false},
                 {"destroy each other", Act::DestroyOther, true},
                 {"disable other", Act::DisableOther, false},
                 {"add a collider, make the other a trigger", Act::AddCollider, false}};
    for (const auto& c : cases) {
        PhysicsScene s;
        SceneObject& g = s.ground();
        Ref<SceneObject> ground = &g;
        if (c.groundWrecks)
            g.add<Wrecker>(Act::DestroyOther);
        auto& groundLog = g.add<EventLog>();
        SceneObject& b = s.ball("Ball", vec3(0, 1.5f, 0));
        Ref<SceneObject> ball = &b;
        b.add<Wrecker>(c.ballAct);
        SceneObject& late = s.ball("Late", vec3(3, 3.f, 0)); // lands after the ground is gone
        Ref<SceneObject> lateRef = &late;
        s.run(100);
        if (c.groundWrecks) {
            // The ground's side is told first (it was made first) and destroys the ball, which
            // then hears nothing; the late ball meets the same end.
            EXPECT_TRUE(ground) << c.name;
            EXPECT_FALSE(ball) << c.name;
            EXPECT_FALSE(lateRef) << c.name;
            continue;
        }
        EXPECT_LT(late.transform().position().y, -1.f) << c.name;
        EXPECT_EQ(bool(ground), c.ballAct == Act::DisableOther || c.ballAct == Act::AddCollider) << c.name;
        EXPECT_EQ(bool(ball), c.ballAct != Act::DestroyBoth) << c.name;
        if (ball) {
            EXPECT_LT(ball->transform().position().y, -1.f) << c.name << ": fell through";
        }
        if (c.ballAct == Act::AddCollider) {
            EXPECT_EQ(ball->getAll<Collider>().size(), 2u);
            // One enter per collider pair: the ball's sphere and new box, then the late ball.
            EXPECT_EQ(groundLog.triggerEnter, 3);
            EXPECT_EQ(groundLog.triggerExit, 3);
        }
    }
}

namespace {
// Each physics step: spawns a ball, destroys the oldest, toggles one on and off, and asks a query.
class Churn : public Behaviour {
public:
    std::vector<Ref<SceneObject>> balls;
    int queriesHit = 0;
    void onFixedUpdate() override {
        SceneObject& b = object().scene().spawn("Churned");
        b.transform().setPosition(vec3(float(balls.size() % 5), 2.f, 0.f));
        b.add<SphereCollider>().setRadius(0.3f);
        b.add<Rigidbody>();
        balls.push_back(&b);
        if (balls.size() > 6 && balls[balls.size() - 7])
            balls[balls.size() - 7]->destroy();
        if (balls.size() > 3 && balls[balls.size() - 3])
            balls[balls.size() - 3]->setActive(balls.size() % 2 == 0);
        RaycastHit hit;
        if (PhysicsWorld::find()->raycast(vec3(0, 5, 0), vec3(0, -1, 0), hit))
            ++queriesHit;
    }
};
} // namespace

TEST(Contacts, AddingAndRemovingBodiesInFixedStepHandlersIsSafe) {
    PhysicsScene s;
    s.ground();
    auto& churn = s.spawn("Churn").add<Churn>();
    s.run(60);
    EXPECT_EQ(churn.balls.size(), 59u); // one per step, from the first started frame
    EXPECT_EQ(churn.queriesHit, 59);
    int live = 0;
    for (auto& b : churn.balls)
        live += bool(b);
    EXPECT_EQ(live, 6);
    EXPECT_LE(s.world.objectCount(), 1 + 6);
}
