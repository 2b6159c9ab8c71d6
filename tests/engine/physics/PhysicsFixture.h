// A small engine with a physics world, and builders for the few shapes the tests drop and throw.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <memory>
#include <string>
#include <vector>

namespace zen::test {

// Frame time in seconds, so 50 frames make one simulated second.
inline constexpr double kStep = 0.02;

struct PhysicsScene {
    Engine engine;
    // Refers to the system that the engine owns. It must stay declared after engine, because
    // members are initialised in declaration order and the constructor calls addSystem on engine.
    PhysicsWorld& world;
    PhysicsScene() : world(engine.addSystem(std::make_unique<PhysicsWorld>())) {}
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.frame(kStep);
    }
    // The scene owns the object, so the reference is good until the object is destroyed or the
    // scene goes.
    SceneObject& spawn(const std::string& name, vec3 at = vec3(0.f)) {
        SceneObject& o = engine.activeScene().spawn(name);
        o.transform().setPosition(at);
        return o;
    }
    // A 20 x 1 x 20 slab whose top is at y = 0.
    SceneObject& ground(PhysicMaterial m = {}) {
        SceneObject& g = spawn("Ground", vec3(0.f, -0.5f, 0.f));
        auto& box = g.add<BoxCollider>();
        box.setSize(vec3(20.f, 1.f, 20.f));
        box.setMaterial(m);
        return g;
    }
    // Comes with a Rigidbody and so falls, unlike box(), which makes a fixed obstacle unless body
    // is true.
    SceneObject& ball(const std::string& name, vec3 at, float radius = 0.5f, PhysicMaterial m = {}) {
        SceneObject& o = spawn(name, at);
        auto& s = o.add<SphereCollider>();
        s.setRadius(radius);
        s.setMaterial(m);
        o.add<Rigidbody>();
        return o;
    }
    SceneObject& box(const std::string& name, vec3 at, vec3 size = vec3(1.f), bool body = false) {
        SceneObject& o = spawn(name, at);
        o.add<BoxCollider>().setSize(size);
        if (body)
            o.add<Rigidbody>();
        return o;
    }
};

// Counts and records the contact and trigger events its object receives.
class EventLog : public Behaviour {
public:
    // The line list is optional and not owned; it must outlive the events delivered to this
    // object. With null just the counters run.
    explicit EventLog(std::vector<std::string>* lines = nullptr) : lines_(lines) {}
    int enter = 0, stay = 0, exit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    // Overwritten by each new enter, so with several contacts it holds the latest one.
    Collision lastEnter;
    void onCollisionEnter(const Collision& c) override {
        ++enter;
        lastEnter = c;
        note("enter", c.object);
    }
    void onCollisionStay(const Collision& c) override {
        ++stay;
        note("stay", c.object);
    }
    void onCollisionExit(const Collision& c) override {
        ++exit;
        note("exit", c.object);
    }
    void onTriggerEnter(const Trigger& t) override {
        ++triggerEnter;
        note("tenter", t.object);
    }
    // Counted but not written to the lines, unlike onCollisionStay.
    void onTriggerStay(const Trigger&) override { ++triggerStay; }
    void onTriggerExit(const Trigger& t) override {
        ++triggerExit;
        note("texit", t.object);
    }

private:
    // Writes lines such as "Ball enter Ground". The other object may already be destroyed when the
    // event arrives, hence the check before its name is read.
    void note(const char* what, const Ref<SceneObject>& other) {
        if (lines_)
            lines_->push_back(object().name() + " " + what + " " + (other ? other->name() : "(gone)"));
    }
    std::vector<std::string>* lines_;
};

} // namespace zen::test
