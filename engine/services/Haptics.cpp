/*
 * Funnels the haptic requests through record(), which appends them to a bounded history, logs them
 * and passes their length to the rumble sink. inspect() turns that history into the state dump,
 * oldest call first. Callers reach the service through current(), which gives the registered
 * object or a built-in one.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zen {
namespace {

constexpr size_t kMaxCalls = 4096; // the newest are kept; a toy may buzz on every loop
Haptics* gCurrent = nullptr;

} // namespace

const char* hapticName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Initialise:
        return "initialise";
    case HapticKind::Pop:
        return "pop";
    case HapticKind::SoftPop:
        return "softPop";
    case HapticKind::Vibrate:
        return "vibrate";
    case HapticKind::Cancel:
        return "cancel";
    }
    return "?";
}

void Haptics::record(HapticKind kind, int ms) {
    calls_.push_back({kind, ms, Time::frameCount()});
    while (calls_.size() > kMaxCalls)
        calls_.pop_front();
    if (ms > 0)
        ZEN_LOG_INFO("haptics", "%s %d ms", hapticName(kind), ms);
    else
        ZEN_LOG_INFO("haptics", "%s", hapticName(kind));
    // Cancel gets through with 0 ms, which tells the sink to stop; initialise is 0 ms too and is
    // held back, or it would end a running vibration.
    if (sink_ && kind != HapticKind::Initialise)
        sink_(ms);
}

void Haptics::initialise() {
    initialised_ = true;
    record(HapticKind::Initialise, 0);
}

void Haptics::pop() {
    record(HapticKind::Pop, kPopMs);
}
void Haptics::softPop() {
    record(HapticKind::SoftPop, kSoftPopMs);
}

void Haptics::vibrate(int ms) {
    // Refused before record(), because a 0 passed on would reach the sink as a stop.
    if (ms <= 0) {
        ZEN_LOG_WARN("haptics", "vibrate for %d ms: expected a positive length; ignored", ms);
        return;
    }
    record(HapticKind::Vibrate, ms);
}

void Haptics::cancel() {
    record(HapticKind::Cancel, 0);
}

void Haptics::inspect(Inspector& out) const {
    InspectArray list;
    for (const HapticCall& c : calls_)
        list.push_back(InspectObject{
            {"op", hapticName(c.kind)}, {"ms", c.ms}, {"frame", static_cast<int64_t>(c.frame)}});
    out.field("haptics", std::move(list));
}

Haptics& Haptics::current() {
    static Haptics builtIn;
    return gCurrent ? *gCurrent : builtIn;
}

void Haptics::setCurrent(Haptics* haptics) {
    // Not owned: another object or null must be set before this one is destroyed, as the
    // ServicesSystem destructor does.
    gCurrent = haptics;
}

} // namespace zen
