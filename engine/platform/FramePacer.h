// FramePacer: the desktop frame clock. Real time between frames, clamped so a stall (a dragged
// window, a debugger) does not hand physics one huge step, and a sleep-based cap for when vsync
// is off or the swap does not block (as under Xvfb), never faster than the display refreshes.
#pragma once

namespace zen::platform {

struct PacingSettings {
    int fpsCap = 60;       // 0: no cap
    double maxDelta = 0.1; // seconds
    bool vsync = true;     // what the swap interval call reported
    int displayHz = 0;     // the display's refresh rate when known: a cap above it is lowered to it
    int idleFps = 6;       // the rate of an idle screen (see setIdle); 0: no idle rate
};

class FramePacer {
public:
    explicit FramePacer(PacingSettings settings = {});

    // The clamped delta of the frame starting at `now` (seconds on any steady clock). The first
    // frame gets one cap period (or 1/60 s), since there is nothing to measure yet.
    [[nodiscard]] double beginFrame(double now);
    // Seconds to sleep at the end of a frame that began at `frameStart`, now being `now`.
    [[nodiscard]] double sleepAfter(double frameStart, double now);
    // Whether the sleep cap is in force (always without vsync; with vsync once swaps are seen not
    // to block).
    [[nodiscard]] bool capping() const;
    [[nodiscard]] double period() const { return period_; }
    // An idle screen (nobody has touched a screen of only UI for a while) paces to idleFps by
    // sleeping, vsync or not: its motion is decoration, and each frame costs a software rasteriser
    // dearly.
    void setIdle(bool idle) { idle_ = idle && settings_.idleFps > 0; }
    [[nodiscard]] bool idle() const { return idle_; }
    // After a pause in the loop (the app was suspended): the next frame counts as a first one, so
    // the gap is not handed to the simulation.
    void restart() { started_ = false; }

private:
    PacingSettings settings_;
    double period_ = 0.0;
    double last_ = 0.0;
    bool started_ = false;
    double shortFrames_ = 0.0; // recent frames that came much faster than the cap, decaying
    bool swapBlocks_ = true;
    bool idle_ = false;
};

} // namespace zen::platform
