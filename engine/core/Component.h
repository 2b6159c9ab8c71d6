// Component: the base of everything attached to a SceneObject, with the full lifecycle. App code
// derives from Behaviour; engine components (renderers, bodies) derive from Component directly.
#pragma once

#include "engine/core/Contact.h"
#include "engine/core/Inspect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <typeinfo>

namespace zen {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] SceneObject& object() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, created and not destroyed.
    [[nodiscard]] bool isActiveAndEnabled() const { return live_; }
    [[nodiscard]] bool started() const { return started_; }

    // Removes this component at the end of the frame; Refs to it read empty at once.
    void destroy();

    // The type name shown in the state dump.
    [[nodiscard]] virtual std::string typeName() const;
    // Fields that matter to an observer (a label's text, a score, a maze grid).
    virtual void inspect(Inspector& out) const { (void)out; }

    // Runs the routine until its first wait; it stops when this component is disabled or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Lifecycle, called by the engine in the frame order. The empty per-frame hooks tell the engine
    // that a class does not use them, so it stops calling them: never call them from an override.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() { unusedHooks_ |= kNoUpdate; }
    virtual void onFixedUpdate() { unusedHooks_ |= kNoFixedUpdate; }
    virtual void onLateUpdate() { unusedHooks_ |= kNoLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onApplicationQuit() {}

    // Contacts and triggers, delivered after the physics step.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(const Trigger&) {}
    virtual void onTriggerStay(const Trigger&) {}
    virtual void onTriggerExit(const Trigger&) {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(const Trigger2D&) {}
    virtual void onTriggerStay2D(const Trigger2D&) {}
    virtual void onTriggerExit2D(const Trigger2D&) {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false; // onCreate has run
    bool live_ = false;    // onEnable has run without a matching onDisable
    bool started_ = false;
    long updateIndex_ = -1; // slot in the engine's update list, -1 when not listed
    static constexpr uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
    uint8_t unusedHooks_ = 0;
};

// A type's name without its namespaces ("MazeSpawner"), as the dump and new objects show it.
[[nodiscard]] std::string plainTypeName(const std::type_info& type);

// The base of the app's behaviour classes.
class Behaviour : public Component {};

} // namespace zen
