// System: an engine subsystem (input, physics, tweens, renderer, audio) that the frame loop calls
// at its fixed points. The frame order itself lives in Engine::frame and nowhere else.
#pragma once

#include "engine/core/Inspect.h"

namespace zen {

class ProcessSettings;
class Scene;

class System {
public:
    virtual ~System() = default;
    [[nodiscard]] virtual const char* name() const = 0;

    virtual void pollInput() {}                    // 1
    virtual void pollWhileSuspended() {}           // the only call of a frame while the app is suspended
    virtual void fixedStep(float dt) { (void)dt; } // 2: step the simulation
    virtual void deliverContacts() {}              // 2: after the step
    virtual void tweens() {}                       // 3: after routines
    virtual void render() {}                       // 4: cameras, post-image hooks, UI
    virtual void gui() {}                          // 4: immediate-mode GUI
    virtual void endOfFrame() {}                   // 5
    virtual void sceneWillUnload(Scene& scene) { (void)scene; }
    // Called once when the system joins an engine: register what a scene may change process-wide,
    // so the engine restores it when the scene goes.
    virtual void registerSettings(ProcessSettings& settings) { (void)settings; }
    virtual void applicationFocus(bool focused) { (void)focused; }
    virtual void applicationPause(bool paused) { (void)paused; }
    // Top-level fields of the state dump ("audio": [...]).
    virtual void inspect(Inspector& out) const { (void)out; }
};

} // namespace zen
