// The device tier the splash chooses, held for the rest of the process; the renderer and the toys
// read it (shadow distance, particles, frame rate).
#pragma once

namespace shell {

struct QualitySettings {
    static inline int qualityLevel = 1;
    static inline float shadowDistance = 100.f;
    static inline int targetFrameRate = 60;
    static inline bool keepScreenOn = false;
};

} // namespace shell
