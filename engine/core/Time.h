// Time: the engine's clock as behaviours read it. deltaTime is scaled by timeScale; inside a fixed
// step it reads the fixed step. Only the engine's frame loop writes it.
#pragma once

#include <cstdint>

namespace zen {

class Time {
public:
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float timeScale();
    static void setTimeScale(float scale);
    [[nodiscard]] static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    [[nodiscard]] static double time(); // scaled seconds since start
    [[nodiscard]] static double unscaledTime();
    [[nodiscard]] static double fixedTime();
    [[nodiscard]] static double realtimeSinceStartup();
    [[nodiscard]] static uint64_t frameCount();
    [[nodiscard]] static bool inFixedStep();
};

namespace detail {
struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};
TimeState& timeState();
} // namespace detail

} // namespace zen
