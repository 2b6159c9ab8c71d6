// The frame loop, lifecycle dispatch, routine scheduler, deferred destruction and scene loading.
//
// [SECTION] construction and the current engine
// [SECTION] the frame
// [SECTION] lifecycle
// [SECTION] routines
// [SECTION] destruction
// [SECTION] scenes
#include "engine/core/Engine.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace zen {

// One running or finished routine. The entry owns the coroutine frame once startRoutine has
// released it, so every path that ends a routine must destroy the handle and clear it.
struct Engine::RoutineEntry {
    RoutineId id = 0;
    Routine::Handle handle;
    Ref<Component> owner;
    // Kept beside the Ref because a Ref reads empty as soon as its component is marked destroyed,
    // while stopRoutines still has to match that owner's entries during finalization.
    ObjectId ownerId;
    WaitKind kind = WaitKind::Frame;
    // Measured on the clock that belongs to the kind: Time::time() for Seconds, the real-time
    // clock for Realtime. Other kinds ignore it.
    double deadline = 0.0;
    std::function<bool()> predicate;
    RoutineId parent = 0;
    RoutineId child = 0;
    bool childDone = false;
    uint64_t frameSet = 0;
    // Finished or stopped. The entry stays in place until resumeRoutines sweeps it, so indices
    // held by a running loop remain valid.
    bool dead = false;
};

struct Engine::PendingLoad {
    const SceneEntry* entry = nullptr;
    std::shared_ptr<AsyncOperation> op; // null for a plain load
};

// [SECTION] construction and the current engine

