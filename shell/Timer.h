// Utils.Timer: runs a callback after a delay in game time, from anywhere, on an object that
// survives scene changes.
#pragma once

#include "engine/core/Engine.h"

#include <functional>

namespace shell::Utils {

class Timer : public zen::Behaviour {
public:
    // Any live timer of the loaded scenes, or a new one on an object named "Timer".
    [[nodiscard]] static Timer& Instance();

    void onCreate() override;
    // Waits `seconds` of scaled time, then calls `callback` if it is set.
    zen::RoutineId TimerWait(float seconds, std::function<void()> callback);

private:
    zen::Routine WaitForAction(float seconds, std::function<void()> callback);
};

} // namespace shell::Utils
