#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace zen::platform {

namespace {
constexpr double kFallbackPeriod = 1.0 / 60.0;
constexpr int kShortFramesToCap = 30; // about half a second of frames that vsync did not hold back
} // namespace

namespace {
// Frames the display cannot show are work for nothing.
int capFor(const PacingSettings& s) {
    return s.fpsCap > 0 && s.displayHz > 0 ? std::min(s.fpsCap, s.displayHz) : s.fpsCap;
}
} // namespace

FramePacer::FramePacer(PacingSettings settings)
    : settings_(settings), period_(capFor(settings) > 0 ? 1.0 / capFor(settings) : 0.0) {}

double FramePacer::beginFrame(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return std::min(period_ > 0.0 ? period_ : kFallbackPeriod, settings_.maxDelta);
    }
    const double raw = now - last_;
    last_ = now;
    // A vsynced swap holds frames near the display rate; many frames far quicker than the cap
    // mean it does not, and the sleep cap takes over for good.
    if (settings_.vsync && swapBlocks_ && period_ > 0.0) {
        shortFrames_ = raw < 0.5 * period_ ? shortFrames_ + 1.0 : std::max(0.0, shortFrames_ - 2.0);
        if (shortFrames_ >= kShortFramesToCap)
            swapBlocks_ = false;
    }
    return std::clamp(raw, 0.0, settings_.maxDelta);
}

bool FramePacer::capping() const {
    return period_ > 0.0 && (!settings_.vsync || !swapBlocks_);
}

double FramePacer::sleepAfter(double frameStart, double now) {
    if (idle_)
        return std::max(0.0, frameStart + 1.0 / settings_.idleFps - now);
    if (!capping())
        return 0.0;
    return std::max(0.0, frameStart + period_ - now);
}

} // namespace zen::platform