namespace {
Engine* gCurrent = nullptr;

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

// The clock is global rather than a member, so it is reset here; otherwise a second engine in the
// same process would start at the first one's time. The values registered with settings_ are the
// defaults restored at each scene change.
Engine::Engine(EngineConfig config) : config_(config) {
    ZEN_ASSERT(gCurrent == nullptr, "one engine at a time");
    gCurrent = this;
    detail::timeState() = detail::TimeState{};
    detail::timeState().fixedDeltaTime = config.fixedDeltaTime;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>(*this, "Empty", -1);
    settings_.add<float>("timeScale", &Time::timeScale, &Time::setTimeScale, 1.f);
    settings_.add<float>("fixedDeltaTime", &Time::fixedDeltaTime, &Time::setFixedDeltaTime,
                         config.fixedDeltaTime);
}

// Shutdown comes first because unloading scenes still calls into the systems, and hooks may still
// ask for the current engine.
Engine::~Engine() {
    shutdown();
    systems_.clear();
    if (gCurrent == this)
        gCurrent = nullptr;
}

Engine& Engine::current() {
    ZEN_ASSERT(gCurrent != nullptr, "no engine exists");
    return *gCurrent;
}

Engine* Engine::currentOrNull() {
    return gCurrent;
}

// [SECTION] the frame

void Engine::frame(double realDt) {
    detail::TimeState& ts = detail::timeState();
    if (suspended()) {
        // Nothing of the app runs; real time goes on, so a wait measured in it sees the gap.
        ts.realtime += std::max(realDt, 0.0);
        for (auto& s : systems_)
            s->pollWhileSuspended();
        return;
    }
    // Only the frame delta is clamped; the real-time clock takes the full gap. With a maximum of
    // 0.1 s and a time scale of 0.5, a 2 s hitch adds 0.1 to unscaled time, 0.05 to scaled time
    // and 2 to real time. A negative delta counts as 0.
    float unscaled = static_cast<float>(std::min(std::max(realDt, 0.0), double(config_.maximumDeltaTime)));
    ts.unscaledDeltaTime = unscaled;
    ts.deltaTime = unscaled * ts.timeScale;
    ts.time += ts.deltaTime;
    ts.unscaledTime += unscaled;
    ts.realtime += std::max(realDt, 0.0);
    // Counted before any routine runs, because waitOver compares this number with the frame in
    // which a wait began.
    ++ts.frameCount;
    FrameCost cost;

    // 1. Input.
    for (auto& s : systems_)
        s->pollInput();

    // 2. Fixed steps owed by the scaled clock.
    auto t0 = std::chrono::steady_clock::now();
    runFixedSteps(ts.deltaTime);
    cost.physicsMs = msSince(t0);

    // 3. First frames, per-frame handlers, routines, tweens, late handlers.
    t0 = std::chrono::steady_clock::now();
    // Runs after the fixed steps and before onUpdate, so a component made live in an earlier phase
    // gets onStart and its first onUpdate in this frame, but its first onFixedUpdate in a later
    // one.
    runStarts();
    forEachStarted(&Component::onUpdate, Component::kNoUpdate, "onUpdate");
    resumeRoutines(false);
    for (auto& s : systems_)
        s->tweens();
    forEachStarted(&Component::onLateUpdate, Component::kNoLateUpdate, "onLateUpdate");
    cost.updateMs = msSince(t0);

    // 4. Render.
    t0 = std::chrono::steady_clock::now();
    for (auto& s : systems_)
        s->render();
    for (auto& s : systems_)
        s->gui();
    cost.renderMs = msSince(t0);

    // 5. End of frame: routines, removal of the destroyed, the requested scene change.
    resumeRoutines(true);
    for (auto& s : systems_)
        s->endOfFrame();
    processDestroys();
    processSceneRequests();
    recordCost(cost);
}

void Engine::recordCost(const FrameCost& cost) {
    ++totals_.frames;
    totals_.worst.updateMs = std::max(totals_.worst.updateMs, cost.updateMs);
    totals_.worst.physicsMs = std::max(totals_.worst.physicsMs, cost.physicsMs);
    totals_.worst.renderMs = std::max(totals_.worst.renderMs, cost.renderMs);
    // Dropping the older half at once keeps the window in order at a constant cost per frame.
    const size_t window = std::max<size_t>(config_.frameCostWindow, 1);
    // The list swings between one and just under two windows. With a window of 120, the record
    // arriving at 239 entries erases the oldest 120, leaving 119 plus the new one.
    if (costs_.size() + 1 >= 2 * window)
        costs_.erase(costs_.begin(), costs_.begin() + static_cast<long>(costs_.size() + 1 - window));
    costs_.push_back(cost);
}

void Engine::runFixedSteps(double scaledDt) {
    detail::TimeState& ts = detail::timeState();
    // Time short of a whole step carries over. With a step of 0.02, a frame of 0.05 runs two steps
    // and leaves 0.01 for the next frame.
    residual_ += scaledDt;
    int steps = 0;
    const double fixedDt = ts.fixedDeltaTime;
    // A tiny epsilon keeps 0.02 s frames from missing a step to rounding.
    for (; residual_ + 1e-9 >= fixedDt && steps < config_.maxFixedStepsPerFrame; ++steps) {
        ts.inFixedStep = true;
        forEachStarted(&Component::onFixedUpdate, Component::kNoFixedUpdate, "onFixedUpdate");
        for (auto& s : systems_)
            s->fixedStep(static_cast<float>(fixedDt));
        // Contacts go out only after every system has stepped, so a handler sees the finished
        // step, still with inFixedStep set.
        for (auto& s : systems_)
            s->deliverContacts();
        ts.fixedTime += fixedDt;
        ts.inFixedStep = false;
        residual_ -= fixedDt;
    }
    // With a cap of 3 and a step of 0.02, a debt of 0.1 runs three steps and leaves 0.04, which is
    // cut to 0.02: at most one step is carried into the next frame.
    if (steps == config_.maxFixedStepsPerFrame)
        residual_ = std::min(residual_, fixedDt); // drop the debt rather than spiral
}

// [SECTION] lifecycle

template <class F> void Engine::invoke(Component& c, const char* hook, F&& f) {
    // Hooks go through here so that one throwing component cannot break the frame. Disabling it
    // may call onDisable through this same function; if that throws too, setEnabled finds the flag
    // already false and returns, so the recursion ends.
    try {
        f();
    } catch (const std::exception& e) {
        ZEN_LOG_ERROR("core", "%s: %s %s threw '%s'; the component is disabled", c.object().path().c_str(),
                      c.typeName().c_str(), hook, e.what());
        c.setEnabled(false);
    } catch (...) {
        ZEN_LOG_ERROR("core", "%s: %s %s threw; the component is disabled", c.object().path().c_str(),
                      c.typeName().c_str(), hook);
        c.setEnabled(false);
    }
}

// Outside a build the component gets onCreate, and onEnable if it qualifies, before the attaching
// call returns. During a build, or in a scene whose lifecycle is held, it is only queued, so its
// hooks later find the finished scene.
void Engine::componentAttached(Component& c) {
    Scene& scene = c.object().scene();
    if (buildDepth_ > 0 || scene.lifecycleHeld_) {
        scene.pendingCreate_.push_back(Ref<Component>(c));
        return;
    }
    c.created_ = true;
    invoke(c, "onCreate", [&] { c.onCreate(); });
    refreshLiveness(c);
}

void Engine::beginBuild() {
    ++buildDepth_;
}

void Engine::endBuild() {
    ZEN_ASSERT(buildDepth_ > 0, "endBuild without beginBuild");
    // Builds nest, and only the outermost end releases the queued hooks.
    if (--buildDepth_ > 0)
        return;
    // A staged scene is not flushed here; its queue waits for activate().
    flushCreates(*persistent_);
    flushCreates(*active_);
}

void Engine::flushCreates(Scene& scene) {
    if (scene.lifecycleHeld_)
        return;
    while (!scene.pendingCreate_.empty()) {
        // The queue is moved out first, so a hook that queues more components cannot disturb this
        // iteration; the outer loop picks those up. Each component gets onCreate and then onEnable
        // before the next one's onCreate.
        auto pending = std::move(scene.pendingCreate_);
        scene.pendingCreate_.clear();
        for (auto& ref : pending) {
            Component* c = ref.get();
            if (!c || c->created_)
                continue;
            c->created_ = true;
            invoke(*c, "onCreate", [&] { c->onCreate(); });
            // onCreate may have destroyed its own component, in which case the Ref is empty and it
            // must not go live.
            if (ref)
                refreshLiveness(*c);
        }
    }
}

// The single place where a component goes live or stops being live short of its destruction. It
// compares the wanted state with live_, so it may be called after any change that could matter,
// and repeated calls do nothing.
void Engine::refreshLiveness(Component& c) {
    SceneObject& o = c.object();
    bool shouldLive = c.created_ && c.enabled_ && !c.isDestroyed() && !o.isDestroyed() &&
                      o.activeInHierarchy() && !o.scene().lifecycleHeld_;
    if (shouldLive && !c.live_) {
        // Set before the hook runs, so onEnable can start routines, and disabling the component
        // from inside onEnable leads to a matching onDisable.
        c.live_ = true;
        // The slot is kept while the component is disabled, so toggling it does not change its
        // place in the update order.
        if (c.updateIndex_ < 0) {
            c.updateIndex_ = static_cast<long>(updateList_.size());
            updateList_.push_back(&c);
        }
        if (!c.started_)
            startQueue_.push_back(Ref<Component>(c));
        invoke(c, "onEnable", [&] { c.onEnable(); });
    } else if (!shouldLive && c.live_) {
        // Cleared before stopping the routines, so onDisable cannot start new ones: startRoutine
        // refuses a component that is not live.
        c.live_ = false;
        stopRoutines(c);
        invoke(c, "onDisable", [&] { c.onDisable(); });
    }
}

void Engine::runStarts() {
    // Repeats until no starts are left, so a component enabled by another's onStart also starts
    // before this frame's onUpdate. Enabling, disabling and enabling again queues it twice; the
    // started_ test makes the second entry harmless, and one disabled meanwhile is queued again
    // when it next goes live.
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (c && c->live_ && !c->started_) {
                c->started_ = true;
                invoke(*c, "onStart", [&] { c->onStart(); });
            }
        }
    }
}

