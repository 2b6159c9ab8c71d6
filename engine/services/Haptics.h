// Haptics: the vibrations toys give on a tap, pop or hit. A desktop has no vibrator, so every call is
// recorded (log and state dump) and handed to a rumble sink the platform host sets for a gamepad.
#pragma once

#include "engine/core/Inspect.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace zen {

enum class HapticKind { Initialise, Pop, SoftPop, Vibrate, Cancel };

[[nodiscard]] const char* hapticName(HapticKind kind);

struct HapticCall {
    HapticKind kind = HapticKind::Pop;
    int ms = 0; // the vibration's length; 0 for initialise and cancel
    uint64_t frame = 0;
};

class Haptics {
public:
    static constexpr int kPopMs = 50;
    static constexpr int kSoftPopMs = 15;
    // Receives each vibration's length in ms, and 0 to stop one in progress.
    using RumbleSink = std::function<void(int ms)>;

    void initialise();    // safe to repeat
    void pop();           // 50 ms
    void softPop();       // 15 ms
    void vibrate(int ms); // a length of 0 or less is refused with a warning
    void cancel();

    void setRumbleSink(RumbleSink sink) { sink_ = std::move(sink); }
    [[nodiscard]] bool initialised() const { return initialised_; }
    [[nodiscard]] const std::deque<HapticCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Adds the "haptics" list to the state dump.
    void inspect(Inspector& out) const;

    // The process-wide service: the one set, else a built-in one, so calls always land somewhere.
    [[nodiscard]] static Haptics& current();
    static void setCurrent(Haptics* haptics);

private:
    void record(HapticKind kind, int ms);
    RumbleSink sink_;
    std::deque<HapticCall> calls_;
    bool initialised_ = false;
};

} // namespace zen
