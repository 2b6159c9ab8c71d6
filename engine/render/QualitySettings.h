// QualitySettings: the device's quality tier, process-wide. The app's start-up classification sets
// it; it outlives every scene (a scene change restores a scene's look, never the device's), and the
// renderer draws at `level` in a window and in screenshots alike.
#pragma once

#include <optional>

namespace zen {

struct QualitySettings {
    static constexpr int kLow = 0;
    static constexpr int kHigh = 1;

    static inline int level = kHigh;            // 0 low; 1 and above high
    static inline float shadowDistance = 100.f; // the furthest any scene's shadows reach
    static inline int targetFrameRate = 60;     // what a window paces to when vsync does not; 0: none
    static inline bool keepScreenOn = false;
    // A software rasteriser (no GPU) cannot afford the high level's multisampling and full-size
    // targets at a frame's budget, so there the high tier draws as low. The renderer fills this in
    // from the GL context it first meets unless something set it before.
    static inline std::optional<bool> softwareRasteriser;

    // What `level` draws at on this device: 0 low, 1 high unless the rasteriser is a software one.
    [[nodiscard]] static int renderLevel() {
        return level <= kLow || softwareRasteriser.value_or(false) ? kLow : kHigh;
    }

    // As a new process starts (tests that play several launches in one process).
    static void reset() {
        level = kHigh;
        shadowDistance = 100.f;
        targetFrameRate = 60;
        keepScreenOn = false;
        softwareRasteriser.reset();
    }
};

} // namespace zen