void Engine::forEachStarted(void (Component::*hook)(), uint8_t unusedBit, const char* name) {
    // Components added during the loop wait for their first frame; the list only grows here.
    for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
        // Read by index, since a hook may append and reallocate the list. A null marks a finalized
        // component whose slot has not been compacted yet.
        Component* c = updateList_[i];
        if (c && !(c->unusedHooks_ & unusedBit) && c->live_ && c->started_ && !c->isDestroyed())
            invoke(*c, name, [&] { (c->*hook)(); });
    }
}

void Engine::setApplicationFocus(bool focused) {
    if (focused == focused_)
        return;
    focused_ = focused;
    announce(focused, &Component::onApplicationFocus, "onApplicationFocus", &System::applicationFocus,
             focusChanged);
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    announce(paused, &Component::onApplicationPause, "onApplicationPause", &System::applicationPause,
             pauseChanged);
}

void Engine::announce(bool value, void (Component::*hook)(bool), const char* name,
                      void (System::*systemHook)(bool), Event<bool>& event) {
    // Asks only for live components, so one that has not had its onStart yet is told as well.
    // Components hear first, then systems, then subscribers of the event.
    for (size_t i = 0, n = updateList_.size(); i < n; ++i)
        if (Component* c = updateList_[i]; c && c->live_)
            invoke(*c, name, [&] { (c->*hook)(value); });
    for (auto& s : systems_)
        (s.get()->*systemHook)(value);
    event(value);
}

