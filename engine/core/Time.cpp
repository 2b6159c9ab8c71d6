/*
 * Gives read access to one shared clock state and checks the two values that callers may set; the
 * delta and current time switch to the fixed clock while a fixed step runs, so the same code works
 * in both.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

namespace zen {

namespace detail {
TimeState& timeState() {
    static TimeState s;
    return s;
}
} // namespace detail

using detail::timeState;

float Time::deltaTime() {
    return timeState().inFixedStep ? timeState().fixedDeltaTime : timeState().deltaTime;
}
float Time::unscaledDeltaTime() {
    return timeState().unscaledDeltaTime;
}
float Time::timeScale() {
    return timeState().timeScale;
}
void Time::setTimeScale(float scale) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too. Zero
    // is accepted.
    if (!(scale >= 0.f)) {
        ZEN_LOG_WARN("core", "time scale %f rejected (expected >= 0); keeping %f", scale,
                     timeState().timeScale);
        return;
    }
    timeState().timeScale = scale;
}
float Time::fixedDeltaTime() {
    return timeState().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float dt) {
    // NaN fails here as well, but unlike the time scale a step of zero is refused.
    if (!(dt > 0.f)) {
        ZEN_LOG_WARN("core", "fixed step %f rejected (expected > 0)", dt);
        return;
    }
    timeState().fixedDeltaTime = dt;
}
double Time::time() {
    return timeState().inFixedStep ? timeState().fixedTime : timeState().time;
}
double Time::unscaledTime() {
    return timeState().unscaledTime;
}
double Time::fixedTime() {
    return timeState().fixedTime;
}
double Time::realtimeSinceStartup() {
    return timeState().realtime;
}
uint64_t Time::frameCount() {
    return timeState().frameCount;
}
bool Time::inFixedStep() {
    return timeState().inFixedStep;
}

} // namespace zen
