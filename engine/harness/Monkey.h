// Monkey: seeded random input at a given rate (taps, drags, multi-touch, keys including Escape,
// scroll and tilt) for soak runs under the sanitizers.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"

namespace zen::harness {

class Monkey final : public System {
public:
    Monkey(double eventsPerSecond, vec2 screen);
    [[nodiscard]] const char* name() const override { return "monkey"; }
    void pollInput() override;
    [[nodiscard]] uint64_t eventCount() const { return events_; }

private:
    void emit();
    [[nodiscard]] vec2 randomPoint();

    double rate_;
    vec2 screen_;
    double owed_ = 0.0;
    RandomStream random_;
    bool pressed_ = false;
    int touchesDown_ = 0;
    uint64_t events_ = 0;
};

} // namespace zen::harness