void Engine::shutdown() {
    if (shutDown_)
        return;
    // Set first, so the destructor's call does nothing after an explicit shutdown.
    shutDown_ = true;
    for (size_t i = 0, n = updateList_.size(); i < n; ++i)
        if (Component* c = updateList_[i]; c && c->live_)
            invoke(*c, "onApplicationQuit", [&] { c->onApplicationQuit(); });
    processDestroys();
    // A staged scene never had its onCreate hooks run, so unloading it runs no component hooks.
    // The persistent scene goes last, so the active scene's closing hooks can still reach its
    // objects.
    if (staged_)
        unloadScene(*staged_);
    staged_.reset();
    unloadScene(*active_);
    unloadScene(*persistent_);
    processDestroys();
    // Handles do not free their frames by themselves, so any still held are destroyed here.
    for (auto& e : routines_)
        if (e.handle)
            e.handle.destroy();
    routines_.clear();
    pendingLoad_.reset();
}

// [SECTION] routines

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid())
        return 0;
    // Id 0 means that nothing was started; real ids are never 0 in a live entry, and parent and
    // child use 0 for none.
    if (!owner.live_) {
        ZEN_LOG_WARN("routine", "%s: %s is inactive; a routine cannot start", owner.object().path().c_str(),
                     owner.typeName().c_str());
        return 0;
    }
    RoutineEntry e;
    e.id = nextRoutine_++;
    e.handle = routine.release();
    e.owner = Ref<Component>(owner);
    e.ownerId = owner.id();
    routines_.push_back(std::move(e));
    RoutineId id = routines_.back().id;
    resume(routines_.size() - 1); // runs to its first wait, as a direct call would
    return id;
}

void Engine::stopRoutine(RoutineId id) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.id != id || e.dead)
            continue;
        e.dead = true;
        RoutineId child = e.child;
        // Destroying a coroutine while it is executing is undefined behaviour. A routine that
        // stops itself is therefore only marked dead, and resume() frees it once control has come
        // back.
        if (e.handle && e.id != resuming_) {
            e.handle.destroy();
            e.handle = {};
        }
        // A parent takes its awaited child along, down the whole chain. A child that has already
        // finished is dead or swept, so nothing happens.
        if (child)
            stopRoutine(child);
        return;
    }
}

void Engine::stopRoutines(const Component& owner) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (!routines_[i].dead && routines_[i].ownerId == owner.id())
            stopRoutine(routines_[i].id);
}

size_t Engine::routineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e.dead; }));
}

bool Engine::waitOver(const RoutineEntry& e) const {
    const detail::TimeState& ts = detail::timeState();
    // Even a wait of 0 seconds lasts until the next frame. End-of-frame waits are exempt, so one
    // begun during onUpdate ends in the same frame.
    if (e.kind != WaitKind::EndOfFrame && ts.frameCount <= e.frameSet)
        return false; // nothing resumes in the frame it started waiting
    switch (e.kind) {
    case WaitKind::Frame:
        return true;
    case WaitKind::Seconds:
        return ts.time >= e.deadline;
    case WaitKind::Realtime:
        return ts.realtime >= e.deadline;
    case WaitKind::Until:
        return e.predicate();
    case WaitKind::While:
        return !e.predicate();
    case WaitKind::EndOfFrame:
        return true;
    case WaitKind::Child:
        return e.childDone;
    }
    return true;
}

void Engine::resumeRoutines(bool endOfFrame) {
    // The count is taken up front: routines started during the pass have already run to their
    // first wait and are not visited again. Entries are only marked dead inside the loop and
    // erased after it.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.dead)
            continue;
        if (!e.owner || !e.owner->live_) {
            stopRoutine(e.id);
            continue;
        }
        // The mid-frame pass takes every kind but EndOfFrame, and the closing pass takes only that
        // one.
        if ((e.kind == WaitKind::EndOfFrame) != endOfFrame)
            continue;
        bool over = false;
        try {
            over = waitOver(e);
        } catch (const std::exception& ex) {
            ZEN_LOG_ERROR("routine", "a wait condition threw '%s'; the routine stops", ex.what());
            stopRoutine(e.id);
            continue;
        }
        if (over)
            resume(i);
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead && !e.handle; });
}

