// A small 2D world in an engine: spawn helpers and a step counter in fixed steps of 0.02 s.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zen::test {

class World2DFixture : public ::testing::Test {
protected:
    World2DFixture() : world(engine.addSystem(std::make_unique<PhysicsWorld2D>())) {}

    // Looked up on each call rather than stored, so the helpers follow when a test loads another
    // scene.
    Scene& scene() { return engine.activeScene(); }
    // One frame per fixed step, so step(50) is one second of simulated time.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.frame(0.02);
    }
    // A static box whose top is at y = top.
    SceneObject& ground(float top = 0.f, float width = 20.f) {
        SceneObject& o = scene().spawn("Ground");
        // The box is 1 m thick, so its centre lies half a metre under the top: top = -5 gives
        // -5.5.
        o.transform().setPosition({0.f, top - 0.5f, 0.f});
        o.add<BoxCollider2D>().setSize({width, 1.f});
        return o;
    }
    SceneObject& ball(vec2 at, float radius = 0.5f, const char* name = "Ball") {
        SceneObject& o = scene().spawn(name);
        o.transform().setPosition({at, 0.f});
        o.add<Rigidbody2D>();
        o.add<CircleCollider2D>().setRadius(radius);
        return o;
    }
    // size is the full width and height. With dynamic false no Rigidbody2D is added and the
    // collider is static.
    SceneObject& box(vec2 at, vec2 size, const char* name = "Box", bool dynamic = true) {
        SceneObject& o = scene().spawn(name);
        o.transform().setPosition({at, 0.f});
        if (dynamic)
            o.add<Rigidbody2D>();
        o.add<BoxCollider2D>().setSize(size);
        return o;
    }
    static vec2 pos(const SceneObject& o) { return vec2(o.transform().position()); }

    // Must stay declared above world: members are initialised in order, and world refers to the
    // system that engine owns.
    Engine engine;
    PhysicsWorld2D& world;
};

// Writes "<self>.<hook>:<other>" for each event; an optional action runs inside the handler.
class ContactLog : public Behaviour {
public:
    // The log is held by reference, so the caller's vector has to outlive this component.
    ContactLog(std::vector<std::string>& log, std::string self) : log_(log), self_(std::move(self)) {}
    std::function<void(ContactLog&, const Collision2D&)> onEnter;
    std::function<void(ContactLog&, const Trigger2D&)> onTrigger;
    // Off by default, because stay events repeat for as long as a contact lasts and would swamp
    // the log.
    bool logStays = false;
    std::vector<Collision2D> enters;

    void onCollisionEnter2D(const Collision2D& c) override {
        // Noted before the action runs, since the action may destroy the other object or this one.
        note("enter", c.object);
        enters.push_back(c);
        if (onEnter)
            onEnter(*this, c);
    }
    void onCollisionStay2D(const Collision2D& c) override {
        if (logStays)
            note("stay", c.object);
    }
    void onCollisionExit2D(const Collision2D& c) override { note("exit", c.object); }
    void onTriggerEnter2D(const Trigger2D& t) override {
        note("trigger-enter", t.object);
        if (onTrigger)
            onTrigger(*this, t);
    }
    void onTriggerStay2D(const Trigger2D& t) override {
        if (logStays)
            note("trigger-stay", t.object);
    }
    void onTriggerExit2D(const Trigger2D& t) override { note("trigger-exit", t.object); }

private:
    void note(const char* what, const Ref<SceneObject>& other) {
        // An empty reference is logged as "<gone>" instead of being followed, so tests can count
        // such events.
        log_.push_back(self_ + "." + what + ":" + (other ? other->name() : std::string("<gone>")));
    }
    std::vector<std::string>& log_;
    std::string self_;
};

} // namespace zen::test
