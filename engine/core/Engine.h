// Engine: owns the loaded scenes, the systems and the frame loop. Engine::frame is the one place
// where the frame order is written down.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/ProcessSettings.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace zen {

struct EngineConfig {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f; // one hitch must not snowball into many fixed steps
    int maxFixedStepsPerFrame = 8;
    // frameCosts() keeps at least this many of the latest frames and never twice as many.
    size_t frameCostWindow = 32768;
};

// A background scene load: progress runs to 0.9 while activation is held, 1.0 when done.
class AsyncOperation {
public:
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class Engine;
    float progress_ = 0.f;
    bool done_ = false;
};

struct FrameCost {
    double updateMs = 0, physicsMs = 0, renderMs = 0;
};

// The whole session's count and worst phases, which the bounded window of frames cannot keep.
struct FrameCostTotals {
    uint64_t frames = 0;
    FrameCost worst;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; set while one exists.
    [[nodiscard]] static Engine& current();
    [[nodiscard]] static Engine* currentOrNull();

    // One frame of `realDt` seconds, in the order of the architecture.
    void frame(double realDt);

    // Systems, called in the order they were added.
    template <class T> T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        ref.registerSettings(settings_);
        return ref;
    }
    // For input producers that must run before the systems that read them.
    template <class T> T& addSystemFront(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.insert(systems_.begin(), std::move(system));
        ref.registerSettings(settings_);
        return ref;
    }
    // Process-wide settings, put back to their defaults whenever the active scene unloads.
    [[nodiscard]] ProcessSettings& processSettings() { return settings_; }
    template <class T> [[nodiscard]] T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    // Scenes.
    [[nodiscard]] Scene& activeScene() { return *active_; }
    [[nodiscard]] Scene& persistentScene() { return *persistent_; }
    // Loads at the end of this frame; false (and a log line) when the catalogue has no such scene.
    bool loadScene(std::string_view nameOrIndex);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view nameOrIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    void reloadScene();
    // Makes `scene` built by `builder` active now; for tests and tools that build a scene inline.
    Scene& loadSceneNow(const std::string& name, int buildIndex, const std::function<void(Scene&)>& builder);
    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloading;

    // Every object in the active and persistent scenes, depth first.
    [[nodiscard]] SceneObject* find(std::string_view pathOrName) const;
    // The first T on an active object of the active scene, then of the persistent one.
    template <class T> [[nodiscard]] T* findObjectOfType() const {
        if (T* t = active_->findComponent<T>())
            return t;
        return persistent_->findComponent<T>();
    }

    // Lifecycle calls for objects made inside a scope wait until it closes, so builders can fill
    // fields before onCreate and onEnable run (what a scene file does in other engines).
    void beginBuild();
    void endBuild();

    // What the platform says of the application: a window with or without the input focus, and
    // paused (minimised, hidden, in the background). Either one suspends the app: frame() then only
    // advances real time and lets the systems that drive a run (an input script) poll, so the
    // simulation, routines, rendering and sound stop and resume where they were.
    void setApplicationFocus(bool focused);
    [[nodiscard]] bool applicationFocused() const { return focused_; }
    void setApplicationPaused(bool paused);
    [[nodiscard]] bool applicationPaused() const { return paused_; }
    [[nodiscard]] bool suspended() const { return paused_ || !focused_; }
    // Raised after the components and the systems heard of the change: true gained / paused.
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    void requestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    // onApplicationQuit, then every scene is unloaded. Called once; the destructor calls it too.
    void shutdown();

    // The latest frames, oldest first: bounded by the window of EngineConfig.
    [[nodiscard]] const std::vector<FrameCost>& frameCosts() const { return costs_; }
    [[nodiscard]] const FrameCostTotals& frameCostTotals() const { return totals_; }
    [[nodiscard]] const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
    [[nodiscard]] size_t routineCount() const;

    // Called by components and objects.
    void componentAttached(Component& c);
    void refreshLiveness(Component& c);
    void queueDestroy(SceneObject& o);
    void queueDestroy(Component& c);
    void destroyLater(Ref<SceneObject> o, float delay);
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);

private:
    struct RoutineEntry;
    struct PendingLoad;
    template <class F> void invoke(Component& c, const char* hook, F&& f);
    void flushCreates(Scene& scene);
    void runStarts();
    void runFixedSteps(double scaledDt);
    void forEachStarted(void (Component::*hook)(), uint8_t unusedBit, const char* name);
    // A change of the application's state, to the live components, the systems, then the event.
    void announce(bool value, void (Component::*hook)(bool), const char* name,
                  void (System::*systemHook)(bool), Event<bool>& event);
    static void freeRoots(std::vector<SceneObject*>& roots);
    void resumeRoutines(bool endOfFrame);
    void resume(size_t entry);
    void afterResume(size_t entry);
    [[nodiscard]] bool waitOver(const RoutineEntry& e) const;
    void processDestroys();
    void finalizeComponent(Component& c);
    void finalizeTree(SceneObject& o);
    void unloadScene(Scene& scene);
    void processSceneRequests();
    void activate(std::unique_ptr<Scene> scene);
    void recordCost(const FrameCost& cost);
    bool requestLoad(const std::string& nameOrIndex, std::shared_ptr<AsyncOperation> op);

    EngineConfig config_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Component*> updateList_; // creation order; null holes are compacted at frame end
    std::vector<Ref<Component>> startQueue_;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::pair<Ref<SceneObject>, double>> delayedDestroys_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutine_ = 1;
    RoutineId resuming_ = 0;
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::unique_ptr<Scene> staged_;
    std::vector<FrameCost> costs_;
    FrameCostTotals totals_;
    ProcessSettings settings_;
    ProcessSettings::Snapshot stagedSettings_; // what a background build set, applied when it activates
    double residual_ = 0.0;
    int buildDepth_ = 0;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

// The calls behaviours make, forwarded to the current engine (the role of a scene manager facade).
class SceneManager {
public:
    static bool loadScene(std::string_view nameOrIndex) { return Engine::current().loadScene(nameOrIndex); }
    static bool loadScene(int buildIndex) { return Engine::current().loadScene(buildIndex); }
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view nameOrIndex) {
        return Engine::current().loadSceneAsync(nameOrIndex);
    }
    static void reloadScene() { Engine::current().reloadScene(); }
    [[nodiscard]] static Scene& activeScene() { return Engine::current().activeScene(); }
    [[nodiscard]] static int activeSceneIndex() { return Engine::current().activeScene().buildIndex(); }
    [[nodiscard]] static const std::string& activeSceneName() {
        return Engine::current().activeScene().name();
    }
};

// RAII form of Engine::beginBuild / endBuild.
class BuildScope {
public:
    explicit BuildScope(Engine& e) : e_(e) { e_.beginBuild(); }
    ~BuildScope() { e_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Engine& e_;
};

} // namespace zen