void Engine::resume(size_t index) {
    // Saved and restored because a routine can start another, or await a child, which nests a
    // second resume inside this one.
    RoutineId previous = resuming_;
    resuming_ = routines_[index].id;
    // Copied out, since the coroutine may start routines and reallocate the vector while it runs.
    Routine::Handle h = routines_[index].handle;
    h.resume();
    resuming_ = previous;
    RoutineEntry& e = routines_[index]; // entries may have been appended meanwhile
    if (e.dead) {                       // stopped from inside itself
        if (e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
        return;
    }
    afterResume(index);
}

// Settles an entry after its coroutine has given back control: either it finished and is freed, or
// its new wait is copied from the promise into the entry. Awaiting a child adds an entry for it
// and runs it at once.
void Engine::afterResume(size_t index) {
    RoutineEntry& e = routines_[index];
    if (e.handle.done()) {
        e.handle.destroy();
        e.handle = {};
        e.dead = true;
        // The parent sits earlier in the list than its child, so it has already been passed over
        // in this round and resumes in the next frame. A child that finishes without waiting also
        // costs the parent one frame.
        if (e.parent)
            for (auto& p : routines_)
                if (p.id == e.parent && !p.dead)
                    p.childDone = true;
        return;
    }
    const detail::TimeState& ts = detail::timeState();
    RoutineWait& w = e.handle.promise().wait;
    e.kind = w.kind;
    e.frameSet = ts.frameCount;
    e.predicate = std::move(w.predicate);
    e.childDone = false;
    if (w.kind == WaitKind::Seconds)
        e.deadline = Time::time() + w.seconds;
    else if (w.kind == WaitKind::Realtime)
        e.deadline = ts.realtime + w.seconds;
    if (w.kind != WaitKind::Child)
        return;
    // The child shares its parent's owner, so disabling that component stops both. From here on e
    // must not be used, as push_back may move the entries.
    RoutineEntry child;
    child.id = nextRoutine_++;
    child.handle = Routine::Handle::from_address(w.child);
    child.owner = e.owner;
    child.ownerId = e.ownerId;
    child.parent = e.id;
    e.child = child.id;
    routines_.push_back(std::move(child));
    resume(routines_.size() - 1);
}

// [SECTION] destruction

void Engine::queueDestroy(SceneObject& o) {
    destroyObjects_.push_back(&o);
}
void Engine::queueDestroy(Component& c) {
    destroyComponents_.push_back(&c);
}

void Engine::destroyLater(Ref<SceneObject> o, float delay) {
    delayedDestroys_.emplace_back(o, Time::time() + delay);
}

// Runs the closing hooks at most once: live_ guards onDisable and created_ guards onDestroy, each
// cleared before its hook. A component whose onCreate never ran gets no onDestroy.
void Engine::finalizeComponent(Component& c) {
    if (c.live_) {
        c.live_ = false;
        stopRoutines(c);
        invoke(c, "onDisable", [&] { c.onDisable(); });
    }
    stopRoutines(c);
    if (c.created_) {
        c.created_ = false;
        invoke(c, "onDestroy", [&] { c.onDestroy(); });
    }
    if (c.updateIndex_ >= 0) {
        // Emptied rather than erased, so loops over the list and the other components' indices
        // stay valid; processDestroys closes the gaps.
        updateList_[c.updateIndex_] = nullptr;
        c.updateIndex_ = -1;
    }
}

void Engine::finalizeTree(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i)
        finalizeComponent(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i)
        finalizeTree(*o.children_[i]);
}

// A frame may destroy thousands of roots: one pass per scene rather than a search per root.
void Engine::freeRoots(std::vector<SceneObject*>& roots) {
    // Sorting brings the roots of one scene together, so each run from i to j goes to its scene in
    // one call.
    std::sort(roots.begin(), roots.end(), [](SceneObject* a, SceneObject* b) {
        return &a->scene() != &b->scene() ? &a->scene() < &b->scene() : a < b;
    });
    for (size_t i = 0; i < roots.size();) {
        Scene& scene = roots[i]->scene();
        size_t j = i;
        while (j < roots.size() && &roots[j]->scene() == &scene)
            ++j;
        scene.freeRoots(std::vector<SceneObject*>(roots.begin() + static_cast<long>(i),
                                                  roots.begin() + static_cast<long>(j)));
        i = j;
    }
}

