/*
 * Runs delayed callbacks as routines on an object kept across scene loads, so a wait is not tied
 * to the scene that asked for it.
 */
#include "shell/Timer.h"

#include "engine/core/SceneObject.h"

namespace shell::Utils {

Timer& Timer::Instance() {
    if (Timer* found = zen::Engine::current().findObjectOfType<Timer>())
        return *found;
    return zen::SceneManager::activeScene().spawn("Timer").add<Timer>();
}

void Timer::onCreate() {
    object().dontDestroyOnLoad();
}

zen::RoutineId Timer::TimerWait(float seconds, std::function<void()> callback) {
    return startRoutine(WaitForAction(seconds, std::move(callback)));
}

// The callback is taken by value so that the routine's frame owns it through the wait.
zen::Routine Timer::WaitForAction(float seconds, std::function<void()> callback) {
    co_await zen::WaitForSeconds{seconds};
    if (callback)
        callback();
}

} // namespace shell::Utils