void Engine::processDestroys() {
    double now = Time::time();
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& [ref, due] = delayedDestroys_[i];
        if (!ref) {
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
        } else if (due <= now) {
            // Taken before the erase, which invalidates the Ref it is read from.
            SceneObject* o = ref.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
            o->destroy();
        } else {
            ++i;
        }
    }

    // Closing hooks may destroy more, so this repeats until both queues are empty. Components go
    // first; objects queued by their hooks are still taken in the same round.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        std::erase_if(components,
                      [](Component* c) { return c->object().isDestroyed(); }); // go with their object
        for (Component* c : components)
            finalizeComponent(*c);
        std::vector<SceneObject*> owners;
        for (Component* c : components)
            if (std::find(owners.begin(), owners.end(), &c->object()) == owners.end())
                owners.push_back(&c->object());
        for (SceneObject* o : owners)
            o->removeDestroyedComponents();
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        std::vector<SceneObject*> tops;
        // An object under a destroyed parent is left out, because finalizing and freeing the
        // parent covers it; handling it here as well would free it twice.
        for (SceneObject* o : objects)
            if (!o->parent() || !o->parent()->isDestroyed())
                tops.push_back(o);
        // Every tree is finalized before the first is freed, so a closing hook can still touch
        // other objects of the same batch.
        for (SceneObject* o : tops)
            finalizeTree(*o);
        std::vector<SceneObject*> roots;
        for (SceneObject* o : tops) {
            if (o->parent())
                o->parent()->detachChild(*o); // the returned owner frees it here
            else
                roots.push_back(o);
        }
        freeRoots(roots);
    }

    // Compaction keeps creation order, which determinism relies on.
    if (std::count(updateList_.begin(), updateList_.end(), nullptr) > 0) {
        size_t out = 0;
        for (Component* c : updateList_)
            if (c) {
                c->updateIndex_ = static_cast<long>(out);
                updateList_[out++] = c;
            }
        updateList_.resize(out);
    }
}

// [SECTION] scenes

SceneObject* Engine::find(std::string_view pathOrName) const {
    // Both scenes get the plain lookup before either gets the deep one, so a plain match in the
    // persistent scene wins over a deep match in the active one. A staged scene is not searched.
    for (Scene* s : {active_.get(), persistent_.get()})
        if (SceneObject* o = s->find(pathOrName))
            return o;
    for (Scene* s : {active_.get(), persistent_.get()})
        if (SceneObject* o = s->findDeep(pathOrName))
            return o;
    return nullptr;
}

bool Engine::requestLoad(const std::string& nameOrIndex, std::shared_ptr<AsyncOperation> op) {
    const SceneEntry* entry = SceneCatalogue::byNameOrIndex(nameOrIndex);
    if (!entry || !entry->builder) {
        ZEN_LOG_ERROR("scene", "no scene '%s' %s; staying in '%s'", nameOrIndex.c_str(),
                      entry ? "has been built yet" : "in the catalogue", active_->name().c_str());
        return false;
    }
    if (staged_) { // a newer request replaces a held background load
        unloadScene(*staged_);
        staged_.reset();
        stagedSettings_.clear();
    }
    // Only recorded here: the change happens at the end of the frame, so the calling code finishes
    // in its own scene. A later request in the same frame replaces this one, while a failed one
    // returns above and leaves it standing.
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{entry, std::move(op)});
    return true;
}

bool Engine::loadScene(std::string_view nameOrIndex) {
    return requestLoad(std::string(nameOrIndex), nullptr);
}
bool Engine::loadScene(int buildIndex) {
    return requestLoad(std::to_string(buildIndex), nullptr);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view nameOrIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!requestLoad(std::string(nameOrIndex), op))
        return nullptr;
    return op;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int buildIndex) {
    return loadSceneAsync(std::to_string(buildIndex));
}

void Engine::reloadScene() {
    if (active_->buildIndex() < 0) {
        ZEN_LOG_WARN("scene", "'%s' is not from the catalogue and cannot be reloaded",
                     active_->name().c_str());
        return;
    }
    loadScene(active_->buildIndex());
}

// Empties a scene but leaves the Scene object itself to the caller. Listeners and systems are told
// first, while its objects still exist.
void Engine::unloadScene(Scene& scene) {
    sceneUnloading.invoke(scene);
    for (auto& s : systems_)
        s->sceneWillUnload(scene);
    processDestroys(); // nothing queued may outlive the objects it points at
    for (size_t i = 0; i < scene.roots_.size(); ++i) {
        SceneObject& root = *scene.roots_[i];
        // All roots are marked before any is finalized, so closing hooks in one tree already see
        // Refs into the others as empty.
        if (!root.isDestroyed())
            root.markTreeDestroyed();
    }
    for (size_t i = 0; i < scene.roots_.size(); ++i)
        finalizeTree(*scene.roots_[i]);
    // Hooks that ran just now may have queued objects of this scene; those pointers would dangle
    // once the roots are cleared.
    std::erase_if(destroyObjects_, [&](SceneObject* o) { return &o->scene() == &scene; });
    std::erase_if(destroyComponents_, [&](Component* c) { return &c->object().scene() == &scene; });
    scene.roots_.clear();
    scene.pendingCreate_.clear();
    // Handles what the hooks queued in other scenes and compacts the update list.
    processDestroys();
}

// The settings the staged builder left are applied before flushCreates, so the new scene's
// onCreate and onEnable hooks run under them. sceneLoaded follows once those hooks are done.
void Engine::activate(std::unique_ptr<Scene> scene) {
    unloadScene(*active_);
    settings_.restoreDefaults();
    ProcessSettings::apply(stagedSettings_);
    stagedSettings_.clear();
    active_ = std::move(scene);
    active_->lifecycleHeld_ = false;
    flushCreates(*active_);
    sceneLoaded.invoke(*active_);
}

Scene& Engine::loadSceneNow(const std::string& name, int buildIndex,
                            const std::function<void(Scene&)>& builder) {
    unloadScene(*active_);
    settings_.restoreDefaults(); // the next scene starts on the defaults, whatever this one left
    // Replaced before the builder runs, so a find() inside it searches the new scene.
    active_ = std::make_unique<Scene>(*this, name, buildIndex);
    {
        BuildScope scope(*this);
        builder(*active_);
    }
    sceneLoaded.invoke(*active_);
    return *active_;
}

void Engine::processSceneRequests() {
    // Reached at the earliest one frame after the scene was staged, since staging happens further
    // down in this function.
    if (staged_ && pendingLoad_ && pendingLoad_->op && pendingLoad_->op->allowSceneActivation) {
        auto op = pendingLoad_->op;
        // Cleared before activating, so a load requested by one of the new scene's hooks is kept
        // for the next frame.
        pendingLoad_.reset();
        activate(std::move(staged_));
        op->progress_ = 1.f;
        op->done_ = true;
        op->completed.invoke();
        return;
    }
    // A staged scene that may not activate yet simply waits, with its request still pending.
    if (!pendingLoad_ || staged_)
        return;
    const SceneEntry* entry = pendingLoad_->entry;
    if (!pendingLoad_->op) {
        pendingLoad_.reset();
        ZEN_LOG_INFO("scene", "loading %d '%s'", entry->buildIndex, entry->name.c_str());
        loadSceneNow(entry->name, entry->buildIndex, entry->builder);
        return;
    }
    // A background load builds the scene now and holds its lifecycle until activation is allowed.
    ZEN_LOG_INFO("scene", "loading %d '%s' in the background", entry->buildIndex, entry->name.c_str());
    // Its builder sees the defaults, and what it sets waits for the activation: the running scene
    // keeps its own settings meanwhile.
    const ProcessSettings::Snapshot running = settings_.capture();
    settings_.restoreDefaults();
    staged_ = std::make_unique<Scene>(*this, entry->name, entry->buildIndex);
    staged_->lifecycleHeld_ = true;
    {
        BuildScope scope(*this);
        entry->builder(*staged_);
    }
    // What the builder changed is kept for activate(), and the running scene gets its own values
    // back before the next frame.
    stagedSettings_ = settings_.capture();
    ProcessSettings::apply(running);
    pendingLoad_->op->progress_ = 0.9f;
}

} // namespace zen
